#include "shell/Inicio.h"

#include "ledger/UnitFrmPlanoContasCons.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/Conexao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void ConfiguraAplicacao() {
    // Only the name: a display name would be appended by the desktop platforms to every window's
    // caption ("Bem Vindo — Quorvel Corretora").
    QApplication::setApplicationName(QStringLiteral("Quorvel Corretora"));
    // Qt's own texts (standard buttons, the fields' context menus, the print and file dialogs) in
    // Brazilian Portuguese, from the translations the set-up script installs. Without them those
    // texts stay in English; the program's own messages name their buttons themselves.
    auto* traducao = new QTranslator(QCoreApplication::instance());
    if (traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traducao);
    else
        delete traducao;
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
