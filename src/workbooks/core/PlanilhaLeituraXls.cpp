#include "workbooks/core/PlanilhaFonte.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QDate>
#include <QFile>
#include <QVector>
#include <freexl.h>

namespace {

// ---------------------------------------------------------------------------------------------------
// FreeXL reads the cells but does not tell which sheet was active when the file was saved. That is in
// the WINDOW1 record of the workbook stream, inside the compound file, so a small reader of that
// container finds it. The same reader checks the container before FreeXL sees it: every chain of
// sectors is followed with loop detection and within the bounds the file's size and its declared
// counts allow; a broken structure refuses the file.

constexpr quint32 fimDeCadeia = 0xFFFFFFFE;
constexpr quint32 maiorSetor = 0xFFFFFFFA; // from here on, special values

// UTF-16LE text at any byte offset.
QString utf16(const char* p, int caracteres) {
    QString texto;
    texto.reserve(caracteres);
    for (int i = 0; i < caracteres; ++i)
        texto += QChar(char16_t(quint8(p[2 * i]) | (quint8(p[2 * i + 1]) << 8)));
    return texto;
}

class Composto {
public:
    explicit Composto(const QByteArray& dados) : m_d(dados) {}

    enum class Resultado { Ok, Invalido };

    // Checks the container and finds the stream named one of `nomes`: its bytes in `fluxo` when it
    // lives in ordinary sectors (empty when it is absent or in the mini stream, whose chains are
    // checked all the same).
    Resultado le(const QStringList& nomes, QByteArray* fluxo) {
        fluxo->clear();
        if (!cabecalho())
            return Resultado::Invalido;
        QByteArray diretorio;
        if (!cadeia(u32(0x30), qint64(m_setoresArquivo) * m_setor, &diretorio, false))
            return Resultado::Invalido;
        const quint32 corte = u32(0x38);
        for (int e = 0; e + 128 <= diretorio.size(); e += 128) {
            const char* entrada = diretorio.constData() + e;
            const int tamanhoNome = qMin<int>(u16De(entrada, 0x40), 64);
            const int tipo = quint8(entrada[0x42]);
            const quint32 inicio = u32De(entrada, 0x74);
            const quint32 tamanho = u32De(entrada, 0x78);
            if (tipo == 5) {
                // The root entry: the mini stream's own chain and the mini allocation table.
                if (tamanho > 0 && !cadeia(inicio, tamanho, nullptr))
                    return Resultado::Invalido;
                if (!leMiniFat(tamanho))
                    return Resultado::Invalido;
                continue;
            }
            const QString nome = utf16(entrada, qMax(0, tamanhoNome / 2 - 1));
            if (tipo != 2 || !nomes.contains(nome, Qt::CaseInsensitive))
                continue;
            if (tamanho < corte) {
                // A small stream lives in the mini stream: its chain is checked, its bytes left alone.
                return cadeiaMini(inicio, tamanho) ? Resultado::Ok : Resultado::Invalido;
            }
            return cadeia(inicio, tamanho, fluxo) ? Resultado::Ok : Resultado::Invalido;
        }
        return Resultado::Ok;
    }

private:
    static quint16 u16De(const char* b, int p) { return quint16(quint8(b[p]) | (quint8(b[p + 1]) << 8)); }
    static quint32 u32De(const char* b, int p) {
        return quint32(quint8(b[p])) | (quint32(quint8(b[p + 1])) << 8) | (quint32(quint8(b[p + 2])) << 16) |
               (quint32(quint8(b[p + 3])) << 24);
    }
    quint32 u32(qsizetype p) const {
        if (p < 0 || p + 4 > m_d.size())
            return fimDeCadeia;
        return u32De(m_d.constData(), int(p));
    }

    qsizetype inicioSetor(quint32 setor) const { return (qsizetype(setor) + 1) * m_setor; }

