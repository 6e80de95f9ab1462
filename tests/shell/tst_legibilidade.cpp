/*
 * Opens each form the main menu reaches, and two dialogs directly, then checks every visible
 * widget against a picture of the form: texts that do not fit their room, text colour too close to
 * its background, and amounts that are not written as "#,##0.00". examina grabs the form and
 * inspects it once, then percorreAbas selects each enabled, visible tab in turn and inspects it
 * again, so the widgets on every page are measured and painted. Each check reports through acha,
 * which builds the widget's description and drops a repeat of the same widget and problem, so a
 * widget seen on several passes is reported once. m_form and m_imagem are shared by all checks and
 * must describe the same state of the form, which inspeciona keeps true by grabbing before it
 * measures.
 */
#include "TelasDoMenu.h"
#include "TestSupport.h"
#include "data/Sql.h"
#include "ledger/UnitFrmPlanoContasCons.h"
#include "ledger/UnitFrmProcFinanceiro.h"
#include "receivables/UnitFrmRecibo.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/UnitFrmPrincipal.h"
#include "ui/Convencoes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>

// Every form the main menu reaches, opened as a user with every access level sees it over a database
// with a few rows of long, real-looking names: texts whole, text readable on its background, amounts
// as "#,##0.00".
class TstLegibilidade : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmPrincipal> m_janela;

    // What is wrong with one widget of one form.
    struct Achado {
        // The widget's description as built by descreve: its name, or its class and the start of
        // its text.
        QString widget;
        QString problema;
    };
    QList<Achado> m_achados;
    // Keys "widget|problem" already reported for the current form, so that a finding seen again on
    // a later tab pass is not listed twice.
    QSet<QString> m_vistos;
    QWidget* m_form = nullptr;
    QImage m_imagem; // the form as painted, for the colours under each widget

    // Findings that belong to work still open elsewhere: "<form class>/<widget>" (kept until it is
    // done, then this list is emptied).
    static const QStringList& conhecidos() {
        // Only named widgets can be listed here; acha checks a match only when the widget has an
        // object name.
        static const QStringList l = {};
        return l;
    }

    // ---- naming ----------------------------------------------------------------------------------

    static QString nome(const QWidget* w) {
        // Walks up from `w` to the nearest ancestor with a name of its own, ignoring Qt's internal
        // "qt_" names. When `w` itself has no name, its class goes first, as in "QLabel em
        // painel". A named `w` gives its own name alone.
        QStringList caminho;
        for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
                caminho.prepend(p->objectName());
                break;
            }
            if (p == w)
                caminho.prepend(QString::fromLatin1(p->metaObject()->className()));
        }
        return caminho.join(QLatin1String(" em "));
    }
    static QString descreve(const QWidget* w, const QString& texto) {
        QString n = nome(w);
        // An unnamed widget also gets the first 40 characters of its text, so that several widgets
        // of the same class under one parent can be told apart.
        if (w->objectName().isEmpty() && !texto.isEmpty())
            n += QStringLiteral(" \"%1\"").arg(texto.left(40));
        return n;
    }

    void acha(const QWidget* w, const QString& texto, const QString& problema) {
        // The "<form class>/<widget>" key is built from the object name, so a known finding on an
        // unnamed widget is still reported.
        const QString quem = descreve(w, texto);
        const QString forma = QString::fromLatin1(m_form->metaObject()->className());
        if (conhecidos().contains(forma + QLatin1Char('/') + w->objectName()) && !w->objectName().isEmpty())
            return;
        const QString chave = quem + QLatin1Char('|') + problema;
        if (m_vistos.contains(chave))
            return;
        m_vistos.insert(chave);
        m_achados.append({quem, problema});
    }

    // ---- colours ---------------------------------------------------------------------------------

    static double luminancia(QRgb c) {
        // Relative luminance of an sRGB colour: each channel is made linear (the low part is
        // straight, the rest a 2.4 power) and weighted towards green.
        const auto canal = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(qRed(c)) + 0.7152 * canal(qGreen(c)) + 0.0722 * canal(qBlue(c));
    }
    static double contraste(QRgb a, QRgb b) {
        // The ratio ranges from 1 (the same colour) to 21 (black on white: (1 + 0.05) / (0 +
        // 0.05)). The brighter colour is always placed on top.
        double la = luminancia(a), lb = luminancia(b);
        if (la < lb)
            std::swap(la, lb);
        return (la + 0.05) / (lb + 0.05);
    }

    // Whether `pintada` lies between `fundo` and `texto`: a glyph's edge painted in `texto` over `fundo`.
    static bool entre(QRgb pintada, QRgb fundo, QRgb texto) {
        // For each channel, k is how far `pintada` lies from `fundo` towards `texto` (0 =
        // background, 1 = text colour). Over white with black text, grey 128 gives k = (128 - 255)
        // / (0 - 255) ≈ 0.50 in each channel, so it counts as an edge. A channel where text and
        // background are within 24 of each other measures nothing, but it must stay within 32 of
        // the background.
        double tMin = 2, tMax = -1;
        bool medido = false;
        const int p[3] = {qRed(pintada), qGreen(pintada), qBlue(pintada)};
        const int f[3] = {qRed(fundo), qGreen(fundo), qBlue(fundo)};
        const int t[3] = {qRed(texto), qGreen(texto), qBlue(texto)};
        for (int c = 0; c < 3; ++c) {
            if (std::abs(t[c] - f[c]) <= 24) {
                if (std::abs(p[c] - f[c]) > 32)
                    return false;
                continue;
            }
            const double k = double(p[c] - f[c]) / double(t[c] - f[c]);
            tMin = qMin(tMin, k);
            tMax = qMax(tMax, k);
            medido = true;
        }
        // Every measured channel must fall between 0.1 and 1.15 and within 0.3 of the others: that
        // is a blend of the two colours, not some other colour.
        return !medido || (tMin > 0.1 && tMax < 1.15 && tMax - tMin < 0.3);
    }

    // The contrast of a text painted in `area` (form coordinates): the background is the colour most
    // pixels have, the text the colour that stands out most from it (at least two pixels of it). When
    // that colour is a glyph's edge in the widget's own text colour `texto`, the contrast is the one
    // of `texto` (small glyphs never reach their full colour). Negative when the area is not on the
    // picture.
    double contrasteNaArea(const QRect& area, QRgb texto) const {
        // Clipped to the picture; a clipped area narrower or shorter than two pixels gives -1,
        // which the caller takes as "not measured".
        const QRect r = area.intersected(m_imagem.rect());
        if (r.width() < 2 || r.height() < 2)
            return -1;
        QHash<QRgb, int> cores;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++cores[m_imagem.pixel(x, y) | 0xff000000u];
        QRgb fundo = 0;
        int maior = -1;
        for (auto it = cores.cbegin(); it != cores.cend(); ++it)
            if (it.value() > maior) {
                maior = it.value();
                fundo = it.key();
            }
        // Starting at 1 means a single-colour area (no text painted) gives contrast 1. A colour
        // seen in only one pixel is ignored as noise.
        double melhor = 1;
        QRgb destaque = fundo;
        for (auto it = cores.cbegin(); it != cores.cend(); ++it)
            if (it.value() >= 2 && contraste(it.key(), fundo) > melhor) {
                melhor = contraste(it.key(), fundo);
                destaque = it.key();
            }
        // A light glyph edge would understate the contrast, so the contrast of the declared text
        // colour counts when it is higher.
        if (destaque != fundo && entre(destaque, fundo, texto))
            return qMax(melhor, contraste(texto, fundo));
        return melhor;
    }

    void confereContraste(QWidget* w, const QString& texto, QRect areaLocal) {
        if (texto.trimmed().isEmpty())
            return;
        // Only the part of the widget that can be seen on screen is measured, in the widget's
        // coordinates before mapping onto the form's picture.
        const QRect visivel = w->visibleRegion().boundingRect();
        areaLocal = areaLocal.intersected(visivel);
        if (areaLocal.isEmpty())
            return;
        const QRect area(w->mapTo(m_form, areaLocal.topLeft()), areaLocal.size());
        // The colour group matches how Qt paints the widget: disabled, then active or inactive
        // window.
        const QPalette::ColorGroup grupo =
            !w->isEnabled() ? QPalette::Disabled
                            : (w->isActiveWindow() ? QPalette::Active : QPalette::Inactive);
        // Widgets that take typing paint their text in Text, and a combo box that takes no typing
        // paints it in ButtonText; for the others the widget's own foreground role is used.
        QPalette::ColorRole papel = w->foregroundRole();
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
            (qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->isEditable()))
            papel = QPalette::Text;
        else if (qobject_cast<QComboBox*>(w))
            papel = QPalette::ButtonText;
        const double c = contrasteNaArea(area, w->palette().color(grupo, papel).rgb());
        // Below 3:1 is a finding; -1 (not on the picture) is skipped.
        if (c >= 0 && c < 3.0)
            acha(w, texto, QStringLiteral("contraste %1:1").arg(c, 0, 'f', 2));
    }

    // ---- texts -----------------------------------------------------------------------------------

    static QString semMnemonico(QString t) {
        // "&&" is a literal ampersand: it is parked on \x01 while the lone mnemonic markers are
        // removed, so "Sa&lvar && Sair" becomes "Salvar & Sair".
        t.replace(QLatin1String("&&"), QLatin1String("\x01"));
        t.remove(QLatin1Char('&'));
        t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return t;
    }

    // An amount written with a dot before its cents ("0.00", "5156.77") is never in the program's form.
    static bool valorComPonto(const QString& t) {
        // Matches "0.00" and "5156.77", but not "1.156.777,99".
        static const QRegularExpression re(QStringLiteral("^-?\\d+\\.\\d{2}$"));
        return re.match(t.trimmed()).hasMatch();
    }
    static bool valorFormatado(const QString& t) {
        // Accepts "1.156.777,99" and "-0,50", but not "1156777,99", because every group after the
        // first three digits needs its dot.
        static const QRegularExpression re(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
        return re.match(t.trimmed()).hasMatch();
    }
    // A column of amounts, by its caption.
    static bool colunaDeValor(const QString& titulo) {
        // Whole words only, ignoring case: "Valor Pago" and "Saldo" match, "Valores" does not.
        static const QRegularExpression re(
            QStringLiteral("(^|\\W)(valor|vlr|pr[eê]mio|total|saldo|desconto|juros|multa|franquia|cr[eé]dito|"
                           "d[eé]bito|entrada|sa[ií]da|pago)($|\\W)"),
            QRegularExpression::CaseInsensitiveOption);
        return re.match(titulo).hasMatch();
    }
    // A cell text that loses its meaning when cut: a number, a date, an amount, a code.
    static bool textoNumerico(const QString& t) {
        // Digits with separators, percent or "R$" around them, such as "12/03/2024", "R$ 1.234,00"
        // or "15%"; any letter other than the R of "R$" makes it not numeric.
        static const QRegularExpression re(QStringLiteral("^[-+]?[\\d./,:%R$ ]*\\d[\\d./,:% -]*$"));
        return re.match(t.trimmed()).hasMatch();
    }

    void confereValor(const QWidget* w, const QString& texto) {
        if (valorComPonto(texto))
            acha(w, texto, QStringLiteral("valor \"%1\" fora do formato #,##0.00").arg(texto));
    }

    void confereLargura(const QWidget* w, const QString& texto, int precisa, int tem) {
        // One pixel of slack allows for rounding in font metrics.
        if (precisa > tem + 1)
            acha(w, texto, QStringLiteral("texto \"%1\" cortado (%2 > %3)").arg(texto).arg(precisa).arg(tem));
    }

    void rotulo(QLabel* l) {
        const QString texto = l->text();
        // Labels showing a picture, and empty labels, have no text to measure.
        if (texto.isEmpty() || !l->pixmap().isNull())
            return;
        const QRect cr = l->contentsRect();
        // A word-wrapped label breaks its text across lines, so only its contrast and amounts are
        // checked.
        if (!l->wordWrap()) {
            int largura;
            if (l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto))) {
                // Rich text is measured by laying it out as HTML with the label's font and no
                // document margin, not by counting its tags as characters.
                QTextDocument doc;
                doc.setDefaultFont(l->font());
                doc.setDocumentMargin(0);
                doc.setHtml(texto);
                largura = int(std::ceil(doc.idealWidth()));
            } else {
                largura = l->fontMetrics().horizontalAdvance(texto);
            }
            // The room is the contents width minus the label's margins and indent; a negative
            // indent on a framed label indents by half an 'x', as QLabel itself does.
            int margem = 2 * l->margin();
            if (l->indent() > 0)
                margem += l->indent();
            else if (l->indent() < 0 && l->frameWidth() > 0)
                margem += l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
            confereLargura(l, texto, largura, cr.width() - margem);
        }
        confereContraste(l, texto, cr);
        confereValor(l, texto);
    }

    void botao(QAbstractButton* b) {
        const QString texto = semMnemonico(b->text());
        if (texto.isEmpty())
            return;
        const int largura = b->fontMetrics().horizontalAdvance(texto);
        // An icon takes its width plus 4 pixels of spacing from the text.
        int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = texto;
            const auto elemento =
                qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            // Check boxes and radio buttons are measured against the style's contents rectangle,
            // which excludes the indicator.
            const QRect r = b->style()->subElementRect(elemento, &opt, b);
            confereLargura(b, texto, largura + icone, r.width());
            confereContraste(b, texto, r);
        } else if (qobject_cast<QPushButton*>(b)) {
            // Push buttons add 4 pixels of padding and are measured against the whole button;
            // other button kinds are not measured.
            confereLargura(b, texto, largura + icone + 4, b->width());
        }
    }

    void campo(QLineEdit* e) {
        // The line edit inside a combo box is checked as part of the combo box in lista.
        if (qobject_cast<QComboBox*>(e->parentWidget()))
            return;
        QString texto = e->displayText();
        // A mask with no character typed yet shows only its separators, which are removed by \W,
        // so there is nothing to measure.
        if (!e->inputMask().isEmpty() &&
            e->text().remove(QRegularExpression(QStringLiteral("\\W"))).isEmpty())
            return; // an empty mask
        if (e->text().isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        // The frame width is given to the style as the line edit gives it, so the contents
        // rectangle matches the one the field paints into.
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        r = r.marginsRemoved(e->textMargins());
        const int tem = r.width() - 4; // the line edit's own margin on each side
        confereLargura(e, texto, e->fontMetrics().horizontalAdvance(texto), tem);
        confereContraste(e, texto, r);
        confereValor(e, texto);
    }

    void lista(QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const QRect r =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const QString texto = c->currentText();
        if (!texto.isEmpty()) {
            confereLargura(c, texto, c->fontMetrics().horizontalAdvance(texto),
                           r.width() - (c->isEditable() ? 4 : 0));
            confereContraste(c, texto, r);
            confereValor(c, texto);
        }
        // The open list as it opens (a closed field that takes no input: as wide as the field, or as its
        // view asks).
        QAbstractItemView* v = c->view();
        // A fallback width for a list that cannot be opened: the wider of the field and the view's
        // minimum, less the view frame and, when there are more items than fit, a scroll bar.
        int lista =
            qMax(c->width(), v->minimumWidth()) - 2 * v->frameWidth() -
            (c->count() > c->maxVisibleItems() ? c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
        // When the list can be opened, the width of the open list's viewport replaces the
        // estimate.
        if (c->isEnabled() && c->count() > 0) {
            c->showPopup();
            lista = v->viewport()->width();
            c->hidePopup();
        }
        // Every item as if chosen: the closed field shows it whole.
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i) != texto)
                confereLargura(c, c->itemText(i), c->fontMetrics().horizontalAdvance(c->itemText(i)),
                               r.width() - (c->isEditable() ? 4 : 0));
        // Each item is measured as the view lays it out, against the width of the open list.
        for (int i = 0; i < c->count(); ++i) {
            const QModelIndex idx = c->model()->index(i, c->modelColumn(), c->rootModelIndex());
            const int precisa = v->sizeHintForIndex(idx).width();
            if (precisa > lista + 1)
                acha(c, c->itemText(i),
                     QStringLiteral("item \"%1\" mais largo que a lista (%2 > %3)")
                         .arg(c->itemText(i))
                         .arg(precisa)
                         .arg(lista));
        }
    }

    void abas(QTabBar* t) {
        for (int i = 0; i < t->count(); ++i) {
            // Hidden tabs take no room in the bar and are skipped.
            if (!t->isTabVisible(i))
                continue;
            const QString texto = semMnemonico(t->tabText(i));
            // The same 4 pixels of padding as a push button, against the tab's own rectangle.
            confereLargura(t, texto, t->fontMetrics().horizontalAdvance(texto) + 4, t->tabRect(i).width());
        }
    }

    void grade(QAbstractItemView* v) {
        auto* tv = qobject_cast<QTableView*>(v);
        QAbstractItemModel* m = v->model();
        if (!m)
            return;
        const int colunas = m->columnCount(v->rootIndex());
        QHeaderView* cab = tv ? tv->horizontalHeader() : nullptr;
        for (int c = 0; c < colunas; ++c) {
            if (tv && tv->isColumnHidden(c))
                continue;
            const QString titulo = m->headerData(c, Qt::Horizontal).toString();
            // A caption is cut when its section is narrower than the header's size hint for it.
            if (cab && cab->isVisible() && !titulo.isEmpty() && cab->sectionSize(c) < cab->sectionSizeHint(c))
                acha(cab, titulo,
                     QStringLiteral("título \"%1\" cortado (%2 < %3)")
                         .arg(titulo)
                         .arg(cab->sectionSize(c))
                         .arg(cab->sectionSizeHint(c)));
            const bool valor = colunaDeValor(titulo);
            // Columns of a table are measured one by one; any other view gets its whole viewport
            // as its single column.
            const int largura = tv ? tv->columnWidth(c) : v->viewport()->width();
            // At most 30 rows are looked at, to keep large lists fast.
            const int linhas = qMin(m->rowCount(v->rootIndex()), 30);
            for (int l = 0; l < linhas; ++l) {
                const QModelIndex idx = m->index(l, c, v->rootIndex());
                const QVariant dado = idx.data(Qt::DisplayRole);
                if (!dado.isValid())
                    continue;
                auto* d = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForIndex(idx));
                // The delegate's display text is what is painted, for example a number or date
                // already formatted, so that text is checked instead of the raw value.
                const QString texto = d ? d->displayText(dado, v->locale()) : dado.toString();
                if (texto.isEmpty())
                    continue;
                // In a column whose caption names an amount, any numeric text not in "#,##0.00" is
                // reported; a dot before two cents is reported in any column.
                if ((valor && !valorFormatado(texto) && textoNumerico(texto)) || valorComPonto(texto)) {
                    acha(v, QString(),
                         QStringLiteral("coluna \"%1\": valor \"%2\" fora do formato #,##0.00")
                             .arg(titulo, texto));
                }
                QFont f = v->font();
                const QVariant fonte = idx.data(Qt::FontRole);
                // A font given by the model for the cell changes how wide its text is.
                if (fonte.canConvert<QFont>())
                    f = fonte.value<QFont>();
                // The delegate's margin on each side of the text, and the grid's line.
                const int margem = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
                const int precisa =
                    QFontMetrics(f).horizontalAdvance(texto) + 2 * margem + (tv && tv->showGrid() ? 1 : 0);
                // Only numeric texts are reported as cut, since a cut name still reads but a cut
                // number does not.
                if (textoNumerico(texto) && precisa > largura)
                    acha(v, QString(),
                         QStringLiteral("coluna \"%1\": \"%2\" cortado (%3 > %4)")
                             .arg(titulo, texto)
                             .arg(precisa)
                             .arg(largura));
            }
        }
    }

    // Every visible widget of the form as it is now.
    void inspeciona() {
        QApplication::processEvents();
        // The picture is taken first, so that the contrast checks read the form as it is at the
        // moment the widgets are measured.
        m_imagem = m_form->grab().toImage();
        // QUORVEL_LEGIBILIDADE_PNG names a folder where each picture looked at is saved, to look at it too.
        static const QString pasta = qEnvironmentVariable("QUORVEL_LEGIBILIDADE_PNG");
        if (!pasta.isEmpty()) {
            // The counter is shared by every form and every pass, so the saved pictures never
            // overwrite one another.
            static int n = 0;
            m_imagem.save(QStringLiteral("%1/%2-%3.png")
                              .arg(pasta, QString::fromLatin1(m_form->metaObject()->className()))
                              .arg(++n));
        }
        for (QWidget* w : m_form->findChildren<QWidget*>()) {
            // Widgets of other windows (an open popup, a child dialog) belong to another picture.
            if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || w->window() != m_form)
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                rotulo(l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                botao(b);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                campo(e);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                lista(c);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                abas(t);
            else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                // Header views and combo box popup views are skipped: headers are checked through
                // their grid, popups through lista.
                if (!qobject_cast<QHeaderView*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                    !w->inherits("QComboBoxPrivateContainer"))
                    grade(v);
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
                confereContraste(p, p->toPlainText(), p->viewport()->geometry());
            else if (auto* t2 = qobject_cast<QTextEdit*>(w))
                confereContraste(t2, t2->toPlainText(), t2->viewport()->geometry());
        }
    }

    // Each tab of each tab widget under `raiz`, inner tabs inside each of their pages.
    void percorreAbas(QWidget* raiz) {
        // Only the outermost tab widgets under `raiz` are walked here; a nested one is walked when
        // the page that holds it is visited, so each tab is inspected once it is in sight.
        const auto tabs = raiz->findChildren<QTabWidget*>();
        for (QTabWidget* t : tabs) {
            // Only the tab widgets that no other tab widget under `raiz` holds.
            bool interno = false;
            for (QWidget* p = t->parentWidget(); p && p != raiz; p = p->parentWidget())
                if (qobject_cast<QTabWidget*>(p))
                    interno = true;
            if (interno)
                continue;
            for (int i = 0; i < t->count(); ++i) {
                if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                    continue;
                // Every visible tab is inspected after it is made current, so widgets on that page
                // are painted in the new picture.
                t->setCurrentIndex(i);
                inspeciona();
                percorreAbas(t->widget(i));
            }
        }
    }

    void examina(QWidget* form) {
        m_form = form;
        m_achados.clear();
        m_vistos.clear();
        // The picture needs the form on screen; if the wait fails, QVERIFY returns and no check
        // runs.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The title bar shows the whole caption.
        if (form->width() < LarguraDoTitulo(*form))
            acha(form, QString(),
                 QStringLiteral("título \"%1\" cortado (%2 > %3)")
                     .arg(form->windowTitle())
                     .arg(LarguraDoTitulo(*form))
                     .arg(form->width()));
        // The first row of the form's list is chosen before the first pass.
        EscolhePrimeiraLinha(form);
        inspeciona();
        percorreAbas(form);
    }

    QString relatorio() const {
        QStringList l;
        for (const Achado& a : m_achados)
            l << QStringLiteral("  %1: %2").arg(a.widget, a.problema);
        return QStringLiteral("%1 achado(s):\n").arg(m_achados.size()) + l.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase() {
        QString erro;
        QVERIFY2(TestSupport::criaBanco(&erro), qPrintable(erro));
        ConfiguraAplicacao();
        RegistraConsultaPlanoContas();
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
        // The timer fires once executa is running the modal form's own event loop; the form is
        // examined there and closed, which lets executa return.
        QTimer::singleShot(0, this, [this, &aberto] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            aberto = QString::fromLatin1(w->metaObject()->className());
            examina(w);
            w->close();
        });
        QCOMPARE(menu->executa(entrada), ResultadoAcesso::Permitido);
        QVERIFY2(!aberto.isEmpty(), "nenhum formulário abriu");
        // Any finding fails the row, naming the form class and listing every finding.
        QVERIFY2(m_achados.isEmpty(), qPrintable(aberto + QLatin1Char(' ') + relatorio()));
    }

    // Dialogs the forms open on their own.
    void processamentoFinanceiro() {
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        // Opened directly rather than through the menu, and shown, so that it can be grabbed.
        TFrmProcFinanceiro f(m_janela.get());
        f.show();
        examina(&f);
        QVERIFY2(m_achados.isEmpty(), qPrintable(relatorio()));
    }
    void recibo() {
        RoteiroTeste roteiro(RoteiroTeste::AceitaPadrao);
        TFrmRecibo f(m_janela.get(), m_janela->contexto());
        // Filled with a long payer name, a memo and a large amount before it is shown, so that the
        // width, contrast and amount checks have real text to measure.
        f.mecpf->setText(QStringLiteral("92693118000160"));
        f.edsacado->setText(
            QStringLiteral("BRADESCO SAÚDE S.A. - OPERADORA DE PLANOS PRIVADOS DE ASSISTÊNCIA"));
        f.Memo1->setPlainText(QStringLiteral("Quitação do documento DOC-901"));
        f.edvalor->setText(QStringLiteral("1.156.777,99"));
        f.show();
        examina(&f);
        QVERIFY2(m_achados.isEmpty(), qPrintable(relatorio()));
    }
};

QUORVEL_TEST_MAIN(TstLegibilidade)
#include "tst_legibilidade.moc"
