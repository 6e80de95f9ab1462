#include "callcenter/UnitFrmCallCenterAtend.h"

#include "access/ContextoSessao.h"
#include "callcenter/ConstrutoresAtendimento.h"
#include "callcenter/EnvioIndicacao.h"
#include "callcenter/ModeloAtendimentos.h"
#include "data/Sql.h"
#include "routines/TextoValor.h"
#include "ui/Conexao.h"
#include "ui/Convencoes.h"
#include "ui/ConvencoesModo.h"
#include "ui/ErrosSlot.h"
#include "ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QComboBox* Combo(QWidget* pai, const char* nome, bool editavel = true) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    if (editavel)
        Maiusculas(c);
    return c;
}

void Itens(QComboBox* c, const QStringList& itens) {
    const QString texto = c->currentText();
    c->clear();
    c->addItems(itens);
    if (c->isEditable())
        c->setEditText(texto);
    else
        c->setCurrentIndex(c->findText(texto));
}

void Texto(QComboBox* c, const QString& texto) {
    if (c->isEditable())
        c->setEditText(texto);
    else
        c->setCurrentIndex(c->findText(texto));
}

} // namespace

TFrmCallCenterAtend::TFrmCallCenterAtend(QWidget* pai, ContextoSessao& contexto)
    : QDialog(pai), m_ctx(contexto) {
    setObjectName(QStringLiteral("TFrmCallCenterAtend"));
    setWindowTitle(QStringLiteral("Call Center - Atendimento"));
    montaTela();
    ligaEventos();
}

TFrmCallCenterAtend::~TFrmCallCenterAtend() = default;

