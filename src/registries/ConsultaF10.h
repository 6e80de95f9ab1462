#pragma once
// Pick lists. A code field of one form borrows a registry form as a lookup: F10 in the field opens the
// registry modally (ConsultaF10, the caller's side), the user finds the row with the registry's own
// search, and Enter or a double click in its grid writes the row's code back into the field and closes
// the registry (RetornoConsulta, the lookup's side).
//
// The lookup does not know its caller's widgets. Each caller form holds a ChamadorConsulta while it
// exists and names, per lookup, the field that receives a pick:
//
//   // member of the caller form, built in its constructor after the widgets:
//   std::unique_ptr<ChamadorConsulta> m_chamador;
//   m_chamador = std::make_unique<ChamadorConsulta>(this, Chamador::Pagar);
//   m_chamador->destino(Consulta::CadFornecedores,
//                       [this] { return btnovo->isEnabled() ? edfornecedorI : edfornecedor; });
//   m_chamador->destino(Consulta::PlanoContas, edplanoconta);
//   // F10 in the field opens the lookup:
//   ConsultaF10(conv, edfornecedor, [this] { AbreConsulta<TFrmCadFornecedores>(this, m_ctx); });
//
// Each lookup and gesture has a fixed, ordered list of caller forms (ChamadoresConsulta); the pick goes
// to the first of them that is open (registered and visible) and the others are ignored. A caller not
// in a lookup's list never receives from it. The lookup side, in the grid's Enter or double-click
// handler:
//
//   switch (RetornoConsulta(Consulta::CadFornecedores, Gesto::Enter, linhaAtual())) {
//   case RetornoPick::Escrito: accept(); break;          // written: the lookup closes with OK
//   case RetornoPick::SemChamador: /* its own action */ break;
//   case RetornoPick::NadaEscrito: break;                 // a caller is open but the grid is empty
//   }

#include "ui/DeclaracoesTela.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlRecord;

// The lookups.
enum class Consulta {
    CadFornecedores, // people registry: producers, suppliers, employees
    Clientes,        // clients and insurers registry
    ConsSegurado,    // insured-person search
    PlanoContas,     // chart-of-accounts lookup
    ClientesAuto     // auto-line clients
};

// How the user chose the row in the lookup's grid.
enum class Gesto { Enter, DuploClique };

// What a pick did.
enum class RetornoPick {
    SemChamador, // none of the lookup's callers is open: the lookup does its own action (if any)
    Escrito,     // the value went into the caller's field: the lookup closes with OK
    NadaEscrito  // a caller is open, but the lookup has no row: nothing written, the lookup stays open
};

// The caller forms, by their class names.
namespace Chamador {
inline const char* const Pagar = "TFrmPagar";
inline const char* const ComPersonal = "TFrmComPersonal";
inline const char* const Parametros = "TFrmParametros";
inline const char* const Recibo = "TFrmRecibo";
inline const char* const Receber = "TFrmReceber";
inline const char* const Financeiro = "TFrmFinanceiro";
inline const char* const CadFornecedores = "TFrmCadFornecedores";
inline const char* const ContaVendedor = "TFrmContaVendedor";
inline const char* const Producao = "TFrmProducao";
} // namespace Chamador

// A caller form's registration: it counts as open while this object lives and its form is visible.
// Not copyable; the form owns it.
class ChamadorConsulta {
public:
    ChamadorConsulta(QWidget* form, const QString& nome);
    ~ChamadorConsulta();
    ChamadorConsulta(const ChamadorConsulta&) = delete;
    ChamadorConsulta& operator=(const ChamadorConsulta&) = delete;

    // The field that receives a pick of `consulta`: fixed, or chosen at the moment of the pick (the
    // payables form takes the supplier into its search field while it browses).
    void destino(Consulta consulta, QLineEdit* campo);
    void destino(Consulta consulta, std::function<QLineEdit*()> escolhe);

    QString nome() const { return m_nome; }
    QWidget* form() const { return m_form; }
    bool aberto() const;
    // The field for `consulta` now, or nullptr.
    QLineEdit* campo(Consulta consulta) const;

private:
    QPointer<QWidget> m_form;
    QString m_nome;
    QList<QPair<Consulta, std::function<QLineEdit*()>>> m_destinos;
};

// The ordered caller list of a lookup and gesture.
QStringList ChamadoresConsulta(Consulta consulta, Gesto gesto);
// The open caller registered under `nome` (the latest one, should there be two), or nullptr.
ChamadorConsulta* ChamadorAberto(const QString& nome);

// The lookup's side. `linha` is the current row of the lookup's grid, or nullptr when its dataset is
// closed or empty. Takes the first open caller of the lookup's list for the gesture; when there is a
// row, writes its value (the code; for the receipt's double click on the people registry the CNPJ of a
// company or the CPF of a person) into that caller's field, caret at the start and the whole text
// selected.
RetornoPick RetornoConsulta(Consulta consulta, Gesto gesto, const QSqlRecord* linha);
// The same for the current row of a lookup's grid (none when its dataset is closed or empty): written,
// the lookup closes with OK; with no caller open, `semChamador` runs.
void RetornoGrade(QDialog* consultaAberta, Consulta consulta, Gesto gesto, const ModeloRegistro* modelo,
                  const QAbstractItemView* grade, const std::function<void()>& semChamador);

// --- The caller's side ------------------------------------------------------------------------------

// F10 in `campo` (or in any control inside it) runs `abre`; a database error is shown, never thrown.
void ConsultaF10(FiltroConvencoes* convencoes, QWidget* campo, std::function<void()> abre);

// Runs a lookup's modal loop. Tests install their own runner so that no modal loop blocks them;
// an empty function restores the real one.
int ExecutaConsulta(QDialog& consulta);
void instalaExecucaoConsulta(std::function<int(QDialog&)> executa);

// Creates lookup L over `pai`, lets `prepara` set it up, runs it modally and releases it.
template <class L>
int AbreConsulta(QWidget* pai, ContextoSessao& contexto, const std::function<void(L&)>& prepara = {}) {
    L consulta(pai, contexto);
    if (prepara)
        prepara(consulta);
    return ExecutaConsulta(consulta);
}

// Openers of the lookups that a caller's library cannot reach directly (the people registry opens the
// chart-of-accounts lookup of the ledger): the program defines them at start-up. AbreConsultaDefinida
// returns false when no opener is defined (F10 then does nothing).
void defineAberturaConsulta(Consulta consulta,
                            std::function<void(QWidget* pai, ContextoSessao& contexto)> abre);
bool AbreConsultaDefinida(Consulta consulta, QWidget* pai, ContextoSessao& contexto);
