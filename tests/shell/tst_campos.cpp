#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "data/Sql.h"
#include "routines/Recusa.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/Convencoes.h"
#include "ui/TiposCampo.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBox>
#include <functional>
#include <memory>

// Every form the main menu reaches, opened as a user with every access level: every field a person
// types into has a declared kind; for each kind, what a careless person types wrong is refused with a
// message (or never taken by the field; a whole number is always refused, never cut down to its digits)
// and nothing is written; after typing, Cancelar and closing the form write nothing.
class TstCampos : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;
    QStringList m_achados;
    QWidget* m_form = nullptr;

    // Forms and fields left out, with the reason: "<form class>" or "<form class>/<field>". None today:
    // every field of every form the menu reaches has its kind.
    static const QHash<QString, QString>& deixados() {
        static const QHash<QString, QString> l;
        return l;
    }

    // ---- what the database was written --------------------------------------------------------------

    // The rows this connection wrote, changed or removed so far (the server's counters of the session).
    static qint64 escritas() {
        qint64 total = 0;
        QSqlQuery q = Sql::executa(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN "
                                                  "('Handler_write', 'Handler_update', 'Handler_delete')"));
        while (q.next())
            total += q.value(1).toLongLong();
        return total;
    }

    // ---- fields ------------------------------------------------------------------------------------

    static QString semMnemonico(QString t) {
        t.remove(QLatin1Char('&'));
        return t.trimmed();
    }

    // A field a person types into: a line edit that takes typing (not the one inside a list or a spin
    // box) or a list that takes typing.
    static bool digitavel(const QWidget* w) {
        if (auto* ed = qobject_cast<const QLineEdit*>(w))
            return !ed->isReadOnly() && !qobject_cast<const QComboBox*>(w->parentWidget()) &&
                   !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
        if (auto* cb = qobject_cast<const QComboBox*>(w))
            return cb->isEditable();
        return false;
    }

    QList<QWidget*> campos() const {
        QList<QWidget*> l;
        for (QWidget* w : m_form->findChildren<QWidget*>())
            if (w->window() == m_form && digitavel(w))
                l.append(w);
        return l;
    }

    static QWidget* alvoDaDigitacao(QWidget* campo) {
        if (auto* cb = qobject_cast<QComboBox*>(campo))
            return cb->lineEdit();
        return campo;
    }

    // Makes current every tab, stacked page or toolbox page that holds `campo`.
    static void mostraPaginas(QWidget* campo) {
        for (QWidget* pagina = campo; pagina && !pagina->isWindow(); pagina = pagina->parentWidget()) {
            QWidget* acima = pagina->parentWidget();
            if (!acima)
                break;
            if (auto* pilha = qobject_cast<QStackedWidget*>(acima); pilha && pilha->indexOf(pagina) >= 0) {
                if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                    abas->setCurrentWidget(pagina);
                else
                    pilha->setCurrentWidget(pagina);
            }
            if (auto* caixa = qobject_cast<QToolBox*>(acima); caixa && caixa->indexOf(pagina) >= 0)
                caixa->setCurrentWidget(pagina);
        }
        QApplication::processEvents();
    }

    // How many ancestors `a` and `b` share: the button of a field's own panel shares the most with it.
    static int ancestraisComuns(const QWidget* a, const QWidget* b) {
        QList<const QWidget*> deA;
        for (const QWidget* w = a; w; w = w->parentWidget())
            deA.prepend(w);
        QList<const QWidget*> deB;
        for (const QWidget* w = b; w; w = w->parentWidget())
            deB.prepend(w);
        int n = 0;
        while (n < deA.size() && n < deB.size() && deA.at(n) == deB.at(n))
            ++n;
        return n;
    }

    // The enabled button with one of `textos`; of several (a proposal's Novo, its holder's Novo...), the
    // one nearest `campo`.
    QPushButton* botao(const QStringList& textos, const QWidget* campo = nullptr) const {
        QPushButton* achado = nullptr;
        int comuns = -1;
        for (QPushButton* b : m_form->findChildren<QPushButton*>()) {
            if (b->window() != m_form || !b->isEnabled() || !textos.contains(semMnemonico(b->text())))
                continue;
            const int c = campo ? ancestraisComuns(b, campo) : 0;
            if (c > comuns) {
                achado = b;
                comuns = c;
            }
        }
        return achado;
    }

    // The lists of the form in sight.
    QList<QTableView*> listasVisiveis() const {
        QList<QTableView*> l;
        for (QTableView* t : m_form->findChildren<QTableView*>())
            if (t->isVisible())
                l << t;
        return l;
    }

    // A form that asks for a choice before its panel opens (a proposal's branch, in a list that
    // appears): the first item is taken with a double click, as a person takes it.
    static void escolheNaListaQueApareceu(const QList<QTableView*>& antes, const QList<QTableView*>& depois) {
        for (QTableView* lista : depois) {
            if (antes.contains(lista) || !lista->model() || lista->model()->rowCount() == 0)
                continue;
            const QModelIndex primeiro = lista->model()->index(0, 0);
            const QPoint ponto = lista->visualRect(primeiro).center();
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
            QApplication::processEvents();
        }
    }

    // A new record that starts at its person's CPF or CNPJ (the form looks the person up there, and takes
    // no other field before it): a valid number is typed there and left, as a person starts.
    void preencheODocumentoPedido() {
        auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!ed || ed->window() != m_form || !Digitos(ed->text()).isEmpty())
            return;
        const std::optional<TipoCampo> tipo = TipoDoCampo(ed);
        if (tipo == TipoCampo::Cpf)
            digita(ed, QStringLiteral("52998224725"));
        else if (tipo == TipoCampo::Cnpj)
            digita(ed, QStringLiteral("11222333000181"));
        else
            return;
        QTest::keyClick(ed, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Novo, or Alterar over the first record, where the form has them; true when the form is editing.
    bool editaRegistro(const QWidget* campo) {
        if (QPushButton* novo = botao({QStringLiteral("Novo"), QStringLiteral("Incluir")}, campo)) {
            mostraPaginas(novo);
            const QList<QTableView*> antes = listasVisiveis();
            SemDialogo(m_form, [novo] { novo->click(); });
            escolheNaListaQueApareceu(antes, listasVisiveis());
            preencheODocumentoPedido();
            return true;
        }
        EscolhePrimeiraLinha(m_form);
        if (QPushButton* alterar = botao({QStringLiteral("Alterar")}, campo)) {
            mostraPaginas(alterar);
            SemDialogo(m_form, [alterar] { alterar->click(); });
            return true;
        }
        return false;
    }

    // What each kind must refuse.
    static QStringList erradas(const QWidget* campo) {
        const std::optional<TipoCampo> tipo = TipoDoCampo(campo);
        const RegrasCampo regras = RegrasDoCampo(campo);
        const bool negativo = regras.tem(RegrasCampo::Negativo);
        switch (*tipo) {
        case TipoCampo::Valor: {
            QStringList l = {"15.00", "1.5", "7x5", "1e3", "12-5", "1,2,3", "1,234.56"};
            if (!negativo)
                l << QStringLiteral("-5,00");
            return l;
        }
        case TipoCampo::Taxa: {
            QStringList l = {"1.5", "15.00", "abc", "1,2,3"};
            if (!negativo)
                l << QStringLiteral("-1");
            return l;
        }
        case TipoCampo::Inteiro: {
            QStringList l = {"abc", "1,5", "1.5", "7x5"};
            if (!negativo)
                l << QStringLiteral("-2");
            return l;
        }
        case TipoCampo::Data: {
            QStringList l = {"31/02/2024", "99/99/9999"};
            if (regras.tem(RegrasCampo::NaoFutura))
                l << QDate::currentDate().addYears(2).toString(QStringLiteral("dd/MM/yyyy"));
            return l;
        }
        case TipoCampo::Hora:
            return {"25:99", "24:00", "12:60"};
        case TipoCampo::Placa:
            return {"ABC123"};
        case TipoCampo::Lista:
            return {"ITEM QUE NÃO ESTÁ NA LISTA"};
        case TipoCampo::Cpf:
        case TipoCampo::Cnpj:
        case TipoCampo::CpfCnpj:
        case TipoCampo::Telefone:
            return {"ABCDEFGHIJ"};
        case TipoCampo::Texto:
        case TipoCampo::Codigo:
            return {};
        }
        return {};
    }

    // Kinds whose refusal names the field.
    static bool nomeiaOCampo(TipoCampo tipo) {
        return tipo == TipoCampo::Valor || tipo == TipoCampo::Taxa || tipo == TipoCampo::Inteiro ||
               tipo == TipoCampo::Placa || tipo == TipoCampo::Lista;
    }
    // A list checked against its registry keeps the message its screen has always given on leaving it,
    // which names the registry rather than the caption ("Conta não Cadastrada" for "Conta Corrente -
    // Caixa", "Vendedor(a) não Localizado(a)" for "Produtor" or "Repasse").
    static bool mensagemDoCadastro(TipoCampo tipo, const QString& texto) {
        return tipo == TipoCampo::Lista && (texto.contains(QStringLiteral(" não Cadastrad")) ||
                                            texto.contains(QStringLiteral(" não Localizad")));
    }

    // The field's name, or, for a field without one, its kind of widget, its caption and where it is.
    static QString nome(const QWidget* w) {
        if (!w->objectName().isEmpty())
            return w->objectName();
        QString n = QString::fromLatin1(w->metaObject()->className());
        const QString rotulo = RotuloProvavel(w);
        if (!rotulo.isEmpty())
            n += QStringLiteral(" \"%1\"").arg(rotulo);
        for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
                n += QStringLiteral(" em ") + p->objectName();
                break;
            }
        return n;
    }

    void acha(const QWidget* campo, const QString& problema) {
        const QString forma = QString::fromLatin1(m_form->metaObject()->className());
        if (deixados().contains(forma + QLatin1Char('/') + campo->objectName()))
            return;
        m_achados << QStringLiteral("  %1: %2").arg(nome(campo), problema);
    }

    // Types `texto` into the field and leaves it with Tab, as a person does.
    static void digitaESai(QWidget* campo, const QString& texto) {
        QWidget* alvo = alvoDaDigitacao(campo);
        alvo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (auto* ed = qobject_cast<QLineEdit*>(alvo)) {
            ed->selectAll();
            ed->del();
            ed->setCursorPosition(0);
        }
        digita(alvo, texto);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : alvo, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // One field: each wrong text refused, nothing written, and Cancelar after typing writes nothing.
    void confereCampo(QWidget* campo, RoteiroTeste& roteiro) {
        const std::optional<TipoCampo> tipo = TipoDoCampo(campo);
        if (!tipo) {
            acha(campo, QStringLiteral("sem tipo declarado"));
            return;
        }
        if (nomeiaOCampo(*tipo) && RotuloDoCampo(campo).isEmpty())
            acha(campo, QStringLiteral("%1 sem o rótulo que as recusas citam").arg(NomeDoTipo(*tipo)));
        const QStringList textos = erradas(campo);
        if (textos.isEmpty())
            return;
        const bool editando = editaRegistro(campo);
        mostraPaginas(campo);
        if (!campo->isVisible() || !campo->isEnabled()) {
            if (editando)
                cancela(campo);
            return;
        }
        // A field the form passes by on entry ("Repasse" of an insurer without it: the focus goes on at
        // once) takes no typing.
        alvoDaDigitacao(campo)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!alvoDaDigitacao(campo)->hasFocus()) {
            if (editando)
                cancela(campo);
            roteiro.limpa();
            return;
        }
        roteiro.limpa();
        const QString original = TextoCampo(campo);
        const qint64 antes = escritas();
        for (const QString& errado : textos) {
            const int mostradas = roteiro.quantidade();
            digitaESai(campo, errado);
            const bool recusou = roteiro.quantidade() > mostradas;
            const QString ficou = TextoCampo(campo);
            if (recusou) {
                const QString texto = roteiro.ultimoTexto();
                if (nomeiaOCampo(*tipo) && !RotuloDoCampo(campo).isEmpty() &&
                    !texto.contains(RotuloDoCampo(campo)) && !mensagemDoCadastro(*tipo, texto))
                    acha(campo, QStringLiteral("'%1' recusado sem citar o campo: %2").arg(errado, texto));
                if (!alvoDaDigitacao(campo)->hasFocus())
                    acha(campo, QStringLiteral("'%1' recusado, mas o foco saiu do campo").arg(errado));
            } else if (RecusaDoCampo(campo) || ficou.contains(errado) || *tipo == TipoCampo::Inteiro) {
                acha(campo, QStringLiteral("'%1' aceito (ficou '%2')").arg(errado, ficou));
            }
        }
        if (escritas() != antes)
            acha(campo, QStringLiteral("textos errados gravaram no banco"));
        // The last wrong text is still in the field: Cancelar leaves without a word and writes nothing.
        const qint64 antesCancelar = escritas();
        const int mostradas = roteiro.quantidade();
        if (editando)
            cancela(campo);
        if (roteiro.quantidade() > mostradas)
            acha(campo, QStringLiteral("Cancelar depois de digitar mostrou: %1").arg(roteiro.ultimoTexto()));
        if (escritas() != antesCancelar)
            acha(campo, QStringLiteral("Cancelar depois de digitar gravou no banco"));
        // A field that Cancelar does not empty (a search filter, a field of a form without Novo) keeps
        // the wrong text: the next field's walk would start by leaving it, and its refusal would be
        // taken for that field's. The field gets back the text it had.
        restaura(campo, original);
        roteiro.limpa();
    }

    static void restaura(QWidget* campo, const QString& texto) {
        if (auto* ed = qobject_cast<QLineEdit*>(campo))
            ed->setText(texto);
        else if (auto* lista = qobject_cast<QComboBox*>(campo))
            lista->setEditText(texto);
        QApplication::processEvents();
    }

    // Cancelar clicked as a person clicks it (the focus goes to the button first).
    void cancela(const QWidget* campo) {
        QPushButton* b = botao({QStringLiteral("Cancelar")}, campo);
        if (!b)
            return;
        mostraPaginas(b);
        if (b->isVisible())
            SemDialogo(m_form, [b] { QTest::mouseClick(b, Qt::LeftButton); });
        else
            SemDialogo(m_form, [b] { b->click(); });
    }

    void examina(QWidget* form) {
        m_form = form;
        m_achados.clear();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        const qint64 inicio = escritas();
        for (QWidget* campo : campos()) {
            if (m_form != form || !form->isVisible())
                break;
            confereCampo(campo, roteiro);
        }
        roteiro.limpa();
        if (escritas() != inicio)
            m_achados << QStringLiteral("  o formulário gravou no banco enquanto era percorrido");
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        ConfiguraAplicacao();
        SemeiaEscritorio();
        m_janela = std::make_unique<TFrmPrincipal>();
        m_janela->defineLoginAoExibir(false);
        m_janela->contexto().defineUsuario(QStringLiteral("MARIA APARECIDA"));
        m_janela->contexto().defineFilial(2, QStringLiteral("EL CORRETORA DE SEGUROS"));
    }
    void cleanupTestCase() {
        m_janela.reset();
        TestSupport::removeBanco();
    }

    void telasDoMenu_data() {
        QTest::addColumn<QString>("entrada");
        for (const ItemMenu& i : ItensMenuPrincipal())
            if (i.tipo == ItemMenu::Tipo::Entrada && !i.oculto && i.abre && !EntradaSemFormulario(i.nome))
                QTest::newRow(qPrintable(i.nome)) << i.nome;
    }
    void telasDoMenu() {
        QFETCH(QString, entrada);
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        MenuPrincipal* menu = MenuPrincipal::de(*m_janela);
        QVERIFY(menu);
        QString aberto;
        qint64 depoisDeFechar = -1, antesDeFechar = -1;
        QTimer::singleShot(0, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            aberto = QString::fromLatin1(w->metaObject()->className());
            if (deixados().contains(aberto)) {
                w->close();
                return;
            }
            examina(w);
            antesDeFechar = escritas();
            w->close();
            QApplication::processEvents();
            depoisDeFechar = escritas();
        });
        QCOMPARE(menu->executa(entrada), ResultadoAcesso::Permitido);
        QVERIFY2(!aberto.isEmpty(), "nenhum formulário abriu");
        if (deixados().contains(aberto))
            QSKIP(qPrintable(deixados().value(aberto)));
        if (depoisDeFechar != antesDeFechar)
            m_achados << QStringLiteral("  fechar o formulário gravou no banco");
        QVERIFY2(m_achados.isEmpty(),
                 qPrintable(aberto + QStringLiteral(": %1 achado(s):\n").arg(m_achados.size()) +
                            m_achados.join(QLatin1Char('\n'))));
    }
};

QUORVEL_TEST_MAIN(TstCampos)
#include "tst_campos.moc"