void TFrmCallCenterAtend::montaTela() {
    auto* raiz = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    const auto botao = [this](QHBoxLayout* l, const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    BitBtn4 = botao(barra, "BitBtn4", QStringLiteral("Conectar"));
    BitBtn4->setToolTip(QStringLiteral("Conectar ao Servidor de Banco de Dados"));
    btnovo = botao(barra, "btnovo", QStringLiteral("Novo"));
    btgravar = botao(barra, "btgravar", QStringLiteral("Gravar"));
    btalterar = botao(barra, "btalterar", QStringLiteral("Alterar"));
    btcancelar = botao(barra, "btcancelar", QStringLiteral("Sair"));
    btcancelar->setToolTip(QStringLiteral("Cancelar"));
    barra->addStretch();

    // List filter and customer search.
    auto* filtro = new QHBoxLayout;
    raiz->addLayout(filtro);
    medatainicial = EditAtendimento(this, "medatainicial");
    medatafinal = EditAtendimento(this, "medatafinal");
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this));
    filtro->addWidget(medatainicial);
    filtro->addWidget(new QLabel(QStringLiteral("à"), this));
    filtro->addWidget(medatafinal);
    btfiltrar = botao(filtro, "btfiltrar", QStringLiteral("&Filtrar"));
    mefoneC = EditAtendimento(this, "mefoneC", 14);
    ednomeC = EditAtendimento(this, "ednomeC", 70);
    Maiusculas(ednomeC);
    filtro->addWidget(new QLabel(QStringLiteral("Telefone"), this));
    filtro->addWidget(mefoneC);
    filtro->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    filtro->addWidget(ednomeC, 1);

    // The data panel.
    P_Dados = new QWidget(this);
    P_Dados->setObjectName(QStringLiteral("P_Dados"));
    raiz->addWidget(P_Dados);
    auto* g = new QGridLayout(P_Dados);
    int linha = 0, coluna = 0;
    const auto campo = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        g->addWidget(new QLabel(rotulo, P_Dados), linha, coluna);
        g->addWidget(w, linha + 1, coluna, 1, largura);
        coluna += largura;
        if (coluna >= 6) {
            coluna = 0;
            linha += 2;
        }
    };
    mefone1S = EditAtendimento(P_Dados, "mefone1S", 14);
    ednome = EditAtendimento(P_Dados, "ednome", 70);
    Maiusculas(ednome);
    edemailS = EditAtendimento(P_Dados, "edemailS", 40);
    Minusculas(edemailS);
    lbdata = new QLabel(P_Dados);
    lbdata->setObjectName(QStringLiteral("lbdata"));
    campo(QStringLiteral("Telefone"), mefone1S);
    campo(QStringLiteral("Nome"), ednome, 3);
    campo(QStringLiteral("E-mail"), edemailS);
    campo(QStringLiteral("Data Atendimento"), lbdata);
    cbtiposolicitacao = Combo(P_Dados, "cbtiposolicitacao");
    cbseguradora = Combo(P_Dados, "cbseguradora");
    cbproduto = Combo(P_Dados, "cbproduto");
    ListaDoTamanhoDosItens(cbproduto);
    cbtipoplano = Combo(P_Dados, "cbtipoplano", false);
    cbtipoplano->addItems(ItensTipoPlanoAtendimento());
    cbtipoplano->setCurrentIndex(-1);
    edvidas = EditAtendimento(P_Dados, "edvidas", 70);
    Maiusculas(edvidas);
    campo(QStringLiteral("Tipo de Solicitação"), cbtiposolicitacao, 2);
    campo(QStringLiteral("Seguradora"), cbseguradora, 2);
    campo(QStringLiteral("Produto"), cbproduto, 2);
    campo(QStringLiteral("Tipo de Plano"), cbtipoplano);
    campo(QStringLiteral("Nº Vidas"), edvidas);
    medataN = EditAtendimento(P_Dados, "medataN");
    mehoraN = EditAtendimento(P_Dados, "mehoraN");
    mehoraN->setInputMask(QStringLiteral("99:99;_"));
    auto* novoContato = new QWidget(P_Dados);
    auto* ln = new QHBoxLayout(novoContato);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(medataN);
    ln->addWidget(mehoraN);
    campo(QStringLiteral("Data/Hora do Novo Contato"), novoContato, 2);
    cbformapagto = Combo(P_Dados, "cbformapagto");
    edvalor = EditAtendimento(P_Dados, "edvalor");
    edvalor->setAlignment(Qt::AlignRight);
    campo(QStringLiteral("Forma de Pagamento"), cbformapagto, 2);
    campo(QStringLiteral("Valor R$"), edvalor);
    edproposta = EditAtendimento(P_Dados, "edproposta", 40);
    Minusculas(edproposta);
    edcnpj = EditAtendimento(P_Dados, "edcnpj", 18);
    campo(QStringLiteral("Proposta"), edproposta);
    campo(QStringLiteral("CPF/CNPJ"), edcnpj);
    edobs = EditAtendimento(P_Dados, "edobs", 100);
    Minusculas(edobs);
    campo(QStringLiteral("Observação"), edobs, 4);
    cbfilial = Combo(P_Dados, "cbfilial");
    cbturno = Combo(P_Dados, "cbturno", false);
    cbturno->addItems(ItensTurnoAtendimento());
    cbturno->setCurrentIndex(-1);
    cbvendedor = Combo(P_Dados, "cbvendedor");
    ListaDoTamanhoDosItens(cbvendedor);
    cborigemvenda = Combo(P_Dados, "cborigemvenda");
    campo(QStringLiteral("Filial"), cbfilial, 2);
    campo(QStringLiteral("Turno"), cbturno);
    campo(QStringLiteral("Produtor"), cbvendedor);
    campo(QStringLiteral("Origem"), cborigemvenda, 2);
    auto* grupo = new QGroupBox(QStringLiteral("Resultado do Atendimento"), P_Dados);
    auto* lr = new QHBoxLayout(grupo);
    rbVendido = new QRadioButton(QStringLiteral("Vendido"), grupo);
    rbVendido->setObjectName(QStringLiteral("rbVendido"));
    rbVendidoN = new QRadioButton(QStringLiteral("Não Vendido"), grupo);
    rbVendidoN->setObjectName(QStringLiteral("rbVendidoN"));
    rbEmNegocia = new QRadioButton(QStringLiteral("Em Negociação"), grupo);
    rbEmNegocia->setObjectName(QStringLiteral("rbEmNegocia"));
    lr->addWidget(rbVendido);
    lr->addWidget(rbVendidoN);
    lr->addWidget(rbEmNegocia);
    g->addWidget(grupo, linha + 2, 0, 1, 6);

    m_lista = new ModeloAtendimentos(this);
    DBGrid1 = GradeAtendimentos(this, m_lista,
                                {{QStringLiteral("data"), QStringLiteral("Data")},
                                 {QStringLiteral("hora"), QStringLiteral("Hora")},
                                 {QStringLiteral("nomecliente"), QStringLiteral("Cliente")},
                                 {QStringLiteral("nomeproduto"), QStringLiteral("Produto")},
                                 {QStringLiteral("vidas"), QStringLiteral("Nº Vidas")},
                                 {QStringLiteral("nomeseguradora"), QStringLiteral("Seguradora")},
                                 {QStringLiteral("nometipo"), QStringLiteral("Tipo de Plano")},
                                 {QStringLiteral("nometiposol"), QStringLiteral("Tipo de Solicitação")},
                                 {QStringLiteral("pagtorm"), QStringLiteral("Pagamento em")},
                                 {QStringLiteral("valor"), QStringLiteral("Valor R$")},
                                 {QStringLiteral("proposta"), QStringLiteral("Proposta")},
                                 {QStringLiteral("cpf_cnpj"), QStringLiteral("CPF/CNPJ")},
                                 {QStringLiteral("obs"), QStringLiteral("Observação")},
                                 {QStringLiteral("dataN"), QStringLiteral("Contato em")},
                                 {QStringLiteral("horaN"), QStringLiteral("Contato em")},
                                 {QStringLiteral("nomeorigem"), QStringLiteral("Origem")},
                                 {QStringLiteral("nomeresultado"), QStringLiteral("Resultado")}});
    raiz->addWidget(DBGrid1, 1);

    memoMSG = new QPlainTextEdit(this);
    memoMSG->setObjectName(QStringLiteral("memoMSG"));
    memoMSG->setEnabled(false);
    memoMSG->hide();
    lbcodigo = new QLabel(this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbcodigo->hide();
    resize(1000, 680);
}

