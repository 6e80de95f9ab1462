#pragma once
#include "data/RegistroCarregado.h"
#include "data/RegistroSql.h" // ComandoSql

#include <QList>
#include <QString>

struct DefinicaoTabelaAuxiliar {
    QString titulo;        // the form's caption
    QString tabela;        // table name
    QString colunaNome;    // name column
    QString nomeCampo;     // object name of the name field ("ednome", "eddescricao")
    QString rotuloCampo;   // label of the name field and caption of its grid column
    int tamanho = 40;      // width of the name column
    QString colunaSeguros; // column of `seguros` that uses a row; empty: rows are never deleted
    QString mensagemEmUso; // refusal of a row in use (caption "Atenção"); empty: refused without a word
    QString textoConfirma; // delete confirmation: text, caption and default answer
    QString tituloConfirma;
    bool confirmaPadraoSim = false;
    QString rotinaInclusao;             // audit routine of an added row; empty: no audit row
    QString rotinaExclusao;             // audit routine of a deleted row
    bool dicaExclusao = false;          // the grid carries the deletion hint
    QString textoF12;                   // the F12 hint label
    bool mantemNomeAposExcluir = false; // the name field keeps its text after a delete
    // The Del key in the grid (also with Ctrl held) deletes too, with its own confirmation and audit.
    bool teclaDelete = false;
    QString rotinaExclusaoTecla;
    QString mensagemEmUsoTecla;
    // Rows the program tests by their code (a proposal status left out of the production and
    // commission runs): never deleted, whoever asks; the refusal says why.
    QList<int> codigosFixos;
    QString mensagemFixo;
};

namespace TabelasAuxiliares {
const DefinicaoTabelaAuxiliar& regioes();
const DefinicaoTabelaAuxiliar& origemVendas();
const DefinicaoTabelaAuxiliar& canalVendas();
const DefinicaoTabelaAuxiliar& entidades();
const DefinicaoTabelaAuxiliar& administradoras();
const DefinicaoTabelaAuxiliar& statusProp();
const DefinicaoTabelaAuxiliar& tipoSolCall();
} // namespace TabelasAuxiliares

// Every row of the table by name: the form's grid.
ComandoSql SqlTabelaAuxiliar(const DefinicaoTabelaAuxiliar& def);
// Adds a row named `nome` (without blanks at its ends, in capitals, cut to the column: NomeGravado)
// unless a row of exactly that name exists;
// the insert and its audit row (when the table has one) in one transaction. A blank name adds nothing.
// True when a row was added. Throws ErroBanco.
bool AdicionaItemTabela(const DefinicaoTabelaAuxiliar& def, const QString& nome, const QString& operador);
// Refuses (Recusa, warning icon) the delete of a row the program tests by its code.
void ConfereExclusaoItemTabela(const DefinicaoTabelaAuxiliar& def, int codigo);
// F12: the row `linha` (the grid's row as it showed it) active or inactive, the opposite of the `ativo` it
// showed (AlternaAtivo, data/RegistroSql.h); refused (RegistroAlterado, "O registro 3 - NOME foi alterado em
// outra estação: consulte-o de novo.", nothing written) when the row is no longer so. No audit row. Returns
// the value written. Throws ErroBanco.
QString AlternaAtivoItemTabela(const DefinicaoTabelaAuxiliar& def, const RegistroCarregado& linha);
// Whether a proposal or policy uses the row (data/Referencias.h; never, for a table whose rows are not
// deleted). Inside the delete's transaction, read under the row's lock that the proposals' saves meet.
// Throws ErroBanco.
bool ItemTabelaEmUso(const DefinicaoTabelaAuxiliar& def, int codigo);
// The audit row (`rotina`, "E") and the delete, in one transaction. Throws Recusa for a row the program
// tests by its code (nothing written). Refused (RegistroAlterado, "O registro 3 - NOME foi alterado em outra
// estação: consulte-o de novo.", nothing written) when the row is no longer as `carregado` (the grid's row)
// holds it. False, nothing written, when a proposal or policy uses the row (ItemTabelaEmUso), also one
// another station saves at this moment. Throws ErroBanco.
bool ExcluiItemTabela(const DefinicaoTabelaAuxiliar& def, int codigo, const QString& nome,
                      const QString& rotina, const QString& operador,
                      const RegistroCarregado& carregado = RegistroCarregado());