    bool cabecalho() {
        if (m_d.size() < 512)
            return false;
        const int deslocamento = u16De(m_d.constData(), 0x1E);
        if (deslocamento != 9 && deslocamento != 12)
            return false;
        m_setor = 1 << deslocamento;
        if (m_d.size() < 2 * m_setor)
            return false;
        m_setoresArquivo = quint32(m_d.size() / m_setor - 1); // whole sectors after the header
        const quint32 setoresFat = u32(0x2C);
        if (setoresFat == 0 || setoresFat > m_setoresArquivo)
            return false;
        // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
        QVector<quint32> lista;
        QVector<bool> usado(int(m_setoresArquivo), false);
        auto anota = [&](quint32 s) {
            if (s >= m_setoresArquivo || usado[int(s)])
                return false;
            usado[int(s)] = true;
            lista << s;
            return true;
        };
        for (int i = 0; i < 109 && quint32(lista.size()) < setoresFat; ++i) {
            const quint32 s = u32(0x4C + i * 4);
            if (s >= maiorSetor)
                continue;
            if (!anota(s))
                return false;
        }
        quint32 dif = u32(0x44);
        const quint32 setoresDif = u32(0x48);
        if (setoresDif > m_setoresArquivo)
            return false;
        const int porSetor = m_setor / 4;
        QVector<bool> difVisto(int(m_setoresArquivo), false);
        for (quint32 voltas = 0; dif < maiorSetor && quint32(lista.size()) < setoresFat; ++voltas) {
            if (voltas >= setoresDif || dif >= m_setoresArquivo || difVisto[int(dif)])
                return false; // past the declared count, outside the file, or a loop
            difVisto[int(dif)] = true;
            const qsizetype p = inicioSetor(dif);
            for (int i = 0; i < porSetor - 1 && quint32(lista.size()) < setoresFat; ++i) {
                const quint32 s = u32(p + i * 4);
                if (s < maiorSetor && !anota(s))
                    return false;
            }
            dif = u32(p + (porSetor - 1) * 4);
        }
        if (quint32(lista.size()) != setoresFat)
            return false;
        // Entries past the file's own sectors can never be followed; they are not kept.
        const qint64 entradas = qMin<qint64>(qint64(setoresFat) * porSetor, m_setoresArquivo);
        m_fat.reserve(int(entradas));
        for (const quint32 s : lista) {
            const qsizetype p = inicioSetor(s);
            for (int i = 0; i < porSetor && m_fat.size() < entradas; ++i)
                m_fat << u32(p + i * 4);
        }
        return true;
    }

    // Follows a chain of sectors from `setor` until `tamanho` bytes are read or the chain ends. False on
    // a loop, a sector outside the file or (when `inteira`) a chain shorter than `tamanho`.
    bool cadeia(quint32 setor, qint64 tamanho, QByteArray* saida, bool inteira = true) const {
        if (saida)
            saida->clear();
        const qint64 lidos = percorreCadeia(m_fat, setor, tamanho, m_setor, [&](quint32 s) {
            if (saida)
                saida->append(m_d.constData() + inicioSetor(s), m_setor);
        });
        if (lidos < 0)
            return false;
        if (saida && saida->size() > tamanho)
            saida->truncate(qsizetype(tamanho));
        // A directory is read to its chain's end; a stream must be as long as it says.
        return !inteira || lidos >= tamanho;
    }

    bool leMiniFat(quint32 tamanhoMini) {
        const quint32 inicio = u32(0x3C);
        const quint32 setores = u32(0x40);
        if (inicio == fimDeCadeia || setores == 0)
            return true;
        if (setores > m_setoresArquivo)
            return false;
        QByteArray tabela;
        if (!cadeia(inicio, qint64(setores) * m_setor, &tabela))
            return false;
        m_miniSetores = tamanhoMini / 64;
        for (int i = 0; i + 4 <= tabela.size() && quint32(m_miniFat.size()) < m_miniSetores; i += 4)
            m_miniFat << u32De(tabela.constData(), i);
        return true;
    }

    bool cadeiaMini(quint32 setor, quint32 tamanho) const {
        return percorreCadeia(m_miniFat, setor, tamanho, 64, [](quint32) {}) >= tamanho;
    }

