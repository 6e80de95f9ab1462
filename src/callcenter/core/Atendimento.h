#pragma once
// Call-center contacts (`callcenter`): the code sets and their names, the contact as the entry screen
// types it, its checks, its save (caller, audit row and contact in one transaction), the caller
// correction, the list statements and the referral e-mail's body.

#include "data/RegistroCarregado.h"
#include "routines/Dinheiro.h"
#include "routines/Recusa.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <stdexcept>
#include <utility>

// --- Code sets -------------------------------------------------------------------------------------

// Plan type (`tipo`): "1" PME ... "7" VIDAS; the entry box item is code + "-" + name ("1-PME").
QString NomeTipoPlanoAtendimento(const QString& codigo);
QStringList ItensTipoPlanoAtendimento();
QString ItemTipoPlanoAtendimento(const QString& codigo); // empty for an unknown code
// Shift (`turno`): "M" MANHÃ, "N" NOITE, "P" PLANTÃO, "T" TARDE; the box item is the name.
QStringList ItensTurnoAtendimento();
QString ItemTurnoAtendimento(const QString& codigo);
// Result (`resultado`): "V" Vendido, "N" Não Vendido, "E" Em Negociação; the audit note in capitals.
QString NomeResultadoAtendimento(const QString& codigo);
QString NotaResultadoAtendimento(const QString& codigo);
// Origin (`origem`): "1" Chat, "2" Contrate, "3" Me Ligue, "4" Ligação, "5" Smartzap.
QString NomeOrigemAtendimento(const QString& codigo);

// A telephone's digits as shown: 11 digits "(99)99999-9999", up to 10 "(99)9999-9999" (a shorter
// number fills the mask from the left, as typed). Other characters are dropped.
QString FormataTelefoneAtendimento(const QString& telefone);
// A CPF/CNPJ's digits as shown: more than 13 digits "99.999.999/9999-99", else "999.999.999-99".
QString FormataCpfCnpjAtendimento(const QString& documento);

// --- Names of the lists ----------------------------------------------------------------------------

QStringList OrigensAtendimento(); // descriptions of the active sales origins of one character
// The `apelido` of the active sellers ("VEND" in the function), each with the producer it names (the
// first of that nickname): what the seller box picked from its list stands for
// (AtendimentoDigitado::vendedorListado).
QList<std::pair<QString, int>> VendedoresListadosAtendimento();
QStringList ProdutosAtivos();       // names of the active products
QStringList ProdutoresComApelido(); // `apelido` of every producer that has one
QStringList TiposSolicitacao();     // active request types
QStringList FiliaisAtendimento();   // branches' trade names
QStringList FormasPagamentoAtendimento();
QStringList SeguradorasAtendimento(); // clients' trade names (not the placeholder row 0)
QStringList ProdutosAtivosSeguradora(int seguradora);
// Codes of the names (0 when none; a name is looked up without the blanks typed at its ends). The
// seller by `apelido`, the insurer by trade name (row 0 left out).
int CodigoVendedorAtendimento(const QString& apelido);
int CodigoSeguradoraAtendimento(const QString& fantasia);

// The exit checks of the entry screen: whether the name (without the blanks typed at its ends) is a row
// of its list. An empty text passes.
// The refusal texts are those of the boxes ("Produto não Cadastrado!", ...).
enum class CampoAtendimento { Produto, Seguradora, FormaPagto, Filial, TipoSolicitacao, Vendedor, Origem };
bool NomeCadastradoAtendimento(CampoAtendimento campo, const QString& nome);
QString MensagemNaoCadastrado(CampoAtendimento campo);

// --- The contact as typed --------------------------------------------------------------------------

struct AtendimentoDigitado {
    QString telefone; // digits
    QString nome;
    QString email;
    QString tipoSolicitacao; // names as in their boxes
    QString produto;
    QString seguradora;
    QString tipoPlano; // the box item ("1-PME")
    QString vidas;
    QString dataN; // "dd/MM/yyyy" or the empty mask
    QString horaN; // digits, "hhmm"
    QString formaPagto;
    QString valor;
    QString proposta;
    QString cpfCnpj; // digits
    QString obs;
    QString filial;
    QString turno; // the box item ("MANHÃ")
    QString vendedor;
    // The producer the seller box's list gave for `vendedor` when it was read (0: none picked from it).
    int vendedorListado = 0;
    QString origem;    // the sales origin's description
    QString resultado; // "V", "N", "E" or empty
};

