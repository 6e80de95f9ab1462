#include "ledger/ImportacoesFinanceiras.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/LancamentoProdutor.h"
#include "workbooks/PlanilhaImportacao.h"
#include "workbooks/core/PlanilhaCelula.h"
#include "workbooks/core/PlanilhaLeitura.h"

#include <QDate>
#include <QRegularExpression>

QString ResultadoImportacaoFinanceira::mensagem() const {
    return erro.isEmpty() ? QStringLiteral("Processamento Finalizado!") : erro;
}

namespace {

const QString kRotinaProdutor = QStringLiteral("CONTA_PRODUTOR");

// Opens `arquivo` of the work folder and runs the rows; a bad cell or a refused row ends with its text.
ResultadoImportacaoFinanceira Percorre(const QString& arquivo, const PlanilhaImportacao::Layout& layout,
                                       const ProgressoImportacao& progresso,
                                       const std::function<bool(const PlanilhaLeitura&, int)>& processa) {
    ResultadoImportacaoFinanceira r;
    PlanilhaLeitura planilha;
    if (!planilha.abre(PlanilhaImportacao::pasta() + arquivo)) {
        r.erro = planilha.erro();
        return r;
    }
    r.executada = true;
    try {
        r.linhas = PlanilhaImportacao::percorre(
            planilha, layout,
            [&](int linha, const QString&) {
                // A row collides with another station now and then: it is run again, and when it keeps
                // colliding the run stops there, in the program's words.
                try {
                    if (RepeteEmConflito([&] { return processa(planilha, linha); }))
                        ++r.gravadas;
                } catch (const ErroBanco& e) {
                    if (!ConflitoQueFicou(e))
                        throw;
                    r.erro = MensagemLinhaEmConflito(linha, false, QString(), false, false);
                    return false;
                }
                return true;
            },
            [&](int linha, const QString&) {
                if (progresso)
                    progresso(QStringLiteral("Nº Registros  = ") + QString::number(linha));
            });
    } catch (const ErroCelula& e) {
        r.erro = e.texto();
    } catch (const std::runtime_error& e) {
        r.erro = QString::fromUtf8(e.what());
    }
    return r;
}

QString Texto(const PlanilhaLeitura& p, int linha, int coluna) {
    return p.cellText(linha, coluna).trimmed();
}

class ErroLinha : public std::runtime_error {
public:
    explicit ErroLinha(const QString& texto) : std::runtime_error(texto.toStdString()) {}
};

Dinheiro Valor(const PlanilhaLeitura& p, int linha, int coluna) {
    const std::optional<Dinheiro> v = Celulas::valor(p, linha, coluna);
    if (!v)
        throw ErroCelula(linha, coluna);
    return *v;
}

void GravaDebito(const QDate& data, int vendedor, const QString& historico, const Dinheiro& valor) {
    LancamentoProdutor l;
    l.data = data;
    l.vendedor = vendedor;
    l.historico = historico;
    l.corretora = 1;
    l.debito = valor;
    GravaLancamentoProdutor(l);
}

} // namespace