    // Walks the chain of `tabela` from `setor`, `passo` bytes a sector, until `tamanho` bytes are
    // passed or the chain ends, giving each sector to `le`. The bytes passed, or -1 on a loop or a
    // sector outside the table.
    template <typename Le>
    static qint64 percorreCadeia(const QVector<quint32>& tabela, quint32 setor, qint64 tamanho, int passo,
                                 Le le) {
        QVector<bool> visto(tabela.size(), false);
        qint64 lidos = 0;
        while (lidos < tamanho && setor != fimDeCadeia) {
            if (setor >= quint32(tabela.size()) || visto[int(setor)])
                return -1;
            visto[int(setor)] = true;
            le(setor);
            lidos += passo;
            setor = tabela.at(int(setor));
        }
        return lidos;
    }

    const QByteArray& m_d;
    int m_setor = 512;
    quint32 m_setoresArquivo = 0;
    QVector<quint32> m_fat;
    QVector<quint32> m_miniFat;
    quint32 m_miniSetores = 0;
};

struct AbasXls {
    bool invalido = false; // the container is broken
    int ativa = -1;        // index into nomes
    QStringList nomes;     // every sheet of the workbook, charts included
};

// Checks the container, then walks the workbook globals (up to their EOF record): the sheet list and
// the WINDOW1 record.
AbasXls leAbas(const QByteArray& dados) {
    AbasXls abas;
    Composto composto(dados);
    QByteArray livro;
    if (composto.le({QStringLiteral("Workbook"), QStringLiteral("Book")}, &livro) ==
        Composto::Resultado::Invalido) {
        abas.invalido = true;
        return abas;
    }
    auto u16 = [&](qsizetype p) -> int {
        return p + 2 <= livro.size() ? quint8(livro.at(p)) | (quint8(livro.at(p + 1)) << 8) : 0;
    };
    bool biff8 = false;
    for (qsizetype p = 0; p + 4 <= livro.size();) {
        const int tipo = u16(p);
        const int tamanho = u16(p + 2);
        const qsizetype d = p + 4;
        if (d + tamanho > livro.size())
            break;
        if (p == 0) {
            if (tipo != 0x0809)
                break; // not a workbook stream
            biff8 = u16(d) == 0x0600;
        } else if (tipo == 0x000A) {
            break; // end of the globals
        } else if (tipo == 0x002F) {
            break; // encrypted from here on
        } else if (tipo == 0x003D && tamanho >= 12 && abas.ativa < 0) {
            abas.ativa = u16(d + 10);
        } else if (tipo == 0x0085 && tamanho >= 8) {
            const int n = quint8(livro.at(d + 6));
            if (biff8) {
                const bool largo = quint8(livro.at(d + 7)) & 1;
                const qsizetype t = d + 8;
                if (largo && t + 2 * n <= d + tamanho)
                    abas.nomes << utf16(livro.constData() + t, n);
                else if (!largo && t + n <= d + tamanho)
                    abas.nomes << QString::fromLatin1(livro.constData() + t, n);
                else
                    abas.nomes << QString();
            } else {
                abas.nomes << (d + 7 + n <= d + tamanho ? QString::fromLatin1(livro.constData() + d + 7, n)
                                                        : QString());
            }
        }
        p = d + tamanho;
    }
    return abas;
}

// ---------------------------------------------------------------------------------------------------

QString textoErroFreeXl(int codigo) {
    switch (codigo) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("arquivo não encontrado");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memória insuficiente");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("o arquivo não contém uma pasta de trabalho do Excel");
    default:
        return QStringLiteral("o arquivo está danificado ou incompleto (código %1)").arg(codigo);
    }
}

// "2024-03-15" or "2024-03-15 10:20:00" -> "15/03/2024".
QString textoData(const char* iso) {
    const QString texto = QString::fromLatin1(iso);
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : texto;
}

class FonteXls : public FontePlanilha {
public:
    ~FonteXls() override {
        if (m_xls)
            freexl_close(m_xls);
    }

