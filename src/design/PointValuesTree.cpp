/*
 * Builds the outline of pages, questions, groups and answers while keeping the points being edited
 * in a Store that the caller owns. Cargar walks the pages and fills the store as it creates answer
 * rows; Guardar later splits the store's keys back into answer ids and writes the points. A row
 * holds no points itself: its tag is the key under which the store has them. Loading again with
 * the same store therefore keeps what was edited.
 */
#include "design/PointValuesTree.h"

#include <QStringList>
#include <algorithm>
#include <climits>

#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"

namespace PointValuesTree {

namespace {

using QuestionTypes::Numero;
using QuestionTypes::Tipo;

// The store's value of an editable key, taking the stored points the first time the key is seen.
PointRow Answer(const QString& label, const QString& key, int stored, bool editable, Store& store) {
    PointRow row;
    row.kind = PointRow::Kind::Respuesta;
    row.text = label;
    row.tag = key;
    row.editable = editable;
    // QMap::insert overwrites an existing entry, so without this test a rebuilt list would put the
    // stored points back over an edited value.
    if (editable && !store.contains(key)) {
        store.insert(key, stored);
    }
    return row;
}

PointRow Question(Database* db, int preid, int tipid, const QString& name, Store& store) {
    PointRow row;
    row.kind = PointRow::Kind::Pregunta;
    row.text = name;
    row.tag = QStringLiteral("preg") + QString::number(preid);
    row.icono = OutlineRow::IconoDeTipo(tipid);
    row.folder = QuestionTypes::EsCerrada(tipid);
    if (!row.folder) {
        return row;
    }
    Respuestas answers(db);
    QList<int> resids;
    // folder is already set from the question's type, so a closed question without answers stays
    // an openable row with no children.
    if (answers.ObtenerRespuestasIDs(preid, resids) < 1) {
        return row;
    }
    for (const int resid : resids) {
        row.children.append(Answer(answers.ObtenerEtiqueta(resid), QString::number(resid),
                                   answers.ObtenerValor(resid), true, store));
    }
    return row;
}

// A group's scale: the answer labels and stored points of its first question; a matrix's scale row
// stands for the answers at that position in every question of the group.
PointRow Group(Database* db, int matid, int tipid, const QList<int>& members, const QString& name,
               Store& store) {
    PointRow row;
    row.kind = PointRow::Kind::Grupo;
    row.text = name;
    row.tag = QStringLiteral("matriz") + QString::number(matid);
    row.icono =
        tipid == Numero(Tipo::FilaMatriz) ? OutlineRow::Icono::Matriz : OutlineRow::Icono::Clasificacion;
    row.folder = true;
    Respuestas answers(db);
    // One list of answer ids for each question, in the order of members; a question without
    // answers still takes its place with an empty list.
    QList<QList<int>> ids;
    for (const int preid : members) {
        QList<int> resids;
        answers.ObtenerRespuestasIDs(preid, resids);
        ids.append(resids);
    }
    // first() needs at least one member, which PageChildren checks before calling. If the first
    // question has no answers, the group gets no scale rows.
    const QList<int>& scale = ids.first();
    for (qsizetype i = 0; i < scale.size(); ++i) {
        // With questions whose answers are 11, 12 and 21, 22, the first row's key is "11|21" and
        // the second's "12|22".
        QStringList key;
        for (const QList<int>& question : ids) {
            // The group's editors keep one scale for all its questions; a shorter one adds nothing.
            if (i < question.size()) {
                key << QString::number(question.at(i));
            }
        }
        // Rows of a group that is not a matrix are shown but not editable, so Answer adds no store
        // entry for them.
        const bool editable = tipid == Numero(Tipo::FilaMatriz);
        row.children.append(Answer(answers.ObtenerEtiqueta(scale.at(i)), key.join(QLatin1Char('|')),
                                   answers.ObtenerValor(scale.at(i)), editable, store));
    }
    return row;
}

QList<PointRow> PageChildren(Database* db, const QList<int>& preids, Store& store) {
    Preguntas questions(db);
    QList<PointRow> rows;
    for (qsizetype k = 0; k < preids.size(); ++k) {
        const int preid = preids.at(k);
        const int tipid = questions.ObtenerTipID(preid);
        const QString name = questions.ObtenerNombre(preid);
        if (QuestionTypes::EsGrupo(tipid)) {
            const int matid = questions.ObtenerMatrizID(preid);
            if (matid <= 0) {
                break;
            }
            QList<int> members;
            if (questions.ObtenerPreguntaIDMatriz(matid, members) < 1 || members.isEmpty()) {
                break;
            }
            rows.append(Group(db, matid, tipid, members, questions.ObtenerNombreMatriz(matid, false), store));
            // The group's other questions follow it on the page and have no rows of their own.
            k += members.size() - 1;
            continue;
        }
        rows.append(Question(db, preid, tipid, name, store));
    }
    return rows;
}

}  // namespace

QList<PointRow> Cargar(Database* db, Store& store) {
    QList<PointRow> rows;
    if (db == nullptr) {
        return rows;
    }
    Paginas pages(db);
    Preguntas questions(db);
    QList<int> pagids;
    if (pages.ObtenerPaginasID(pagids) < 1) {
        return rows;
    }
    for (const int pagid : pagids) {
        if (pages.EsFinal(pagid)) {
            continue;
        }
        PointRow page;
        page.kind = PointRow::Kind::Pagina;
        page.text = pages.ObtenerNombre(pagid);
        page.tag = QStringLiteral("pag") + QString::number(pagid);
        page.icono = OutlineRow::Icono::Pagina;
        QList<int> preids;
        // A page without questions still gets its row, but one that cannot be opened.
        if (questions.ObtenerPreguntaID(pagid, preids) >= 1 && !preids.isEmpty()) {
            page.folder = true;
            page.children = PageChildren(db, preids, store);
        }
        rows.append(page);
    }
    return rows;
}

// Reads an optional sign and the digits after it, and ignores the rest: " 12 pts" gives 12, "-7x"
// gives -7, and "-" or "abc" gives 0.
int ValorNumerico(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() &&
        (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+'))) {
        ++end;
    }
    const qsizetype digits = end;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the scan to 0 to 9.
    while (end < trimmed.size() && trimmed.at(end).isDigit() && trimmed.at(end).unicode() < 128) {
        ++end;
    }
    if (end == digits) {
        return 0;
    }
    bool ok = false;
    const qlonglong value = trimmed.left(end).toLongLong(&ok);
    if (!ok) {
        return 0;
    }
    // Parsing in 64 bits leaves room to clamp: 3000000000 becomes 2147483647. A number too long
    // even for 64 bits has already returned 0 above.
    return static_cast<int>(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

void Guardar(Database* db, const Store& store) {
    Respuestas answers(db);
    for (auto entry = store.cbegin(); entry != store.cend(); ++entry) {
        // A matrix key such as "11|21" with the value 5 writes 5 to both answers; a choice
        // answer's key has a single part.
        for (const QString& part : entry.key().split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const int resid = part.toInt();
            // toInt gives 0 for a part that is not a number, so such a part is skipped.
            if (resid > 0) {
                answers.ActualizarValorPuntos(resid, entry.value());
            }
        }
    }
}

}  // namespace PointValuesTree
