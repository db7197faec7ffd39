/*
 * Serves the typed answers of one filter question by question out of a single joined pass over the
 * answers table and ovextras. Cantidad and Leer both go through DePregunta, and whichever is
 * called first pays for the pass. After that the rows, their order and the kept texts come from
 * memory, so answers written later are not noticed; only texts beyond the budget go back to the
 * database.
 */
#include "document/RespuestasAbiertasIndice.h"

#include <algorithm>

#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"

RespuestasAbiertasIndice::RespuestasAbiertasIndice(Database* db, int filid, qint64 presupuesto)
    : db_(db), filid_(filid), presupuesto_(presupuesto) {}

// The returned reference points into preguntas_, which stays unchanged once loaded. The flag is
// set before the pass, so a survey without typed texts is also read just once.
const RespuestasAbiertasIndice::Pregunta& RespuestasAbiertasIndice::DePregunta(int preid) {
    if (!cargado_) {
        cargado_ = true;
        const QString t = FilterTables::AnswersTable(filid_);
        Statement st(db_,
                     QStringLiteral("SELECT ") + t +
                         QStringLiteral(".preid, sraid, susid, ovextras.rowid, extraanswer FROM ovextras, ") +
                         t + QStringLiteral(" WHERE ovextras.sreid = ") + t +
                         QStringLiteral(".sreid and extraanswer <> ''"),
                     QStringLiteral("c8m15q2"));
        // The pass reads every text anyway: as many as the budget holds are kept, the rest are
        // read again by their rows.
        qint64 guardados = 0;
        while (st.Step()) {
            Pregunta& pregunta = preguntas_[FieldValue(st.Value(0)).IntegerValue()];
            Fila fila{st.Int64(3), FieldValue(st.Value(1)).IntegerValue(),
                      FieldValue(st.Value(2)).IntegerValue(), -1, 0};
            // A text is kept whole or not at all, judged by the bytes already held: with a budget
            // of 10 and three texts of 6 bytes, two are kept and the third stays at inicio -1.
            if (guardados < presupuesto_) {
                const QByteArray texto = st.Blob(4);
                // An offset rather than a pointer, because appending may move the buffer. Texts of
                // 2 and 3 bytes get inicio 0 and 2.
                fila.inicio = pregunta.textos.size();
                fila.largo = static_cast<int>(texto.size());
                pregunta.textos += texto;
                guardados += texto.size();
            }
            pregunta.filas.push_back(fila);
        }
        for (auto it = preguntas_.begin(); it != preguntas_.end(); ++it) {
            std::vector<Fila>& filas = it.value().filas;
            // The SELECT promises no order. Sorting moves only the row records, whose offsets
            // still find their texts.
            std::sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
                return a.sraid != b.sraid ? a.sraid < b.sraid : a.fila < b.fila;
            });
            // As the question's own read: a first id below 1 reads as no typed answer at all.
            if (!filas.empty() && filas.front().sraid < 1) {
                filas.clear();
            }
        }
    }
    // An unknown question gets this shared empty entry; looking it up with operator[] would insert
    // into the hash.
    static const Pregunta kNinguna;
    const auto it = preguntas_.constFind(preid);
    return it == preguntas_.constEnd() ? kNinguna : it.value();
}

qsizetype RespuestasAbiertasIndice::Cantidad(int preid) {
    return static_cast<qsizetype>(DePregunta(preid).filas.size());
}

void RespuestasAbiertasIndice::Leer(int preid, qsizetype desde, qsizetype cantidad, QList<int>& sraids,
                                    QStringList& textos, QList<int>& susids) {
    sraids.clear();
    textos.clear();
    susids.clear();
    const Pregunta& pregunta = DePregunta(preid);
    const qsizetype total = static_cast<qsizetype>(pregunta.filas.size());
    // With 10 rows, desde 8 and cantidad 5 give hasta 10, so rows 8 and 9 are read. A start past
    // the end leaves the lists empty.
    const qsizetype hasta = std::min(total, desde + cantidad);
    if (desde < 0 || desde >= hasta) {
        return;
    }
    std::unique_ptr<Statement> texto;
    for (qsizetype i = desde; i < hasta; ++i) {
        const Fila& fila = pregunta.filas[static_cast<size_t>(i)];
        sraids.append(fila.sraid);
        susids.append(fila.susid);
        if (fila.inicio >= 0) {
            textos.append(QString::fromUtf8(pregunta.textos.constData() + fila.inicio, fila.largo));
            continue;
        }
        // Prepared at the first text that was not kept, then reused for the rest of the slice.
        if (!texto) {
            texto = std::make_unique<Statement>(
                db_, QStringLiteral("SELECT extraanswer FROM ovextras WHERE rowid = ?"),
                QStringLiteral("c8m15q3"));
        }
        texto->BindInt64(1, fila.fila);
        // A row that has since gone still adds an empty text, which keeps the three lists aligned.
        // The reset lets the next row be bound.
        textos.append(texto->Step() ? texto->Text(0) : QString());
        texto->Reset();
    }
}