    bool carrega(const QString& caminho, Erro* erro) {
        // The container is checked before FreeXL reads it.
        QFile arquivo(caminho);
        if (arquivo.size() > 256LL * 1024 * 1024) {
            erro->falha = PlanilhaProtocolo::Falha::GrandeDemais;
            erro->motivo = QStringLiteral("a planilha é grande demais (mais de 256 MB)");
            return false;
        }
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro->motivo = arquivo.errorString();
            return false;
        }
        const AbasXls abas = leAbas(arquivo.readAll());
        arquivo.close();
        if (abas.invalido) {
            erro->falha = PlanilhaProtocolo::Falha::Invalido;
            return false;
        }
        const int r = freexl_open(QFile::encodeName(caminho).constData(), &m_xls);
        if (r != FREEXL_OK) {
            if (m_xls)
                freexl_close(m_xls);
            m_xls = nullptr;
            erro->motivo = textoErroFreeXl(r);
            return false;
        }
        unsigned int senha = 0;
        if (freexl_get_info(m_xls, FREEXL_BIFF_PASSWORD, &senha) == FREEXL_OK &&
            senha == FREEXL_BIFF_OBFUSCATED) {
            erro->motivo = QStringLiteral("a planilha está protegida por senha");
            return false;
        }
        unsigned int quantidade = 0;
        if (freexl_get_info(m_xls, FREEXL_BIFF_SHEET_COUNT, &quantidade) != FREEXL_OK || quantidade == 0) {
            erro->motivo = QStringLiteral("a pasta de trabalho não tem planilhas");
            return false;
        }
        for (unsigned int i = 0; i < quantidade && i < 65535; ++i) {
            const char* nome = nullptr;
            freexl_get_worksheet_name(m_xls, static_cast<unsigned short>(i), &nome);
            m_nomes << (nome ? QString::fromUtf8(nome) : QString());
        }
        // The active tab counts every sheet of the file; match it to FreeXL's list by name when the
        // two lists differ (FreeXL keeps worksheets only).
        if (abas.ativa >= 0 && abas.ativa < abas.nomes.size()) {
            if (abas.nomes.size() == m_nomes.size())
                m_ativa = abas.ativa;
            else
                m_ativa = qMax(0, int(m_nomes.indexOf(abas.nomes.at(abas.ativa))));
        }
        return true;
    }

    QStringList nomes() const override { return m_nomes; }
    int ativa() const override { return m_ativa; }

    bool percorre(int indice, const Celula& celula, Erro* erro) override {
        unsigned int linhas = 0;
        unsigned short colunas = 0;
        const int r = freexl_select_active_worksheet(m_xls, static_cast<unsigned short>(indice));
        if (r != FREEXL_OK || freexl_worksheet_dimensions(m_xls, &linhas, &colunas) != FREEXL_OK) {
            erro->motivo = textoErroFreeXl(r);
            return false;
        }
        for (unsigned int l = 0; l < linhas; ++l)
            for (unsigned short c = 0; c < colunas; ++c) {
                const QString t = texto(l, c);
                if (!t.isEmpty())
                    celula(int(l) + 1, int(c) + 1, t);
            }
        return true;
    }

private:
    QString texto(unsigned int linha, unsigned short coluna) const {
        FreeXL_CellValue c;
        if (freexl_get_cell_value(m_xls, linha, coluna, &c) != FREEXL_OK)
            return QString();
        switch (c.type) {
        case FREEXL_CELL_INT:
            return QString::number(c.value.int_value);
        case FREEXL_CELL_DOUBLE:
            return PlanilhaLeitura::textoNumero(c.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QString::fromUtf8(c.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
            return textoData(c.value.text_value);
        case FREEXL_CELL_TIME:
            return QString::fromLatin1(c.value.text_value);
        default:
            return QString();
        }
    }

    const void* m_xls = nullptr;
    QStringList m_nomes;
    int m_ativa = 0;
};

} // namespace

namespace PlanilhaFontes {

std::unique_ptr<FontePlanilha> abreXls(const QString& caminho, FontePlanilha::Erro* erro) {
    return carregada<FonteXls>(caminho, erro);
}

} // namespace PlanilhaFontes
