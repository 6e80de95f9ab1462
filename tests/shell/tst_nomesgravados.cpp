/*
 * Checks that every screen saving a name stores it with the blanks at its ends removed and inner
 * blanks kept, and that the program's lookups find a registered name typed with blanks around it.
 * Each save drives the real form as a person would and returns the new row's key. The row is read
 * back as bracketed text and compared with the expected string, in which some fields are upper
 * case and others are as typed. initTestCase seeds a single database: user 1 with high levels and
 * branch 1, insurer 2, products 102 and 104, producers 7 and 8, region 1 and sales channel 3.
 * m_ctx signs every row in as user 1. Rows share that database, so several saves create the rows
 * they depend on when run alone, and one removes what it added.
 */
#include "TestSupport.h"
#include "access/ContextoSessao.h"
#include "access/Login.h"
#include "callcenter/UnitFrmCallCenterAtend.h"
#include "callcenter/core/Atendimento.h"
#include "commissions/core/CadastrosComissao.h"
#include "data/RegistroSql.h"
#include "data/Sql.h"
#include "ledger/UnitFrmContasCorrentes.h"
#include "production/individual_auto/UnitFrmClientesAuto.h"
#include "production/individual_auto/UnitFrmPlanoSaudeInd.h"
#include "production/pme/UnitFrmIncExcVidas.h"
#include "production/pme/UnitFrmPlanoSaudeEmp.h"
#include "production/pme/core/RegrasPropostaPme.h"
#include "production/pme/core/VidasPme.h"
#include "registries/UnitFrmCadFornecedores.h"
#include "registries/UnitFrmCadUsuarios.h"
#include "registries/UnitFrmClientes.h"
#include "registries/UnitFrmConsSegurado.h"
#include "registries/UnitFrmEmpresas.h"
#include "registries/UnitFrmMetas.h"
#include "registries/UnitFrmProdutos.h"
#include "registries/UnitFrmTabelaAuxiliar.h"
#include "registries/core/Segurados.h"
#include "registries/core/TabelasAuxiliares.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One screen that saves a name: it types the name (with blanks around it) and saves, giving the key of
// the row written; then what the row holds, and whether the lookup the program makes by that name
// finds the row.
struct TelaQueGravaNome {
    // grava fills and saves the screen and returns the key used to read the row back. A null or
    // invalid key fails the row.
    std::function<QVariant(ContextoSessao&)> grava;
    QString gravado;  // a statement of the row's names, "[nome]|[...]", by the row's key
    QString esperado; // the names without their blanks at the ends, inner blanks kept
    std::function<bool(const QVariant& chave)> acha; // none: nothing looks the row up by name
    QStringList avisos = {};                         // what the screen tells once it saved
};

// A name typed into a field as a person types it.
void digitaNome(QLineEdit* campo, const QString& texto) {
    // The field gets focus before the keystrokes, and its earlier text is cleared, so only texto
    // is what the screen saves.
    campo->setFocus();
    campo->clear();
    digita(campo, texto);
}

// The insured search by a part of the name, as its screen runs it, lists the person `codigo`.
bool listadoNaPesquisa(const QString& nome, int codigo) {
    // The statement and values come from the same builder the insured search uses. The row counts
    // as found when its code is among the codes that statement returns.
    const ComandoSegurado c = SqlPesquisaSegurado(OpcaoSegurado::Nome, nome);
    return Sql::codigos(c.texto, c.valores).contains(codigo);
}

// What a field's exit check asks (VerificaCadastrado): a row of that name is registered.
bool achaPorNome(const char* tabela, const char* coluna, const QString& nome) {
    return ValorCadastrado(QLatin1String(tabela), QLatin1String(coluna), nome);
}

// The lookup-table forms share one definition shape. definicao() names the field to type into and
// the table to read.
template <class F> QVariant gravaTabela(ContextoSessao& ctx) {
    auto f = abreAtivo<F>(nullptr, ctx);
    QLineEdit* campo = controle<QLineEdit>(f, qPrintable(f->definicao().nomeCampo));
    digitaNome(campo, QStringLiteral(" nova  opção "));
    QTest::keyClick(campo, Qt::Key_Return); // leaving the field adds the row
    const DefinicaoTabelaAuxiliar& d = f->definicao();
    // The key is taken as the table's highest codigo, read after the row was added.
    return Sql::valor(QStringLiteral("SELECT MAX(codigo) FROM `%1`").arg(d.tabela));
}

// A lookup or a search by a name a person types: `acha` types the registered name with blanks around
// it where the screen takes it and tells whether the registered row was found.
struct NomeProcurado {
    std::function<bool(ContextoSessao&)> acha;
};

