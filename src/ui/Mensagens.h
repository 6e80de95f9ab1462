#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box of the program goes through here, so the texts stay in one style and tests can
// answer them: a test installs a Roteiro that queues the answers and records what was shown.
namespace Mensagens {

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };

enum Botao { Ok = 0x1, Cancelar = 0x2, Sim = 0x4, Nao = 0x8 };

struct Pedido {
    enum class Tipo { Mensagem, Texto, Escolha };
    Tipo tipo = Tipo::Mensagem;
    QString titulo;
    QString texto;
    Icone icone = Icone::Nenhum;
    int botoes = Ok;
    int padrao = 0;
    QStringList opcoes;   // Escolha: the items offered
    QString valorInicial; // Texto: the prefilled text
};

// What a test puts in place of the real dialogs.
class Roteiro {
public:
    virtual ~Roteiro() = default;
    // The button pressed for a message; for Texto/Escolha, Ok or Cancelar.
    virtual int responde(const Pedido& pedido, QString* texto, int* indice) = 0;
};
void instalaRoteiro(Roteiro* roteiro); // nullptr restores the real dialogs

// Shows a message box and returns the button pressed.
int mostra(QWidget* pai, const QString& titulo, const QString& texto, Icone icone = Icone::Aviso,
           int botoes = Ok, int padrao = 0);

// OK box with the warning icon (the most common case: caption "Atenção").
void aviso(QWidget* pai, const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
void informa(QWidget* pai, const QString& texto, const QString& titulo = QStringLiteral("Atenção"));
void erro(QWidget* pai, const QString& texto, const QString& titulo = QStringLiteral("Erro"));
// Yes/No question; true for Yes. `padraoSim` chooses the default button.
bool pergunta(QWidget* pai, const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
              bool padraoSim = true);

// Asks for a line of text; false when cancelled.
bool pedeTexto(QWidget* pai, const QString& titulo, const QString& rotulo, QString& valor);
// Offers a list to pick from; the chosen index, or -1 when cancelled.
int escolhe(QWidget* pai, const QString& titulo, const QString& rotulo, const QStringList& opcoes);

} // namespace Mensagens
