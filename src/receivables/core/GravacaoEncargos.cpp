#include "receivables/core/GravacaoEncargos.h"

#include "data/Conflito.h"
#include "data/Dm.h"
#include "data/Espera.h"
#include "data/Sql.h"
#include "receivables/core/DocReceber.h"

#include <QDeadlineTimer>
#include <QThread>

namespace {

// The latest search's target as the database keeps it, and the number of the latest one written.
struct AlvoGuardado {
    AlvoEncargosReceber alvo;
    int escrita = 0;
    bool pendente() const { return escrita < alvo.ordem; }
};

AlvoGuardado leAlvoGuardado() {
    QSqlQuery q = Sql::executa(QStringLiteral("SELECT ordem, escrita, calcula, referencia, juros1, multa1, "
                                              "cliente FROM encargos_alvo WHERE id = 1"));
    AlvoGuardado g;
    if (!q.next())
        return g;
    g.alvo.ordem = q.value(0).toInt();
    g.escrita = q.value(1).toInt();
    g.alvo.calcula = q.value(2).toInt() != 0;
    g.alvo.referencia = Sql::data(q.value(3));
    g.alvo.juros1 = q.value(4).toDouble();
    g.alvo.multa1 = q.value(5).toDouble();
    if (!q.value(6).isNull())
        g.alvo.cliente = q.value(6).toInt();
    return g;
}

// Whether search `ordem`, or a newer one, is written.
bool jaEscrita(int ordem) {
    return Sql::valor(QStringLiteral("SELECT escrita >= ? FROM encargos_alvo WHERE id = 1"), {ordem})
               .toInt() != 0;
}

void marcaEscrita(int ordem) {
    Sql::executa(QStringLiteral("UPDATE encargos_alvo SET escrita = GREATEST(escrita, ?) WHERE id = 1"),
                 {ordem});
}

// How long a step that found every row left held by another station lets go before the next.
constexpr int kPausaLinhasPresasMs = 50;

// How often a screen's writing that let the lock go for rows another station holds looks at them again.
constexpr int kPausaAposSoltarMs = 500;

} // namespace

