/*
 * Builds the editable panels of the people registry: the general data and the employee tab. Each
 * panel creates its fields and lays them out with poeLinhas. It then offers its form the same
 * cycle: declaraCampos attaches field conventions, preenche loads a database record, limpa blanks
 * the fields, and copiaPara writes them into a DadosFornecedor. Values are normalised on the way
 * out. Documents, postal code and phones become digits, list choices become their first letter,
 * and unparsable money becomes zero.
 */
#include "registries/PaineisFornecedor.h"

#include "data/Sql.h"
#include "registries/core/Fornecedores.h"
#include "routines/Documentos.h"
#include "routines/Taxa.h"
#include "routines/TextoValor.h"
#include "ui/Construtores.h"
#include "ui/Convencoes.h"
#include "ui/EsqueletoRegistro.h"
#include "ui/MascaraTelefone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <optional>

namespace {

// Gives the first character, or empty text for empty input. This turns a list caption such as
// FÍSICA into F.
QString letra(const QString& texto) {
    return texto.left(1);
}

// Keeps only letters, so the masked issuing-body text loses its separator and its mask blanks.
QString soLetras(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isLetter())
            r += c;
    return r;
}

// Blank or unparsable text counts as zero money instead of stopping the save.
Dinheiro valorOuZero(const QString& texto) {
    return Dinheiro::deTexto(texto).value_or(Dinheiro());
}

// Zero and negative amounts show as blank.
QString valorPositivo(double v) {
    return v > 0 ? FormataValor(v) : QString();
}

// One field of a grid row: its caption (UTF-8; none for a field that stands alone) in the column pair
// `coluna`, the field beside it `largura` grid columns wide. A field without a caption starts at the
// caption's column.
struct Posicao {
    const char* rotulo;
    QWidget* campo;
    // Column pair n puts its caption in grid column 2n and its field in grid column 2n+1.
    int coluna = 0;
    // Measured in grid columns, not in pairs. A field of width 5 in pair 0 covers grid columns 1
    // to 5.
    int largura = 1;
};

// Lays the rows out on `g`, one grid row per list.
void poeLinhas(QGridLayout* g, const QList<QList<Posicao>>& linhas) {
    // For example, {"UF", cbestado, 2} puts its caption in grid column 4 and its field in column
    // 5. The caption-less {nullptr, lbplanoconta, 1, 4} starts at grid column 2, which is the
    // caption column of pair 1.
    for (int linha = 0; linha < linhas.size(); ++linha)
        for (const Posicao& p : linhas.at(linha)) {
            if (!p.rotulo) {
                g->addWidget(p.campo, linha, p.coluna * 2, 1, p.largura);
                continue;
            }
            // The caption is made with no parent. Adding it to g gives it the panel as parent.
            g->addWidget(new QLabel(QString::fromUtf8(p.rotulo)), linha, p.coluna * 2);
            g->addWidget(p.campo, linha, p.coluna * 2 + 1, 1, p.largura);
        }
}

} // namespace

// --- General data -------------------------------------------------------------------------------------