ResultadoImportacaoFinanceira ImportaFornecedores(const QString& operador,
                                                  const ProgressoImportacao& progresso) {
    RegistraRastro(operador, QStringLiteral("FORNECEDOR"), QStringLiteral("I"),
                   QStringLiteral("Importação de Fornecedores"), 0, 0, QString());
    return Percorre(
        QStringLiteral("fornecedores.xlsx"), {2, 4, 1}, progresso, [](const PlanilhaLeitura& p, int l) {
            const QString doc = Texto(p, l, 4);
            const bool pessoa = doc.size() <= 11;
            const QString tipo = pessoa ? QStringLiteral("F") : QStringLiteral("J");
            const QString cpf = pessoa ? doc : QString();
            const QString cnpj = pessoa ? QString() : doc;
            const QString ddd = Texto(p, l, 18);
            const QString endereco =
                Texto(p, l, 7) + QStringLiteral(", ") + Texto(p, l, 10) + QLatin1Char(' ') + Texto(p, l, 11);
            const QVariantList valores{tipo,
                                       cnpj,
                                       cpf,
                                       Texto(p, l, 2),
                                       Texto(p, l, 3),
                                       endereco,
                                       Texto(p, l, 9),
                                       Texto(p, l, 13),
                                       Texto(p, l, 14),
                                       Texto(p, l, 5),
                                       ddd + Texto(p, l, 19),
                                       ddd + Texto(p, l, 20),
                                       ddd + Texto(p, l, 21),
                                       Texto(p, l, 22).left(60),
                                       Texto(p, l, 25),
                                       Texto(p, l, 27),
                                       Texto(p, l, 28),
                                       Texto(p, l, 29),
                                       Texto(p, l, 33) == QStringLiteral("CC") ? QStringLiteral("S")
                                                                               : QStringLiteral("N")};
            Transacao t;
            // Found or added under a lock on the document, so that two stations add it once.
            Sql::travaAteFimDaTransacao(
                (pessoa ? QStringLiteral("fornecedores:cpf:") : QStringLiteral("fornecedores:cnpj:")) +
                doc.toUpper());
            const QVariant codigo = Sql::valorConfirmado(
                pessoa
                    ? QStringLiteral("select codigo from fornecedores where cpf = ? order by codigo limit 1")
                    : QStringLiteral(
                          "select codigo from fornecedores where cnpj = ? order by codigo limit 1"),
                {doc});
            if (codigo.isValid() && !codigo.isNull()) {
                QVariantList v = valores;
                v << codigo;
                Sql::executa(
                    QStringLiteral(
                        "update fornecedores set tipo = ?, cnpj = ?, cpf = ?, nome = ?, fantasia = ?, "
                        "endereco = ?, bairro = ?, cidade = ?, estado = ?, cep = ?, fone1 = ?, fone2 = ?, "
                        "fone3 = ?, email = ?, planoconta = ?, banco = ?, agencia = ?, cc = ?, tipocc = ? "
                        "where codigo = ?"),
                    v);
            } else {
                Sql::executa(
                    QStringLiteral(
                        "insert into fornecedores (tipo, cnpj, cpf, nome, fantasia, endereco, bairro, "
                        "cidade, "
                        "estado, cep, fone1, fone2, fone3, email, planoconta, banco, agencia, cc, tipocc) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    valores);
            }
            t.commit();
            return true;
        });
}

ResultadoImportacaoFinanceira ImportaPlanoContas(const QString& operador, bool limpar,
                                                 const ProgressoImportacao& progresso) {
    RegistraRastro(operador, QStringLiteral("PLANO DE CONTA"), QStringLiteral("I"),
                   QStringLiteral("Importação de Plano de Contas"), 0, 0, QString());
    if (limpar) {
        Transacao t;
        Sql::executa(QStringLiteral("delete from planocontas"));
        t.commit();
    }
    return Percorre(
        QStringLiteral("planocontas.xlsx"), {1, 1, 1}, progresso, [](const PlanilhaLeitura& p, int l) {
            const QString codigo = Texto(p, l, 1);
            Transacao t;
            Sql::travaAteFimDaTransacao(QStringLiteral("planocontas:") + codigo.toUpper());
            if (Sql::valorConfirmado(QStringLiteral("select 1 from planocontas where codigo = ? limit 1"),
                                     {codigo})
                    .isValid())
                throw ErroLinha(QStringLiteral("Conta já cadastrada no Plano de Contas: linha %1 (%2)")
                                    .arg(l)
                                    .arg(codigo));
            Sql::executa(
                QStringLiteral("insert into planocontas (codigo, descricao, resumo) values (?, ?, ?)"),
                {codigo, Texto(p, l, 2), Texto(p, l, 5)});
            t.commit();
            return true;
        });
}

ResultadoImportacaoFinanceira ImportaAdiantamentos(const QString& operador, const QString& dataTexto,
                                                   const ProgressoImportacao& progresso) {
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    QDate data;
    if (seisDigitos.match(dataTexto).hasMatch())
        data =
            QDate(2000 + dataTexto.mid(4, 2).toInt(), dataTexto.mid(2, 2).toInt(), dataTexto.left(2).toInt());
    if (!data.isValid()) {
        ResultadoImportacaoFinanceira r;
        r.erro = QStringLiteral("Data Inválida!");
        return r;
    }
    RegistraRastro(operador, kRotinaProdutor, QStringLiteral("I"),
                   QStringLiteral("Importação dos Adiantamentos"), 0, 0, dataTexto);
    return Percorre(
        QStringLiteral("adiantamento") + dataTexto + QStringLiteral(".xlsx"), {3, 1, 1}, progresso,
        [&](const PlanilhaLeitura& p, int l) {
            const QVariant produtor = Sql::valor(
                QStringLiteral("select codigo from fornecedores where nome = ? order by codigo limit 1"),
                {p.cellText(l, 1)});
            if (!produtor.isValid() || produtor.isNull())
                return false;
            const Dinheiro valor = Valor(p, l, 2);
            Transacao t;
            GravaDebito(data, produtor.toInt(), QStringLiteral("Antecipação"), valor);
            t.commit();
            return true;
        });
}

ResultadoImportacaoFinanceira ImportaPagamentos(const QString& operador,
                                                const ProgressoImportacao& progresso) {
    RegistraRastro(operador, kRotinaProdutor, QStringLiteral("I"),
                   QStringLiteral("Importação dos Pagamentos"), 0, 0,
                   QStringLiteral("Data Base: 30/01/2017"));
    return Percorre(QStringLiteral("pagamentos.xlsx"), {2, 1, 1}, progresso,
                    [](const PlanilhaLeitura& p, int l) {
                        const std::optional<qlonglong> codigo = Celulas::inteiro(p, l, 1);
                        if (!codigo || *codigo < 0 || *codigo > 2147483647)
                            throw ErroCelula(l, 1);
                        const Dinheiro valor = Valor(p, l, 2);
                        Transacao t;
                        GravaDebito(QDate(2017, 1, 30), int(*codigo),
                                    QStringLiteral("Pagamento de Comissões Anteriores"), valor);
                        t.commit();
                        return true;
                    });
}

namespace {

int vinculaFiliais(const QString& operador, const ProgressoImportacao& progresso) {
    Transacao t;
    RegistraRastro(operador, QStringLiteral("DOC. RECEBER"), QStringLiteral("A"),
                   QStringLiteral("Vincular Filias das Propostas ao Doc. Receber"), 0, 0, QString());
    QSqlQuery q = Sql::executa(QStringLiteral("select seguradora, proposta, empresa from seguros "
                                              "where status_prop NOT IN (7, 8, 10, 11) order by codigo"));
    int n = 0;
    int lidas = 0;
    while (q.next()) {
        ++lidas;
        const int empresa = q.value(2).toInt();
        if (empresa > 0) {
            const QVariantList chave{q.value(0), q.value(1).toString()};
            if (Sql::valor(QStringLiteral("select count(*) from docreceber where cliente = ? and doc = ?"),
                           chave)
                    .toInt() > 0) {
                DefineFilialDocsReceber(chave[0], chave[1].toString(), empresa);
                ++n;
            }
        }
        if (progresso)
            progresso(QString::number(lidas));
    }
    t.commit();
    return n;
}

} // namespace

int VinculaFiliaisDocReceber(const QString& operador, const ProgressoImportacao& progresso) {
    // Only updates that give the same result however often they run: run again after a conflict.
    return RepeteEmConflito([&] { return vinculaFiliais(operador, progresso); });
}
