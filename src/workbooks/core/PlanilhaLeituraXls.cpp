#include "workbooks/core/PlanilhaFonte.h"

#include <QDate>
#include <QFile>
#include <QVector>
#include <freexl.h>

namespace {

// ---------------------------------------------------------------------------------------------------
// FreeXL reads the cells but does not tell which sheet was active when the file was saved. That is in
// the WINDOW1 record of the workbook stream, inside the compound file, so a small reader of that
// container finds it. Anything unexpected gives up quietly: the first sheet is taken then.

constexpr quint32 fimDeCadeia = 0xFFFFFFFE;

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

    // The bytes of the stream named `nome` (one of `nomes`), or empty.
    QByteArray fluxo(const QStringList& nomes) {
        if (!cabecalho())
            return QByteArray();
        const QByteArray diretorio = cadeia(u32(0x30));
        for (int e = 0; e + 128 <= diretorio.size(); e += 128) {
            const QByteArray entrada = diretorio.mid(e, 128);
            const int tamanhoNome = qMin<int>(u16De(entrada, 0x40), 64);
            const int tipo = quint8(entrada.at(0x42));
            const QString nome = utf16(entrada.constData(), qMax(0, tamanhoNome / 2 - 1));
            const quint32 inicio = u32De(entrada, 0x74);
            const quint32 tamanho = u32De(entrada, 0x78);
            // Spreadsheet programs pad the workbook stream to at least the mini stream cut-off (4096
            // bytes), so it always lives in ordinary sectors; a smaller one is left alone.
            if (tipo == 2 && nomes.contains(nome, Qt::CaseInsensitive))
                return tamanho >= u32(0x38) ? cadeia(inicio).left(tamanho) : QByteArray();
        }
        return QByteArray();
    }

private:
    quint16 u16De(const QByteArray& b, qsizetype p) const {
        if (p < 0 || p + 2 > b.size())
            return 0;
        return quint16(quint8(b.at(p)) | (quint8(b.at(p + 1)) << 8));
    }
    quint32 u32De(const QByteArray& b, qsizetype p) const {
        if (p < 0 || p + 4 > b.size())
            return fimDeCadeia;
        return quint32(quint8(b.at(p))) | (quint32(quint8(b.at(p + 1))) << 8) |
               (quint32(quint8(b.at(p + 2))) << 16) | (quint32(quint8(b.at(p + 3))) << 24);
    }
    quint32 u32(qsizetype p) const { return u32De(m_d, p); }

    qsizetype inicioSetor(quint32 setor) const { return (qsizetype(setor) + 1) * m_setor; }

    bool cabecalho() {
        if (m_d.size() < 512)
            return false;
        const int deslocamento = u16De(m_d, 0x1E);
        if (deslocamento != 9 && deslocamento != 12)
            return false;
        m_setor = 1 << deslocamento;
        // The sectors of the allocation table: 109 in the header, the rest in a chain of its own.
        QVector<quint32> setoresFat;
        for (int i = 0; i < 109; ++i) {
            const quint32 s = u32(0x4C + i * 4);
            if (s < 0xFFFFFFFA)
                setoresFat << s;
        }
        quint32 dif = u32(0x44);
        const int porSetor = m_setor / 4;
        for (int voltas = 0; dif < 0xFFFFFFFA && voltas < 100000; ++voltas) {
            const qsizetype p = inicioSetor(dif);
            if (p + m_setor > m_d.size())
                return false;
            for (int i = 0; i < porSetor - 1; ++i) {
                const quint32 s = u32(p + i * 4);
                if (s < 0xFFFFFFFA)
                    setoresFat << s;
            }
            dif = u32(p + (porSetor - 1) * 4);
        }
        for (const quint32 s : setoresFat) {
            const qsizetype p = inicioSetor(s);
            if (p + m_setor > m_d.size())
                return false;
            for (int i = 0; i < porSetor; ++i)
                m_fat << u32(p + i * 4);
        }
        return !m_fat.isEmpty();
    }