PainelDadosGerais::PainelDadosGerais(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("P_dados"));
    EdCodigo = CampoTexto(this, "EdCodigo");
    EdCodigo->setReadOnly(true);
    EdCodigo->setFocusPolicy(Qt::NoFocus); // the code comes from the database; focus never stays there
    // The order matters. preenche maps tipo F to index 0 and any other value to index 1, and
    // letraTipo keeps the first letter, so FÍSICA pairs with F and JURÍDICA with J.
    cbtipo = ListaFixa(this, "cbtipo", {QStringLiteral("FÍSICA"), QStringLiteral("JURÍDICA")}, false);
    mecgc = CampoTexto(this, "mecgc", 0, QStringLiteral("99.999.999/9999-99;_"));
    edie = CampoTexto(this, "edie", 15);
    edim = CampoTexto(this, "edim", 15);
    mecpf = CampoTexto(this, "mecpf", 0, QStringLiteral("999.999.999-99;_"));
    edrg = CampoTexto(this, "edrg", 30);
    meorgao = CampoTexto(this, "meorgao", 0, QStringLiteral(">AAA/AA;_"));
    ednome = CampoTexto(this, "ednome", 70);
    edfantasia = CampoTexto(this, "edfantasia", 50);
    EdContato = CampoTexto(this, "EdContato", 30);
    EdEndereco = CampoTexto(this, "EdEndereco", 70);
    EdBairro = CampoTexto(this, "EdBairro", 30);
    EdCidade = CampoTexto(this, "EdCidade", 30);
    cbestado =
        ListaFixa(this, "cbestado", {QStringLiteral("MA"), QStringLiteral("PI"), QStringLiteral("CE")}, true);
    // What can be typed is capped at two characters, and copiaPara also cuts the text to two.
    cbestado->lineEdit()->setMaxLength(2);
    mecep = CampoTexto(this, "mecep", 0, QStringLiteral("99.999.999;_"));
    mefone1 = CampoTexto(this, "mefone1", 0);
    mefone2 = CampoTexto(this, "mefone2", 0);
    mefone3 = CampoTexto(this, "mefone3", 0);
    // All three phone fields get the same phone mask handling.
    for (QLineEdit* f : {mefone1, mefone2, mefone3})
        MascaraTelefone(f);
    Edemail = CampoTexto(this, "Edemail", 60);
    edhome = CampoTexto(this, "edhome", 40);
    edplanoconta = CampoTexto(this, "edplanoconta", 15);
    lbplanoconta = new QLabel(this);
    lbplanoconta->setObjectName(QStringLiteral("lbplanoconta"));
    EdFuncao = CampoTexto(this, "EdFuncao", 30);
    LarguraParaTexto(EdFuncao, QStringLiteral("EXECUTIVA DE CONTAS SÊNIOR")); // a long function, whole
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);

    poeLinhas(new QGridLayout(this),
              {{{"Código", EdCodigo, 0}, {"Tipo", cbtipo, 1}},
               {{"CNPJ", mecgc, 0}, {"Insc. Estadual", edie, 1}, {"Insc. Municipal", edim, 2}},
               {{"CPF", mecpf, 0}, {"RG", edrg, 1}, {"Órgão Emissor", meorgao, 2}},
               {{"Nome", ednome, 0, 5}},
               {{"Fantasia", edfantasia, 0, 3}, {"Contato", EdContato, 2}},
               {{"Endereço", EdEndereco, 0, 5}},
               {{"Bairro", EdBairro, 0}, {"Cidade", EdCidade, 1}, {"UF", cbestado, 2}},
               {{"CEP", mecep, 0}},
               {{"Fone", mefone1, 0}, {"Fone", mefone2, 1}, {"Fone", mefone3, 2}},
               {{"E-mail", Edemail, 0, 3}, {"Home Page", edhome, 2}},
               {{"Plano de Conta", edplanoconta, 0}, {nullptr, lbplanoconta, 1, 4}},
               {{"Função", EdFuncao, 0}},
               {{"Obs.", Memo1, 0, 5}}});
}

QString PainelDadosGerais::letraTipo() const {
    return letra(cbtipo->currentText());
}

