#include "document/RespuestasAbiertasIndice.h"

#include <algorithm>

#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"

RespuestasAbiertasIndice::RespuestasAbiertasIndice(Database* db, int filid) : db_(db), filid_(filid) {}

const std::vector<RespuestasAbiertasIndice::Fila>& RespuestasAbiertasIndice::Filas(int preid) {
    if (!cargado_) {
        cargado_ = true;
        const QString t = FilterTables::AnswersTable(filid_);
        Statement st(db_,
                     QStringLiteral("SELECT ") + t +
                         QStringLiteral(".preid, sraid, susid, ovextras.rowid FROM ovextras, ") + t +
                         QStringLiteral(" WHERE ovextras.sreid = ") + t +
                         QStringLiteral(".sreid and extraanswer <> ''"),
                     QStringLiteral("c8m15q2"));
        while (st.Step()) {
            filas_[FieldValue(st.Value(0)).IntegerValue()].push_back(
                {st.Int64(3), FieldValue(st.Value(1)).IntegerValue(),
                 FieldValue(st.Value(2)).IntegerValue()});
        }
        for (auto it = filas_.begin(); it != filas_.end(); ++it) {
            std::vector<Fila>& filas = it.value();
            std::sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
                return a.sraid != b.sraid ? a.sraid < b.sraid : a.fila < b.fila;
            });
            // As the question's own read: a first id below 1 reads as no typed answer at all.
            if (!filas.empty() && filas.front().sraid < 1) {
                filas.clear();
            }
        }
    }
    static const std::vector<Fila> kNinguna;
    const auto it = filas_.constFind(preid);
    return it == filas_.constEnd() ? kNinguna : it.value();
}

qsizetype RespuestasAbiertasIndice::Cantidad(int preid) {
    return static_cast<qsizetype>(Filas(preid).size());
}

void RespuestasAbiertasIndice::Leer(int preid, qsizetype desde, qsizetype cantidad, QList<int>& sraids,
                                    QStringList& textos, QList<int>& susids) {
    sraids.clear();
    textos.clear();
    susids.clear();
    const std::vector<Fila>& filas = Filas(preid);
    const qsizetype total = static_cast<qsizetype>(filas.size());
    const qsizetype hasta = std::min(total, desde + cantidad);
    if (desde < 0 || desde >= hasta) {
        return;
    }
    Statement texto(db_, QStringLiteral("SELECT extraanswer FROM ovextras WHERE rowid = ?"),
                    QStringLiteral("c8m15q3"));
    for (qsizetype i = desde; i < hasta; ++i) {
        const Fila& fila = filas[static_cast<size_t>(i)];
        texto.BindInt64(1, fila.fila);
        sraids.append(fila.sraid);
        textos.append(texto.Step() ? FieldValue(texto.Value(0)).StringValue() : QString());
        susids.append(fila.susid);
        texto.Reset();
    }
}