void TFrmCallCenterAtend::ligaEventos() {
    m_conv = new FiltroConvencoes(this);
    m_conv->campoData(medatainicial);
    m_conv->campoData(medatafinal);
    m_conv->campoPeriodo(medatainicial, medatafinal);
    m_conv->campoData(medataN);
    m_conv->campoValor(edvalor);
    for (QLineEdit* e : {mefone1S, edcnpj, mefoneC})
        m_conv->filtraCaracteres(e, SoDigitos);

    // Telephones and the CPF/CNPJ are typed bare and shown through their masks.
    for (QLineEdit* e : {mefone1S, mefoneC}) {
        m_conv->aoEntrar(e, [e] {
            const QString digitos = Digitos(e->text());
            e->setMaxLength(11);
            e->setText(digitos);
        });
    }
    m_conv->aoSair(mefoneC, [this] {
        mefoneC->setMaxLength(14);
        mefoneC->setText(FormataTelefoneAtendimento(mefoneC->text()));
        ExecutaSlot(this, [this] { pesquisaCliente(); });
        return true;
    });
    m_conv->aoSair(mefone1S, [this] {
        mefone1S->setMaxLength(14);
        mefone1S->setText(FormataTelefoneAtendimento(mefone1S->text()));
        ExecutaSlot(this, [this] { chamadorPorTelefone(); });
        return true;
    });
    m_conv->aoEntrar(edcnpj, [this] {
        edcnpj->setText(Digitos(edcnpj->text()));
        if (m_modo->edicao() == ControleModo::Edicao::Alteracao)
            btgravar->setFocus();
    });
    m_conv->aoSair(edcnpj, [this] {
        edcnpj->setText(FormataCpfCnpjAtendimento(edcnpj->text()));
        return true;
    });
    // Correcting a caller touches only telephone, name and e-mail.
    for (QWidget* w : std::initializer_list<QWidget*>{cbtiposolicitacao, cbproduto, cbseguradora, cbtipoplano,
                                                      edvidas, medataN, mehoraN, cbformapagto, edvalor,
                                                      edproposta, edobs, cbfilial, cbturno, cbvendedor}) {
        m_conv->aoEntrar(w, [this] {
            if (m_modo->edicao() == ControleModo::Edicao::Alteracao)
                btgravar->setFocus();
        });
    }

    m_conv->aoSair(cbproduto, [this] { return saiNome(cbproduto, CampoAtendimento::Produto); });
    m_conv->aoSair(cbseguradora, [this] {
        if (!saiNome(cbseguradora, CampoAtendimento::Seguradora))
            return false;
        if (!cbseguradora->currentText().isEmpty())
            ExecutaSlot(this, [this] {
                Itens(cbproduto,
                      ProdutosAtivosSeguradora(CodigoSeguradoraAtendimento(cbseguradora->currentText())));
            });
        return true;
    });
    m_conv->aoSair(cbformapagto, [this] { return saiNome(cbformapagto, CampoAtendimento::FormaPagto); });
    m_conv->aoSair(cbfilial, [this] { return saiNome(cbfilial, CampoAtendimento::Filial); });
    m_conv->aoSair(cbtiposolicitacao,
                   [this] { return saiNome(cbtiposolicitacao, CampoAtendimento::TipoSolicitacao); });
    m_conv->aoSair(cbvendedor, [this] { return saiNome(cbvendedor, CampoAtendimento::Vendedor); });
    m_conv->aoSair(cborigemvenda, [this] { return saiNome(cborigemvenda, CampoAtendimento::Origem); });

    m_modo = new ControleModo(this);
    m_modo->comando(Comando::Novo, btnovo);
    m_modo->comando(Comando::Alterar, btalterar);
    m_modo->comando(Comando::Extra1, btfiltrar);
    m_modo->gravar(btgravar);
    m_modo->cancelar(btcancelar);
    m_modo->painel(P_Dados);
    m_modo->aoLimpar([this] { limpaAtendimento(); });

    ConectaSlot(BitBtn4, &QPushButton::clicked, this, [this] { ReconectaBanco(this); });
    ConectaSlot(btnovo, &QPushButton::clicked, this, [this] { novo(); });
    ConectaSlot(btalterar, &QPushButton::clicked, this, [this] { alterar(); });
    ConectaSlot(btgravar, &QPushButton::clicked, this, [this] { gravar(); });
    ConectaSlot(btcancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    ConectaSlot(btfiltrar, &QPushButton::clicked, this, [this] { filtrar(); });
    ConectaSlot(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { preenchePainel(); });
    m_modo->ModoConsulta();
}

bool TFrmCallCenterAtend::saiNome(QComboBox* caixa, CampoAtendimento campo) {
    bool cadastrado = false;
    if (!ExecutaSlot(this, [&] { cadastrado = NomeCadastradoAtendimento(campo, caixa->currentText()); })) {
        caixa->setFocus();
        return false;
    }
    if (cadastrado)
        return true;
    caixa->setFocus();
    Mensagens::informa(this, MensagemNaoCadastrado(campo));
    return false;
}

void TFrmCallCenterAtend::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_exibido)
        return;
    m_exibido = true;
    ListaDoDia(
        this, medatainicial, medatafinal, [this] { carregaListas(); }, [this] { filtrar(); });
}

