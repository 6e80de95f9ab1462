#pragma once
// The WHERE clause the PME report queries build: fixed fragments, each with the values of its
// placeholders, and a branch condition of access/Filiais. Shared by RelatoriosPme and
// RelatoriosPmeComissao.

#include "access/Filiais.h"

#include <QDate>
#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

struct CondicoesRelatorioPme {
    QStringList sql;
    QVariantList valores;
    void adiciona(const QString& fragmento, const QVariant& valor) {
        sql << fragmento;
        valores << valor;
    }
    void adiciona(const CondicaoFiliais& c) {
        sql << c.sql;
        valores << c.valores;
    }
    // A period: `fragmento` has the placeholders of its start and end.
    void entre(const QString& fragmento, const QDate& inicio, const QDate& fim) {
        sql << fragmento;
        valores << inicio << fim;
    }
    // `fragmento` bound to the code of a list when one was chosen; the title then gains `acrescimo`.
    void seEscolhido(const QString& fragmento, const std::optional<int>& codigo, QString& titulo,
                     const QString& acrescimo) {
        if (!codigo)
            return;
        adiciona(fragmento, *codigo);
        titulo += acrescimo;
    }
    // The proposals' branch (S.empresa): the chosen one, else the user's; returns the condition's title.
    QString filiais(const QString& textoFilial, const QString& usuario) {
        const CondicaoFiliais c = FiltroFiliais(textoFilial, usuario, ColunaFilial::SEmpresa);
        adiciona(c);
        return c.titulo;
    }
    QString texto() const { return sql.join(QLatin1Char('\n')); }
};

// A period as the reports' titles write it: "01/01/2024 à 31/01/2024".
inline QString PeriodoTextoPme(const QString& inicio, const QString& fim) {
    return inicio + QStringLiteral(" à ") + fim;
}

// The insured people's codes, as the reports' keys check them instead of joining: read from the index of
// the codes alone, as the words of a bitmap (data/LinhasEmLotes.h).
inline QString CodigosSegurados() {
    return QStringLiteral("select codigo >> 6 as palavra, bit_or(1 << (codigo & 63)) from seguros_clientes "
                          "force index (ix_seguros_clientes_codigo) group by palavra");
}
