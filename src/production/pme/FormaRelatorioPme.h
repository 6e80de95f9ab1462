#pragma once
// The shape of the company health-plan report screens, built once: a fixed window with one line per
// filter (label and field), the option boxes, the "Visualizar" and "Sair" buttons, the filter checks
// (FiltroRelatorio: lists filled at every showing, exit checks, the checks again at "Visualizar") and
// the report frame (A4, the shared heading and footer, document title "Relatório - Recebimento").
//
//   FormaRelatorioPme forma(this, ctx.usuario());
//   m_filtro = forma.filtro();
//   forma.periodo("Período", "meproducaoini", "meproducaofin", &meproducaoini, &meproducaofin);
//   cbseguradora = forma.lista("Seguradora", ListaCadastro::Tipo::Seguradora, "cbseguradora");
//   forma.botoes(&btrelatorio, &BitBtn1);

#include "registries/core/ListaCadastro.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QString>
#include <memory>

class FormaRelatorioPme {
public:
    FormaRelatorioPme(QDialog* form, const QString& usuario);
    ~FormaRelatorioPme();

    FiltroRelatorio* filtro() const { return m_filtro; }
    FiltroConvencoes* convencoes() const { return m_conv; }

    // A box of two radio buttons, the first selected; returns the first, the second in `segundo`.
    QRadioButton* opcao(const QString& titulo, const QString& nome1, const QString& texto1,
                        const QString& nome2, const QString& texto2, QRadioButton** segundo);
    // The box "Opção" of "Produção" (rb1, selected) and "Efetivação" (rb2, returned in `efetivacao`), then
    // the period "Período" (meproducaoini, meproducaofin) that applies to the one chosen; returns rb1.
    QRadioButton* opcaoPeriodo(QRadioButton** efetivacao, QLineEdit** inicio, QLineEdit** fim);
    // A period "rotulo" start "à" end; `obrigatorio` as FiltroRelatorio::periodo.
    void periodo(const QString& rotulo, const QString& nomeInicio, const QString& nomeFim, QLineEdit** inicio,
                 QLineEdit** fim, bool obrigatorio = true);
    // A month field "mm/yyyy" (mask "99/9999") with its label.
    QLineEdit* mesAno(const QString& rotulo, const QString& nome);
    // A registry list with its label: leaving it with a name the registry does not know is refused with
    // the registry's message ("Status não Cadastrado!"), as "Visualizar" refuses it.
    QComboBox* lista(const QString& rotulo, ListaCadastro::Tipo tipo, const QString& nome);
    // A check box on its own line.
    QCheckBox* marca(const QString& texto, const QString& nome);
    // "Visualizar" (btrelatorio) and "Sair" (BitBtn1, closes the window); the window gets its fixed size.
    void botoes(QPushButton** visualizar, QPushButton** sair);

    // The report frame: A4 in `orientacao`, document title "Relatório - Recebimento", the shared page
    // heading with `titulo` and the footer "QUORVEL" ... `rodape`.
    static Relatorio::Definicao definicao(const QString& titulo,
                                          Relatorio::Orientacao orientacao = Relatorio::Orientacao::Retrato,
                                          const QString& rodape = QStringLiteral("Halven Sistemas"));

private:
    QDialog* m_form;
    FiltroConvencoes* m_conv;
    FiltroRelatorio* m_filtro;
    QVBoxLayout* m_raiz;
    std::unique_ptr<FaixaFiltro> m_faixa;
};