// Tipo is declared through DeclaraCampo directly. Every other field goes through conv as CNPJ,
// CPF, text, phone or code.
void PainelDadosGerais::declaraCampos(FiltroConvencoes* conv) {
    DeclaraCampo(cbtipo, TipoCampo::Lista, QStringLiteral("Tipo"));
    conv->campo(mecgc, TipoCampo::Cnpj, QStringLiteral("CNPJ"));
    conv->campo(mecpf, TipoCampo::Cpf, QStringLiteral("CPF"));
    // The state offers three and takes any other typed.
    conv->campos(TipoCampo::Texto, {{edie, "Insc. Estadual"},
                                    {edim, "Insc. Municipal"},
                                    {edrg, "RG"},
                                    {meorgao, "Órgão Emissor"},
                                    {ednome, "Nome"},
                                    {edfantasia, "Fantasia"},
                                    {EdContato, "Contato"},
                                    {EdEndereco, "Endereço"},
                                    {EdBairro, "Bairro"},
                                    {EdCidade, "Cidade"},
                                    {cbestado, "UF"},
                                    {mecep, "CEP"},
                                    {Edemail, "E-mail"},
                                    {edhome, "Home Page"},
                                    {EdFuncao, "Função"},
                                    {Memo1, "Obs."}});
    for (QLineEdit* fone : {mefone1, mefone2, mefone3})
        conv->campo(fone, TipoCampo::Telefone, QStringLiteral("Fone"));
    // Only the code field is declared; its caption label lbplanoconta is not.
    conv->campo(edplanoconta, TipoCampo::Codigo, QStringLiteral("Plano de Conta"));
}

// Each column is read by name as text. cbtipo becomes FÍSICA for F and JURÍDICA for any other
// value, blank included.
void PainelDadosGerais::preenche(const QSqlRecord& r) {
    const auto txt = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString(); };
    EdCodigo->setText(txt("codigo"));
    cbtipo->setCurrentIndex(txt("tipo") == QLatin1String("F") ? 0 : 1);
    for (const auto& [campo, coluna] : {std::pair{mecgc, "cnpj"},
                                        {edie, "ie"},
                                        {edim, "im"},
                                        {mecpf, "cpf"},
                                        {edrg, "rg"},
                                        {meorgao, "orgaoemissor"},
                                        {ednome, "nome"},
                                        {edfantasia, "fantasia"},
                                        {EdContato, "contato"},
                                        {EdEndereco, "endereco"},
                                        {EdBairro, "bairro"},
                                        {EdCidade, "cidade"}})
        campo->setText(txt(coluna));
    // Uses setEditText so that a state outside the three offered still shows.
    cbestado->setEditText(txt("estado"));
    for (const auto& [campo, coluna] : {std::pair{mecep, "cep"},
                                        {mefone1, "fone1"},
                                        {mefone2, "fone2"},
                                        {mefone3, "fone3"},
                                        {Edemail, "email"},
                                        {edhome, "homepage"}})
        campo->setText(txt(coluna));
    Memo1->setPlainText(txt("obs"));
    EdFuncao->setText(txt("funcao"));
}

void PainelDadosGerais::limpa() {
    // Index -1 leaves the type unchosen, so letraTipo then gives empty text.
    cbtipo->setCurrentIndex(-1);
    for (QLineEdit* e :
         {mecgc,      edie,     edim,     mecpf, edrg,    meorgao, EdCodigo, ednome,  edfantasia, EdContato,
          EdEndereco, EdBairro, EdCidade, mecep, mefone1, mefone2, mefone3,  Edemail, edhome,     EdFuncao})
        e->clear();
    // The text is blanked first and then the selection is dropped, so neither a typed nor a chosen
    // state remains.
    cbestado->setEditText(QString());
    cbestado->setCurrentIndex(-1);
    Memo1->clear();
}

// CNPJ, CPF and CEP keep digits only. Phones keep digits cut to 11, so a masked number holding 12
// digits keeps its first 11. The state keeps two characters and the notes keep 100.
void PainelDadosGerais::copiaPara(DadosFornecedor& d) const {
    d.tipo = letraTipo();
    d.cnpj = Digitos(mecgc->text());
    d.ie = edie->text();
    d.im = edim->text();
    d.cpf = Digitos(mecpf->text());
    d.rg = edrg->text();
    // The issuing body is stored as letters only, without its mask separator.
    d.orgaoemissor = soLetras(meorgao->text());
    d.nome = ednome->text();
    d.fantasia = edfantasia->text();
    d.contato = EdContato->text();
    d.endereco = EdEndereco->text();
    d.bairro = EdBairro->text();
    d.cidade = EdCidade->text();
    d.estado = cbestado->currentText().left(2);
    d.cep = Digitos(mecep->text());
    d.fone1 = Digitos(mefone1->text()).left(11);
    d.fone2 = Digitos(mefone2->text()).left(11);
    d.fone3 = Digitos(mefone3->text()).left(11);
    d.email = Edemail->text();
    d.homepage = edhome->text();
    d.obs = Memo1->toPlainText().left(100);
    d.funcao = EdFuncao->text();
    d.planoconta = edplanoconta->text();
}

