#pragma once
#include <QLatin1String>
#include <QString>
#include <initializer_list>

// A code as the database keeps it ("A") and the text a screen or report shows for it ("APARTAMENTO").
struct CodigoTexto {
    const char* codigo;
    const char* texto;
};

// The text of `codigo` among `textos` (compared whole), or `outro` when it is none of them.
inline QString TextoDoCodigo(const QString& codigo, std::initializer_list<CodigoTexto> textos,
                             const QString& outro = QString()) {
    for (const CodigoTexto& t : textos)
        if (codigo == QLatin1String(t.codigo))
            return QString::fromUtf8(t.texto);
    return outro;
}
