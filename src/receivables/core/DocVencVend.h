#pragma once
// The overdue receivable documents per seller: the open documents due before today, grouped by the
// seller recorded on each one, with the report's filters.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

struct FiltroVencidos {
    QDate inicio; // due-date period (both or neither)
    QDate fim;
    std::optional<int> parcela;    // installments below this one only (screen report)
    std::optional<int> seguradora; // `clientes.codigo`
    std::optional<int> filial;     // `empresas.codigo`
    std::optional<int> vendedor;   // `fornecedores.codigo`
};

// The code of the row whose name is the text (an item the screen's list offers); else of the first row
// whose name contains it (taken literally), in code order; nullopt when none. Throws ErroBanco.
std::optional<int> SeguradoraVencidos(const QString& texto); // clientes.fantasia
std::optional<int> FilialVencidos(const QString& texto);     // empresas.fantasia
std::optional<int> VendedorVencidos(const QString& texto);   // fornecedores.apelido

// The report's rows (nome, doc, emissao, vencto, valor, parc, obs, apelido, vendedor), by seller and due
// date. `comParcela` false leaves the installment bound out (the PDF run). Throws ErroBanco.
QList<QVariantMap> LinhasVencidosVendedor(const FiltroVencidos& f, bool comParcela = true);
// The sellers with overdue documents (code and short name), by short name. Throws ErroBanco.
QList<QPair<int, QString>> VendedoresVencidos(const FiltroVencidos& f);
// The lists of the report's filters: the sellers' short names and the insurers' trade names, each in
// name order. Throws ErroBanco.
QStringList VendedoresDaLista();
QStringList SeguradorasDaLista();
// The folder of the sellers' PDF files (`parametros.pathcomvend`). Throws ErroBanco.
QString PastaComissoesVendedores();
// The files' ending: " Vencidos em " + the end date's month and year (MMyyyy) + ".PDF".
QString TerminacaoVencidos(const QDate& fim);
