/*
 * Sends the row picked in a lookup back to the form that opened it. Each ChamadorConsulta joins a
 * static list when it is constructed and names, for each lookup, the field that receives the
 * value. The lookup asks the static table which caller names apply to its lookup and gesture, then
 * writes into the first of them that is open. For one name, the newest registration wins.
 * ConsultaF10 binds F10 on a field to an opener, and the execution hook and the opener map let
 * other code replace how a lookup dialog is run or opened.
 */
#include "registries/ConsultaF10.h"

#include "data/Sql.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesDados.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QSqlRecord>
#include <QWidget>
#include <map>

namespace {

// The value a caller receives from a row.
enum class Valor {
    Codigo,   // the row's `codigo`, as text
    CnpjOuCpf // `cnpj` when the row's `tipo` is "J", else `cpf`
};

struct Linha {
    const char* chamador;
    Valor valor;
};

// Callers of each lookup and gesture, in the order they are tested.
QList<Linha> tabela(Consulta consulta, Gesto gesto) {
    using namespace Chamador;
    switch (consulta) {
    case Consulta::CadFornecedores:
        if (gesto == Gesto::Enter)
            return {{Pagar, Valor::Codigo}, {ComPersonal, Valor::Codigo}, {Parametros, Valor::Codigo}};
        return {{Pagar, Valor::Codigo}, {Recibo, Valor::CnpjOuCpf}};
    case Consulta::Clientes:
        if (gesto == Gesto::Enter)
            return {{Receber, Valor::Codigo}};
        return {};
    case Consulta::ConsSegurado:
        if (gesto == Gesto::Enter)
            return {{ContaVendedor, Valor::Codigo}};
        return {};
    case Consulta::PlanoContas:
        if (gesto == Gesto::DuploClique)
            return {{CadFornecedores, Valor::Codigo},
                    {Pagar, Valor::Codigo},
                    {Receber, Valor::Codigo},
                    {Financeiro, Valor::Codigo}};
        return {};
    case Consulta::ClientesAuto:
        // ClientesAuto answers every gesture with the same caller.
        return {{Producao, Valor::Codigo}};
    }
    // Reached only for a value outside the enum.
    return {};
}

// The registered callers, oldest first.
QList<ChamadorConsulta*>& registrados() {
    // Holds raw pointers; each stays valid because the destructor removes it from the list.
    static QList<ChamadorConsulta*> lista;
    return lista;
}

std::function<int(QDialog&)>& execucao() {
    // Empty until instalaExecucaoConsulta sets it; while it is empty, ExecutaConsulta runs the
    // dialog modally with exec.
    static std::function<int(QDialog&)> f;
    return f;
}

std::map<Consulta, std::function<void(QWidget*, ContextoSessao&)>>& aberturas() {
    static std::map<Consulta, std::function<void(QWidget*, ContextoSessao&)>> m;
    return m;
}

QString valorDaLinha(const QSqlRecord& linha, Valor valor) {
    if (valor == Valor::CnpjOuCpf)
        return linha.value(QStringLiteral("tipo")).toString() == QLatin1String("J")
                   ? linha.value(QStringLiteral("cnpj")).toString()
                   : linha.value(QStringLiteral("cpf")).toString();
    return linha.value(QStringLiteral("codigo")).toString();
}

} // namespace

// --- ChamadorConsulta -----------------------------------------------------------------------------

ChamadorConsulta::ChamadorConsulta(QWidget* form, const QString& nome) : m_form(form), m_nome(nome) {
    // Appended, so the newest caller sits at the end, where ChamadorAberto starts its search.
    registrados().append(this);
}

ChamadorConsulta::~ChamadorConsulta() {
    registrados().removeAll(this);
}

void ChamadorConsulta::destino(Consulta consulta, QLineEdit* campo) {
    QPointer<QLineEdit> c(campo);
    // The QPointer makes the chooser return null once the field is destroyed, and RetornoConsulta
    // then writes nothing.
    destino(consulta, [c]() -> QLineEdit* { return c; });
}

void ChamadorConsulta::destino(Consulta consulta, std::function<QLineEdit*()> escolhe) {
    // Appended, not replaced: campo returns the first destination for a lookup that holds a
    // callable, so a later registration for the same lookup is not reached.
    m_destinos.append({consulta, std::move(escolhe)});
}