// --- Employee data ------------------------------------------------------------------------------------

AbaDadosFuncionario::AbaDadosFuncionario() {
    // This tab has its own navigation and save bar, separate from the form's main bar.
    setObjectName(QStringLiteral("TabFuncionario"));
    auto* lf = new QVBoxLayout(this);
    auto* Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* lb2 = new QHBoxLayout(Panel2);
    lb2->setContentsMargins(0, 0, 0, 0);
    // navegacao keeps the four buttons in the order first, previous, next, last.
    for (const auto& [nome, texto, dica] : {std::tuple{"btprimeiroF", "|<", "Primeiro Registro"},
                                            std::tuple{"btanteriorF", "<", "Registro Anterior"},
                                            std::tuple{"btproximoF", ">", "Próximo Registro"},
                                            std::tuple{"btultimoF", ">|", "Último Registro"}})
        navegacao << BotaoRegistro(Panel2, nome, QString::fromUtf8(texto), QString::fromUtf8(dica), lb2);
    btgravarF = BotaoRegistro(Panel2, "btgravarF", QStringLiteral("Gravar"), QString(), lb2);
    btalterarF = BotaoRegistro(Panel2, "btalterarF", QStringLiteral("Alterar"),
                               QStringLiteral("Alterar Registro"), lb2);
    // The button captioned Sair carries the Cancelar tooltip.
    btcancelarF =
        BotaoRegistro(Panel2, "btcancelarF", QStringLiteral("Sair"), QStringLiteral("Cancelar"), lb2);
    lb2->addStretch(1);
    lf->addWidget(Panel2);
    auto* cabecalho = new QHBoxLayout;
    // These header labels show the code and name of the loaded row; preenche sets them and limpa
    // clears them.
    lbcodigo = new QLabel(this);
    lbcodigo->setObjectName(QStringLiteral("lbcodigo"));
    lbnome = new QLabel(this);
    lbnome->setObjectName(QStringLiteral("lbnome"));
    cabecalho->addWidget(lbcodigo);
    cabecalho->addWidget(lbnome, 1);
    lf->addLayout(cabecalho);

    P_dadosF = new QWidget(this);
    P_dadosF->setObjectName(QStringLiteral("P_dadosF"));
    QWidget* p = P_dadosF;
    edapelido = CampoTexto(p, "edapelido", 30);
    // The order matches the codes A, E, F and C that preenche looks up, and copiaPara stores the
    // first letter of the caption, so reading and saving agree.
    cbsituacao = ListaFixa(p, "cbsituacao",
                           {QStringLiteral("AUTÔNOMO(A)"), QStringLiteral("ESTAGIÁRIO(A)"),
                            QStringLiteral("FUNCIONÁRIO(A)"), QStringLiteral("CONTRATADO(A)")},
                           false);
    medtnasc = CampoTexto(p, "medtnasc");
    // preenche maps M to index 0 and F to index 1, and copiaPara stores the first letter of the
    // caption, which is M or F.
    cbsexo = ListaFixa(p, "cbsexo", {QStringLiteral("MASCULINO"), QStringLiteral("FEMININO")}, false);
    edpai = CampoTexto(p, "edpai", 50);
    edmae = CampoTexto(p, "edmae", 50);
    edinss = CampoTexto(p, "edinss", 15);
    Edctps = CampoTexto(p, "Edctps", 15);
    Edfilhos = CampoTexto(p, "Edfilhos", 9);
    Eddependentes = CampoTexto(p, "Eddependentes", 9);
    medtadmissao = CampoTexto(p, "medtadmissao");
    medtdemissao = CampoTexto(p, "medtdemissao");
    eddepartamento = CampoTexto(p, "eddepartamento", 30);
    EdPsaude = CampoTexto(p, "EdPsaude", 25);
    Edcnh = CampoTexto(p, "Edcnh", 15);
    edtipocnh = CampoTexto(p, "edtipocnh", 2);
    medtcnh = CampoTexto(p, "medtcnh");
    edsalario = CampoTexto(p, "edsalario", 20);
    edpremio = CampoTexto(p, "edpremio", 20);
    edbanco = CampoTexto(p, "edbanco", 30);
    edagencia = CampoTexto(p, "edagencia", 7);
    edcc = CampoTexto(p, "edcc", 9);
    chtipocc = new QCheckBox(QStringLiteral("Conta Corrente"), p);
    chtipocc->setObjectName(QStringLiteral("chtipocc"));
    // Starts with no items and is editable.
    cbfilial = ListaFixa(p, "cbfilial", {}, true);
    edramal = CampoTexto(p, "edramal", 9);
    chComPME = new QCheckBox(QStringLiteral("Com. Setor PME 2ª Pac."), p);
    chComPME->setObjectName(QStringLiteral("chComPME"));
    edcomR = CampoTexto(p, "edcomR", 20);
    edvidaR = CampoTexto(p, "edvidaR", 20);
    // The money and rate fields are right-aligned.
    for (QLineEdit* e : {edsalario, edpremio, edcomR, edvidaR})
        e->setAlignment(Qt::AlignRight);

    // A bank's whole name (up to 30 characters) shows: the field takes two columns; a branch's whole
    // name (up to 70 characters) takes the row.
    poeLinhas(new QGridLayout(p),
              {{{"Apelido", edapelido, 0}, {"Situação", cbsituacao, 1}},
               {{"Nascimento", medtnasc, 0}, {"Sexo", cbsexo, 1}},
               {{"Pai", edpai, 0}, {"Mãe", edmae, 1}},
               {{"INSS/PIS", edinss, 0}, {"CTPS", Edctps, 1}},
               {{"Nº Filhos", Edfilhos, 0}, {"Nº Dependentes", Eddependentes, 1}},
               {{"Admissão", medtadmissao, 0}, {"Demissão", medtdemissao, 1}},
               {{"Departamento", eddepartamento, 0}, {"Plano de Saúde", EdPsaude, 1}},
               {{"CNH", Edcnh, 0}, {"Categoria", edtipocnh, 1}, {"Validade CNH", medtcnh, 2}},
               {{"Salário", edsalario, 0}, {"Prêmio", edpremio, 1}},
               {{"Banco", edbanco, 0, 3}, {"Agência", edagencia, 2}},
               {{"Conta", edcc, 0}, {nullptr, chtipocc, 1, 2}},
               {{"Filial", cbfilial, 0, 5}},
               {{"Ramal", edramal, 0}, {nullptr, chComPME, 1, 2}},
               {{"Com. Rep. (%)", edcomR, 0}, {"Vida Rep.", edvidaR, 1}}});
    lf->addWidget(P_dadosF, 1);
}