// The number of lives typed ("edvidas"; empty: 0) and the amount ("edvalor"; empty: none); a text that
// does not convert, or is below zero, is refused with the focus on its box.
int VidasDigitadas(const QString& texto);
std::optional<Dinheiro> ValorDigitadoAtendimento(const QString& texto);
// The next-contact hour's digits ("mehoraN"): empty, or four digits of an hour from 00:00 to 23:59, which
// it gives back; anything else is refused ("Hora Inválida!").
QString HoraNovoContato(const QString& digitos);

// The checks of Gravar before anything is read or written; the message, or empty when it passes.
QString ConfereAtendimento(const AtendimentoDigitado& a);

struct AtendimentoGravado {
    int codigo = 0;  // the new contact
    int cliente = 0; // the caller
    bool clienteNovo = false;
    int filial = 0;      // 0 without a branch
    QString emailFilial; // the branch's address, when a branch was named
};

// Saves a new contact (the checks of ConfereAtendimento must have passed): the caller found by
// telephone or registered (sp_i_seguradosCC), the audit row "CALL CENTER" / "I" and the contact, in
// one transaction. A name that matches no row of its list, a number of lives or an amount that does
// not convert, a next-contact date that is no date or an hour that is none (HoraNovoContato) is refused
// (Recusa, the focus on its box) before anything is written; so is a row of a list deleted by another
// station since it was looked up, and the producer picked from the seller box's list (`vendedorListado`)
// when another station deleted it since ("Produtor 12 não cadastrado: foi excluído em outra estação.");
// a seller box left empty or naming nobody writes producer 0. `agora` is the moment of the save (date and
// time of the contact and of the audit row). Throws ErroBanco.
AtendimentoGravado GravaAtendimento(const AtendimentoDigitado& a, const QString& operador,
                                    const QDateTime& agora = QDateTime::currentDateTime());

// Alterar: the caller's name, e-mail and telephone; nothing else, no audit row. In one transaction that
// first checks the caller against `carregado` (the caller as the screen read it, ChamadorPorCodigo):
// another station's change or deletion since refuses it (RegistroAlterado, MensagemChamadorAlterado,
// nothing written). Empty `carregado`: nothing is compared. Throws ErroBanco.
void CorrigeChamador(int cliente, const QString& nome, const QString& email, const QString& telefone,
                     const RegistroCarregado& carregado = RegistroCarregado());
// "O cliente <código> - <nome> foi alterado em outra estação: consulte-o de novo.", with the caller as
// loaded.
QString MensagemChamadorAlterado(const RegistroCarregado& c);

// The first caller with this telephone: code, name and e-mail (code 0 when none).
struct ChamadorAtendimento {
    bool existe = false;
    int codigo = 0;
    QString nome;
    QString email;
    QString telefone;
    // The columns read (code, name, e-mail, telephone), what a correction of the caller compares with
    // (ChamadorPorCodigo only; empty when there is no such caller).
    RegistroCarregado carregado;
};
ChamadorAtendimento ChamadorPorTelefone(const QString& telefone);
ChamadorAtendimento ChamadorPorCodigo(int codigo);

// --- The list ------------------------------------------------------------------------------------

struct ComandoAtendimento {
    QString texto;
    QVariantList valores;
};
// The contacts (`callcenter c`) with the registries their names come from, each joined to the side of
// the contact so that none leaves a contact out: sellers `f`, insured people `sc`, insurers `cl`,
// products `p`, payment forms `fp` and request types `ts`.
QString JuncoesCadastroAtendimento();
// The columns every contact list reads: the row, its calculated names (cut to their widths, for the
// grid), the caller's telephone, the raw codes and the registries' names whole (`tiposol_nome`,
// `produto_nome`, `seguradora_nome`, `formapagto_nome`, `filial_nome`, `origem_nome`: the record panels'
// lists).
QString ColunasListaAtendimento();
// The entry screen's list: with a period, that seller's contacts of the period; without one, the
// contacts of `cliente` (every contact when `cliente` is 0); by date and time.
ComandoAtendimento SqlListaAtendimentoUsuario(const QDate& inicio, const QDate& fim, int vendedor,
                                              int cliente);

// --- The referral e-mail -------------------------------------------------------------------------

inline const char* const AssuntoIndicacao = "Indicação Call Center";
// The 21 lines of the body, from the boxes as typed (`telefone` digits, `dataN` the date box's text,
// `horaN` the time's digits, `tipoPlano` the item).
QStringList LinhasIndicacao(const AtendimentoDigitado& a);
