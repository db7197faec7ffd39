#include "design/OutlineIndex.h"

#include <QRegularExpression>

#include "common/sql/RecordSet.h"

namespace {

// A tag or a page entry: the first number, then a run of hyphens and the next number.
const QRegularExpression& DosNumeros() {
    static const QRegularExpression pattern(QStringLiteral("(\\d*[^\\-])([\\-]+[^\\-]*)"));
    return pattern;
}

// A question entry: question, page and order.
const QRegularExpression& TresNumeros() {
    static const QRegularExpression pattern(QStringLiteral("(\\d*[^\\-])([\\-]+[^\\-]*)([\\-]+[^\\-]*)"));
    return pattern;
}

// The numbers of the first match: the first group as it stands, each further group without its
// first hyphen. No match reads as zeros, which no entry holds.
QList<int> Numeros(const QRegularExpression& pattern, const QString& text, int count) {
    QList<int> numbers(count, 0);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return numbers;
    }
    numbers[0] = LeadingInt(match.captured(1));
    for (int group = 2; group <= count; ++group) {
        numbers[group - 1] = LeadingInt(match.captured(group).mid(1));
    }
    return numbers;
}

}  // namespace

int OutlineIndex::GetIDMatriz(const QString& tag) {
    if (!tag.contains(QLatin1String("matriz"))) {
        return -1;
    }
    return LeadingInt(tag.mid(6));
}

qsizetype OutlineIndex::BuscarPregunta(const QString& tag) const {
    const QList<int> buscado = Numeros(DosNumeros(), tag, 2);
    for (qsizetype i = 0; i < IndicePregunta.size(); ++i) {
        const QList<int> entrada = Numeros(TresNumeros(), IndicePregunta.at(i), 3);
        if (entrada[0] == buscado[0] && entrada[1] == buscado[1]) {
            return i;
        }
    }
    return -1;
}

int OutlineIndex::GetIDPaginaPregunta(const QString& tag) const {
    const qsizetype i = BuscarPregunta(tag);
    return i < 0 ? -1 : Numeros(TresNumeros(), IndicePregunta.at(i), 3)[1];
}

int OutlineIndex::GetIDPregunta(const QString& tag) const {
    const qsizetype i = BuscarPregunta(tag);
    return i < 0 ? -1 : Numeros(TresNumeros(), IndicePregunta.at(i), 3)[0];
}

int OutlineIndex::GetOrdenPregunta(const QString& tag) const {
    const qsizetype i = BuscarPregunta(tag);
    return i < 0 ? -1 : Numeros(TresNumeros(), IndicePregunta.at(i), 3)[2];
}

int OutlineIndex::GetOrdenPagina(const QString& value) const {
    const int pagid = LeadingInt(value);
    for (const QString& entrada : IndicePagina) {
        const QList<int> numeros = Numeros(DosNumeros(), entrada, 2);
        if (numeros[0] == pagid) {
            return numeros[1];
        }
    }
    return -1;
}

void OutlineIndex::SetOrdenPagina(const QString& tag, int orden) {
    const int pagid = LeadingInt(tag);
    const QString entrada = tag + QLatin1Char('-') + QString::number(orden);
    bool reemplazada = false;
    for (QString& existente : IndicePagina) {
        if (Numeros(DosNumeros(), existente, 2)[0] == pagid) {
            existente = entrada;
            reemplazada = true;
        }
    }
    if (!reemplazada) {
        IndicePagina.append(entrada);
    }
}

void OutlineIndex::SetOrdenPregunta(const QString& tag, int orden) {
    const int preid = Numeros(DosNumeros(), tag, 2)[0];
    const QString entrada = tag + QLatin1Char('-') + QString::number(orden);
    bool reemplazada = false;
    for (QString& existente : IndicePregunta) {
        if (Numeros(TresNumeros(), existente, 3)[0] == preid) {
            existente = entrada;
            reemplazada = true;
        }
    }
    if (!reemplazada) {
        IndicePregunta.append(entrada);
    }
}

void OutlineIndex::LimpiarIndices() {
    IndicePagina.clear();
    IndicePregunta.clear();
}
