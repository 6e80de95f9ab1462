#pragma once
// The fields a payable and a receivable document both have (DocPagar, DocReceber: the key, number,
// dates, amount, place of collection, observation and cheque), shown on the entry tab's shared widgets
// and read back from them.

#include "documents/ChassiDocumento.h"
#include "routines/Dinheiro.h"
#include "routines/TextoValor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

template <class Documento> void MostraDadosComuns(CamposDocumento& c, const Documento& d) {
    const auto inteiro = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
    c.lbcodigo->setText(QString::number(d.cod));
    c.EdDocumento->setText(d.doc);
    c.meemissao->setText(DataParaTexto(d.emissao));
    c.mevencto->setText(DataParaTexto(d.vencto));
    c.edvalor->setText(d.valor ? d.valor->formata() : QString());
    c.EdLocal->setText(d.localcob);
    c.Memo1->setPlainText(d.obs);
    c.Edbanco->setText(inteiro(d.banco));
    c.edagencia->setText(d.ag);
    c.EdCC->setText(d.contaCorrente);
    c.Edcheque->setText(inteiro(d.cheque));
}

template <class Documento> void LeDadosComuns(const CamposDocumento& c, Documento& d) {
    d.cod = c.lbcodigo->text().toInt();
    d.doc = c.EdDocumento->text();
    d.emissao = TextoParaData(c.meemissao->text());
    d.vencto = TextoParaData(c.mevencto->text());
    if (!c.edvalor->text().trimmed().isEmpty())
        d.valor = Dinheiro::deTexto(c.edvalor->text());
    d.localcob = c.EdLocal->text();
    d.obs = c.Memo1->toPlainText();
    d.banco = InteiroDoCampo(c.Edbanco->text());
    d.ag = c.edagencia->text();
    d.contaCorrente = c.EdCC->text();
    d.cheque = InteiroDoCampo(c.Edcheque->text());
}
