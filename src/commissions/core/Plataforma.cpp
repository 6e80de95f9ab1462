#include "commissions/core/Plataforma.h"

#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/PadraoLike.h"
#include "data/PessoaPorNumero.h"
#include "data/Procedimento.h"
#include "data/Referencias.h"
#include "data/Sql.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QDate>
#include <QStringList>

namespace {

const int kSeguradora = 3;
const int kEmpresa = 12;

QString Texto(const PlanilhaLeitura& p, int linha, int coluna) {
    return p.cellText(linha, coluna).trimmed();
}

// A CPF cell (a number or its digits) as 11 digits with leading zeros.
QString Cpf(const PlanilhaLeitura& p, int linha, int coluna) {
    const std::optional<qlonglong> n = Celulas::inteiro(p, linha, coluna);
    if (!n || *n < 0 || *n > 99999999999LL)
        throw ErroCelula(linha, coluna);
    return QStringLiteral("%1").arg(*n, 11, 10, QLatin1Char('0'));
}

// A date cell; empty gives an invalid date.
QDate Data(const PlanilhaLeitura& p, int linha, int coluna) {
    return Celulas::data(p, linha, coluna).value_or(QDate());
}

// From row `primeira` while the cell of `coluna` is filled: `processa(linha)`, which returns false to
// stop (the import convention of the work folder's workbooks).
void Percorre(const PlanilhaLeitura& p, int primeira, int coluna, const std::function<bool(int)>& processa) {
    for (int linha = primeira; !p.cellText(linha, coluna).isEmpty(); ++linha)
        if (!processa(linha))
            break;
}

// One proposal row, read before anything is written.
struct LinhaProposta {
    QString parceiro;
    QString vendedor;
    QString cpf;
    QString proposta;
    QString nome;
    int produto = 0;
    qlonglong vidas = 0;
    QDate operacao;
    Dinheiro comissionado;
    Dinheiro parcela;
    QDate producao;
    QDate vencto1a;
};

LinhaProposta LeProposta(const PlanilhaLeitura& p, int linha, qlonglong vidas) {
    LinhaProposta l;
    l.parceiro = Texto(p, linha, 1);
    l.vendedor = Texto(p, linha, 2);
    l.cpf = Cpf(p, linha, 3);
    l.proposta = Texto(p, linha, 4);
    if (l.proposta.isEmpty() || l.proposta.size() > 20)
        throw ErroCelula(linha, 4);
    l.nome = Texto(p, linha, 6);
    l.produto = ProdutoPlataforma(Texto(p, linha, 7));
    l.vidas = vidas;
    l.operacao = Data(p, linha, 9);
    l.comissionado = Celulas::valor(p, linha, 13).value_or(Dinheiro());
    l.parcela = Celulas::valor(p, linha, 14).value_or(Dinheiro());
    l.producao = Data(p, linha, 16);
    l.vencto1a = Data(p, linha, 17);
    return l;
}

// The first person of the registry the query finds, or 0.
int Codigo(const QString& sql, const QString& valor) {
    const QVariant v = Sql::valor(sql, {valor});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

void GravaProposta(const LinhaProposta& l, const QString& operador) {
    Transacao t;
    const int produtor = Codigo(QStringLiteral("select codigo from fornecedores where fantasia like ?") +
                                    EscapeLike + QStringLiteral(" order by codigo limit 1"),
                                LikeContem(l.parceiro));
    int vendedor = Codigo(
        QStringLiteral("select codigo from fornecedores where nome = ? order by codigo limit 1"), l.vendedor);
    const int segurado = CodigoPessoaPorNumero(
        l.cpf,
        [&] {
            Sql::executa(QStringLiteral("insert into seguros_clientes (cnpj_cpf, nome) values (?, ?)"),
                         {l.cpf, l.nome});
            return int(Sql::ultimoId());
        },
        {"seguros", "segurado"});
    // The records the line names, after the person (the declaration's order, data/Referencias.h), locked
    // shared until the line is written so that none is deleted under the proposal: the seller found (one
    // deleted since is a name that matches no row), and the insurer, the partner and the product, status
    // and region the import always writes, when they are registered (one that is not is written as
    // always).
    using N = Referencias::Nomeado;
    const auto registrado = [](const char* coluna, const QVariant& codigo) {
        N n(coluna, codigo);
        n.semCadastro = true;
        return n;
    };
    Referencias::confere(QStringLiteral("seguros"),
                         {registrado("seguradora", kSeguradora), registrado("produtor", produtor)});
    if (Referencias::ausente(QStringLiteral("seguros"), {N("vendedor", vendedor)}))
        vendedor = 0;
    // Whether the proposal exists is decided under a lock on it, so that two stations importing the same
    // workbook add it once. The server compares the number ignoring letter case and trailing blanks.
    Sql::travaAteFimDaTransacao(QStringLiteral("seguros:proposta:%1:%2:").arg(kSeguradora).arg(l.produto) +
                                l.proposta.toUpper());
    const bool existe =
        Sql::valorConfirmado(
            QStringLiteral(
                "select 1 from seguros where proposta = ? and produto = ? and seguradora = ? limit 1"),
            {l.proposta, l.produto, kSeguradora})
            .isValid();
    if (existe) {
        Sql::executa(QStringLiteral("update seguros set vendedor = ?, produtor = ? "
                                    "where proposta = ? and produto = ? and seguradora = ?"),
                     {vendedor, produtor, l.proposta, l.produto, kSeguradora});
    } else {
        Referencias::confere(
            QStringLiteral("seguros"),
            {registrado("produto", l.produto), registrado("status_prop", 6), registrado("regiao", 1)});
        // The commissioned value is column 13 when above 0, else column 14; the first installment takes
        // column 13 when above 0, otherwise the installments take column 14 (the other one stays empty).
        const bool primeira = l.comissionado > Dinheiro();
        const QVariant nulo(QMetaType(QMetaType::Double));
        const QVariant semTexto(QMetaType(QMetaType::QString));
        Sql::Argumentos v = {
            {QStringLiteral("s_tipo"), l.produto == 23 ? QStringLiteral("02") : QStringLiteral("01")},
            {QStringLiteral("s_operador"), operador},
            {QStringLiteral("s_data_operacao"), Sql::dataOuNulo(l.operacao)},
            {QStringLiteral("s_produto"), l.produto},
            {QStringLiteral("s_proposta"), l.proposta},
            {QStringLiteral("s_producao"), Sql::dataOuZero(l.producao)},
            {QStringLiteral("s_seguradora"), kSeguradora},
            {QStringLiteral("s_vendedor"), vendedor},
            {QStringLiteral("s_status_prop"), 6},
            {QStringLiteral("s_ntitular"), QStringLiteral("1")},
            {QStringLiteral("s_tipoSPG"), QStringLiteral("1")},
            {QStringLiteral("s_tipoAdesao"), QStringLiteral("O")},
            {QStringLiteral("s_cat_func"), QStringLiteral("S")},
            {QStringLiteral("s_cat_socios"), semTexto},
            {QStringLiteral("s_cat_estagiarios"), QStringLiteral("N")},
            {QStringLiteral("s_cat_menor"), QStringLiteral("N")},
            {QStringLiteral("s_cat_trabalh"), QStringLiteral("N")},
            {QStringLiteral("s_cat_ADMPJ"), QStringLiteral("N")},
            {QStringLiteral("s_rede"), QStringLiteral("A")},
            {QStringLiteral("s_regiao"), 1},
            {QStringLiteral("s_acomodacao"), QStringLiteral("E")},
            {QStringLiteral("s_v18"), l.vidas},
            {QStringLiteral("s_vlrcomissionado"), (primeira ? l.comissionado : l.parcela).paraDouble()},
            {QStringLiteral("s_perfil"), QString(QLatin1String(""))},
            {QStringLiteral("s_segurado"), segurado},
            {QStringLiteral("s_vencto1a"), Sql::dataOuNulo(l.vencto1a)},
            {QStringLiteral("s_valor1a"), primeira ? QVariant(l.comissionado.paraDouble()) : nulo},
            {QStringLiteral("s_vlrparcelas"), primeira ? nulo : QVariant(l.parcela.paraDouble())},
            {QStringLiteral("s_reembolso"), 0},
            {QStringLiteral("s_empresa"), kEmpresa},
            {QStringLiteral("s_desccom"), 0.0},
            {QStringLiteral("s_canalV"), 0},
            {QStringLiteral("s_origemV"), 0},
            {QStringLiteral("s_formapgtoA"), QString(QLatin1String(""))},
            {QStringLiteral("s_produtor"), produtor},
            {QStringLiteral("s_administradora"), 0},
        };
        // Only the first age band has lives, and no commission rate is set at import.
        for (int faixa : {23, 28, 33, 38, 43, 48, 53, 58, 59})
            v.append({QStringLiteral("s_v%1").arg(faixa), 0});
        for (int n = 1; n <= 8; ++n)
            v.append({QStringLiteral("s_com%1").arg(n), 0.0});
        Sql::chama(QStringLiteral("sp_i_seguros"), v);
    }
    t.commit();
}

} // namespace

QString ResultadoPlataforma::mensagem() const {
    QString m = erro.isEmpty() ? QStringLiteral("Dados Importados...") : erro;
    if (!linhasComFalha.isEmpty()) {
        QStringList linhas;
        for (int l : linhasComFalha)
            linhas << QString::number(l);
        m += QStringLiteral("\nLinhas não importadas: %1 (linhas %2)")
                 .arg(linhasComFalha.size())
                 .arg(linhas.join(QStringLiteral(", ")));
    }
    return m;
}

int ProdutoPlataforma(const QString& plano) {
    const QString dez = plano.left(10);
    if (dez == QStringLiteral("DENTAL PME") || dez == QStringLiteral("PME DENTAL"))
        return 22;
    if (plano.left(3) == QStringLiteral("PME"))
        return 74;
    return 23;
}

ResultadoPlataforma GravaPropostasPlataforma(const PlanilhaLeitura& planilha, const QString& operador,
                                             const std::function<void(const QString&)>& progresso) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    ResultadoPlataforma r;
    r.executada = true;
    try {
        Percorre(planilha, 3, 8, [&](int linha) {
            const std::optional<qlonglong> vidas = Celulas::inteiro(planilha, linha, 8);
            if (!vidas || *vidas <= 0)
                return false;
            if (progresso)
                progresso(QString::number(linha));
            if (Texto(planilha, linha, 15) != QStringLiteral("IMPLANTADA"))
                return true;
            const LinhaProposta l = LeProposta(planilha, linha, *vidas);
            try {
                RepeteEmConflito([&] { GravaProposta(l, operador); });
                ++r.gravadas;
            } catch (const ErroBanco& e) {
                if (e.conexaoPerdida())
                    throw;
                r.linhasComFalha << linha;
            }
            return true;
        });
    } catch (const ErroCelula& e) {
        r.erro = e.texto();
    }
    return r;
}

