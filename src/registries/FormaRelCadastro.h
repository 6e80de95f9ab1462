#pragma once
// The listing screens of the clients and people registries, built once: the output box ("Tela" /
// "Imprimir"), the layout box ("Ficha", "Analítico", "Sintético"), "Excel", "Ok" and "Sair", and the
// three printed layouts. A screen adds its own filters above the boxes and runs its listing in ok().

#include "registries/core/ListagemCadastro.h"
#include "reports/Relatorio.h"
#include "ui/DeclaracoesTela.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

// The record sheet: Letter portrait, the heading with `titulo` on every page, one block per row
// ("Código:" as five digits, name, address, phones, the two document lines, e-mail, home page, notes).
Relatorio::Definicao DefinicaoFichaCadastro(const QString& titulo);
// The analytic list: Letter landscape, heading and `titulo` once on the first page, one line per row
// ("Nome", "Tipo/Pessoa" for people, "Endereço", "Bairro", "Cidade", "UF", "Cep").
Relatorio::Definicao DefinicaoAnaliticoCadastro(const QString& titulo, bool pessoas);
// The synthetic list: A4 portrait, heading and `titulo` once, one line per row ("Nome", "Data
// Nascimento", "Telefone", "Celular", then "CNPJ/CPF" for clients or "CPF" for people).
Relatorio::Definicao DefinicaoSinteticoCadastro(const QString& titulo, bool pessoas);

// A list (`definicao`, the analytic or the synthetic one) over the rows read a batch at a time as its
// pages need them, made as LinhaListaCadastro makes them.
Relatorio::Documento DocumentoListaCadastro(const Relatorio::Definicao& definicao,
                                            std::shared_ptr<const LinhasEmLotes> linhas,
                                            const QDateTime& momento = QDateTime::currentDateTime());

// Where a listing screen's printed layouts read their rows: the record shown (by its code), and the
// list's statements.
struct FontesCadastro {
    std::function<LinhasCadastro(int codigo)> ficha;
    std::function<ConsultaEmLotes()> lista;
};

class FormaRelCadastro : public QDialog {
    Q_OBJECT
public:
    // `codigoMostrado`: the text of the opening registry's code field (empty: no row shown).
    FormaRelCadastro(QWidget* pai, ContextoSessao& ctx, const QString& codigoMostrado);

    // bt1: the listing (the workbook with "Excel" checked, else the chosen printed layout).
    virtual void ok() = 0;

    QString codigoMostrado() const { return m_codigo; }
    LayoutCadastro layoutEscolhido() const;

    QGroupBox *GroupBox2 = nullptr, *GroupBox1 = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr;
    QRadioButton *rbficha = nullptr, *rbanalitico = nullptr, *rbsintetico = nullptr;
    QCheckBox* chExcel = nullptr;
    QPushButton *bt1 = nullptr, *bt2 = nullptr;

protected:
    // Where a screen puts its filters (above the two boxes).
    QVBoxLayout* filtros() const { return m_filtros; }
    FiltroConvencoes* convencoes() const { return m_conv; }
    // To the screen (a modal preview) or straight to the printer, as "Opções de Impressão" says.
    void imprime(const Relatorio::Documento& doc);
    // The chosen printed layout: the shown record's sheet under `tituloFicha`; or the analytic or
    // synthetic list under `titulo` (`pessoas` as in DefinicaoAnaliticoCadastro), however long.
    void imprimeLayout(const QString& tituloFicha, const QString& titulo, bool pessoas,
                       const FontesCadastro& fontes);
    // Fills the workbook: `titulos` in row 1, the rows from row 2; "Planilha Gerada" once it is open.
    void geraPlanilha(const QStringList& titulos, const QList<QVariantList>& linhas);

    ContextoSessao& m_ctx;

private:
    QString m_codigo;
    QVBoxLayout* m_filtros = nullptr;
    FiltroConvencoes* m_conv = nullptr;
};
