#include "workbooks/core/PlanilhaLeitura.h"

#include "workbooks/core/PlanilhaProtocolo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace PlanilhaProtocolo;

// The decoder's bounds: address space and processor time. The cap leaves room for the largest shared
// strings table allowed (500 MB of text) and for an .xls at its own limits.
constexpr rlim_t capMemoria = 1536ULL * 1024 * 1024;
constexpr rlim_t limiteProcessador = 120; // seconds of processor time
constexpr int esperaPadrao = 30; // seconds without a frame and without work before the decoder is ended
// What the program keeps of a sheet: all of it up to this size, else a window of a quarter of it from
// the row asked for; no single row may pass `maxBytesLinha`.
constexpr qsizetype guardaPadrao = 128LL * 1024 * 1024;
constexpr qsizetype maxBytesLinha = 64LL * 1024 * 1024;

qsizetype guardaInteira() {
    bool ok = false;
    const qint64 b = qEnvironmentVariable(envGuarda).toLongLong(&ok);
    return ok && b > 0 ? qsizetype(b) : guardaPadrao;
}

QString programaDecodificador() {
    const QString env = qEnvironmentVariable(envPrograma);
    if (!env.isEmpty())
        return env;
    const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    for (const QString& c :
         {pasta + QStringLiteral("/quorvel_planilha"), pasta + QStringLiteral("/../quorvel_planilha")})
        if (QFileInfo(c).isExecutable())
            return QFileInfo(c).absoluteFilePath();
    return QString();
}

int segundosDeEspera() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue(envEspera, &ok);
    return ok && s > 0 ? s : esperaPadrao;
}

// Processor time used so far by process `pid` (clock ticks), or -1.
qint64 tempoProcessador(pid_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1; // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name
    return campos.at(11).toLongLong() + campos.at(12).toLongLong();
}

} // namespace

// One run of the decoder process over one sheet: its frames, one at a time.
class PlanilhaLeitura::Decodificador {
public:
    enum class Resultado { Quadro, Falhou };

    ~Decodificador() { encerra(); }

