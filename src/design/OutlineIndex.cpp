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

DocumentChange::Change OutlineIndex::Cambio(DocumentChange::Kind tipo, const QString& tag) {
    if (EsGrupo(tag)) {
        return {tipo, DocumentChange::Element::Group, GetIDMatriz(tag)};
    }
    if (EsPregunta(tag)) {
        return {tipo, DocumentChange::Element::Question, LeadingInt(tag)};
    }
    return {tipo, DocumentChange::Element::Page, LeadingInt(tag)};
}

int OutlineIndex::GetIDMatriz(const QString& tag) {
    if (!tag.contains(QLatin1String("matriz"))) {
        return -1;
    }
    return LeadingInt(tag.mid(6));
}

qsizetype OutlineIndex::PosicionPagina(int pagid) const {
    const qsizetype i = posicionPagina_.value(pagid, -1);
    if (i >= 0 && i < IndicePagina.size() && Numeros(DosNumeros(), IndicePagina.at(i), 2)[0] == pagid) {
        return i;
    }
    if (i < 0 && posicionPagina_.size() == IndicePagina.size()) {
        return -1;  // every entry is in the positions, and this page's is not
    }
    for (qsizetype j = 0; j < IndicePagina.size(); ++j) {
        if (Numeros(DosNumeros(), IndicePagina.at(j), 2)[0] == pagid) {
            return j;
        }
    }
    return -1;
}

qsizetype OutlineIndex::PosicionPregunta(int preid) const {
    const qsizetype i = posicionPregunta_.value(preid, -1);
    if (i >= 0 && i < IndicePregunta.size() && Numeros(TresNumeros(), IndicePregunta.at(i), 3)[0] == preid) {
        return i;
    }
    if (i < 0 && posicionPregunta_.size() == IndicePregunta.size()) {
        return -1;  // every entry is in the positions, and this question's is not
    }
    for (qsizetype j = 0; j < IndicePregunta.size(); ++j) {
        if (Numeros(TresNumeros(), IndicePregunta.at(j), 3)[0] == preid) {
            return j;
        }
    }
    return -1;
}

qsizetype OutlineIndex::BuscarPregunta(const QString& tag) const {
    // Each question id has one entry (registering replaces it), so the entry of the tag's question
    // is the only one that can match its page too.
    const QList<int> buscado = Numeros(DosNumeros(), tag, 2);
    const qsizetype i = PosicionPregunta(buscado[0]);
    if (i < 0 || Numeros(TresNumeros(), IndicePregunta.at(i), 3)[1] != buscado[1]) {
        return -1;
    }
    return i;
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
    const qsizetype i = PosicionPagina(LeadingInt(value));
    return i < 0 ? -1 : Numeros(DosNumeros(), IndicePagina.at(i), 2)[1];
}

void OutlineIndex::SetOrdenPagina(const QString& tag, int orden) {
    const int pagid = LeadingInt(tag);
    const QString entrada = tag + QLatin1Char('-') + QString::number(orden);
    const qsizetype i = PosicionPagina(pagid);
    if (i >= 0) {
        IndicePagina[i] = entrada;
    } else {
        IndicePagina.append(entrada);
    }
    posicionPagina_.insert(pagid, i >= 0 ? i : IndicePagina.size() - 1);
}

void OutlineIndex::SetOrdenPregunta(const QString& tag, int orden) {
    const int preid = Numeros(DosNumeros(), tag, 2)[0];
    const QString entrada = tag + QLatin1Char('-') + QString::number(orden);
    const qsizetype i = PosicionPregunta(preid);
    if (i >= 0) {
        IndicePregunta[i] = entrada;
    } else {
        IndicePregunta.append(entrada);
    }
    posicionPregunta_.insert(preid, i >= 0 ? i : IndicePregunta.size() - 1);
}

void OutlineIndex::LimpiarIndices() {
    IndicePagina.clear();
    IndicePregunta.clear();
    posicionPagina_.clear();
    posicionPregunta_.clear();
}
