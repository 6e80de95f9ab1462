#pragma once
// Browse and edit states of a form and the buttons its access level allows (see Convencoes.h for how a
// form installs the conventions).
//
//   m_modo = new ControleModo(this);
//   m_modo->navegacao({btprimeiro, btanterior, btproximo, btultimo});
//   m_modo->comando(Comando::Novo, btnovo);       // also Alterar, Excluir, Relatorio, and the form's
//   m_modo->comando(Comando::Extra1, btfiltrar);  // extra browse commands
//   m_modo->gravar(btgravar);
//   m_modo->cancelar(btcancelar);                  // "Sair" while browsing, "Cancelar" while editing
//   m_modo->painel(P_dados);
//   m_modo->aoLimpar([this] { LimpaEmpresa(); });
//   m_modo->AplicaPermissoes(TabelaPermissoes::tabelas(), ctx.usuario());   // or ModoConsulta()
//   Novo:     m_modo->ModoEdicao(ControleModo::Edicao::Novo);
//   Alterar:  m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
//   Gravar:   m_modo->edicao() tells which; afterwards m_modo->voltaConsulta();
//   Cancelar: m_modo->CancelaOuSai();

#include <QChar>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

// The commands an access level switches. Extra commands of a form are enabled while browsing and
// disabled while editing, unless the form's permission table governs them.
namespace Comando {
enum : int {
    Novo = 0x1,
    Alterar = 0x2,
    Excluir = 0x4,
    Relatorio = 0x8,
    Extra1 = 0x10,
    Extra2 = 0x20,
    Extra3 = 0x40,
    Extra4 = 0x80,
    Quatro = Novo | Alterar | Excluir | Relatorio, // "all four"
};
}

// One form's rule: which commands each access level enables. A level the table handles enables
// exactly its commands among those the table governs (or leaves them as they are when it is marked
// unchanged). A level the table does not handle gives read-only browsing: Novo, Alterar and Excluir
// disabled, navigation and the other commands enabled.
class TabelaPermissoes {
public:
    // `area` is the level column of `usuarios` (Acesso::Tabelas, ...).
    explicit TabelaPermissoes(const QString& area = QString());

    TabelaPermissoes& nivel(QChar nivel, int comandos);
    TabelaPermissoes& inalterado(QChar nivel);
    // The commands the table decides; by default Novo, Alterar, Excluir and Relatorio.
    TabelaPermissoes& governa(int comandos);

    QString area() const { return m_area; }
    bool trata(QChar nivel) const;
    bool ehInalterado(QChar nivel) const;
    int comandos(QChar nivel) const;
    int governados() const { return m_governados; }

    // The clients and people registries (`cadastro`): "1" Alterar, "2" Novo, "3" Novo and Alterar,
    // "4" and "5" all four.
    static TabelaPermissoes cadastro();
    // The branches registry (`tabelas`): "1" view only, "2" Novo, "3" Novo and Alterar, "4" and "5" all
    // four.
    static TabelaPermissoes tabelas();

private:
    QString m_area;
    int m_governados = Comando::Quatro;
    QHash<QChar, int> m_niveis; // -1 = unchanged
};

// The two states of a form with a data panel. ModoEdicao: browse commands and navigation off, Gravar
// on, the cancel button "Cancelar", the data panels enabled. ModoConsulta: the reverse, cancel button
// "Sair". AplicaPermissoes: browse state under the user's access level.
class ControleModo : public QObject {
    Q_OBJECT
public:
    enum class Edicao { Nenhuma, Novo, Alteracao };

    explicit ControleModo(QWidget* form);

    void navegacao(const QList<QWidget*>& botoes);
    void comando(int id, QWidget* botao);
    void gravar(QWidget* botao);
    // `trocaTitulo` false keeps the button's caption in both states.
    void cancelar(QAbstractButton* botao, bool trocaTitulo = true);
    void painel(QWidget* painel);
    // Limpa: run by CancelaOuSai when it leaves the edit state.
    void aoLimpar(std::function<void()> limpa) { m_limpa = std::move(limpa); }

    void ModoEdicao(Edicao edicao);
    void ModoConsulta();
    void AplicaPermissoes(const TabelaPermissoes& tabela, QChar nivel);
    // Reads the user's level in the table's area afresh. When the database cannot be read the error is
    // shown and the form browses read-only.
    void AplicaPermissoes(const TabelaPermissoes& tabela, const QString& usuario);
    // The browse state the form used last (ModoConsulta, or AplicaPermissoes with the same table and
    // user, the level read again).
    void voltaConsulta();
    // The cancel button: in browse state (Novo enabled) it closes the form; otherwise it returns to the
    // browse state and runs Limpa; nothing is saved.
    void CancelaOuSai();

    Edicao edicao() const { return m_edicao; }
    bool emEdicao() const { return m_edicao != Edicao::Nenhuma; }
    QChar nivelAplicado() const { return m_nivel; }

    QWidget* botao(int id) const;

private:
    void estadoConsulta();
    // The buttons and panels of the edit state (`edita`) or of the browse state.
    void alternaEdicao(bool edita);

    QPointer<QWidget> m_form;
    QList<QPointer<QWidget>> m_navegacao;
    QHash<int, QPointer<QWidget>> m_comandos;
    QPointer<QWidget> m_gravar;
    QPointer<QAbstractButton> m_cancelar;
    bool m_trocaTitulo = true;
    QList<QPointer<QWidget>> m_paineis;
    std::function<void()> m_limpa;
    Edicao m_edicao = Edicao::Nenhuma;
    bool m_comPermissoes = false;
    TabelaPermissoes m_tabela;
    QString m_usuario;
    QChar m_nivel;
};