bool ChamadorConsulta::aberto() const {
    // A caller whose form is gone or hidden is passed over by ChamadorAberto.
    return m_form && m_form->isVisible();
}

QLineEdit* ChamadorConsulta::campo(Consulta consulta) const {
    for (const auto& d : m_destinos)
        if (d.first == consulta && d.second)
            return d.second();
    return nullptr;
}

// --- Lookup side ----------------------------------------------------------------------------------

QStringList ChamadoresConsulta(Consulta consulta, Gesto gesto) {
    QStringList r;
    const QList<Linha> linhas = tabela(consulta, gesto);
    for (const Linha& l : linhas)
        r << QString::fromLatin1(l.chamador);
    return r;
}

ChamadorConsulta* ChamadorAberto(const QString& nome) {
    const QList<ChamadorConsulta*>& lista = registrados();
    // Searched from the newest registration, so when two forms of the same name are open, the most
    // recently constructed one receives the value.
    for (auto it = lista.crbegin(); it != lista.crend(); ++it)
        if ((*it)->nome() == nome && (*it)->aberto())
            return *it;
    return nullptr;
}

RetornoPick RetornoConsulta(Consulta consulta, Gesto gesto, const QSqlRecord* linha) {
    const QList<Linha> linhas = tabela(consulta, gesto);
    for (const Linha& l : linhas) {
        ChamadorConsulta* chamador = ChamadorAberto(QString::fromLatin1(l.chamador));
        if (!chamador)
            continue;
        QLineEdit* campo = chamador->campo(consulta);
        // An open caller ends the search even with no row or no target field: nothing is written
        // and later callers in the table are not tried.
        if (!linha || !campo)
            return RetornoPick::NadaEscrito;
        campo->setText(valorDaLinha(*linha, l.valor));
        campo->setCursorPosition(0);
        campo->selectAll();
        return RetornoPick::Escrito;
    }
    return RetornoPick::SemChamador;
}

void RetornoGrade(QDialog* consultaAberta, Consulta consulta, Gesto gesto, const ModeloRegistro* modelo,
                  const QAbstractItemView* grade, const std::function<void()>& semChamador) {
    const bool temLinha = modelo->aberto() && modelo->rowCount() > 0;
    // A negative current row, e.g. -1, is read as row 0.
    const QSqlRecord r = temLinha ? modelo->record(qMax(0, LinhaAtual(grade))) : QSqlRecord();
    switch (RetornoConsulta(consulta, gesto, temLinha ? &r : nullptr)) {
    case RetornoPick::Escrito:
        // Only a written value closes the lookup; when an open caller received nothing, the dialog
        // stays open.
        consultaAberta->accept();
        break;
    case RetornoPick::NadaEscrito:
        break;
    case RetornoPick::SemChamador:
        semChamador();
        break;
    }
}

// --- Caller side ----------------------------------------------------------------------------------

void ConsultaF10(FiltroConvencoes* convencoes, QWidget* campo, std::function<void()> abre) {
    // Kept as a QPointer, so it reads null if the window is destroyed before F10 is pressed.
    QPointer<QWidget> janela(campo->window());
    convencoes->tecla(campo, Qt::Key_F10, [abre, janela] { ExecutaSlot(janela, [&] { abre(); }); });
}

int ExecutaConsulta(QDialog& consulta) {
    if (execucao())
        return execucao()(consulta);
    return consulta.exec();
}

void instalaExecucaoConsulta(std::function<int(QDialog&)> executa) {
    execucao() = std::move(executa);
}

void defineAberturaConsulta(Consulta consulta, std::function<void(QWidget*, ContextoSessao&)> abre) {
    // An empty function removes the lookup's opener, so AbreConsultaDefinida returns false for
    // that lookup again.
    if (abre)
        aberturas()[consulta] = std::move(abre);
    else
        aberturas().erase(consulta);
}

bool AbreConsultaDefinida(Consulta consulta, QWidget* pai, ContextoSessao& contexto) {
    auto it = aberturas().find(consulta);
    if (it == aberturas().end())
        return false;
    // Copied before the call, so an opener that redefines or removes its own entry does not
    // destroy the function while it runs.
    const auto abre = it->second;
    abre(pai, contexto);
    return true;
}
