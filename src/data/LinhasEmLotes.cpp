/*
 * Builds a long listing from statements run at one shared moment of the database. The constructor
 * reads each registry's codes into a CodigosRegistro, then streams the key statement through
 * leChaves, which drops rows a registry rejects and stores each remaining row's key and kept
 * columns compactly (ColunaGuardada over Blocos). valor serves a kept column from memory and any
 * other column from the row's batch: lote finds it among the few recently used, or leLote reads it
 * by binding that batch's distinct key values. Each streamed result is read inside leNoMomento, so
 * a lost connection ends the moment before the error goes on.
 */
#include "data/LinhasEmLotes.h"

#include "data/Sql.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QtAlgorithms>
#include <algorithm>
#include <array>
#include <limits>

// A kept column: whole numbers and dates as 64-bit numbers, reals as doubles, texts as the place of each
// distinct text, anything else as it came.
class LinhasEmLotes::ColunaGuardada {
public:
    // The form is fixed by the column's type as the key statement reports it; every value added
    // later is stored in that form whatever it holds.
    explicit ColunaGuardada(const QMetaType& tipo) : m_tipo(tipo) {
        switch (tipo.id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::SChar:
        case QMetaType::Bool:
            m_forma = Forma::Inteiro;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            m_forma = Forma::Real;
            break;
        case QMetaType::QDate:
            m_forma = Forma::Data;
            break;
        case QMetaType::QString:
            m_forma = Forma::Texto;
            // Places 0 and 1 are reserved so that NULL and the empty text need no lookup; real
            // texts start at place 2.
            m_textos << QString() << QString(QLatin1String("")); // 0: NULL, 1: the empty text
            break;
        default:
            m_forma = Forma::Outro;
            break;
        }
    }

    void adiciona(const QVariant& v) {
        const bool nulo = v.isNull();
        // The null flags cost nothing until a NULL comes: then a false is written for every row
        // already added, so m_nulos stays aligned with row numbers.
        if (nulo && !m_comNulos) {
            for (qsizetype i = 0; i < m_quantidade; ++i)
                m_nulos.push_back(false);
            m_comNulos = true;
        }
        if (m_comNulos)
            m_nulos.push_back(nulo);
        ++m_quantidade;
        switch (m_forma) {
        case Forma::Inteiro:
            m_numeros.push_back(nulo ? 0 : v.toLongLong());
            break;
        case Forma::Data:
            // An invalid date (the zero date read by the driver) is kept like NULL, as kSemData,
            // and comes back as an empty QDate.
            m_numeros.push_back(nulo || !v.toDate().isValid() ? kSemData : v.toDate().toJulianDay());
            break;
        case Forma::Real:
            m_reais.push_back(nulo ? 0 : v.toDouble());
            break;
        case Forma::Texto:
            m_lugares.push_back(nulo ? 0 : lugar(v.toString()));
            break;
        case Forma::Outro:
            m_outros << v;
            break;
        }
    }

    void fecha() {
        m_outros.squeeze();
        // Frees the lookup table; lugar must not be called after this, since a new text would no
        // longer find its earlier place.
        m_indice = QHash<QString, quint32>(); // no text is added after the key statement
    }

    QVariant valor(qsizetype i) const {
        if (m_comNulos && m_nulos[size_t(i)])
            return QVariant(m_tipo);
        switch (m_forma) {
        case Forma::Inteiro: {
            QVariant v(m_numeros[size_t(i)]);
            // Converts the 64-bit number back to the column's type, so a Bool or Int column reads
            // as it was read from the server.
            v.convert(m_tipo);
            return v;
        }
        case Forma::Data: {
            const qint64 dia = m_numeros[size_t(i)];
            return dia == kSemData ? QVariant(QDate()) : QVariant(QDate::fromJulianDay(dia));
        }
        case Forma::Real:
            return m_reais[size_t(i)];
        case Forma::Texto:
            return m_textos.at(m_lugares[size_t(i)]);
        case Forma::Outro:
            return m_outros.at(i);
        }
        return QVariant();
    }

private:
    enum class Forma { Inteiro, Real, Data, Texto, Outro };
    static constexpr qint64 kSemData = std::numeric_limits<qint64>::min();

    quint32 lugar(const QString& texto) {
        if (texto.isEmpty())
            return 1;
        // Rows in order repeat the text of the row before (a group's operator, insurer): no lookup then.
        if (m_ultimo > 1 && m_textos.at(m_ultimo) == texto)
            return m_ultimo;
        m_ultimo = lugarNoIndice(texto);
        return m_ultimo;
    }
    quint32 lugarNoIndice(const QString& texto) {
        const auto it = m_indice.constFind(texto);
        if (it != m_indice.constEnd())
            return *it;
        m_textos << texto;
        // The new text's place is its index in m_textos, which only grows, so places already
        // handed out never move.
        return m_indice.insert(texto, quint32(m_textos.size() - 1)).value();
    }