void TFrmCallCenterAtend::carregaListas() {
    Itens(cborigemvenda, OrigensAtendimento());
    Itens(cbvendedor, VendedoresAtendimento());
    Itens(cbtiposolicitacao, TiposSolicitacao());
    Itens(cbfilial, FiliaisAtendimento());
    Itens(cbformapagto, FormasPagamentoAtendimento());
    Itens(cbseguradora, SeguradorasAtendimento());
    cbproduto->clear();
    cbproduto->setEditText(QString());
}

void TFrmCallCenterAtend::filtrar() {
    const QDate inicio = TextoParaData(medatainicial->text());
    const QDate fim = TextoParaData(medatafinal->text());
    ComandoAtendimento c;
    if (inicio.isValid() && fim.isValid())
        c = SqlListaAtendimentoUsuario(inicio, fim, CodigoVendedorAtendimento(m_ctx.usuario()), 0);
    else
        c = SqlListaAtendimentoUsuario({}, {}, 0, ednomeC->text().isEmpty() ? 0 : m_clientePesquisa);
    m_lista->abre(c.texto, c.valores);
    AjustaColunas(DBGrid1);
    if (m_lista->rowCount() > 0) {
        PosicionaLinha(DBGrid1, 0);
        preenchePainel();
    }
}

void TFrmCallCenterAtend::pesquisaCliente() {
    const QString telefone = Digitos(mefoneC->text());
    if (telefone.isEmpty())
        return;
    const ChamadorAtendimento c = ChamadorPorTelefone(telefone);
    if (!c.existe)
        return;
    m_clientePesquisa = c.codigo;
    ednomeC->setText(c.nome);
    medatainicial->setText(QString());
    medatafinal->setText(QString());
    filtrar();
    btfiltrar->setFocus();
}