// A registered name typed into a field with blanks around it, then the field left with Tab.
void digitaESai(QWidget* campo, const QString& texto) {
    // A combo box is emptied through its edit text and a line edit with clear(). Any other widget
    // keeps its text before the typing.
    campo->setFocus();
    if (auto* lista = qobject_cast<QComboBox*>(campo))
        lista->setEditText(QString());
    else if (auto* edicao = qobject_cast<QLineEdit*>(campo))
        edicao->clear();
    digita(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

// The search of a screen: its option, the text typed into its search field, which is left (the search
// runs then); the rows listed.
int pesquisaNaTela(QWidget* tela, const char* opcao, const QString& texto) {
    // The radio button chooses the column searched. The result is the grid model's row count after
    // the field is left, so 0 means nothing matched.
    controle<QRadioButton>(tela, opcao)->click();
    auto* campo = controle<QLineEdit>(tela, "edpesquisa");
    campo->setFocus();
    digita(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
    return controle<QTableView>(tela, "DBGrid1")->model()->rowCount();
}

} // namespace

// Both structs are registered so QTest::addColumn and QFETCH can carry them as row data.
Q_DECLARE_METATYPE(TelaQueGravaNome)
Q_DECLARE_METATYPE(NomeProcurado)

// A name typed with blanks around it is stored without them, inner blanks kept, on every screen that
// saves one (the registries' names, nicknames, trade names and looked-up descriptions, and the names of
// the people of the proposals, the call center and the auto line; the clients' and the branches' own
// names in tst_clientes and tst_empresas), and the program's lookup of that name finds it.
class TstNomesGravados : public QObject {
    Q_OBJECT

    ContextoSessao m_ctx;

    // The table and key column are backquoted into the statement, and the key column defaults to
    // codigo.
    static QVariant ultimo(const char* tabela, const char* chave = "codigo") {
        return Sql::valor(
            QStringLiteral("SELECT MAX(`%2`) FROM `%1`").arg(QLatin1String(tabela), QLatin1String(chave)));
    }

    // --- The registries ------------------------------------------------------------------------------

    static QVariant produtor(ContextoSessao& ctx) {
        // The producer mode is set before mostraAtivo, so the form is already in that mode when
        // shown.
        auto f = std::make_unique<TFrmCadFornecedores>(nullptr, ctx);
        f->defineModo(ModoCadastro::Produtores);
        mostraAtivo(f.get());
        // btnovo starts a new record before any field is filled.
        controle<QPushButton>(f, "btnovo")->click();
        controle<QComboBox>(f, "cbtipo")->setCurrentIndex(0);
        digitaNome(controle<QLineEdit>(f, "ednome"), QStringLiteral("  jose  da silva  "));
        // The tax number is set directly and is not among the names checked.
        controle<QLineEdit>(f, "mecpf")->setText(QStringLiteral("52998224725"));
        // The short name first: a seller's function left without one asks for it.
        digitaNome(controle<QLineEdit>(f, "edapelido"), QStringLiteral(" zezinho "));
        digitaNome(controle<QLineEdit>(f, "EdFuncao"), QStringLiteral("  vendedor  "));
        digitaNome(controle<QLineEdit>(f, "EdContato"), QStringLiteral(" maria  jose "));
        digitaNome(controle<QLineEdit>(f, "EdEndereco"), QStringLiteral("  rua  b, 10 "));
        digitaNome(controle<QLineEdit>(f, "EdBairro"), QStringLiteral(" vila  nova "));
        digitaNome(controle<QLineEdit>(f, "edfantasia"), QStringLiteral(" ze  silva "));
        controle<QPushButton>(f, "btgravar")->click();
        // The producer's key is the highest code in fornecedores once the save is done.
        return ultimo("fornecedores");
    }

    static QVariant seguradora(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmClientes>(nullptr, ctx);
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText(QStringLiteral("11222333000181"));
        // ednome is set without blanks because this row checks the trade name, contact, address
        // and district. The own name is covered elsewhere.
        controle<QLineEdit>(f, "ednome")->setText(QStringLiteral("ALFA SEGUROS SA"));
        digitaNome(controle<QLineEdit>(f, "EdFantasia"), QStringLiteral("  alfa  seguros "));
        digitaNome(controle<QLineEdit>(f, "EdContato"), QStringLiteral(" maria  jose "));
        digitaNome(controle<QLineEdit>(f, "EdEndereco"), QStringLiteral("  rua  b, 10 "));
        digitaNome(controle<QLineEdit>(f, "EdBairro"), QStringLiteral(" vila  nova "));
        controle<QLineEdit>(f, "EdCidade")->setText(QStringLiteral("CAXIAS"));
        controle<QPushButton>(f, "btgravar")->click();
        return ultimo("clientes");
    }

    static QVariant filial(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmEmpresas>(nullptr, ctx);
        controle<QPushButton>(f, "btnovo")->click();
        controle<QLineEdit>(f, "mecgc")->setText(QStringLiteral("44555666000181"));
        // The branch's own name is set without blanks, and only the four typed fields are
        // compared.
        controle<QLineEdit>(f, "ednome")->setText(QStringLiteral("QUORVEL FILIAL NORTE"));
        digitaNome(controle<QLineEdit>(f, "EdFantasia"), QStringLiteral(" filial  norte  "));
        digitaNome(controle<QLineEdit>(f, "EdContato"), QStringLiteral(" maria  jose "));
        digitaNome(controle<QLineEdit>(f, "EdEndereco"), QStringLiteral("  rua  c, 10 "));
        digitaNome(controle<QLineEdit>(f, "EdBairro"), QStringLiteral(" vila  nova "));
        controle<QLineEdit>(f, "EdCidade")->setText(QStringLiteral("CAXIAS"));
        controle<QComboBox>(f, "cbestado")->setEditText(QStringLiteral("MA"));
        controle<QPushButton>(f, "btgravar")->click();
        return ultimo("empresas");
    }

    static QVariant produto(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmProdutos>(nullptr, ctx);
        controle<QPushButton>(f, "btnovo")->click();
        // The insurer is chosen by the seeded trade name, so the product belongs to insurer 2,
        // where ProdutosPmeDaSeguradora(2) later looks for it.
        controle<QComboBox>(f, "cbseguradora")->setEditText(QStringLiteral("BRADESCO"));
        digitaNome(controle<QLineEdit>(f, "ednome"), QStringLiteral(" saude  empresarial "));
        auto* tipo = controle<QComboBox>(f, "cbtipoprod");
        tipo->setCurrentIndex(0);
        controle<QLineEdit>(f, "edcomissao")->setText(QStringLiteral("0"));
        controle<QPushButton>(f, "btgravar")->click();
        return ultimo("produtos");
    }

    static QVariant contaCorrente(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmContasCorrentes>(nullptr, ctx);
        f->btnovo->click();
        f->EdConta->setText(QStringLiteral("BB"));
        // Only the description is typed with blanks, and the account text is the key.
        digitaNome(f->EdDescricao, QStringLiteral(" banco  do brasil "));
        f->btgravar->click();
        // contascorrente is read back by conta, so the key returned is the account text itself.
        return QStringLiteral("BB");
    }

    // Besides the insurer, this is the only save in the data whose expected messages list is not
    // empty: it expects "Gravação efetuada".
    static QVariant usuario(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmCadUsuarios>(nullptr, ctx);
        controle<QPushButton>(f, "btnovo")->click();
        digitaNome(controle<QLineEdit>(f, "ednome"), QStringLiteral(" bruno  reis "));
        controle<QLineEdit>(f, "edsenha")->setText(QStringLiteral("ABC123"));
        controle<QPushButton>(f, "btgravar")->click();
        return ultimo("usuarios");
    }

    // --- The people of the proposals, the call center and the auto line ------------------------------

    // The company proposal form with a new proposal of company `nome`, saved.
    static QVariant empresa(ContextoSessao& ctx) {
        // Every field the proposal save needs is filled. Names go through digitaNome with blanks,
        // and the rest is set without blanks.
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        mostraAtivo(&f);
        f.Novo();
        f.mecgc->setText(QStringLiteral("11222333000181"));
        digitaNome(f.ednomeS, QStringLiteral("  padaria  estrela "));
        digitaNome(f.edfantasia, QStringLiteral(" estrela "));
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        f.cbproduto->setEditText(QStringLiteral("PME MASTER"));
        f.cbrede->setCurrentIndex(f.cbrede->findText(QStringLiteral("HOSPITALAR")));
        f.edproposta->setText(QStringLiteral("NOMES1"));
        f.meproducao->setText(QStringLiteral("15/01/2024"));
        f.cbvendedor->setEditText(QStringLiteral("ANA"));
        f.cbstatus->setEditText(QStringLiteral("01-AGUARDANDO RETORNO PROCESSO"));
        f.cbregiao->setEditText(QStringLiteral("CAPITAL"));
        f.cbacomodacao->setCurrentIndex(f.cbacomodacao->findText(QStringLiteral("APARTAMENTO")));
        f.ed23->setText(QStringLiteral("4"));
        f.edvlrcomissionado->setText(QStringLiteral("1.500,00"));
        f.mevencto1a->setText(QStringLiteral("31/01/2024"));
        f.edvlr1a->setText(QStringLiteral("1.400,00"));
        f.edvlrparcelas->setText(QStringLiteral("1.300,00"));
        digitaNome(f.edenderecoS, QStringLiteral("  rua  b, 2 "));
        digitaNome(f.edbairroS, QStringLiteral(" vila  nova "));
        digitaNome(f.EdContatoS, QStringLiteral(" maria  jose "));
        f.edcidadeS->setText(QStringLiteral("RAV IRUZ"));
        f.cbestadoS->setEditText(QStringLiteral("MA"));
        f.cbcanalvenda->setEditText(QStringLiteral("INDICAÇÃO"));
        f.cborigemvenda->setEditText(QStringLiteral("CORRETORA"));
        f.btgravar->click();
        // The company is found again by its tax number, since it is stored in seguros_clientes
        // with the people.
        return Sql::valor(
            QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = '11222333000181'"));
    }

    // The contract `empresa` saves (saved first when this row runs alone), loaded on the form.
    static void carregaContrato(TFrmPlanoSaudeEmp& f, ContextoSessao& ctx) {
        // The proposal is saved first only when NOMES1 is missing, so titular and dependente work
        // alone or after empresa.
        if (!Sql::existe(QStringLiteral("SELECT 1 FROM seguros WHERE proposta = 'NOMES1'")))
            empresa(ctx);
        mostraAtivo(&f);
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(QStringLiteral("NOMES1"));
        // The search by proposal number fills DBGrid1, and the double click on its first row loads
        // that contract.
        f.PesquisaSeguro();
        PosicionaLinha(f.DBGrid1, 0);
        f.DBGrid1DblClick();
    }

    static QVariant titular(ContextoSessao& ctx) {
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        carregaContrato(f, ctx);
        // btnovoP starts a new person on the loaded contract.
        f.btnovoP->click();
        f.mecpf->setText(QStringLiteral("11144477735"));
        f.edrg->setText(QStringLiteral("123456"));
        f.edorgao->setText(QStringLiteral("SSP"));
        f.meexpedicao->setText(QStringLiteral("01/02/2010"));
        f.medtnasc->setText(QStringLiteral("03/04/1980"));
        digitaNome(f.ednome, QStringLiteral(" carla  dias  "));
        f.cbsexo->setCurrentIndex(f.cbsexo->findText(QStringLiteral("FEMININO")));
        digitaNome(f.EdEndereco, QStringLiteral("  rua  a, 1 "));
        digitaNome(f.EdBairro, QStringLiteral(" vila  nova "));
        f.cbestcivil->setCurrentIndex(f.cbestcivil->findText(QStringLiteral("C-CASADO")));
        f.edpeso->setText(QStringLiteral("70"));
        f.edaltura->setText(QStringLiteral("1,70"));
        f.edprofissao->setText(QStringLiteral("CAIXA"));
        f.edmae->setText(QStringLiteral("MARIA"));
        f.btgravarP->click();
        // The titular is read back by the tax number typed above.
        return Sql::valor(
            QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = '11144477735'"));
    }

    static QVariant dependente(ContextoSessao& ctx) {
        // The titular is saved first when missing, so the dependent always has a titular to attach
        // to.
        if (!Sql::existe(QStringLiteral("SELECT 1 FROM seguros_clientes WHERE cnpj_cpf = '11144477735'")))
            titular(ctx);
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        carregaContrato(f, ctx);
        PosicionaLinha(f.DBGrid4, 0); // the contract's titular
        // The grid row is clicked before btnovoT, so the new dependent is started with the titular
        // selected.
        f.DBGrid4CellClick();
        f.btnovoT->click();
        f.medtnascT->setText(QStringLiteral("05/06/2015"));
        digitaNome(f.ednomeT, QStringLiteral(" pedro  dias "));
        f.cbsexoT->setCurrentIndex(f.cbsexoT->findText(QStringLiteral("MASCULINO")));
        f.cbestcivilT->setCurrentIndex(f.cbestcivilT->findText(QStringLiteral("S-SOLTEIRO")));
        f.edpesoT->setText(QStringLiteral("30"));
        f.edalturaT->setText(QStringLiteral("1,20"));
        f.edparentesco->setText(QStringLiteral("FILHO"));
        // The mother's name typed here is the one PessoaPorNomeMae is later given with the
        // dependent's name.
        f.edmaeT->setText(QStringLiteral("CARLA DIAS"));
        f.btgravarT->click();
        // No tax number is typed for a dependent, so the key is the highest code in
        // seguros_clientes.
        return ultimo("seguros_clientes");
    }

    static QVariant segurado(ContextoSessao& ctx) {
        TFrmPlanoSaudeInd f(nullptr, ctx);
        mostraAtivo(&f);
        f.Novo();
        f.mecpf->setText(QStringLiteral("52998224725"));
        f.medtnasc->setText(QStringLiteral("03/04/1980"));
        digitaNome(f.ednomeS, QStringLiteral(" lucia  reis  "));
        f.cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        f.cbproduto->setEditText(QStringLiteral("INDIVIDUAL TOP"));
        f.cbrede->setCurrentIndex(f.cbrede->findText(QStringLiteral("HOSPITALAR")));
        // NOMES2 is the proposal terceiro searches for later.
        f.edproposta->setText(QStringLiteral("NOMES2"));
        f.meproducao->setText(QStringLiteral("15/01/2024"));
        f.cbvendedor->setEditText(QStringLiteral("ANA"));
        f.cbstatus->setEditText(QStringLiteral("01-AGUARDANDO RETORNO PROCESSO"));
        f.cbregiao->setEditText(QStringLiteral("CAPITAL"));
        f.cbacomodacao->setCurrentIndex(f.cbacomodacao->findText(QStringLiteral("APARTAMENTO")));
        f.edvalor->setText(QStringLiteral("500,00"));
        f.edtaxa->setText(QStringLiteral("10"));
        digitaNome(f.edenderecoS, QStringLiteral("  rua  b, 2 "));
        digitaNome(f.edbairroS, QStringLiteral(" vila  nova "));
        f.edcidadeS->setText(QStringLiteral("RAV IRUZ"));
        f.cbestadoS->setEditText(QStringLiteral("MA"));
        f.cbcanalvenda->setEditText(QStringLiteral("INDICAÇÃO"));
        f.cborigemvenda->setEditText(QStringLiteral("CORRETORA"));
        f.btgravar->click();
        return Sql::valor(
            QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = '52998224725'"));
    }

    static QVariant terceiro(ContextoSessao& ctx) {
        // The individual proposal is saved first when missing, so this row also runs alone.
        if (!Sql::existe(QStringLiteral("SELECT 1 FROM seguros WHERE proposta = 'NOMES2'")))
            segurado(ctx);
        TFrmPlanoSaudeInd f(nullptr, ctx);
        mostraAtivo(&f);
        f.rbProposta->setChecked(true);
        f.edpesquisa->setText(QStringLiteral("NOMES2"));
        f.PesquisaSeguro();
        PosicionaLinha(f.DBGrid1, 0);
        f.DBGrid1DblClick();
        // Every tab widget is switched to the page that holds P_dadosT at any depth, so that panel
        // is on the shown page before btnovoT.
        for (QTabWidget* t : f.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(f.P_dadosT))
                    t->setCurrentIndex(i);
        f.btnovoT->click();
        f.medtnascT->setText(QStringLiteral("05/06/2015"));
        digitaNome(f.ednomeT, QStringLiteral(" bia  reis "));
        f.cbsexoT->setCurrentIndex(f.cbsexoT->findText(QStringLiteral("FEMININO")));
        f.edmaeT->setText(QStringLiteral("LUCIA REIS"));
        f.edparentesco->setText(QStringLiteral("FILHA"));
        f.btgravarT->click();
        return ultimo("seguros_clientes");
    }

    static QVariant clienteAuto(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmClientesAuto>(nullptr, ctx);
        f->novo();
        controle<QLineEdit>(f, "mecgc")->setText(QStringLiteral("39053344705"));
        // The tax number's exit handling is run directly, before the names are typed.
        f->saiCnpjCpf();
        digitaNome(controle<QLineEdit>(f, "ednome"), QStringLiteral(" joao  auto "));
        digitaNome(controle<QLineEdit>(f, "EdEndereco"), QStringLiteral("  rua  d, 4 "));
        digitaNome(controle<QLineEdit>(f, "EdBairro"), QStringLiteral(" vila  nova "));
        controle<QLineEdit>(f, "EdCidade")->setText(QStringLiteral("C"));
        controle<QComboBox>(f, "cbestado")->setEditText(QStringLiteral("MA"));
        controle<QLineEdit>(f, "mecep")->setText(QStringLiteral("65000000"));
        controle<QLineEdit>(f, "medtnasc")->setText(QStringLiteral("01/01/1970"));
        controle<QComboBox>(f, "cbsexo")->setCurrentIndex(0);
        f->gravar();
        return Sql::valor(
            QStringLiteral("SELECT codigo FROM seguros_clientes WHERE cnpj_cpf = '39053344705'"));
    }

    static QVariant chamador(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmCallCenterAtend>(nullptr, ctx);
        f->novo();
        f->mefone1S->setText(QStringLiteral("11955554444"));
        digitaNome(f->ednome, QStringLiteral("  maria  souza "));
        f->edemailS->setText(QStringLiteral("cliente@x.y"));
        f->cbturno->setCurrentIndex(f->cbturno->findText(QStringLiteral("TARDE")));
        f->edobs->setText(QStringLiteral("ligar depois"));
        f->cborigemvenda->setEditText(QStringLiteral("CHAT"));
        f->rbVendidoN->setChecked(true);
        f->gravar();
        // A caller has no tax number, so the row is found by the phone typed above.
        return Sql::valor(QStringLiteral("SELECT codigo FROM seguros_clientes WHERE fone1 = '11955554444'"));
    }

    static QVariant inclusao(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmIncExcVidas>(nullptr, ctx);
        f->novo();
        f->cbseguradora->setEditText(QStringLiteral("BRADESCO"));
        f->edprocesso->setText(QStringLiteral("P-77"));
        digitaNome(f->ednomeempresa, QStringLiteral(" empresa  x "));
        digitaNome(f->edtitular, QStringLiteral(" titular  x "));
        f->medata->setText(QStringLiteral("10/05/2024"));
        digitaNome(f->ednome, QStringLiteral("  beneficiario  x "));
        f->cbstatus->setEditText(QStringLiteral("EM ANDAMENTO"));
        f->edvalor->setText(QStringLiteral("150,55"));
        f->gravar();
        // Nothing looks a request up by name, so the row data leaves acha empty and expects
        // "Limpar Campos?".
        return ultimo("incexc");
    }

    // --- A registered name typed with blanks around it ------------------------------------------------

    static bool produtoDaSeguradora(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmProdutos>(nullptr, ctx);
        controle<QPushButton>(f, "btnovo")->click();
        // The trade name of insurer 2 is typed in lower case with blanks. The row passes only if
        // the saved product points to insurer 2.
        digitaESai(controle<QComboBox>(f, "cbseguradora"), QStringLiteral("  bradesco "));
        controle<QLineEdit>(f, "ednome")->setText(QStringLiteral("PRODUTO PROCURADO"));
        controle<QComboBox>(f, "cbtipoprod")->setCurrentIndex(0);
        controle<QLineEdit>(f, "edcomissao")->setText(QStringLiteral("0"));
        controle<QPushButton>(f, "btgravar")->click();
        return Sql::existe(
            QStringLiteral("SELECT 1 FROM produtos WHERE nome = 'PRODUTO PROCURADO' AND seguradora = 2"));
    }

    static bool campanhaDaSeguradora(ContextoSessao& ctx) {
        // The table is emptied first, so after the insurer field is left, exactly one campaign
        // row, the one inserted, may be loaded.
        Sql::executa(QStringLiteral("DELETE FROM metas_campanha"));
        Sql::executa(
            QStringLiteral("INSERT INTO metas_campanha (seguradora, qtd_propostas, vidas, vlrcomissao) "
                           "VALUES (2, 1, 30, 100)"));
        auto f = abreAtivo<TfrmMetas>(nullptr, ctx);
        digitaESai(controle<QComboBox>(f, "cbseguradora"), QStringLiteral(" bradesco  "));
        return f->campanha()->rowCount() == 1;
    }

    static bool listasDaProposta(ContextoSessao& ctx) {
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        mostraAtivo(&f);
        f.Novo();
        // After the insurer field is left, the product list must hold product 102 of insurer 2.
        // The producer and region typed with blanks must raise no message.
        digitaESai(f.cbseguradora, QStringLiteral(" bradesco "));
        digitaESai(f.cbvendedor, QStringLiteral("  ana "));
        digitaESai(f.cbregiao, QStringLiteral(" capital "));
        return f.cbproduto->findText(QStringLiteral("PME MASTER")) >= 0; // the insurer's products
    }

    // A letter composed at the keyboard (a dead key, an input method) stays in a box that takes capitals:
    // the producer "CARLÃO" typed as " carlão " is found.
    static bool produtorComLetraComposta(ContextoSessao& ctx) {
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        mostraAtivo(&f);
        f.Novo();
        QComboBox* c = f.cbvendedor;
        c->setFocus();
        // The composed letter arrives as a committed QInputMethodEvent on the combo's line edit,
        // between ordinary keys.
        digita(c, QStringLiteral(" carl"));
        QInputMethodEvent composta;
        composta.setCommitString(QStringLiteral("ã"));
        QCoreApplication::sendEvent(c->lineEdit(), &composta);
        digita(c, QStringLiteral("o "));
        // The text is compared before Tab, so what is checked is the box's own handling of the
        // keys. The letters are capitals and the blanks are still there.
        const bool inteiro = c->currentText() == QStringLiteral(" CARLÃO ");
        QTest::keyClick(c, Qt::Key_Tab);
        return inteiro;
    }

    // The company proposal saved with the names of its lists typed with blanks around them.
    static bool propostaComListasDigitadas(ContextoSessao& ctx) {
        TFrmPlanoSaudeEmp f(nullptr, ctx);
        mostraAtivo(&f);
        f.Novo();
        f.mecgc->setText(QStringLiteral("44555666000181"));
        f.ednomeS->setText(QStringLiteral("OFICINA PROCURADA"));
        // The names are set as edit text with blanks rather than typed. The save must still
        // resolve them to insurer 2, product 102, producer 7 and region 1.
        f.cbseguradora->setEditText(QStringLiteral(" BRADESCO "));
        f.cbproduto->setEditText(QStringLiteral(" PME MASTER "));
        f.cbrede->setCurrentIndex(f.cbrede->findText(QStringLiteral("HOSPITALAR")));
        f.edproposta->setText(QStringLiteral("PROCURA1"));
        f.meproducao->setText(QStringLiteral("15/01/2024"));
        f.cbvendedor->setEditText(QStringLiteral("  ANA "));
        f.cbstatus->setEditText(QStringLiteral(" 01-AGUARDANDO RETORNO PROCESSO "));
        f.cbregiao->setEditText(QStringLiteral(" CAPITAL "));
        f.cbacomodacao->setCurrentIndex(f.cbacomodacao->findText(QStringLiteral("APARTAMENTO")));
        f.ed23->setText(QStringLiteral("4"));
        f.edvlrcomissionado->setText(QStringLiteral("1.500,00"));
        f.mevencto1a->setText(QStringLiteral("31/01/2024"));
        f.edvlr1a->setText(QStringLiteral("1.400,00"));
        f.edvlrparcelas->setText(QStringLiteral("1.300,00"));
        f.edenderecoS->setText(QStringLiteral("RUA B, 2"));
        f.edbairroS->setText(QStringLiteral("CENTRO"));
        f.edcidadeS->setText(QStringLiteral("RAV IRUZ"));
        f.cbestadoS->setEditText(QStringLiteral("MA"));
        f.cbcanalvenda->setEditText(QStringLiteral(" INDICAÇÃO "));
        f.cborigemvenda->setEditText(QStringLiteral(" CORRETORA "));
        f.btgravar->click();
        return Sql::existe(
            QStringLiteral("SELECT 1 FROM seguros WHERE proposta = 'PROCURA1' AND seguradora = 2 "
                           "AND produto = 102 AND vendedor = 7 AND regiao = 1"));
    }

    static bool filialDoUsuario(ContextoSessao& ctx) {
        Sql::executa(QStringLiteral("INSERT INTO empresas (nome, fantasia, ativo) VALUES "
                                    "('QUORVEL FILIAL PROCURADA', 'PROCURADA', 'S')"));
        // The new branch's code is taken right after its insert and is used both for the check and
        // for the removal.
        const int filial = int(Sql::ultimoId());
        auto f = abreAtivo<TFrmCadUsuarios>(nullptr, ctx); // showing the signed-in user
        // The branch is typed by its trade name in lower case with blanks, and BitBtn1 links it.
        digitaESai(controle<QComboBox>(f, "cbfilial"), QStringLiteral(" procurada "));
        controle<QPushButton>(f, "BitBtn1")->click(); // Incluir
        // The link is checked for user 1 before the cleanup below removes it.
        const bool incluida = Sql::existe(
            QStringLiteral("SELECT 1 FROM usuarios_empresa WHERE usuario = 1 AND filial = ?"), {filial});
        // The user works in one branch again, as the proposal screens of the other rows expect.
        Sql::executa(QStringLiteral("DELETE FROM usuarios_empresa WHERE filial = ?"), {filial});
        Sql::executa(QStringLiteral("DELETE FROM empresas WHERE codigo = ?"), {filial});
        return incluida;
    }

    // The people searched by name: a person of the auto line.
    static int pessoaProcurada() {
        // The person is inserted only once. Later calls find it by name, so each search still
        // lists exactly one row.
        if (const auto c = Sql::inteiro(
                QStringLiteral("SELECT codigo FROM seguros_clientes WHERE nome = 'JOAO PROCURADO'")))
            return *c;
        Sql::executa(QStringLiteral(
            "INSERT INTO seguros_clientes (nome, cnpj_cpf) VALUES ('JOAO PROCURADO', '86288366757')"));
        return int(Sql::ultimoId());
    }

    static bool clienteAutoPorNome(ContextoSessao& ctx) {
        pessoaProcurada();
        auto f = abreAtivo<TFrmClientesAuto>(nullptr, ctx);
        // Exactly one row must be listed, the seeded person, found by the name typed in lower case
        // with blanks.
        return pesquisaNaTela(f.get(), "rbnome", QStringLiteral(" joao procurado ")) == 1;
    }

    static bool seguradoPorNome(ContextoSessao& ctx) {
        pessoaProcurada();
        auto f = abreAtivo<TFrmConsSegurado>(nullptr, ctx);
        return pesquisaNaTela(f.get(), "rbnome", QStringLiteral("  joao procurado ")) == 1;
    }

    static bool produtorPorNome(ContextoSessao& ctx) {
        auto f = std::make_unique<TFrmCadFornecedores>(nullptr, ctx);
        f->defineModo(ModoCadastro::Produtores);
        mostraAtivo(f.get());
        // Producer 7 is stored by full name, and the search typed in lower case with blanks must
        // list it alone.
        return pesquisaNaTela(f.get(), "rbnome", QStringLiteral(" ana lima ")) == 1;
    }

    static bool seguradoraPorFantasia(ContextoSessao& ctx) {
        auto f = abreAtivo<TFrmClientes>(nullptr, ctx);
        // The trade name of insurer 2 is searched. The insurer saved by another row has a
        // different trade name, so one row is expected.
        return pesquisaNaTela(f.get(), "rbfantasia", QStringLiteral(" bradesco ")) == 1;
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        // User 1 gets level 5 in most areas, so no access check stops a screen. reladesao is '0'.
        Sql::executa(QStringLiteral(
            "INSERT INTO usuarios (codigo, nome, senha, cadastro, movimentacao, financeiro, usuarios, "
            "parametros, rh, producao, auto, pme, individual, tabelas, matriz, callcenter, reladesao, "
            "posvenda) VALUES (1, 'ANA', 'x', '5', '5', '5', '5', '5', '5', '5', '5', '5', '5', '5', 'S', "
            "'5', '0', '5')"));
        // User 1 is linked to branch 1 only, which the proposal screens of the rows expect.
        Sql::executa(
            QStringLiteral("INSERT INTO usuarios_empresa (usuario, filial, opcao) VALUES (1, 1, 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO clientes (codigo, nome, fantasia, taxaPME, taxaInd) "
                                    "VALUES (2, 'BRADESCO SAUDE SA', 'BRADESCO', 5, 4)"));
        // Both products belong to insurer 2. 102 is type '01' and is the one proposals and the
        // save of propostaComListasDigitadas use.
        Sql::executa(
            QStringLiteral("INSERT INTO produtos (codigo, nome, ativo, tipo, seguradora) VALUES "
                           "(102, 'PME MASTER', 'S', '01', 2), (104, 'INDIVIDUAL TOP', 'S', '02', 2)"));
        // Producer 7's nickname is typed in the proposals, and producer 8's nickname has the
        // composed letter.
        Sql::executa(QStringLiteral("INSERT INTO fornecedores (codigo, tipo, nome, apelido, funcao, ativo) "
                                    "VALUES (7, 'F', 'ANA LIMA', 'ANA', 'VENDEDOR', 'S'), "
                                    "(8, 'F', 'CARLOS ALVES', 'CARLÃO', 'VENDEDOR', 'S')"));
        Sql::executa(QStringLiteral("INSERT INTO regiao (codigo, nome, ativo) VALUES (1, 'CAPITAL', 'S')"));
        Sql::executa(QStringLiteral(
            "INSERT INTO canalvendas (codigo, descricao, ativo) VALUES (3, 'INDICAÇÃO', 'S')"));
        // Every row runs as the seeded user in branch 1.
        m_ctx.defineUsuario(QStringLiteral("ANA"));
        m_ctx.defineFilial(1, QStringLiteral("MATRIZ"));
    }
    void cleanupTestCase() { TestSupport::removeBanco(); }

    void nomeSemBrancosNasPontas_data() {
        QTest::addColumn<TelaQueGravaNome>("tela");
        using T = TelaQueGravaNome;
        // The stored name is upper case, while the other producer fields keep the case typed. The
        // nickname lookup is made in capitals.
        QTest::newRow("produtores: nome, fantasia, apelido, função, contato, endereço e bairro")
            << T{&produtor,
                 "SELECT CONCAT('[', nome, ']|[', fantasia, ']|[', apelido, ']|[', funcao, ']|[', contato, "
                 "']|[', endereco, ']|[', bairro, ']') FROM fornecedores WHERE codigo = ?",
                 "[JOSE  DA SILVA]|[ze  silva]|[zezinho]|[vendedor]|[maria  jose]|[rua  b, 10]|[vila  nova]",
                 [](const QVariant& c) {
                     return CodigoFornecedorPorApelido(QStringLiteral("ZEZINHO")) == c.toInt();
                 }};
        // On this screen all four fields are stored in capitals.
        QTest::newRow("seguradora: fantasia, contato, endereço e bairro")
            << T{&seguradora,
                 "SELECT CONCAT('[', fantasia, ']|[', contato, ']|[', endereco, ']|[', bairro, ']') FROM "
                 "clientes WHERE codigo = ?",
                 "[ALFA  SEGUROS]|[MARIA  JOSE]|[RUA  B, 10]|[VILA  NOVA]", [](const QVariant&) {
                     return achaPorNome("clientes", "fantasia", QStringLiteral("ALFA  SEGUROS"));
                 }};
        QTest::newRow("filial: fantasia, contato, endereço e bairro") << T{
            &filial,
            "SELECT CONCAT('[', fantasia, ']|[', contato, ']|[', endereco, ']|[', bairro, ']') FROM empresas "
            "WHERE codigo = ?",
            "[FILIAL  NORTE]|[MARIA  JOSE]|[RUA  C, 10]|[VILA  NOVA]", [](const QVariant&) {
                return achaPorNome("empresas", "fantasia", QStringLiteral("FILIAL  NORTE"));
            }};
        QTest::newRow("produto") << T{
            &produto, "SELECT CONCAT('[', nome, ']') FROM produtos WHERE codigo = ?", "[SAUDE  EMPRESARIAL]",
            [](const QVariant&) {
                return ProdutosPmeDaSeguradora(2).contains(QStringLiteral("SAUDE  EMPRESARIAL"));
            }};
        // The lookup tables: each adds the name typed when its field is left.
        const auto tabela = [](const char* linha, QVariant (*grava)(ContextoSessao&),
                               const DefinicaoTabelaAuxiliar& d, std::function<bool()> acha) {
            QTest::newRow(linha) << T{
                grava,
                QStringLiteral("SELECT CONCAT('[', `%1`, ']') FROM `%2` WHERE codigo = ?")
                    .arg(d.colunaNome, d.tabela),
                QStringLiteral("[NOVA  OPÇÃO]"), [acha](const QVariant&) { return acha(); }};
        };
        // " nova  opção " typed becomes "NOVA  OPÇÃO": the ends are trimmed, letters are in
        // capitals and the double inner blank is kept.
        const QString opcao = QStringLiteral("NOVA  OPÇÃO");
        // Tables without a case in CadastradoPme are checked with ValorCadastrado on the
        // definition's table and name column.
        const auto cadastrado = [opcao](const DefinicaoTabelaAuxiliar& d) {
            return [opcao, t = d.tabela, c = d.colunaNome] { return ValorCadastrado(t, c, opcao); };
        };
        tabela("regiao", &gravaTabela<TFrmRegioes>, TabelasAuxiliares::regioes(),
               [opcao] { return CadastradoPme(CadastroPme::Regiao, opcao); });
        tabela("origem das vendas", &gravaTabela<TFrmOrigemVendas>, TabelasAuxiliares::origemVendas(),
               [opcao] { return CadastradoPme(CadastroPme::OrigemVenda, opcao); });
        tabela("canal das vendas", &gravaTabela<TFrmCanalVendas>, TabelasAuxiliares::canalVendas(),
               [opcao] { return CadastradoPme(CadastroPme::CanalVenda, opcao); });
        tabela("entidade", &gravaTabela<TFrmEntidades>, TabelasAuxiliares::entidades(),
               cadastrado(TabelasAuxiliares::entidades()));
        tabela("administradora", &gravaTabela<TFrmAdministradoras>, TabelasAuxiliares::administradoras(),
               [opcao] { return CadastradoPme(CadastroPme::Administradora, opcao); });
        tabela("status", &gravaTabela<TFrmStatusProp>, TabelasAuxiliares::statusProp(),
               cadastrado(TabelasAuxiliares::statusProp()));
        tabela("tipo de solicitacao", &gravaTabela<TFrmTipoSolCall>, TabelasAuxiliares::tipoSolCall(),
               cadastrado(TabelasAuxiliares::tipoSolCall()));
        QTest::newRow("conta corrente")
            << T{&contaCorrente, "SELECT CONCAT('[', descricao, ']') FROM contascorrente WHERE conta = ?",
                 "[BANCO  DO BRASIL]", [](const QVariant&) {
                     return achaPorNome("contascorrente", "descricao", QStringLiteral("BANCO  DO BRASIL"));
                 }};
        QTest::newRow("usuario") << T{
            &usuario,
            "SELECT CONCAT('[', nome, ']') FROM usuarios WHERE codigo = ?",
            "[BRUNO  REIS]",
            [](const QVariant&) { return Login::usuarioCadastrado(QStringLiteral("BRUNO  REIS")); },
            {"Gravação efetuada"}};
        // The people: the insured search by the name finds them.
        const auto pessoa = [](const char* nome) {
            return
                [nome](const QVariant& c) { return listadoNaPesquisa(QString::fromUtf8(nome), c.toInt()); };
        };
        QTest::newRow("empresa da proposta: nome, fantasia, contato, endereço e bairro") << T{
            &empresa,
            "SELECT CONCAT('[', nome, ']|[', fantasia, ']|[', contato, ']|[', endereco, ']|[', bairro, ']') "
            "FROM seguros_clientes WHERE codigo = ?",
            "[PADARIA  ESTRELA]|[ESTRELA]|[MARIA  JOSE]|[RUA  B, 2]|[VILA  NOVA]",
            pessoa("PADARIA  ESTRELA")};
        QTest::newRow("titular do contrato: nome, endereço e bairro")
            << T{&titular,
                 "SELECT CONCAT('[', nome, ']|[', endereco, ']|[', bairro, ']') FROM seguros_clientes WHERE "
                 "codigo = ?",
                 "[CARLA  DIAS]|[RUA  A, 1]|[VILA  NOVA]", pessoa("CARLA  DIAS")};
        QTest::newRow("dependente do titular")
            << T{&dependente, "SELECT CONCAT('[', nome, ']') FROM seguros_clientes WHERE codigo = ?",
                 "[PEDRO  DIAS]", [](const QVariant& c) {
                     // The lookup by name and mother's name must return exactly the saved
                     // dependent's code.
                     return PessoaPorNomeMae(QStringLiteral("PEDRO  DIAS"), QStringLiteral("CARLA DIAS")) ==
                            std::optional<int>(c.toInt());
                 }};
        QTest::newRow("segurado da proposta individual: nome, endereço e bairro")
            << T{&segurado,
                 "SELECT CONCAT('[', nome, ']|[', endereco, ']|[', bairro, ']') FROM seguros_clientes WHERE "
                 "codigo = ?",
                 "[LUCIA  REIS]|[RUA  B, 2]|[VILA  NOVA]", pessoa("LUCIA  REIS")};
        QTest::newRow("terceiro da proposta individual")
            << T{&terceiro, "SELECT CONCAT('[', nome, ']') FROM seguros_clientes WHERE codigo = ?",
                 "[BIA  REIS]", pessoa("BIA  REIS")};
        QTest::newRow("cliente do seguro auto: nome, endereço e bairro")
            << T{&clienteAuto,
                 "SELECT CONCAT('[', nome, ']|[', endereco, ']|[', bairro, ']') FROM seguros_clientes WHERE "
                 "codigo = ?",
                 "[JOAO  AUTO]|[RUA  D, 4]|[VILA  NOVA]", pessoa("JOAO  AUTO")};
        QTest::newRow("chamador do call center")
            << T{&chamador, "SELECT CONCAT('[', nome, ']') FROM seguros_clientes WHERE codigo = ?",
                 "[MARIA  SOUZA]", pessoa("MARIA  SOUZA")};
        QTest::newRow("inclusao de vida") << T{
            &inclusao,
            "SELECT CONCAT('[', nomeempresa, ']|[', titular, ']|[', nome, ']') FROM incexc WHERE codigo = ?",
            "[EMPRESA  X]|[TITULAR  X]|[BENEFICIARIO  X]",
            {},
            {"Limpar Campos?"}};
    }
    // A registered name typed with blanks around it is found, as the names are stored: by the screens'
    // checks of a typed name (no "não Cadastrado"), by the saves that look the names up, by the name
    // searches, and by the login and the call center's lists.
    void nomeDigitadoComBrancosAchado_data() {
        QTest::addColumn<NomeProcurado>("procura");
        using N = NomeProcurado;
        QTest::newRow("produtos: seguradora e gravacao") << N{&produtoDaSeguradora};
        QTest::newRow("metas: seguradora da campanha") << N{&campanhaDaSeguradora};
        QTest::newRow("proposta empresarial: CIA, Produtor e Regiao") << N{&listasDaProposta};
        QTest::newRow("proposta empresarial: Produtor com letra composta") << N{&produtorComLetraComposta};
        QTest::newRow("proposta empresarial: gravacao") << N{&propostaComListasDigitadas};
        QTest::newRow("usuarios: filial incluida") << N{&filialDoUsuario};
        QTest::newRow("clientes do auto: pesquisa por nome") << N{&clienteAutoPorNome};
        QTest::newRow("consulta segurado: nome") << N{&seguradoPorNome};
        QTest::newRow("produtores: pesquisa por nome") << N{&produtorPorNome};
        QTest::newRow("seguradoras: pesquisa por fantasia") << N{&seguradoraPorFantasia};
        // The seeded user's name typed in lower case with blanks must be recognised at login.
        QTest::newRow("login: usuario")
            << N{[](ContextoSessao&) { return Login::usuarioCadastrado(QStringLiteral(" ana ")); }};
        QTest::newRow("call center: seguradora") << N{[](ContextoSessao&) {
            return NomeCadastradoAtendimento(CampoAtendimento::Seguradora, QStringLiteral(" BRADESCO "));
        }};
    }
    void nomeDigitadoComBrancosAchado() {
        QFETCH(NomeProcurado, procura);
        // AceitaPadrao answers any question with its default. Any message recorded, such as a "não
        // Cadastrado" warning, fails the row.
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        const bool achou = procura.acha(m_ctx);
        // The messages are compared before achou, so a failure shows which message the screen
        // raised.
        QCOMPARE(roteiro.textos(), QStringList());
        QVERIFY(achou);
    }

    void nomeSemBrancosNasPontas() {
        QFETCH(TelaQueGravaNome, tela);
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        const QVariant chave = tela.grava(m_ctx);
        // The messages joined by '|' are printed when either of the next checks fails.
        const QString mostradas = roteiro.textos().join(QLatin1Char('|'));
        // The messages must equal avisos exactly. Most rows expect none, so an unexpected warning
        // also fails the row.
        QVERIFY2(roteiro.textos() == tela.avisos, qPrintable(mostradas));
        QVERIFY2(chave.isValid() && !chave.isNull(), qPrintable(mostradas));
        // The key is bound into the row's statement, and the bracketed text must match exactly, so
        // any leftover blank inside a bracket shows.
        QCOMPARE(Sql::valor(tela.gravado, {chave}).toString(), tela.esperado);
        if (tela.acha) // a request's names are looked up by nobody
            QVERIFY(tela.acha(chave));
        // What roteiro recorded is cleared before it goes out of scope.
        roteiro.limpa();
    }
};

QUORVEL_TEST_MAIN(TstNomesGravados)
#include "tst_nomesgravados.moc"