ResultadoPlataforma GravaVendedoresPlataforma(const PlanilhaLeitura& planilha,
                                              const std::function<void(const QString&)>& progresso) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    ResultadoPlataforma r;
    r.executada = true;
    try {
        Percorre(planilha, 2, 1, [&](int linha) {
            const QString cpf = Cpf(planilha, linha, 1);
            const QString nome = Texto(planilha, linha, 2);
            if (progresso)
                progresso(QString::number(linha) + QStringLiteral(" - Lendo CPF: ") + cpf +
                          QStringLiteral(" - ") + nome);
            // Whether the CPF is registered is decided under a lock on it: two stations add it once.
            const auto grava = [&] {
                Transacao t;
                Sql::travaAteFimDaTransacao(QStringLiteral("fornecedores:cpf:") + cpf);
                const bool novo =
                    !Sql::valorConfirmado(QStringLiteral("select 1 from fornecedores where cpf = ? limit 1"),
                                          {cpf})
                         .isValid();
                if (novo)
                    Sql::executa(
                        QStringLiteral("insert into fornecedores (tipo, cpf, nome, funcao, apelido, empresa) "
                                       "values ('F', ?, ?, 'VENDEDOR', ?, ?)"),
                        {cpf, nome, nome.left(30), kEmpresa});
                t.commit();
                return novo;
            };
            try {
                if (RepeteEmConflito(grava))
                    ++r.gravadas;
            } catch (const ErroBanco& e) {
                if (!ConflitoQueFicou(e))
                    throw;
                r.erro = MensagemLinhaEmConflito(linha, false, QStringLiteral("CPF: ") + cpf);
                return false;
            }
            return true;
        });
    } catch (const ErroCelula& e) {
        r.erro = e.texto();
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
        r.erro = e.texto();
    }
    return r;
}