void TFrmCallCenterAtend::chamadorPorTelefone() {
    const QString telefone = Digitos(mefone1S->text());
    if (telefone.isEmpty())
        return;
    const ChamadorAtendimento c = ChamadorPorTelefone(telefone);
    if (!c.existe)
        return;
    ednome->setText(c.nome);
    edemailS->setText(c.email);
}

void TFrmCallCenterAtend::preenchePainel() {
    const int linha = LinhaAtual(DBGrid1);
    if (linha < 0)
        return;
    const auto v = [this, linha](const char* coluna) { return m_lista->valor(linha, QLatin1String(coluna)); };
    if (v("codigo").toInt() <= 0)
        return;
    lbcodigo->setText(v("codigo").toString());
    const ChamadorAtendimento c = ChamadorPorCodigo(v("cliente").toInt());
    if (!c.existe) {
        ednome->clear();
        mefone1S->clear();
        edemailS->clear();
    } else {
        ednome->setText(c.nome);
        mefone1S->setText(FormataTelefoneAtendimento(c.telefone));
        edemailS->setText(c.email);
    }
    lbdata->setText(DataParaTexto(Sql::data(v("data"))));
    Texto(cbtiposolicitacao, v("tiposol_nome").toString());
    medataN->setText(DataParaTexto(Sql::data(v("dataN"))));
    mehoraN->setText(v("horaN").toString());
    desmarcaResultado();
    const QString resultado = v("resultado").toString();
    if (resultado == QLatin1String("V"))
        rbVendido->setChecked(true);
    else if (resultado == QLatin1String("N"))
        rbVendidoN->setChecked(true);
    else if (resultado == QLatin1String("E"))
        rbEmNegocia->setChecked(true);
    Texto(cborigemvenda, v("origem_nome").toString());
    Texto(cbproduto, v("produto_nome").toString());
    edvidas->setText(v("vidas").toInt() < 1 ? QString() : v("vidas").toString());
    Texto(cbseguradora, v("seguradora_nome").toString());
    Texto(cbtipoplano, ItemTipoPlanoAtendimento(v("tipo").toString()));
    Texto(cbturno, ItemTurnoAtendimento(v("turno").toString()));
    Texto(cbformapagto, v("formapagto_nome").toString());
    edvalor->setText(v("valor").toDouble() > 0 ? FormataValor(v("valor").toDouble()) : QString());
    edproposta->setText(v("proposta").toString());
    edobs->setText(v("obs").toString());
    edcnpj->setText(FormataCpfCnpjAtendimento(v("cpf_cnpj").toString()));
    Texto(cbfilial, v("filial_nome").toString());
}