// The three combos are declared as lists, and the other text fields go through conv as plain text.
void AbaDadosFuncionario::declaraCampos(FiltroConvencoes* conv) {
    for (const auto& [campo, rotulo] :
         {std::pair<QComboBox*, const char*>{cbsituacao, "Situação"}, {cbsexo, "Sexo"}, {cbfilial, "Filial"}})
        DeclaraCampo(campo, TipoCampo::Lista, QString::fromUtf8(rotulo));
    for (const auto& [campo, rotulo] : {std::pair<QLineEdit*, const char*>{edapelido, "Apelido"},
                                        {edpai, "Pai"},
                                        {edmae, "Mãe"},
                                        {edinss, "INSS/PIS"},
                                        {Edctps, "CTPS"},
                                        {eddepartamento, "Departamento"},
                                        {EdPsaude, "Plano de Saúde"},
                                        {Edcnh, "CNH"},
                                        {edtipocnh, "Categoria"},
                                        {edbanco, "Banco"},
                                        {edagencia, "Agência"},
                                        {edcc, "Conta"}})
        conv->campo(campo, TipoCampo::Texto, QString::fromUtf8(rotulo));
    // A birth date is never after today.
    DeclaraCampo(medtnasc, TipoCampo::Data, QStringLiteral("Nascimento"), RegrasCampo::NaoFutura);
    // The other three dates get no extra rule.
    for (const auto& [campo, rotulo] : {std::pair<QLineEdit*, const char*>{medtadmissao, "Admissão"},
                                        {medtdemissao, "Demissão"},
                                        {medtcnh, "Validade CNH"}})
        DeclaraCampo(campo, TipoCampo::Data, QString::fromUtf8(rotulo));
    // Each of the four dates, birth date included, also gets conv's date-field behaviour after its
    // declaration.
    for (QLineEdit* data : {medtnasc, medtcnh, medtadmissao, medtdemissao})
        conv->campoData(data);
    // Whole numbers taken as typed or refused by their kind ("7x5" is never kept as 75).
    for (const auto& [campo, rotulo] : {std::pair<QLineEdit*, const char*>{Edfilhos, "Nº Filhos"},
                                        {Eddependentes, "Nº Dependentes"},
                                        {edramal, "Ramal"}})
        conv->campo(campo, TipoCampo::Inteiro, QString::fromUtf8(rotulo));
    // Money fields take no extra rule; the commission rate goes through campoTaxa instead.
    for (const auto& [campo, rotulo] : {std::pair<QLineEdit*, const char*>{edsalario, "Salário"},
                                        {edpremio, "Prêmio"},
                                        {edvidaR, "Vida Rep."}})
        conv->campoValor(campo, QString::fromUtf8(rotulo), RegrasCampo::Nenhuma);
    conv->campoTaxa(edcomR, QStringLiteral("Com. Rep. (%)"));
}

