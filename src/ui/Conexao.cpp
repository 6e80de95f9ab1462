/*
 * Opens, reopens and reports on the program's database connection through dm(). Each connect loads
 * the configured values again, and a reconnect closes the session first. An error becomes a
 * message box, and a lost connection or a wait given up on during an upgrade gets its own wording.
 */
#include "ui/Conexao.h"

#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Sql.h"
#include "ui/Mensagens.h"

namespace {
void foraDoAr(QWidget* pai) {
    Mensagens::mostra(pai, QStringLiteral("Atenção! Sistema Fora do Ar"), QStringLiteral("Tente Novamente"),
                      Mensagens::Icone::Aviso, Mensagens::Ok);
}
} // namespace

bool ConectaBanco(QWidget* pai) {
    if (dm().conecta(ConfigBanco::carrega()))
        return true;
    foraDoAr(pai);
    return false;
}

bool ReconectaBanco(QWidget* pai) {
    dm().desconecta();
    return ConectaBanco(pai);
}

void MostraErroBanco(QWidget* pai, const ErroBanco& e) {
    if (e.conexaoPerdida()) {
        dm().desconecta();
        Mensagens::erro(pai, QStringLiteral("A conexão com o banco de dados foi perdida. A operação não foi "
                                            "gravada.\nUse Ferramentas > Conectar ao Servidor.\n\n") +
                                 e.texto());
        return;
    }
    // A wait given up on: while the database is being upgraded, that is why.
    if (e.codigo() == QLatin1String("1205")) {
        // Stays false when the check itself throws, so the error's own text is shown below.
        bool emAtualizacao = false;
        try {
            emAtualizacao = BancoEmAtualizacao();
        } catch (const ErroBanco&) {
            // Unknown: the failure is told as it came.
        }
        if (emAtualizacao) {
            Mensagens::erro(pai, MensagemBancoEmAtualizacao());
            return;
        }
    }
    // Any other error, and a 1205 outside an upgrade, shows only the error's text.
    Mensagens::erro(pai, e.texto());
}