void TFrmCallCenterAtend::desmarcaResultado() {
    for (QRadioButton* r : {rbVendido, rbVendidoN, rbEmNegocia}) {
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

QString TFrmCallCenterAtend::resultadoMarcado() const {
    if (rbVendido->isChecked())
        return QStringLiteral("V");
    if (rbVendidoN->isChecked())
        return QStringLiteral("N");
    if (rbEmNegocia->isChecked())
        return QStringLiteral("E");
    return QString();
}

void TFrmCallCenterAtend::limpaAtendimento() {
    lbdata->setText(DataParaTexto(QDate::currentDate()));
    for (QLineEdit* e :
         {mefone1S, ednome, edemailS, edvidas, medataN, mehoraN, edvalor, edproposta, edcnpj, edobs})
        e->clear();
    for (QComboBox* c : {cbtiposolicitacao, cbproduto, cbseguradora, cbformapagto})
        c->setEditText(QString());
    cbtipoplano->setCurrentIndex(-1);
}

void TFrmCallCenterAtend::novo() {
    desmarcaResultado();
    m_novo = true;
    limpaAtendimento();
    m_modo->ModoEdicao(ControleModo::Edicao::Novo);
    mefone1S->setFocus();
}

void TFrmCallCenterAtend::alterar() {
    if (ednome->text().isEmpty())
        return;
    m_novo = false;
    m_modo->ModoEdicao(ControleModo::Edicao::Alteracao);
    mefone1S->setFocus();
}

void TFrmCallCenterAtend::cancelar() {
    m_modo->CancelaOuSai();
}

AtendimentoDigitado TFrmCallCenterAtend::digitado() const {
    AtendimentoDigitado a;
    a.telefone = Digitos(mefone1S->text());
    a.nome = ednome->text();
    a.email = edemailS->text();
    a.tipoSolicitacao = cbtiposolicitacao->currentText();
    a.produto = cbproduto->currentText();
    a.seguradora = cbseguradora->currentText();
    a.tipoPlano = cbtipoplano->currentText();
    a.vidas = edvidas->text();
    a.dataN = medataN->text();
    a.horaN = Digitos(mehoraN->text());
    a.formaPagto = cbformapagto->currentText();
    a.valor = edvalor->text();
    a.proposta = edproposta->text();
    a.cpfCnpj = Digitos(edcnpj->text());
    a.obs = edobs->text();
    a.filial = cbfilial->currentText();
    a.turno = cbturno->currentText();
    a.vendedor = cbvendedor->currentText();
    a.origem = cborigemvenda->currentText();
    a.resultado = resultadoMarcado();
    return a;
}

void TFrmCallCenterAtend::gravar() {
    if (!m_modo->emEdicao())
        return;
    const AtendimentoDigitado a = digitado();
    if (!m_novo) {
        if (a.telefone.isEmpty() || a.nome.isEmpty()) {
            mefone1S->setFocus();
            Mensagens::informa(this, QStringLiteral("Preencha: TELEFONE e o NOME!"));
            return;
        }
        const int linha = LinhaAtual(DBGrid1);
        const int cliente = linha < 0 ? 0 : m_lista->valor(linha, QStringLiteral("cliente")).toInt();
        if (cliente <= 0) {
            Mensagens::informa(this, QStringLiteral("Selecione um Registro"));
            return;
        }
        CorrigeChamador(cliente, a.nome, a.email, a.telefone);
    } else {
        const QString falta = ConfereAtendimento(a);
        if (!falta.isEmpty()) {
            if (a.resultado.isEmpty() || a.origem.isEmpty())
                btcancelar->setFocus();
            else
                mefone1S->setFocus();
            Mensagens::informa(this, falta);
            return;
        }
        AtendimentoGravado g;
        if (!ExecutaSlot(this, [&] { g = GravaAtendimento(a, m_ctx.usuario()); }))
            return;
        if (g.filial > 0) {
            const QStringList linhas = LinhasIndicacao(a);
            memoMSG->setPlainText(linhas.join(QLatin1Char('\n')));
            EnviaIndicacaoEmSegundoPlano(this, g.emailFilial, linhas);
        }
    }
    m_modo->voltaConsulta();
    filtrar();
    btnovo->setFocus();
}