    // False with the message in `erro` when the process could not start.
    bool inicia(const QString& arquivo, int folha, QString* erro) {
        const QString programa = programaDecodificador();
        if (programa.isEmpty() || !QFileInfo(programa).isExecutable()) {
            *erro = QStringLiteral(
                "o leitor de planilhas (quorvel_planilha) não foi encontrado junto ao programa");
            return false;
        }
        const QByteArray exe = QFile::encodeName(programa);
        const QByteArray arg1 = QFile::encodeName(arquivo);
        const QByteArray arg2 = QByteArray::number(folha);
        char* const argv[] = {const_cast<char*>(exe.constData()), const_cast<char*>(arg1.constData()),
                              const_cast<char*>(arg2.constData()), nullptr};
        // The decoder gets no environment of the program (which may hold the database password), only
        // the test hook when one is set.
        const QByteArray gancho = QByteArray(envTeste) + '=' + qgetenv(envTeste);
        char* const envp[] = {
            qEnvironmentVariableIsSet(envTeste) ? const_cast<char*>(gancho.constData()) : nullptr, nullptr};
        int canal[2];
        if (::pipe2(canal, O_CLOEXEC) != 0) {
            *erro = QString::fromLocal8Bit(strerror(errno));
            return false;
        }
        const int nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t pid = ::fork();
        if (pid < 0) {
            *erro = QString::fromLocal8Bit(strerror(errno));
            ::close(canal[0]);
            ::close(canal[1]);
            if (nulo >= 0)
                ::close(nulo);
            return false;
        }
        if (pid == 0) {
            // The child: only async-signal-safe calls until exec.
            // (dup2 onto the same number would keep close-on-exec: cleared then.)
            if (nulo == STDIN_FILENO)
                ::fcntl(nulo, F_SETFD, 0);
            else if (nulo >= 0)
                ::dup2(nulo, STDIN_FILENO);
            if (canal[1] == STDOUT_FILENO)
                ::fcntl(canal[1], F_SETFD, 0);
            else
                ::dup2(canal[1], STDOUT_FILENO);
            // Nothing else of the program's open files (its database connection above all) goes along.
            if (::close_range(3, ~0U, 0) != 0)
                for (int fd = 3; fd < 4096; ++fd)
                    ::close(fd);
#if !defined(__SANITIZE_ADDRESS__)
            // (AddressSanitizer reserves terabytes of address space: no cap in that build.)
            const rlimit memoria{capMemoria, capMemoria};
            ::setrlimit(RLIMIT_AS, &memoria);
#endif
            const rlimit processador{limiteProcessador, limiteProcessador + 5};
            ::setrlimit(RLIMIT_CPU, &processador);
            const rlimit semCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &semCore);
            ::execve(argv[0], argv, envp);
            ::_exit(127);
        }
        ::close(canal[1]);
        if (nulo >= 0)
            ::close(nulo);
        m_pid = pid;
        m_fd = canal[0];
        m_espera = segundosDeEspera();
        return true;
    }

    // The next frame. Falhou: the process ended without a frame, sent something unreadable or went
    // silent; `erro` tells which, and the process is gone.
    Resultado proximo(char* tipo, QByteArray* dados, QString* erro) {
        for (;;) {
            const qsizetype disponivel = m_entrada.size() - m_pos;
            if (disponivel >= 5) {
                const char* p = m_entrada.constData() + m_pos;
                const quint32 tamanho = leU32(p + 1);
                if (tamanho > maxQuadro) {
                    encerra();
                    *erro = parou();
                    return Resultado::Falhou;
                }
                if (disponivel >= qsizetype(5 + tamanho)) {
                    *tipo = p[0];
                    *dados = QByteArray(p + 5, tamanho);
                    m_pos += 5 + tamanho;
                    return Resultado::Quadro;
                }
            }
            if (!le(erro))
                return Resultado::Falhou;
        }
    }

    void encerra() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            m_pid = -1;
        }
    }

