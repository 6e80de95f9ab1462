#pragma once
// The report preview: the pages of a document one under the other, laid out and painted only while
// they are on the screen (the last few shown are kept), with the toolbar of a print preview: fit to the
// width or to the page, zoom, first, previous, page number, next and last page, and printing (a printer
// or, in the print dialog, a PDF file), one page after the other. A report of a million rows opens on
// its first page at once and holds no more than the pages in sight.

#include "reports/Relatorio.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QList>
#include <QPair>
#include <exception>

class QAction;
class QLabel;
class QLineEdit;

namespace Relatorio {

// The pages in a column on a grey ground, scrolled by the scroll bars, the wheel and the keys.
class VistaPaginas : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Ajuste { Largura, Pagina, Livre };
    explicit VistaPaginas(const Documento& doc, QWidget* pai = nullptr);

    // Fits the page to the view's width or whole into the view, or keeps the zoom (Livre).
    void ajusta(Ajuste ajuste);
    Ajuste ajuste() const { return m_ajuste; }
    // Multiplies the zoom (no fitting from then on).
    void amplia(double fator);
    // The page's size on the screen relative to its size on paper.
    double zoom() const { return m_zoom; }
    // The page (from 1) in the middle of the view.
    int paginaAtual() const;
    // Scrolls so that page `numero` (from 1) starts at the top of the view.
    void mostraPagina(int numero);
    // The pages laid out and kept for painting (those in sight and the last few shown).
    int paginasGuardadas() const { return int(m_guardadas.size()); }
    // Lays out the pages in sight that are not kept yet, before they are painted. A page that could not
    // be laid out (its rows could not be read) is kept in falha() and told by falhou().
    void preparaVisiveis();
    std::exception_ptr falha() const { return m_falha; }

signals:
    // The page in the middle of the view or the zoom changed.
    void mudou();
    void falhou();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The page kept for painting, or none.
    const Pagina* guardada(int indice) const;
    // The pages (from 0) in sight: first and last.
    QPair<int, int> visiveis() const;
    // A page's size in pixels at zoom 1.
    QSizeF tamanhoPx() const;
    // The space between and around the pages, in pixels.
    int margem() const { return 12; }
    // The zoom the fitting gives, for the view's size.
    double zoomAjustado() const;
    // `zoom` within the limits (a tenth to ten times; the column of pages within a scroll bar's range).
    double zoomPermitido(double zoom) const;
    void defineZoom(double zoom);
    void atualizaBarras();

    Documento m_doc;
    double m_zoom = 1;
    Ajuste m_ajuste = Ajuste::Pagina;
    // The pages laid out last, each band with its items (nothing is read while painting), the newest
    // last.
    QList<QPair<int, Pagina>> m_guardadas;
    std::exception_ptr m_falha;
};

class JanelaPrevia : public QDialog {
    Q_OBJECT
public:
    explicit JanelaPrevia(const Documento& doc, QWidget* pai = nullptr);

    VistaPaginas* vista() const { return m_vista; }
    // The page (from 1) in the middle of the view.
    int paginaAtual() const { return m_vista->paginaAtual(); }
    void irParaPagina(int numero);
    // "Imprimir": the print dialog, then the chosen pages to the chosen printer or file; the window
    // closes after printing.
    void imprimir();
    // What stopped the preview (a page whose rows could not be read): the window closed, and visualiza
    // throws it again to the screen that asked for the preview.
    std::exception_ptr falha() const { return m_falha; }

protected:
    // Enter in the page number goes to the page typed when the report has it; Enter or leaving the field
    // puts back the number of the page in sight.
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The page number and the navigation as the view stands.
    void atualiza();
    void para(std::exception_ptr falha);

    Documento m_doc;
    VistaPaginas* m_vista = nullptr;
    QAction *m_largura = nullptr, *m_pagina = nullptr;
    QAction *m_primeira = nullptr, *m_anterior = nullptr, *m_proxima = nullptr, *m_ultima = nullptr;
    QLineEdit* m_numero = nullptr;
    QLabel* m_total = nullptr;
    std::exception_ptr m_falha;
};

} // namespace Relatorio