    QMetaType m_tipo;
    Forma m_forma = Forma::Outro;
    qsizetype m_quantidade = 0;
    Blocos<qint64> m_numeros;
    Blocos<double> m_reais;
    Blocos<quint32> m_lugares;
    Blocos<bool> m_nulos; // kept from the first NULL on
    bool m_comNulos = false;
    QStringList m_textos;
    QHash<QString, quint32> m_indice;
    quint32 m_ultimo = 0; // the place of the text last added
    QVariantList m_outros;
};

void CodigosRegistro::adiciona(qint64 codigo) {
    // Example: code 130 is word 2 (130 >> 6), bit 1 << 2 (130 & 63).
    adicionaPalavra(quint64(codigo) >> 6, quint64(1) << (quint64(codigo) & 63));
}

void CodigosRegistro::adicionaPalavra(quint64 palavra, quint64 bits) {
    if (bits == 0)
        return;
    // Counts bits set, not distinct codes, so a code added twice counts twice; the count only
    // bounds how far the bitmap may grow.
    m_quantidade += qPopulationCount(bits);
    if (palavra < m_bits.size()) {
        m_bits[size_t(palavra)] |= bits;
        return;
    }
    // The bitmap grows to a word when it then has no more words than codes held, and some slack.
    const quint64 limite = quint64(m_quantidade + kFolga);
    if (palavra < limite) {
        // The bitmap at least doubles, but never past the limit. Example: empty, code 130 first:
        // limit 65537, size becomes max(3, 0) = 3; then word 10 gives max(11, 6) = 11.
        m_bits.resize(size_t(std::min(std::max(palavra + 1, quint64(m_bits.size()) * 2), limite)));
        m_bits[size_t(palavra)] |= bits;
        return;
    }
    // A word beyond the limit, including every negative code's word (huge as unsigned), goes code
    // by code to the list; palavra × 64 + b wraps back to the negative code.
    for (int b = 0; b < 64; ++b)
        if ((bits >> b & 1) != 0)
            m_outros.push_back(qint64(palavra * 64 + quint64(b)));
}

void CodigosRegistro::fecha() {
    // Trailing words no code reached (the bitmap grows by doubling).
    while (!m_bits.empty() && m_bits.back() == 0)
        m_bits.pop_back();
    m_bits.shrink_to_fit();
    // contem needs the list sorted for binary_search; duplicates are dropped since a code may have
    // come more than once.
    std::sort(m_outros.begin(), m_outros.end());
    m_outros.erase(std::unique(m_outros.begin(), m_outros.end()), m_outros.end());
    m_outros.shrink_to_fit();
}

bool CodigosRegistro::contem(qint64 codigo) const {
    const quint64 palavra = quint64(codigo) >> 6;
    // A code may be in either place, since the bitmap can grow past a word whose codes went to the
    // list earlier, so both are checked.
    if (palavra < m_bits.size() && (m_bits[size_t(palavra)] >> (quint64(codigo) & 63) & 1) != 0)
        return true;
    return std::binary_search(m_outros.cbegin(), m_outros.cend(), codigo);
}

template <class Leitura> void LinhasEmLotes::leNoMomento(const Leitura& leitura) const {
    try {
        leitura();
    } catch (const ErroBanco& erro) {
        // Rethrown as it was, so the caller still sees the server's code.
        m_instantaneo->falhou(erro); // a lost connection ends the moment
        throw;
    }
}

LinhasEmLotes::LinhasEmLotes(const ConsultaEmLotes& consulta, int tamanhoLote)
    : LinhasEmLotes(consulta, Instantaneo::abre(), tamanhoLote) {}