// Without rhCompleto, salary and bonus are cleared, so figures from a previous row never stay
// visible.
void AbaDadosFuncionario::preenche(const QSqlRecord& r, bool rhCompleto) {
    const auto txt = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString(); };
    // Dates go through Sql::data and then to display text.
    const auto dt = [&r](const char* coluna) {
        return DataParaTexto(Sql::data(r.value(QLatin1String(coluna))));
    };
    lbcodigo->setText(txt("codigo"));
    lbnome->setText(txt("nome"));
    edapelido->setText(txt("apelido"));
    const QStringList situacoes = {QStringLiteral("A"), QStringLiteral("E"), QStringLiteral("F"),
                                   QStringLiteral("C")};
    // indexOf gives -1 for an unknown or blank code, which leaves the list unselected. For
    // example, E selects ESTAGIÁRIO(A).
    cbsituacao->setCurrentIndex(situacoes.indexOf(txt("situacao")));
    const QString sexo = txt("sexo");
    // Any sex other than M or F leaves the list unselected.
    cbsexo->setCurrentIndex(sexo == QLatin1String("M") ? 0 : sexo == QLatin1String("F") ? 1 : -1);
    for (const auto& [campo, coluna] : {std::pair{medtnasc, "dtnasc"},
                                        {medtcnh, "dtcnh"},
                                        {medtadmissao, "dtadmissao"},
                                        {medtdemissao, "dtdemissao"}})
        campo->setText(dt(coluna));
    edpai->setText(txt("pai"));
    edmae->setText(txt("mae"));
    edinss->setText(txt("inss_pis"));
    // A null count converts to 0, so these fields show 0 rather than blank.
    Edfilhos->setText(QString::number(r.value(QStringLiteral("nfilhos")).toInt()));
    Eddependentes->setText(QString::number(r.value(QStringLiteral("ndependentes")).toInt()));
    for (const auto& [campo, coluna] : {std::pair{Edctps, "ctps"},
                                        {EdPsaude, "planosaude"},
                                        {Edcnh, "cnh"},
                                        {edtipocnh, "tipocnh"},
                                        {edbanco, "banco"},
                                        {edagencia, "agencia"},
                                        {edcc, "cc"}})
        campo->setText(txt(coluna));
    // A check box is ticked only when its column holds S.
    chtipocc->setChecked(txt("tipocc") == QLatin1String("S"));
    chComPME->setChecked(txt("com2setorPME") == QLatin1String("S"));
    // A ramal below 1, including null, shows blank.
    const int ramal = r.value(QStringLiteral("ramal")).toInt();
    edramal->setText(ramal < 1 ? QString() : QString::number(ramal));
    const double comR = r.value(QStringLiteral("comR")).toDouble();
    // A positive comR shows formatted, while zero or less shows blank text. In both cases the Taxa
    // itself is still passed to MostraTaxaCampo.
    MostraTaxaCampo(edcomR, Taxa::deDouble(comR), comR > 0 ? Taxa::deDouble(comR).formata() : QString());
    // vidaR shows blank unless it is positive.
    edvidaR->setText(valorPositivo(r.value(QStringLiteral("vidaR")).toDouble()));
    eddepartamento->setText(txt("departamento"));
    if (rhCompleto) {
        edsalario->setText(valorPositivo(r.value(QStringLiteral("salario")).toDouble()));
        edpremio->setText(valorPositivo(r.value(QStringLiteral("premio")).toDouble()));
    } else {
        edsalario->clear();
        edpremio->clear();
    }
}

