// quorvel_planilha: the workbook decoder process. The program starts one per workbook it reads, with a
// memory cap and a time limit, and reads the cells from its standard output (see PlanilhaProtocolo.h):
// a workbook from outside that is damaged or crafted can only take this process down.
//   quorvel_planilha ARQUIVO FOLHA     (FOLHA counted from 0; -1: the sheet saved as active)
#include "workbooks/core/PlanilhaFonte.h"
#include "workbooks/core/PlanilhaProtocolo.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <cstdlib>
#include <errno.h>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>

namespace {

using namespace PlanilhaProtocolo;

// Frames to the standard output, in large writes.
class Saida {
public:
    ~Saida() { esvazia(); }
    void quadro(char tipo, const QByteArray& dados) {
        m_buffer.append(tipo);
        poeU32(m_buffer, quint32(dados.size()));
        m_buffer.append(dados);
        if (m_buffer.size() >= 256 * 1024)
            esvazia();
    }
    void celula(int linha, int coluna, const QString& texto) {
        const QByteArray u = texto.toUtf8();
        m_buffer.append('C');
        poeU32(m_buffer, quint32(8 + u.size()));
        poeU32(m_buffer, quint32(linha));
        poeU32(m_buffer, quint32(coluna));
        m_buffer.append(u);
        if (m_buffer.size() >= 256 * 1024)
            esvazia();
    }
    void esvazia() {
        const char* p = m_buffer.constData();
        qsizetype resta = m_buffer.size();
        while (resta > 0) {
            const ssize_t n = ::write(STDOUT_FILENO, p, size_t(resta));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                std::_Exit(saidaFalha); // the program stopped reading
            p += n;
            resta -= n;
        }
        m_buffer.resize(0);
    }

private:
    QByteArray m_buffer;
};

int falha(Saida& saida, const FontePlanilha::Erro& erro) {
    QByteArray dados(1, char(erro.falha));
    dados.append(erro.motivo.toUtf8());
    saida.quadro('E', dados);
    saida.esvazia();
    return erro.falha == Falha::Memoria ? saidaMemoria : saidaFalha;
}

// Failures on purpose, for the tests of the program's side.
void ganchoDeTeste() {
    const QByteArray gancho = qgetenv(envTeste);
    if (gancho == "queda") {
        std::raise(SIGSEGV);
    } else if (gancho == "trava") {
        for (;;)
            ::pause();
    } else if (gancho == "memoria") {
        std::vector<std::unique_ptr<char[]>> blocos; // freed on the way out, so the failure can be told
        for (;;)
            blocos.emplace_back(new char[64 * 1024 * 1024]);
    }
}

int decodifica(Saida& saida, const QString& caminho, int folha) {
    FontePlanilha::Erro erro;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro.motivo = arquivo.errorString();
        return falha(saida, erro);
    }
    const QByteArray assinatura = arquivo.read(8);
    arquivo.close();
    std::unique_ptr<FontePlanilha> fonte;
    if (assinatura.startsWith(QByteArrayLiteral("PK\x03\x04")))
        fonte = PlanilhaFontes::abreXlsx(caminho, &erro);
    else if (assinatura == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        fonte = PlanilhaFontes::abreXls(caminho, &erro);
    else
        erro.motivo = QStringLiteral("o arquivo não é uma planilha do Excel (.xlsx ou .xls)");
    if (!fonte)
        return falha(saida, erro);

    const QStringList nomes = fonte->nomes();
    const int selecionada = folha < 0 ? fonte->ativa() : folha;
    QByteArray livro;
    poeU32(livro, quint32(fonte->ativa()));
    poeU32(livro, quint32(selecionada));
    poeU32(livro, quint32(nomes.size()));
    for (const QString& n : nomes) {
        const QByteArray u = n.toUtf8();
        poeU32(livro, quint32(u.size()));
        livro.append(u);
    }
    saida.quadro('P', livro);
    saida.esvazia();
    ganchoDeTeste();

    if (selecionada < 0 || selecionada >= nomes.size()) {
        erro.motivo = QStringLiteral("a folha número %1 não existe").arg(selecionada + 1);
        return falha(saida, erro);
    }
    if (!fonte->percorre(
            selecionada,
            [&](int linha, int coluna, const QString& texto) { saida.celula(linha, coluna, texto); }, &erro))
        return falha(saida, erro);
    saida.quadro('F', QByteArray());
    return saidaOk;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return saidaUso;
    const QString caminho = QFile::decodeName(argv[1]);
    bool ok = false;
    const int folha = QByteArray(argv[2]).toInt(&ok);
    if (!ok)
        return saidaUso;
    Saida saida;
    try {
        return decodifica(saida, caminho, folha);
    } catch (const std::bad_alloc&) {
        FontePlanilha::Erro erro;
        erro.falha = Falha::Memoria;
        erro.motivo = QStringLiteral("a planilha exige memória demais");
        return falha(saida, erro);
    }
}