LinhasEmLotes::LinhasEmLotes(const ConsultaEmLotes& consulta, std::shared_ptr<Instantaneo> momento,
                             int tamanhoLote)
    : m_consulta(consulta), m_instantaneo(std::move(momento)), m_tamanhoLote(std::max(1, tamanhoLote)) {
    Q_ASSERT(consulta.partesChave == 1 || consulta.partesChave == 2);
    Q_ASSERT(m_instantaneo);
    // The registries and the keys at the listing's moment: a row added with its registry's entry after
    // the registry was read, or one whose entry went after it, is then listed as the join would list it.
    std::vector<CodigosRegistro> registros(size_t(m_consulta.registros.size()));
    for (qsizetype i = 0; i < m_consulta.registros.size(); ++i) {
        QSqlQuery q = m_instantaneo->executaEmFluxo(m_consulta.registros.at(i).codigos);
        CodigosRegistro& r = registros[size_t(i)];
        // Two columns mean the registry sends bitmap words and their bits; one column means plain
        // codes.
        const bool emPalavras = q.record().count() > 1;
        leNoMomento([&] {
            while (q.next()) {
                if (q.value(0).isNull())
                    continue;
                if (emPalavras)
                    r.adicionaPalavra(q.value(0).toULongLong(), q.value(1).toULongLong());
                else
                    r.adiciona(q.value(0).toLongLong());
            }
        });
        r.fecha();
    }
    {
        QSqlQuery q = m_instantaneo->executaEmFluxo(m_consulta.chaves, m_consulta.valoresChaves);
        leNoMomento([&] { leChaves(q, registros); });
    }
    // The registries are only needed while the keys are read; their memory goes before any batch
    // is read.
    registros.clear();
    // With no row there are no keys to bind, so no batch is read and only the kept columns are
    // named.
    if (m_quantidade > 0) {
        QStringList nomes;
        m_lotes.prepend(leLote(0, &nomes));
        // A batch's column named as a kept one is that one, read from what is kept.
        const QStringList guardadas = m_colunas;
        for (const QString& nome : nomes)
            m_colunas << (guardadas.contains(nome) ? QString() : nome);
    }
}

LinhasEmLotes::~LinhasEmLotes() = default;

void LinhasEmLotes::leChaves(QSqlQuery& q, const std::vector<CodigosRegistro>& registros) {
    const int partes = m_consulta.partesChave;
    const QSqlRecord r = q.record();
    // Columns past the kept ones are not stored; they are only read by registrada, through each
    // registry's column number.
    const int colunas = m_consulta.guardadas < 0 ? r.count() : partes + m_consulta.guardadas;
    for (int i = partes; i < colunas; ++i) {
        m_guardadas.push_back(std::make_unique<ColunaGuardada>(r.field(i).metaType()));
        m_colunas << r.fieldName(i);
    }
    m_chaves.resize(size_t(partes));
    const auto registrada = [&] {
        for (size_t i = 0; i < registros.size(); ++i) {
            const QVariant codigo = q.value(m_consulta.registros.at(qsizetype(i)).coluna);
            // A NULL code fails the check, as a join on that code would leave the row out.
            if (codigo.isNull() || !registros[i].contem(codigo.toLongLong()))
                return false;
        }
        return true;
    };
    while (q.next()) {
        // A rejected row gets no row number: row numbers count only the rows kept.
        if (!registros.empty() && !registrada())
            continue;
        for (int p = 0; p < partes; ++p)
            m_chaves[size_t(p)].push_back(q.value(p).toLongLong());
        for (int i = partes; i < colunas; ++i)
            m_guardadas[size_t(i - partes)]->adiciona(q.value(i));
        ++m_quantidade;
    }
    for (const auto& c : m_guardadas)
        c->fecha();
}

QString LinhasEmLotes::textoDoLote(const QList<int>& quantidades) const {
    QString chave;
    for (int n : quantidades)
        chave += QString::number(n) + QLatin1Char(',');
    auto it = m_textos.constFind(chave);
    if (it == m_textos.constEnd()) {
        QString texto = m_consulta.lote;
        for (int p = 0; p < quantidades.size(); ++p)
            texto = texto.arg(Sql::marcas(quantidades.at(p)));
        it = m_textos.insert(chave, texto);
    }
    return *it;
}

// The returned reference holds only until a later call evicts this batch.
const LinhasEmLotes::Lote& LinhasEmLotes::lote(qsizetype numero) const {
    for (qsizetype i = 0; i < m_lotes.size(); ++i) {
        if (m_lotes.at(i)->numero == numero) {
            if (i > 0)
                m_lotes.move(i, 0);
            return *m_lotes.first();
        }
    }
    m_lotes.prepend(leLote(numero, nullptr));
    // The batch just read is first, so eviction drops the least recently used.
    while (m_lotes.size() > LotesGuardados)
        m_lotes.removeLast();
    return *m_lotes.first();
}

