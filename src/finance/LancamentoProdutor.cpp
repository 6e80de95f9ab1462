#include "finance/LancamentoProdutor.h"

#include "data/Sql.h"
#include "finance/ValorColuna.h"

int GravaLancamentoProdutor(const LancamentoProdutor& l) {
    if (!l.data.isValid())
        throw ErroBanco(QStringLiteral("Lançamento do produtor sem data"), QString());
    using namespace ValorColuna;
    Sql::executa(QStringLiteral("INSERT INTO conta_produtor (data, vendedor, producao, segurado, seguradora, "
                                "historico, credito, debito, corretora, comissao, desconto, premio, taxa, "
                                "parcelas, apolice, proposta, pgtoem, ncheque, conta) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.data, l.vendedor, l.producao, l.segurado, l.seguradora, texto(l.historico, 50),
                  valor(l.credito), valor(l.debito), inteiro(l.corretora), numero(l.comissao),
                  numero(l.desconto), valor(l.premio), numero(l.taxa), inteiro(l.parcelas),
                  texto(l.apolice, 15), texto(l.proposta, 15), texto(l.pgtoem, 1), inteiro(l.ncheque),
                  texto(l.conta, 5)});
    return static_cast<int>(Sql::ultimoId());
}