// Resets the listed text fields, the header labels and situação.
void AbaDadosFuncionario::limpa() {
    for (QLineEdit* e :
         {Edcnh, edtipocnh, medtcnh, Edctps, EdPsaude, edpai, edmae, edapelido, edinss, Edfilhos,
          Eddependentes, medtadmissao, medtdemissao, edbanco, edagencia, edcc, medtnasc})
        e->clear();
    lbcodigo->clear();
    lbnome->clear();
    cbsituacao->setCurrentIndex(-1);
}

void AbaDadosFuncionario::copiaPara(DadosFornecedor& d) const {
    d.dtnasc = TextoParaData(medtnasc->text());
    d.dtcnh = TextoParaData(medtcnh->text());
    d.dtadmissao = TextoParaData(medtadmissao->text());
    d.dtdemissao = TextoParaData(medtdemissao->text());
    d.cnh = Edcnh->text();
    d.tipocnh = edtipocnh->text();
    d.ctps = Edctps->text();
    d.planosaude = EdPsaude->text();
    // An unselected list gives empty text here.
    d.situacao = letra(cbsituacao->currentText());
    d.apelido = edapelido->text();
    d.pai = edpai->text();
    d.mae = edmae->text();
    d.inss_pis = edinss->text();
    d.sexo = letra(cbsexo->currentText());
    d.departamento = eddepartamento->text();
    d.banco = edbanco->text();
    d.agencia = edagencia->text();
    d.cc = edcc->text();
    // Counts and ramal are converted by TextoParaInteiro.
    d.nfilhos = TextoParaInteiro(Edfilhos->text());
    d.ndependentes = TextoParaInteiro(Eddependentes->text());
    d.ramal = TextoParaInteiro(edramal->text());
    d.salario = valorOuZero(edsalario->text());
    d.premio = valorOuZero(edpremio->text());
    // The rate is parsed from TextoTaxaCampo's text for the field. Unparsable text gives a default
    // Taxa.
    d.comR = Taxa::deTexto(TextoTaxaCampo(edcomR)).value_or(Taxa());
    d.vidaR = valorOuZero(edvidaR->text());
    // Stored as booleans, whereas preenche reads S as ticked.
    d.tipocc = chtipocc->isChecked();
    d.com2setorPME = chComPME->isChecked();
}