    // Follows a chain of sectors; a loop or a sector outside the file ends it with what was read so far.
    QByteArray cadeia(quint32 setor) const {
        QByteArray saida;
        for (int passos = 0; setor < quint32(m_fat.size()) && passos < m_fat.size(); ++passos) {
            const qsizetype p = inicioSetor(setor);
            if (p + m_setor > m_d.size())
                break;
            saida.append(m_d.constData() + p, m_setor);
            setor = m_fat.at(setor);
        }
        return saida;
    }

    const QByteArray& m_d;
    int m_setor = 512;
    QVector<quint32> m_fat;
};

struct AbasXls {
    int ativa = -1;    // index into nomes
    QStringList nomes; // every sheet of the workbook, charts included
};

// Walks the workbook globals (up to their EOF record): the sheet list and the WINDOW1 record.
AbasXls leAbas(const QString& caminho) {
    AbasXls abas;
    QFile arquivo(caminho);
    if (arquivo.size() > 256LL * 1024 * 1024 || !arquivo.open(QIODevice::ReadOnly))
        return abas;
    const QByteArray dados = arquivo.readAll();
    Composto composto(dados);
    const QByteArray livro = composto.fluxo({QStringLiteral("Workbook"), QStringLiteral("Book")});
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

class FonteXls : public PlanilhaLeitura::Fonte {
public:
    ~FonteXls() override {
        if (m_xls)
            freexl_close(m_xls);
    }

    bool carrega(const QString& caminho, QString* erro) {
        const int r = freexl_open(QFile::encodeName(caminho).constData(), &m_xls);
        if (r != FREEXL_OK) {
            if (m_xls)
                freexl_close(m_xls);
            m_xls = nullptr;
            *erro = textoErroFreeXl(r);
            return false;
        }
        unsigned int senha = 0;
        if (freexl_get_info(m_xls, FREEXL_BIFF_PASSWORD, &senha) == FREEXL_OK &&
            senha == FREEXL_BIFF_OBFUSCATED) {
            *erro = QStringLiteral("a planilha está protegida por senha");
            return false;
        }
        unsigned int quantidade = 0;
        if (freexl_get_info(m_xls, FREEXL_BIFF_SHEET_COUNT, &quantidade) != FREEXL_OK || quantidade == 0) {
            *erro = QStringLiteral("a pasta de trabalho não tem planilhas");
            return false;
        }
        for (unsigned int i = 0; i < quantidade && i < 65535; ++i) {
            const char* nome = nullptr;
            freexl_get_worksheet_name(m_xls, static_cast<unsigned short>(i), &nome);
            m_nomes << (nome ? QString::fromUtf8(nome) : QString());
        }
        // The active tab counts every sheet of the file; match it to FreeXL's list by name when the
        // two lists differ (FreeXL keeps worksheets only).
        const AbasXls abas = leAbas(caminho);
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

    bool seleciona(int indice, QString* erro) override {
        m_linhas = 0;
        m_colunas = 0;
        const int r = freexl_select_active_worksheet(m_xls, static_cast<unsigned short>(indice));
        if (r != FREEXL_OK || freexl_worksheet_dimensions(m_xls, &m_linhas, &m_colunas) != FREEXL_OK) {
            m_linhas = 0;
            m_colunas = 0;
            *erro = textoErroFreeXl(r);
            return false;
        }
        return true;
    }

    QString texto(int linha, int coluna) const override {
        if (unsigned(linha) > m_linhas || unsigned(coluna) > m_colunas)
            return QString();
        FreeXL_CellValue c;
        if (freexl_get_cell_value(m_xls, unsigned(linha - 1), static_cast<unsigned short>(coluna - 1), &c) !=
            FREEXL_OK)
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

private:
    const void* m_xls = nullptr;
    QStringList m_nomes;
    int m_ativa = 0;
    unsigned int m_linhas = 0;
    unsigned short m_colunas = 0;
};

} // namespace

namespace PlanilhaFontes {

std::unique_ptr<PlanilhaLeitura::Fonte> abreXls(const QString& caminho, QString* erro) {
    auto fonte = std::make_unique<FonteXls>();
    if (!fonte->carrega(caminho, erro))
        return nullptr;
    return fonte;
}

} // namespace PlanilhaFontes
