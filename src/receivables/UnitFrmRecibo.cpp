/*
 * Builds the "Recibo" dialog, which issues a receipt for a typed amount and previews it. The
 * constructor lays out the fields, sets their input rules and wires the F10 lookups, which depend
 * on whether Entrada or Saida is checked. It then reads the user's finance access level once into
 * m_nivel. Leaving the CPF/CNPJ field may fill the name from the registry. Confirmar builds a
 * DadosRecibo, passes it to EmiteRecibo, keeps the result in m_ultimo and previews it through
 * DefinicaoRecibo.
 */
#include "receivables/UnitFrmRecibo.h"

#include "access/ContextoSessao.h"
#include "access/NivelAcesso.h"
#include "receivables/UnitFrmReceber.h"
#include "registries/ConsultaF10.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmClientes.h"
#include "reports/Relatorio.h"
#include "routines/Extenso.h"
#include "ui/Convencoes.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

TFrmRecibo::TFrmRecibo(QWidget* parent, ContextoSessao& ctx) : QDialog(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("TFrmRecibo"));
    setWindowTitle(QStringLiteral("Recibo"));
    // CustomizeWindowHint drops Qt's default decorations, so the dialog gets only a title bar and
    // a close button, with no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* g = new QGridLayout(this);
    rbentrada = new QRadioButton(QStringLiteral("Entrada"), this);
    rbsaida = new QRadioButton(QStringLiteral("Saida"), this);
    // The button group keeps the two radios exclusive, so only one direction can be checked at a
    // time.
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbentrada);
    grupo->addButton(rbsaida);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo Movimento"), this));
    tipo->addWidget(rbentrada);
    tipo->addWidget(rbsaida);
    g->addLayout(tipo, 0, 0, 1, 3);
    edsacado = new QLineEdit(this);
    edsacado->setObjectName(QStringLiteral("edsacado"));
    mecpf = new QLineEdit(this);
    mecpf->setObjectName(QStringLiteral("mecpf"));
    // Fourteen characters matches the CNPJ digit count that the field's width is sized for below.
    mecpf->setMaxLength(14);
    lbcons = new QLabel(QStringLiteral("F10 para Consultar"), this);
    lbcons->setStyleSheet(QStringLiteral("color: red"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    edvalor = new QLineEdit(this);
    edvalor->setObjectName(QStringLiteral("edvalor"));
    edvalor->setAlignment(Qt::AlignRight);
    // A CNPJ's 14 digits, a long registry name and an amount in the millions show whole.
    LarguraParaTexto(mecpf, QStringLiteral("00000000000000"));
    LarguraParaTexto(edsacado, QString(60, QLatin1Char('N')));
    LarguraParaTexto(edvalor, QStringLiteral("0.000.000,00"));
    btgravar = new QPushButton(QStringLiteral("Confirmar"), this);
    btgravar->setToolTip(QStringLiteral("Gravar"));
    btgravar->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), this), 1, 0);
    g->addWidget(mecpf, 1, 1);
    g->addWidget(lbcons, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nome"), this), 2, 0);
    g->addWidget(edsacado, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Referente"), this), 3, 0);
    g->addWidget(Memo1, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Valor R$"), this), 4, 0);
    g->addWidget(edvalor, 4, 1);
    g->addWidget(btgravar, 5, 2);
    // The tab order visits Nome before CPF/CNPJ, even though the grid shows CPF/CNPJ on the row
    // above.
    setTabOrder(rbentrada, rbsaida);
    setTabOrder(rbsaida, edsacado);
    setTabOrder(edsacado, mecpf);
    setTabOrder(mecpf, Memo1);
    setTabOrder(Memo1, edvalor);
    setTabOrder(edvalor, btgravar);

    auto* conv = new FiltroConvencoes(this);
    // The direction is Entrada or Saida: the amount itself is never below zero.
    conv->campoValor(edvalor, QStringLiteral("Valor R$"), RegrasCampo::Nenhuma);
    conv->campo(mecpf, TipoCampo::CpfCnpj, QStringLiteral("CPF/CNPJ"));
    conv->campo(edsacado, TipoCampo::Texto, QStringLiteral("Nome"));
    conv->campoDigitos(mecpf);
    Maiusculas(edsacado);
    // saiDocumento returns true on every path, so this callback never keeps focus in the field.
    conv->aoSair(mecpf, [this] { return saiDocumento(); });

    m_chamador = std::make_unique<ChamadorConsulta>(this, QString::fromLatin1(Chamador::Recibo));
    m_chamador->destino(Consulta::CadFornecedores, mecpf);
    // F10 on the tax number opens the supplier registry for Saida and the client registry
    // otherwise. F10 on the name opens the client registry only for Entrada and does nothing for
    // Saida.
    ConsultaF10(conv, mecpf, [this] {
        if (rbsaida->isChecked()) {
            AbreConsulta<TFrmCadFornecedores>(
                this, m_ctx, [](TFrmCadFornecedores& c) { c.defineModo(ModoCadastro::Fornecedores); });
        } else {
            AbreConsulta<TFrmClientes>(this, m_ctx);
        }
    });
    ConsultaF10(conv, edsacado, [this] {
        if (rbentrada->isChecked())
            AbreConsulta<TFrmClientes>(this, m_ctx);
    });
    connect(rbentrada, &QRadioButton::clicked, this, [this] { escolheTipo(); });
    connect(rbsaida, &QRadioButton::clicked, this, [this] { escolheTipo(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { confirmar(); });

    // If reading the level fails, m_nivel keeps its default null QChar, which is not '2', so Saida
    // ends up preselected.
    ExecutaSlot(this,
                [this] { m_nivel = NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro)); });
    (m_nivel == QLatin1Char('2') ? rbentrada : rbsaida)->setChecked(true);
    mecpf->setFocus();
}

// The destructor is defined in this file so that m_chamador's unique_ptr is destroyed where this
// file's includes are in scope.
TFrmRecibo::~TFrmRecibo() = default;

void TFrmRecibo::escolheTipo() {
    // The hint names the registry that F10 on the CPF/CNPJ field will open for the direction now
    // checked.
    lbcons->setText(rbentrada->isChecked() ? QStringLiteral("F10 para Consultar Cliente")
                                           : QStringLiteral("F10 para Consultar Fornecedor"));
    mecpf->setFocus();
}

bool TFrmRecibo::saiDocumento() {
    const QString numero = mecpf->text().trimmed();
    // An empty number changes nothing: the Referente text and the name are left as they were.
    if (numero.isEmpty())
        return true;
    // Referente is cleared for any non-empty number, even when no name is found afterwards.
    Memo1->clear();
    // At level '2' there is no registry lookup, and the typed name stays.
    if (m_nivel == QLatin1Char('2'))
        return true;
    QString nome;
    // When the lookup fails, or finds an empty name, the name already in the field is kept.
    if (!ExecutaSlot(this, [&] { nome = NomePorDocumentoRecibo(numero, rbentrada->isChecked()); }))
        return true;
    if (!nome.isEmpty())
        edsacado->setText(nome);
    return true;
}

void TFrmRecibo::confirmar() {
    // A blank amount or blank name returns silently. CPF/CNPJ and Referente may be left empty.
    if (edvalor->text().trimmed().isEmpty() || edsacado->text().trimmed().isEmpty())
        return;
    ConfereCampos(this);
    const std::optional<Dinheiro> valor = Dinheiro::deTexto(edvalor->text());
    if (!valor)
        return; // the amount's kind refused it above
    DadosRecibo d;
    d.entrada = rbentrada->isChecked();
    d.nome = edsacado->text();
    d.documento = mecpf->text().trimmed();
    d.referente = Memo1->toPlainText();
    d.valor = *valor;
    // An amount out of range is refused on its field by the slot wrapper.
    m_ultimo = EmiteRecibo(d, NivelAcesso(m_ctx.usuario(), QString::fromLatin1(Acesso::Financeiro)),
                           m_ctx.usuario());
    // The preview is built from the stored m_ultimo. Focus then returns to the CPF/CNPJ field with
    // its text selected, so the next receipt can be typed over it.
    Relatorio::visualiza(DefinicaoRecibo(m_ultimo).monta({}), this);
    mecpf->setFocus();
    mecpf->selectAll();
}

Relatorio::Definicao DefinicaoRecibo(const ReciboEmitido& r) {
    using namespace Relatorio;
    Definicao rel;
    rel.papel(Papel::A4, Orientacao::Retrato).tituloDocumento(r.titulo);
    rel.margens(QMarginsF(20, 15, 20, 15));
    // w is A4's 210 width minus the 20 left and 20 right margins: 210 − 20 − 20 = 170. The amount
    // sits in the right half, from x = 85. The signature rule runs from x = 30 to 140, at y = 142.
    const double w = 170;
    rel.titulo(
        Banda(238)
        << Elemento::imagem(logotipo(), {0, 0, 40, 20})
        << Elemento::texto(r.titulo, {0, 30, w, 0})
               .pontos(14)
               .negrito()
               .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter)
               .nome(QStringLiteral("titulo"))
        << Elemento::texto(r.linhaValor, {w / 2, 47, w / 2, 0})
               .pontos(14)
               .negrito()
               .alinhamento(Qt::AlignRight | Qt::AlignVCenter)
               .nome(QStringLiteral("valor"))
        << Elemento::memo(r.paragrafo, {0, 70, w, 28}).pontos(14).cresce().nome(QStringLiteral("texto"))
        << Elemento::texto(r.linhaData, {0, 108, w, 0})
               .pontos(14)
               .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter)
               .nome(QStringLiteral("data"))
        << Elemento::linha({30, 142}, {w - 30, 142})
        << Elemento::texto(r.assinatura, {0, 142, w, 0})
               .pontos(10)
               .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter)
               .nome(QStringLiteral("assinatura"))
        << Elemento::texto(r.documentoAssinatura, {0, 148, w, 0})
               .pontos(10)
               .alinhamento(Qt::AlignHCenter | Qt::AlignVCenter)
               .nome(QStringLiteral("documento")));
    return rel;
}

void AbreReciboDoReceber(TFrmReceber& receber) {
    // The dialog is a stack object parented to the receivables form and shares its session
    // context. It lives only for this call.
    TFrmRecibo recibo(&receber, receber.contexto());
    // The presets apply only when the net amount is filled. Otherwise the dialog opens blank.
    if (!receber.edliquido->text().trimmed().isEmpty()) {
        recibo.edvalor->setText(receber.edliquido->text());
        recibo.edsacado->setText(receber.lbcliente->text());
        recibo.Memo1->setPlainText(QStringLiteral("Quitação do documento ") + receber.EdDocumento->text());
    }
    ExecutaConsulta(recibo);
}