std::shared_ptr<LinhasEmLotes::Lote> LinhasEmLotes::leLote(qsizetype numero, QStringList* nomes) const {
    const int partes = m_consulta.partesChave;
    // Example: size 999, batch 2, 2500 rows: rows 1998 to 2499, 502 rows.
    const qsizetype inicio = numero * m_tamanhoLote;
    const qsizetype fim = std::min(m_quantidade, inicio + m_tamanhoLote);
    auto novo = std::make_shared<Lote>();
    novo->numero = numero;

    // The batch's rows by key, and each key part's distinct values, in order.
    using Chave = std::array<qint64, 2>;
    std::vector<std::pair<Chave, qsizetype>> posicoes;
    posicoes.reserve(size_t(fim - inicio));
    for (qsizetype i = inicio; i < fim; ++i) {
        Chave c{m_chaves[0][size_t(i)], partes > 1 ? m_chaves[1][size_t(i)] : 0};
        posicoes.emplace_back(c, i - inicio);
    }
    std::sort(posicoes.begin(), posicoes.end());
    QVariantList valores;
    QList<int> quantidades;
    // For a two-part key each part is bound apart, so the statement may send pairs not in the
    // batch: keys (1,10) and (2,20) also bring (1,20), which the lookup below skips.
    for (int p = 0; p < partes; ++p) {
        std::vector<qint64> distintos;
        distintos.reserve(posicoes.size());
        for (const auto& pos : posicoes)
            distintos.push_back(pos.first[size_t(p)]);
        std::sort(distintos.begin(), distintos.end());
        distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
        for (qint64 v : distintos)
            valores << v;
        quantidades << int(distintos.size());
    }

    QSqlQuery q = m_instantaneo->executaEmFluxo(textoDoLote(quantidades), valores);
    const QSqlRecord r = q.record();
    // Names are taken only for the first batch, read by the constructor; later batches are assumed
    // to send the same columns.
    if (nomes) {
        for (int i = partes; i < r.count(); ++i)
            *nomes << r.fieldName(i);
    }
    const int colunas = r.count();
    novo->colunas = colunas - partes;
    novo->valores.resize((fim - inicio) * novo->colunas);
    // Marks rows already filled, so a key sent twice keeps its first row; a row never sent keeps
    // invalid values.
    std::vector<bool> lidas(size_t(fim - inicio), false);
    // The server sends a batch in the order of its keys, mostly: the next row is looked for where the last
    // one was found first.
    auto proxima = posicoes.cbegin();
    leNoMomento([&] {
        while (q.next()) {
            Chave c{q.value(0).toLongLong(), partes > 1 ? q.value(1).toLongLong() : 0};
            auto it = proxima;
            if (it == posicoes.cend() || it->first != c)
                it = std::lower_bound(posicoes.cbegin(), posicoes.cend(), std::make_pair(c, qsizetype(0)));
            if (it == posicoes.cend() || it->first != c || lidas[size_t(it->second)])
                continue;
            proxima = std::next(it);
            lidas[size_t(it->second)] = true;
            QVariant* linha = novo->valores.data() + it->second * novo->colunas;
            for (int i = partes; i < colunas; ++i)
                linha[i - partes] = q.value(i);
        }
    });
    ++m_lotesLidos;
    return novo;
}

QVariant LinhasEmLotes::valor(qsizetype linha, qsizetype coluna) const {
    if (linha < 0 || linha >= m_quantidade || coluna < 0 || coluna >= m_colunas.size())
        return QVariant();
    const qsizetype guardadas = qsizetype(m_guardadas.size());
    if (coluna < guardadas)
        return m_guardadas[size_t(coluna)]->valor(linha);
    // Example: size 999, row 2000, the second batch column: batch 2, row 2 within it, value 2 ×
    // colunas + 1.
    const Lote& l = lote(linha / m_tamanhoLote);
    // A batch that sent fewer columns than the names give reads as invalid past its last one.
    if (coluna - guardadas >= l.colunas)
        return QVariant();
    return l.valores.at((linha % m_tamanhoLote) * l.colunas + coluna - guardadas);
}

std::optional<double> LinhasEmLotes::soma(const QString& nome) const {
    if (m_consulta.somas.isEmpty())
        return std::nullopt;
    if (!m_somas) {
        QHash<QString, double> somas;
        QSqlQuery q = m_instantaneo->executa(m_consulta.somas, m_consulta.valoresChaves);
        if (q.next()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                somas.insert(r.fieldName(i), q.value(i).toDouble());
        }
        // Cached even when the statement sends no row: every name then gives nothing and the
        // statement never runs again.
        m_somas = somas;
    }
    const auto it = m_somas->constFind(nome);
    return it == m_somas->constEnd() ? std::nullopt : std::optional<double>(*it);
}

QVariantMap LinhasEmLotes::mapa(qsizetype linha) const {
    QVariantMap m;
    for (qsizetype c = 0; c < m_colunas.size(); ++c)
        m.insert(m_colunas.at(c), valor(linha, c));
    return m;
}

qsizetype LinhasEmLotes::linhasGuardadas() const {
    qsizetype n = 0;
    for (const auto& l : m_lotes)
        n += l->colunas > 0 ? l->valores.size() / l->colunas : 0;
    return n;
}
