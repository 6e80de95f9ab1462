#pragma once
// The listings of the clients and people registries: the rows of the record sheet ("Ficha"), of the
// analytic and synthetic lists and of the workbook, and the filter of the people listing. Plain
// statements (QtCore + QtSql); every function that reads the database throws ErroBanco.
//
// A row is keyed by column name (the band layer prints it as it is): texts as QString (NULL as ""),
// dates as QDate (NULL and the zero date invalid), `codigo` as int. The record sheet's rows also hold
// the two document lines: "rotulodoc1"/"doc1" and "rotulodoc2"/"doc2".

#include "data/LinhasEmLotes.h"
#include "registries/core/Fornecedores.h" // ComandoSql

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

using LinhasCadastro = QList<QVariantMap>;

// Which printed layout a listing runs: the record sheet when "Ficha" is chosen and the registry shows a
// row (its code field holds a code), else the analytic list when "Analítico" is chosen, else the
// synthetic list (also "Ficha" with no row shown).
enum class LayoutCadastro { Ficha, Analitico, Sintetico };
LayoutCadastro EscolheLayoutCadastro(bool ficha, bool analitico, const QString& codigoMostrado);
// The code in the registry's code field, or nothing when it holds none.
std::optional<int> CodigoMostrado(const QString& texto);

// Row `linha` of a list read a batch at a time, as the lists print it (the rules above; a row deleted
// meanwhile by another station gives empty texts).
QVariantMap LinhaListaCadastro(const LinhasEmLotes& linhas, qsizetype linha);

// The two document lines of a record sheet.
struct DocumentosFicha {
    QString rotulo1, valor1, rotulo2, valor2;
};
// A client: "C.N.P.J" / "I.E." when `cnpj_cpf` has 14 characters or more, else "C.P.F." / "R.G.";
// the first line holds `cnpj_cpf`, the second `ie_rg`.
DocumentosFicha DocumentosFichaCliente(const QString& cnpjCpf, const QString& ieRg);
// A person: "C.P.F." with `cpf` and "R.G." with `rg` when `tipo` is "F", else "C.N.P.J" with `cnpj`
// and "I.E." with `ie`.
DocumentosFicha DocumentosFichaPessoa(const QString& tipo, const QString& cnpj, const QString& ie,
                                      const QString& cpf, const QString& rg);

// --- Clients ----------------------------------------------------------------------------------------

// The record sheet of one client (no row when the code names none).
LinhasCadastro FichaCliente(int codigo);
// Every client by name (ties by code), for the two lists: every row at once, or read a batch at a time
// (the lists' rows made by LinhaListaCadastro). The placeholder row 0 ("N/I") is no client: left out, as
// from the workbook.
LinhasCadastro ListaClientes();
ConsultaEmLotes ConsultaListaClientes();
// The workbook: the 14 heads, and per client its values in their order (code as a number, the rest as
// text), every client (row 0 left out), in no particular order.
QStringList TitulosPlanilhaClientes();
QList<QVariantList> PlanilhaClientes();

// --- People -----------------------------------------------------------------------------------------

// The inputs of the people listing once read.
struct FiltroPessoas {
    std::optional<int> mes;    // "Mês" filled: 1 to 12
    std::optional<int> filial; // "Filial" filled: the branch's code
    QString ativo;             // "Ativo" filled: its first letter ("S", "N")
    bool produtores = false;   // "Produtores" checked
};

// Reads the typed inputs. A filled month must be a whole number from 1 to 12 ("Mês Inválido!"); a
// filled branch must be the name of a branch ("Filial não Cadastrada!"). `mensagem` empty: accepted.
struct LeituraFiltroPessoas {
    enum class Campo { Nenhum, Mes, Filial };
    FiltroPessoas filtro;
    QString mensagem;
    Campo campo = Campo::Nenhum;
    bool ok() const { return mensagem.isEmpty(); }
};
LeituraFiltroPessoas LeFiltroPessoas(const QString& mes, const QString& filial, const QString& ativo,
                                     bool produtores);
// A month as typed: a whole number from 1 to 12 (blanks around it allowed), else nothing.
std::optional<int> MesListagem(const QString& texto);

// The conditions of the people listing, as the combinations of month, branch, active flag and
// producers give them (an empty text when the combination adds none). The workbook (`planilha`) never
// filters by month: a combination with a month adds nothing there.
//   producers                        funcao LIKE '%VEND%'
//   producers, branch                + empresa
//   producers, branch, active        + empresa, ativo
//   month                            month of dtnasc
//   month, active                    month of dtnasc, ativo
//   month, branch, producers         funcao LIKE '%VEND%', month of dtnasc, empresa
//   month, branch, active, producers + ativo
// Any other combination: no condition (every row).
ComandoSql CondicaoPessoas(const FiltroPessoas& filtro, bool planilha);
// The lists' title: "Relatório de Fornecedores" or "Relatório de Produtores", followed by
// " - Filial: " and the branch text when one was chosen.
QString TituloListaPessoas(bool produtores, const QString& filial);

LinhasCadastro FichaPessoa(int codigo);
// The filtered people by name (ties by code), as the clients' list.
LinhasCadastro ListaPessoas(const FiltroPessoas& filtro);
ConsultaEmLotes ConsultaListaPessoas(const FiltroPessoas& filtro);
// The workbook: the 26 heads, and per row its values (code and salary as numbers, the rest as text).
// The salary is left empty unless `salario` (the user's `rh` level is "5").
QStringList TitulosPlanilhaPessoas();
QList<QVariantList> PlanilhaPessoas(const FiltroPessoas& filtro, bool salario);