private:
    static QString parou() {
        return QStringLiteral(
            "o leitor de planilhas parou de forma inesperada (o arquivo pode estar danificado)");
    }

    // Reads more of the pipe, waiting at most the limit. False (process ended) with the reason.
    bool le(QString* erro) {
        if (m_pos > 0 && m_pos >= m_entrada.size() / 2) {
            m_entrada.remove(0, m_pos);
            m_pos = 0;
        }
        if (m_fd < 0) {
            *erro = parou();
            return false;
        }
        // A decoder that is working (a large table of shared strings) may be silent for a while; one
        // that used no processor time during a whole wait is stuck and is ended. Its total processor
        // time is bounded by its own limit.
        for (;;) {
            pollfd pf{m_fd, POLLIN, 0};
            int r;
            do
                r = ::poll(&pf, 1, m_espera * 1000);
            while (r < 0 && errno == EINTR);
            if (r != 0)
                break;
            const qint64 cpu = tempoProcessador(m_pid);
            if (cpu < 0 || cpu == m_cpuVisto) {
                encerra();
                *erro = QStringLiteral("a leitura passou do tempo limite");
                return false;
            }
            m_cpuVisto = cpu;
        }
        const qsizetype antes = m_entrada.size();
        m_entrada.resize(antes + 256 * 1024);
        ssize_t n;
        do
            n = ::read(m_fd, m_entrada.data() + antes, 256 * 1024);
        while (n < 0 && errno == EINTR);
        m_entrada.resize(antes + qMax<ssize_t>(n, 0));
        if (n > 0)
            return true;
        // End of the pipe without a last frame: how the process ended.
        ::close(m_fd);
        m_fd = -1;
        int status = 0;
        pid_t w;
        do
            w = ::waitpid(m_pid, &status, 0);
        while (w < 0 && errno == EINTR);
        m_pid = -1;
        if (w > 0 && WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
            *erro = QStringLiteral("a leitura passou do tempo limite");
        else if (w > 0 && WIFEXITED(status) && WEXITSTATUS(status) == saidaMemoria)
            *erro = QStringLiteral("a planilha exige memória demais para ser lida");
        else if (w > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127)
            *erro = QStringLiteral("o leitor de planilhas (quorvel_planilha) não pôde ser iniciado");
        else
            *erro = parou();
        return false;
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    int m_espera = esperaPadrao;
    qint64 m_cpuVisto = -1;
    QByteArray m_entrada;
    qsizetype m_pos = 0;
};

// The selected sheet: the cells the decoder sent, kept compactly (per cell its column in 2 bytes, its
// size in 4 and its UTF-8 text; rows in order), and the decoder itself while a large sheet is read as a
// stream.
class PlanilhaLeitura::Fonte {
public:
    QStringList nomes;
    int ativa = 0;
    int selecionada = 0;

    Fonte(const QString& caminho, int folha) : m_caminho(caminho), m_folha(folha) {}

    // Reads the sheet whole (the first pass): false with the message for the user in `erro`.
    bool abre(QString* erro) {
        Decodificador d;
        QString motivo;
        if (!d.inicia(m_caminho, m_folha, &motivo)) {
            *erro = mensagem(Falha::Danificado, motivo);
            return false;
        }
        bool guarda = true;
        const bool ok = percorre(d, &motivo, [&](int linha, int coluna, const char* texto, int tamanho) {
            if (guarda && m_dados.size() > m_guarda) {
                // Too large to keep: read on to the end to check it, keep nothing; cells are read again
                // from the decoder when asked for.
                guarda = false;
                limpa();
            }
            if (guarda)
                adiciona(linha, coluna, texto, tamanho);
            return true;
        });
        if (!ok) {
            *erro = m_erroTexto;
            return false;
        }
        m_fim = guarda;
        return true;
    }

    QString texto(int linha, int coluna) {
        if (!conhecida(linha)) {
            if (linha < m_antesDe || !m_fluxo)
                reinicia();
            avancaAte(linha);
        }
        return procura(linha, coluna);
    }

private:
    using Receptor = std::function<bool(int linha, int coluna, const char* texto, int tamanho)>;

    QString mensagem(Falha falha, const QString& motivo) const {
        const QString nome = QDir::toNativeSeparators(m_caminho);
        if (falha == Falha::Invalido)
            return QStringLiteral("Arquivo de planilha inválido: %1").arg(nome);
        if (falha == Falha::Memoria)
            return QStringLiteral(
                       "Não foi possível ler a planilha \"%1\": a planilha exige memória demais para ser "
                       "lida.")
                .arg(nome);
        return QStringLiteral("Não foi possível ler a planilha \"%1\": %2.").arg(nome, motivo);
    }

    // Frames until the end of the sheet, the cells handed to `receptor` (which returns false to stop
    // early). False on a failure, with the message in m_erroTexto.
    bool percorre(Decodificador& d, QString* motivo, const Receptor& receptor) {
        char tipo = 0;
        QByteArray dados;
        int linhaAtual = 0;
        qsizetype bytesLinha = 0;
        for (;;) {
            if (d.proximo(&tipo, &dados, motivo) != Decodificador::Resultado::Quadro) {
                m_erroTexto = mensagem(Falha::Danificado, *motivo);
                return false;
            }
            if (tipo == 'C' && dados.size() >= 8) {
                const int linha = int(leU32(dados.constData()));
                const int coluna = int(leU32(dados.constData() + 4));
                if (linha < 1 || linha > maxLinhas || coluna < 1 || coluna > maxColunas ||
                    linha < linhaAtual) {
                    d.encerra();
                    m_erroTexto =
                        mensagem(Falha::Danificado, QStringLiteral("o leitor de planilhas enviou uma "
                                                                   "célula fora de ordem"));
                    return false;
                }
                if (linha != linhaAtual) {
                    linhaAtual = linha;
                    bytesLinha = 0;
                }
                bytesLinha += dados.size();
                if (bytesLinha > maxBytesLinha) {
                    d.encerra();
                    m_erroTexto =
                        mensagem(Falha::GrandeDemais, QStringLiteral("a planilha é grande demais (uma "
                                                                     "linha passa de 64 MB de texto)"));
                    return false;
                }
                if (!receptor(linha, coluna, dados.constData() + 8, int(dados.size() - 8)))
                    return true;
            } else if (tipo == 'P') {
                if (!lePasta(dados)) {
                    d.encerra();
                    m_erroTexto = mensagem(Falha::Danificado, QStringLiteral("resposta ilegível do leitor de "
                                                                             "planilhas"));
                    return false;
                }
            } else if (tipo == 'F') {
                d.encerra();
                return true;
            } else if (tipo == 'E' && !dados.isEmpty()) {
                d.encerra();
                m_erroTexto = mensagem(Falha(dados.at(0)), QString::fromUtf8(dados.mid(1)));
                return false;
            } else {
                d.encerra();
                m_erroTexto =
                    mensagem(Falha::Danificado, QStringLiteral("resposta ilegível do leitor de planilhas"));
                return false;
            }
        }
    }

    bool lePasta(const QByteArray& d) {
        if (d.size() < 12)
            return false;
        ativa = int(leU32(d.constData()));
        selecionada = int(leU32(d.constData() + 4));
        const quint32 n = leU32(d.constData() + 8);
        QStringList lista;
        qsizetype p = 12;
        for (quint32 i = 0; i < n; ++i) {
            if (p + 4 > d.size())
                return false;
            const quint32 t = leU32(d.constData() + p);
            p += 4;
            if (t > quint32(d.size() - p))
                return false;
            lista << QString::fromUtf8(d.constData() + p, t);
            p += t;
        }
        if (ativa < 0 || ativa >= lista.size())
            ativa = 0;
        nomes = lista;
        return true;
    }

    // Row `linha` is fully known: not dropped, and either the sheet was read to its end or a later row
    // has arrived.
    bool conhecida(int linha) const { return linha >= m_antesDe && (m_fim || m_ultima > linha); }

    // A large sheet: the decoder again, from the start.
    void reinicia() {
        limpa();
        m_fluxo = std::make_unique<Decodificador>();
        QString motivo;
        if (!m_fluxo->inicia(m_caminho, m_folha, &motivo)) {
            m_fluxo.reset();
            m_fim = true;
        }
    }

    // Reads the stream until a row after `linha` arrives; rows before `linha` are not kept, and rows
    // kept before it are dropped when the window is full.
    void avancaAte(int linha) {
        if (!m_fluxo)
            return;
        QString motivo;
        const bool ok = percorre(*m_fluxo, &motivo, [&](int l, int coluna, const char* texto, int tamanho) {
            if (l < linha) {
                m_antesDe = qMax(m_antesDe, l + 1);
                m_ultima = l;
                return true;
            }
            if (m_dados.size() > m_guarda / 4)
                descartaAntes(linha);
            adiciona(l, coluna, texto, tamanho);
            return l <= linha;
        });
        if (!ok || m_ultima <= linha) {
            // The end of the sheet (or a failure on a file that read well before: what was read stands).
            m_fluxo.reset();
            m_fim = true;
        }
    }

    void adiciona(int linha, int coluna, const char* texto, int tamanho) {
        if (m_linhas.isEmpty() || m_linhas.last().numero != linha)
            m_linhas.append({linha, m_dados.size(), m_dados.size()});
        char cabecalho[6];
        qToLittleEndian(quint16(coluna), cabecalho);
        qToLittleEndian(quint32(tamanho), cabecalho + 2);
        m_dados.append(cabecalho, 6);
        m_dados.append(texto, tamanho);
        m_linhas.last().fim = m_dados.size();
        m_ultima = linha;
        m_cacheLinha = -1;
    }

    void descartaAntes(int linha) {
        int n = 0;
        while (n < m_linhas.size() && m_linhas.at(n).numero < linha)
            ++n;
        if (n == 0)
            return;
        const qsizetype corte = n < m_linhas.size() ? m_linhas.at(n).inicio : m_dados.size();
        m_dados.remove(0, corte);
        m_linhas.remove(0, n);
        for (Linha& l : m_linhas) {
            l.inicio -= corte;
            l.fim -= corte;
        }
        m_antesDe = linha;
        m_cacheLinha = -1;
    }

    void limpa() {
        m_dados = QByteArray();
        m_linhas.clear();
        m_antesDe = 1;
        m_ultima = 0;
        m_fim = false;
        m_cacheLinha = -1;
    }

    QString procura(int linha, int coluna) {
        const auto it = std::lower_bound(m_linhas.cbegin(), m_linhas.cend(), linha,
                                         [](const Linha& l, int n) { return l.numero < n; });
        if (it == m_linhas.cend() || it->numero != linha)
            return QString();
        const int indice = int(it - m_linhas.cbegin());
        if (indice != m_cacheLinha) {
            // The cells of the row by column (a later cell of the same column wins), each with where its
            // text is, read once here.
            m_cache.clear();
            for (qsizetype p = it->inicio; p < it->fim;) {
                const int c = qFromLittleEndian<quint16>(m_dados.constData() + p);
                const qsizetype t = leU32(m_dados.constData() + p + 2);
                m_cache.append({c, p + 6, t});
                p += 6 + t;
            }
            std::stable_sort(m_cache.begin(), m_cache.end(),
                             [](const Celula& a, const Celula& b) { return a.coluna < b.coluna; });
            m_cacheLinha = indice;
        }
        auto c = std::upper_bound(m_cache.cbegin(), m_cache.cend(), coluna,
                                  [](int n, const Celula& a) { return n < a.coluna; });
        if (c == m_cache.cbegin() || (c - 1)->coluna != coluna)
            return QString();
        return QString::fromUtf8(m_dados.constData() + (c - 1)->texto, (c - 1)->tamanho);
    }

    struct Linha {
        int numero;
        qsizetype inicio;
        qsizetype fim;
    };
    struct Celula {
        int coluna;
        qsizetype texto; // where its text starts in m_dados
        qsizetype tamanho;
    };

    QString m_caminho;
    int m_folha;
    qsizetype m_guarda = guardaInteira();
    QString m_erroTexto;
    QByteArray m_dados;
    QVector<Linha> m_linhas;
    int m_antesDe = 1;  // rows before this one were dropped
    int m_ultima = 0;   // the last row received
    bool m_fim = false; // every row up to the end is known
    std::unique_ptr<Decodificador> m_fluxo;
    int m_cacheLinha = -1;
    QVector<Celula> m_cache;
};

PlanilhaLeitura::PlanilhaLeitura() = default;
PlanilhaLeitura::~PlanilhaLeitura() = default;

bool PlanilhaLeitura::abre(const QString& caminho) {
    fecha();
    m_caminho = caminho;
    const QString nome = QDir::toNativeSeparators(caminho);
    auto falha = [&](const QString& motivo) {
        m_erro = QStringLiteral("Não foi possível ler a planilha \"%1\": %2.").arg(nome, motivo);
        m_fonte.reset();
        return false;
    };
    const QFileInfo info(caminho);
    if (!info.exists())
        return falha(QStringLiteral("arquivo não encontrado"));
    if (!info.isFile())
        return falha(QStringLiteral("não é um arquivo"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(arquivo.errorString());
    const QByteArray assinatura = arquivo.read(8);
    arquivo.close();
    if (!assinatura.startsWith(QByteArrayLiteral("PK\x03\x04")) &&
        assinatura != QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return falha(QStringLiteral("o arquivo não é uma planilha do Excel (.xlsx ou .xls)"));

    auto fonte = std::make_unique<Fonte>(caminho, -1);
    if (!fonte->abre(&m_erro))
        return false;
    m_fonte = std::move(fonte);
    m_selecionada = m_fonte->selecionada;
    return true;
}

void PlanilhaLeitura::fecha() {
    m_fonte.reset();
    m_caminho.clear();
    m_erro.clear();
    m_selecionada = 0;
}

bool PlanilhaLeitura::aberta() const {
    return m_fonte != nullptr;
}

QString PlanilhaLeitura::caminho() const {
    return m_caminho;
}

QString PlanilhaLeitura::erro() const {
    return m_erro;
}

int PlanilhaLeitura::quantidadePlanilhas() const {
    return m_fonte ? int(m_fonte->nomes.size()) : 0;
}

QString PlanilhaLeitura::nomePlanilha(int numero) const {
    return m_fonte ? m_fonte->nomes.value(numero - 1) : QString();
}

int PlanilhaLeitura::planilhaAtiva() const {
    return m_fonte ? m_fonte->ativa + 1 : 0;
}

int PlanilhaLeitura::planilhaSelecionada() const {
    return m_fonte ? m_selecionada + 1 : 0;
}

bool PlanilhaLeitura::selecionaPlanilha(int numero) {
    if (!m_fonte) {
        m_erro = QStringLiteral("Nenhuma planilha aberta.");
        return false;
    }
    if (numero < 1 || numero > quantidadePlanilhas()) {
        m_erro = QStringLiteral("A planilha \"%1\" não tem a folha número %2.")
                     .arg(QDir::toNativeSeparators(m_caminho))
                     .arg(numero);
        return false;
    }
    // The previous sheet stays readable when the new one cannot be read.
    auto fonte = std::make_unique<Fonte>(m_caminho, numero - 1);
    if (!fonte->abre(&m_erro))
        return false;
    m_fonte = std::move(fonte);
    m_selecionada = numero - 1;
    return true;
}

QString PlanilhaLeitura::cellText(int linha, int coluna) const {
    if (!m_fonte || linha < 1 || coluna < 1 || linha > PlanilhaProtocolo::maxLinhas ||
        coluna > PlanilhaProtocolo::maxColunas)
        return QString();
    return m_fonte->texto(linha, coluna);
}

QString PlanilhaLeitura::textoNumero(double valor) {
    if (!std::isfinite(valor))
        return QString();
    // A spreadsheet keeps 15 significant digits; what lies beyond them is binary noise (0.1 + 0.2).
    const double arredondado = QString::number(valor, 'g', 15).toDouble();
    if (arredondado == 0)
        return QStringLiteral("0");
    QString texto = QString::number(arredondado, 'f', QLocale::FloatingPointShortest);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QString PlanilhaLeitura::textoDataSerial(double serial, bool sistema1904) {
    // Beyond 31/12/9999 or before the start of the system a spreadsheet shows no date either.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return textoNumero(serial);
    const qint64 dias = qint64(std::floor(serial));
    QDate data;
    if (sistema1904) {
        data = QDate(1904, 1, 1).addDays(dias);
    } else if (dias == 60) {
        // The 1900 system counts a 29 February 1900 that never was.
        return QStringLiteral("29/02/1900");
    } else {
        data = (dias < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30)).addDays(dias);
    }
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

bool PlanilhaLeitura::formatoData(int numFmtId, const QString& codigoFormato) {
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 45 && numFmtId <= 47))
        return true;
    // A custom format is a date when it has a day, month or year code outside quoted text, brackets
    // (colours, conditions, locales, elapsed time) and escaped characters.
    for (int i = 0; i < codigoFormato.size(); ++i) {
        const QChar c = codigoFormato.at(i);
        if (c == QLatin1Char('"')) {
            const int fim = codigoFormato.indexOf(QLatin1Char('"'), i + 1);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == QLatin1Char('[')) {
            const int fim = codigoFormato.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else {
            const char16_t l = c.toLower().unicode();
            if (l == u'd' || l == u'm' || l == u'y')
                return true;
        }
    }
    return false;
}
