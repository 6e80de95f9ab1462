/*
 * Writes what an import brings in: suppliers found by their document and then updated or added,
 * chart accounts added once each, producer debits, and the company of each proposal copied onto
 * its receivables. Each call runs in its own transaction. The supplier and chart writes first take
 * a named lock on the upper-cased document or code until the end of that transaction, so two
 * stations importing the same key find or add it only once.
 */
#include "ledger/core/ImportacaoFinanceira.h"

#include "access/Rastro.h"
#include "data/Conflito.h"
#include "data/Espera.h"
#include "data/Sql.h"
#include "finance/DocumentoReceber.h"
#include "finance/LancamentoProdutor.h"
#include "routines/Recusa.h"

#include <QSqlQuery>

void GravaFornecedorImportado(const QString& documento, const QVariantList& colunas) {
    // Documents of up to 11 characters are taken as a person ("F", filled into `cpf`), longer ones
    // as a company ("J", into `cnpj`). The other column is written empty, so an update clears it.
    const bool pessoa = documento.size() <= 11;
    QVariantList valores{pessoa ? QStringLiteral("F") : QStringLiteral("J"), pessoa ? QString() : documento,
                         pessoa ? documento : QString()};
    // `colunas` must hold the 16 values from `nome` to `tipocc`, in the statements' order, after
    // the three fields set here.
    valores << colunas;
    Transacao t;
    // Found or added under a lock on the document, so that two stations add it once.
    Sql::travaAteFimDaTransacao(
        (pessoa ? QStringLiteral("fornecedores:cpf:") : QStringLiteral("fornecedores:cnpj:")) +
        documento.toUpper());
    // With several rows for the same document, the lowest code is the one updated.
    const QVariant codigo = Sql::valorConfirmado(
        pessoa ? QStringLiteral("select codigo from fornecedores where cpf = ? order by codigo limit 1")
               : QStringLiteral("select codigo from fornecedores where cnpj = ? order by codigo limit 1"),
        {documento});
    if (codigo.isValid() && !codigo.isNull()) {
        // Appended last because it fills the update's `where codigo = ?`.
        valores << codigo;
        Sql::executa(
            QStringLiteral("update fornecedores set tipo = ?, cnpj = ?, cpf = ?, nome = ?, fantasia = ?, "
                           "endereco = ?, bairro = ?, cidade = ?, estado = ?, cep = ?, fone1 = ?, "
                           "fone2 = ?, fone3 = ?, email = ?, planoconta = ?, banco = ?, agencia = ?, "
                           "cc = ?, tipocc = ? where codigo = ?"),
            valores);
    } else {
        Sql::executa(
            QStringLiteral("insert into fornecedores (tipo, cnpj, cpf, nome, fantasia, endereco, bairro, "
                           "cidade, estado, cep, fone1, fone2, fone3, email, planoconta, banco, "
                           "agencia, cc, tipocc) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            valores);
    }
    t.commit();
}

void LimpaPlanoContas() {
    Transacao t;
    Sql::executa(QStringLiteral("delete from planocontas"));
    t.commit();
}

void GravaContaImportada(int linha, const QString& codigo, const QString& descricao, const QString& resumo) {
    Transacao t;
    Sql::travaAteFimDaTransacao(QStringLiteral("planocontas:") + codigo.toUpper());
    // An existing code refuses the line, reporting its line number and code. The lock taken above
    // keeps two stations from both passing this check and inserting the same code twice.
    if (Sql::valorConfirmado(QStringLiteral("select 1 from planocontas where codigo = ? limit 1"), {codigo})
            .isValid())
        throw Recusa(
            QStringLiteral("Conta já cadastrada no Plano de Contas: linha %1 (%2)").arg(linha).arg(codigo));
    Sql::executa(QStringLiteral("insert into planocontas (codigo, descricao, resumo) values (?, ?, ?)"),
                 {codigo, descricao, resumo});
    t.commit();
}

std::optional<int> ProdutorDoNome(const QString& nome) {
    return Sql::inteiro(
        QStringLiteral("select codigo from fornecedores where nome = ? order by codigo limit 1"), {nome});
}

void GravaDebitoImportado(const QDate& data, int vendedor, const QString& historico, const Dinheiro& valor,
                          bool produtorSemCadastro) {
    LancamentoProdutor l;
    l.produtorSemCadastro = produtorSemCadastro;
    l.data = data;
    l.vendedor = vendedor;
    l.historico = historico;
    l.corretora = 1;
    l.debito = valor;
    Transacao t;
    GravaLancamentoProdutor(l);
    t.commit();
}

namespace {

// The audit row and every update share one transaction, so a failure leaves no filial linked.
int vinculaFiliais(const QString& operador, const std::function<void(const QString&)>& progresso) {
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
        // Proposals whose `empresa` is 0 or less are still counted as read, but nothing is updated
        // for them.
        if (empresa > 0) {
            const QVariantList chave{q.value(0), q.value(1).toString()};
            if (Sql::valor(QStringLiteral("select count(*) from docreceber where cliente = ? and doc = ?"),
                           chave)
                    .toInt() > 0) {
                DefineFilialDocsReceber(chave[0], chave[1].toString(), empresa);
                // Counts proposals that had at least one matching receivable, not the receivable
                // rows changed.
                ++n;
            }
        }
        // Called once per proposal read, with the running count, such as "1", "2" and so on.
        if (progresso)
            progresso(QString::number(lidas));
    }
    t.commit();
    return n;
}

} // namespace

int VinculaFiliaisPropostas(const QString& operador, const std::function<void(const QString&)>& progresso) {
    const EsperaDeLote lote; // a batch run: waits for other stations as one
    // Only updates that give the same result however often they run: run again after a conflict.
    return RepeteEmConflito([&] { return vinculaFiliais(operador, progresso); });
}
