#include "workbooks/core/PlanilhaLeitura.h"

#include "workbooks/core/PlanilhaFonte.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

PlanilhaLeitura::PlanilhaLeitura() = default;
PlanilhaLeitura::~PlanilhaLeitura() = default;

bool PlanilhaLeitura::abre(const QString& caminho) {
    fecha();
    m_caminho = caminho;
    const QString nome = QDir::toNativeSeparators(caminho);
    auto falha = [&](const QString& motivo) {
        m_erro = QStringLiteral("Não foi possível ler a planilha \"%1\": %2.").arg(nome, motivo);
        m_fonte.reset();
        return false;
    };
    const QFileInfo info(caminho);
    if (!info.exists())
        return falha(QStringLiteral("arquivo não encontrado"));
    if (!info.isFile())
        return falha(QStringLiteral("não é um arquivo"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(arquivo.errorString());
    const QByteArray assinatura = arquivo.read(8);
    arquivo.close();

    QString motivo;
    if (assinatura.startsWith(QByteArrayLiteral("PK\x03\x04")))
        m_fonte = PlanilhaFontes::abreXlsx(caminho, &motivo);
    else if (assinatura == QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        m_fonte = PlanilhaFontes::abreXls(caminho, &motivo);
    else
        return falha(QStringLiteral("o arquivo não é uma planilha do Excel (.xlsx ou .xls)"));
    if (!m_fonte)
        return falha(motivo);
    m_selecionada = m_fonte->ativa();
    if (!m_fonte->seleciona(m_selecionada, &motivo))
        return falha(motivo);
    return true;
}

void PlanilhaLeitura::fecha() {
    m_fonte.reset();
    m_caminho.clear();
    m_erro.clear();
    m_selecionada = 0;
}

bool PlanilhaLeitura::aberta() const {
    return m_fonte != nullptr;
}

QString PlanilhaLeitura::caminho() const {
    return m_caminho;
}

QString PlanilhaLeitura::erro() const {
    return m_erro;
}

int PlanilhaLeitura::quantidadePlanilhas() const {
    return m_fonte ? int(m_fonte->nomes().size()) : 0;
}

QString PlanilhaLeitura::nomePlanilha(int numero) const {
    return m_fonte ? m_fonte->nomes().value(numero - 1) : QString();
}

int PlanilhaLeitura::planilhaAtiva() const {
    return m_fonte ? m_fonte->ativa() + 1 : 0;
}

int PlanilhaLeitura::planilhaSelecionada() const {
    return m_fonte ? m_selecionada + 1 : 0;
}

bool PlanilhaLeitura::selecionaPlanilha(int numero) {
    if (!m_fonte) {
        m_erro = QStringLiteral("Nenhuma planilha aberta.");
        return false;
    }
    if (numero < 1 || numero > quantidadePlanilhas()) {
        m_erro = QStringLiteral("A planilha \"%1\" não tem a folha número %2.")
                     .arg(QDir::toNativeSeparators(m_caminho))
                     .arg(numero);
        return false;
    }
    QString motivo;
    if (!m_fonte->seleciona(numero - 1, &motivo)) {
        m_erro = QStringLiteral("Não foi possível ler a planilha \"%1\": %2.")
                     .arg(QDir::toNativeSeparators(m_caminho), motivo);
        // The previous sheet stays readable.
        QString ignorado;
        m_fonte->seleciona(m_selecionada, &ignorado);
        return false;
    }
    m_selecionada = numero - 1;
    return true;
}

QString PlanilhaLeitura::cellText(int linha, int coluna) const {
    if (!m_fonte || linha < 1 || coluna < 1)
        return QString();
    return m_fonte->texto(linha, coluna);
}

QString PlanilhaLeitura::textoNumero(double valor) {
    if (!std::isfinite(valor))
        return QString();
    // A spreadsheet keeps 15 significant digits; what lies beyond them is binary noise (0.1 + 0.2).
    const double arredondado = QString::number(valor, 'g', 15).toDouble();
    if (arredondado == 0)
        return QStringLiteral("0");
    QString texto = QString::number(arredondado, 'f', QLocale::FloatingPointShortest);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

QString PlanilhaLeitura::textoDataSerial(double serial, bool sistema1904) {
    // Beyond 31/12/9999 or before the start of the system a spreadsheet shows no date either.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return textoNumero(serial);
    const qint64 dias = qint64(std::floor(serial));
    QDate data;
    if (sistema1904) {
        data = QDate(1904, 1, 1).addDays(dias);
    } else if (dias == 60) {
        // The 1900 system counts a 29 February 1900 that never was.
        return QStringLiteral("29/02/1900");
    } else {
        data = (dias < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30)).addDays(dias);
    }
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

bool PlanilhaLeitura::formatoData(int numFmtId, const QString& codigoFormato) {
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 45 && numFmtId <= 47))
        return true;
    // A custom format is a date when it has a day, month or year code outside quoted text, brackets
    // (colours, conditions, locales, elapsed time) and escaped characters.
    for (int i = 0; i < codigoFormato.size(); ++i) {
        const QChar c = codigoFormato.at(i);
        if (c == QLatin1Char('"')) {
            const int fim = codigoFormato.indexOf(QLatin1Char('"'), i + 1);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == QLatin1Char('[')) {
            const int fim = codigoFormato.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0)
                break;
            i = fim;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else {
            const char16_t l = c.toLower().unicode();
            if (l == u'd' || l == u'm' || l == u'y')
                return true;
        }
    }
    return false;
}
