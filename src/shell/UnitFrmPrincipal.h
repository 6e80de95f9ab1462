#pragma once
#include "ui/DeclaracoesTela.h"

#include <QMainWindow>

class QTimer;

// The main window: menu, logo, current branch panel and the status bar with date, time, user,
// version and branch. It owns the sign-in context that every form reads.
class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    enum Painel {
        PainelData = 0,
        PainelHora = 1,
        PainelUsuario = 3,
        PainelSuporte = 4,
        PainelVersao = 5,
        PainelFilial = 7,
        NumPaineis = 8
    };

    explicit TFrmPrincipal(QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    ContextoSessao& contexto() const { return *m_contexto; }
    QString textoPainel(int painel) const;
    QString textoPanel2() const;
    // The bottom panel that imports empty, show their row count in and hide when they end.
    QLabel* panel2() const { return m_panel2; }
    QProgressBar* gauge() const { return m_gauge; }

    // Whether the first showing opens the login dialog (tests switch it off).
    void defineLoginAoExibir(bool sim) { m_loginAoExibir = sim; }

    // The text of the version panel for the program file in `pasta`.
    static QString textoVersao(const QString& pasta);
    // Modification date and time of a file as the version panel shows it, or "Nome de Arquivo Inválido".
    static QString DataArquivo(const QString& arquivo);
    // True when a short date format contains "dd/MM/yyyy".
    static bool FormatoDataValido(const QString& formatoCurto);
    static bool FormatoDataValido();

    // The menu, built once at creation (see UnitMenuPrincipal.cpp).
    void montaMenu();
    // The login dialog of the first showing; false when the program is ending instead.
    bool executaLogin();
    // Ends the program without the exit question (the login's Esc): closes the main window.
    void encerraPrograma();
    bool encerrado() const { return m_encerrando; }

signals:
    void programaEncerrado();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void atualizaRelogio();
    void atualizaContexto();
    void primeiraExibicao();

    ContextoSessao* m_contexto;
    QLabel* m_paineis[NumPaineis] = {};
    QLabel* m_panel2 = nullptr;
    QLabel* m_image1 = nullptr;
    QProgressBar* m_gauge = nullptr;
    QTimer* m_timer1 = nullptr;
    bool m_exibida = false;
    bool m_loginAoExibir = true;
    bool m_encerrando = false;
};
