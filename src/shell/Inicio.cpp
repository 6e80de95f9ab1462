#include "shell/Inicio.h"

#include "ledger/UnitFrmPlanoContasCons.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/Conexao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QLocale>

void ConfiguraAplicacao() {
    // Only the name: a display name would be appended by the desktop platforms to every window's
    // caption ("Bem Vindo — Quorvel Corretora").
    QApplication::setApplicationName(QStringLiteral("Quorvel Corretora"));
}

std::unique_ptr<TFrmPrincipal> IniciaPrograma() {
    // Brazilian formats whatever the machine's locale: dd/MM/yyyy, decimal comma, thousands dot.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // One attempt: a failed connection is reported and the program ends, it never loops.
    if (!ConectaBanco(nullptr))
        return nullptr;
    if (!TFrmPrincipal::FormatoDataValido()) {
        Mensagens::mostra(nullptr, QStringLiteral("Atenção"),
                          QStringLiteral("Configuração da Data do Windows, Inválida"), Mensagens::Icone::Erro,
                          Mensagens::Ok);
        return nullptr;
    }
    // F10 on the plan-code fields of the registries opens the chart-of-accounts lookup of the ledger.
    RegistraConsultaPlanoContas();
    return std::make_unique<TFrmPrincipal>();
}