void RegistraAlvoEncargos(AlvoEncargosReceber& alvo) {
    // The number is taken and the rule written in one statement: two stations never share a number.
    Sql::executa(QStringLiteral("UPDATE encargos_alvo SET ordem = LAST_INSERT_ID(ordem + 1), calcula = ?, "
                                "referencia = ?, juros1 = ?, multa1 = ?, cliente = ? WHERE id = 1"),
                 {alvo.calcula ? 1 : 0, Sql::dataOuNulo(alvo.referencia), alvo.juros1, alvo.multa1,
                  alvo.cliente ? QVariant(*alvo.cliente) : QVariant(QMetaType(QMetaType::Int))});
    alvo.ordem = Sql::valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

GravacaoEncargos::GravacaoEncargos(const AlvoEncargosReceber& alvo) : m_ordem(alvo.ordem) {}

GravacaoEncargos::~GravacaoEncargos() {
    solta();
}

void GravacaoEncargos::solta() {
    if (m_trava)
        Sql::soltaTravaDoBanco(TravaEncargos::nome());
    m_trava = false;
}

void GravacaoEncargos::fechaAtualizacao() {
    if (!m_atualizacao)
        return;
    m_zerados += m_atualizacao->zerados();
    m_calculados += m_atualizacao->calculados();
    m_atualizacao.reset();
}

GravacaoEncargos::Passo GravacaoEncargos::passo() {
    if (!m_trava && !m_concluida && !m_presas.isEmpty()) {
        if (!m_retoma.hasExpired())
            return Passo::Espera;
        if (aindaPresas()) {
            m_retoma = QDeadlineTimer(kPausaAposSoltarMs);
            return Passo::Espera;
        }
        m_presas.clear();
    }
    const Passo p = avanca();
    if (p == Passo::Espera && m_trava && m_atualizacao && m_atualizacao->esperando()) {
        // Only rows another station holds are left: they stay, with the target, for whoever writes next,
        // and the lock goes. Nothing else of what this writing read is kept: another station may write the
        // same search meanwhile and leave rows of its own, so once one of these is let go (or a newer
        // search comes) the next try reads the latest search's keys again.
        m_presas = m_atualizacao->adiados();
        m_ordemPresas = m_atualizacao->alvo().ordem;
        fechaAtualizacao();
        solta();
        m_retoma = QDeadlineTimer(kPausaAposSoltarMs);
    }
    return p;
}

bool GravacaoEncargos::aindaPresas() {
    // Nothing that takes locks inside another unit's transaction.
    if (dm().profundidadeTransacao() > 0)
        return true;
    const AlvoGuardado g = leAlvoGuardado();
    // Written meanwhile (this search or a newer one), or a newer search to write: the next step sees to it.
    if (g.escrita >= m_ordem || g.alvo.ordem != m_ordemPresas)
        return false;
    return TodosPresosReceber(m_presas);
}

GravacaoEncargos::Passo GravacaoEncargos::avanca() {
    if (m_concluida)
        return Passo::Concluida;
    // Never inside another unit's transaction: its rollback would take the batch with it, and its row
    // locks would be held the longer.
    if (dm().profundidadeTransacao() > 0)
        return Passo::Espera;
    try {
        if (!m_trava) {
            if (!m_reverifica && jaEscrita(m_ordem)) {
                m_concluida = true;
                return Passo::Concluida;
            }
            if (!Sql::pegaTravaDoBanco(TravaEncargos::nome(), 0)) {
                // Another station is writing the latest search: this one's or a newer.
                if (!m_reverifica)
                    return Passo::Espera;
                m_concluida = true;
                return Passo::Concluida;
            }
            m_trava = true;
            m_reverifica = false;
        }
        return escreve();
    } catch (const ErroBanco& e) {
        // A batch rolled back by a deadlock, or by a row waited for too long, counts as not written: a
        // later step writes it again.
        if (!ConflitoEntreEstacoes(e))
            throw;
        return Passo::Espera;
    }
}

GravacaoEncargos::Passo GravacaoEncargos::escreve() {
    const AlvoGuardado g = leAlvoGuardado();
    if (!g.pendente()) {
        fechaAtualizacao();
        solta();
        // A search recorded since that read, by a station that found the lock taken, is this one's to
        // write: its station left it to the one holding the lock.
        if (leAlvoGuardado().pendente()) {
            m_reverifica = true;
            return Passo::Continua;
        }
        m_concluida = true;
        return Passo::Concluida;
    }
    if (m_atualizacao && m_atualizacao->alvo().ordem != g.alvo.ordem)
        fechaAtualizacao(); // a newer search: what is left of the older one is not written
    if (!m_atualizacao)
        m_atualizacao.emplace(g.alvo);
    m_atualizacao->passo();
    if (m_atualizacao->concluida()) {
        marcaEscrita(g.alvo.ordem);
        fechaAtualizacao();
        return Passo::Continua; // the next step lets the lock go, or writes a newer search
    }
    return m_atualizacao->esperando() ? Passo::Espera : Passo::Continua;
}

void GravacaoEncargos::conclui() {
    // Let go for rows another station still holds, with nothing else to write: they stay with the target.
    if (!m_trava && !m_concluida && !m_presas.isEmpty() && aindaPresas())
        return;
    const AvisoDeEspera aviso; // the wait cursor while the rest is written
    int semAvanco = 0;
    for (;;) {
        switch (avanca()) {
        case Passo::Concluida:
            return;
        case Passo::Continua:
            semAvanco = 0;
            break;
        case Passo::Espera:
            // Another station holds the lock: it writes the latest search, this one's or a newer.
            if (!m_trava)
                return;
            // Rows another station holds, or a conflict: tried a few times, then left with the target
            // to whichever station writes next.
            if (++semAvanco >= kTentativasConflito) {
                fechaAtualizacao();
                solta();
                return;
            }
            EsperaAntesDeRepetir(semAvanco + 1);
            break;
        }
    }
}

void GravacaoEncargos::gravaAteOFim() {
    if (m_concluida)
        return;
    const AvisoDeEspera aviso;
    if (!m_trava && !jaEscrita(m_ordem)) {
        TravaEncargos trava; // waits for another station's writing as a screen does, or refuses
        m_trava = Sql::pegaTravaDoBanco(TravaEncargos::nome(), 0); // held on past the guard
        m_reverifica = false;
    }
    // Rows another station holds are waited for as long as a screen's statement waits for a row.
    const QDeadlineTimer prazo(kEsperaTela * 1000);
    for (;;) {
        switch (avanca()) {
        case Passo::Concluida:
            return;
        case Passo::Continua:
            break;
        case Passo::Espera:
            if (prazo.hasExpired()) {
                fechaAtualizacao();
                solta();
                throw ErroBanco(MensagemRegistroEmUso(), QStringLiteral("1205"));
            }
            QThread::msleep(kPausaLinhasPresasMs);
            break;
        }
    }
}
