#include "export/TextoDelimitado.h"

#include <QDateTime>
#include <QHash>

#include "common/sql/Database.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "common/text/InputChecks.h"
#include "document/FilterTables.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "export/clsExportar.h"

namespace {

const QChar kCR(13);
const QChar kLF(10);
const QChar kVT(11);

QString Duplicar(QString text) {
    return text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
}

}  // namespace

TextoDelimitado::TextoDelimitado(Database* db, Opciones opciones) : db_(db), opciones_(std::move(opciones)) {}

QString TextoDelimitado::SaltosDeLinea(const QString& text) {
    QString out = text;
    if (out.contains(QStringLiteral("\r\n"))) {
        return out.replace(QStringLiteral("\r\n"), QString(kVT));
    }
    return out.replace(kCR, kVT).replace(kLF, kVT);
}

QString TextoDelimitado::FechaSQL(const QString& stored) {
    if (stored.isEmpty()) {
        return {};
    }
    QDateTime when = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!when.isValid()) {
        when = QDateTime::fromString(stored, Qt::ISODate);
    }
    if (!when.isValid()) {
        const QDate day = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid()) {
            when = QDateTime(day, QTime(0, 0));
        }
    }
    // A date the store holds in some other form is kept as it stands rather than lost.
    return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : stored;
}

QString TextoDelimitado::ValorRespuesta(const QStringList& etiquetas, const QString& textoOpcion,
                                        const QString& textoAbierto) {
    using ModFuncionesGenerales::SuperTrim;
    if (etiquetas.isEmpty()) {
        return SuperTrim(Duplicar(textoAbierto));
    }
    QString labels;
    for (const QString& etiqueta : etiquetas) {
        labels += QLatin1Char(';') + etiqueta;
    }
    if (!textoOpcion.isEmpty()) {
        labels = SuperTrim(labels) + QStringLiteral(" : ") + textoOpcion;
    }
    return SuperTrim(Duplicar(labels)).mid(1);
}

QString TextoDelimitado::Celda(const QString& value) const {
    return opciones_.separadorTexto + value + opciones_.separadorTexto;
}

void TextoDelimitado::Empezar() {
    columnas_.clear();
    filas_.clear();
    hechos_ = 0;
    ultimo_ = 0;
    // The titles are read straight from the question rows: the table class's full reader would
    // store default chart settings into the document, and an export changes nothing.
    Statement titulo(db_, QStringLiteral("SELECT nombre, pregunta FROM preddatos WHERE preid = ?"),
                     QStringLiteral("x1m1q1"));
    const bool porNombre = opciones_.campoPregunta == QLatin1String("nombre");
    const bool porTexto = opciones_.campoPregunta == QLatin1String("preguntasinnumero");
    QString preguntas;
    QList<int> paginas;
    Paginas(db_).ObtenerPaginasID(paginas);
    Preguntas tabla(db_);
    for (const int pagid : paginas) {
        QList<int> preids;
        tabla.ObtenerPreguntaID(pagid, preids);
        for (const int preid : preids) {
            titulo.Reset();
            titulo.BindInt64(1, preid);
            QString value;
            if (titulo.Step()) {
                value = porNombre ? titulo.Text(0) : porTexto ? titulo.Text(1) : QString();
            }
            preguntas += opciones_.separadorCampo + Celda(Duplicar(value));
            columnas_ << preid;
        }
    }
    encabezado_ = Celda(clsExportar::kIDUsuario()) + opciones_.separadorCampo + Celda(clsExportar::kIP()) +
                  opciones_.separadorCampo + Celda(clsExportar::kFecha()) + SaltosDeLinea(preguntas) + kCR;

    tabla_ = FilterTables::AnswersTable(opciones_.filtro);
    hayTabla_ = QueryHelpers::Int64Of(db_,
                                      QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                     "AND tbl_name = ?"),
                                      QStringLiteral("x1m1q2"), {tabla_}) > 0;
    total_ = hayTabla_ ? static_cast<int>(QueryHelpers::Int64Of(
                             db_, QStringLiteral("SELECT count(DISTINCT susid) FROM ") + tabla_,
                             QStringLiteral("x1m1q3")))
                       : 0;
}

// What one slice reads of one respondent.
struct TextoDelimitado::Fila {
    qint64 susid = 0;
    QString ip;
    QString fecha;
    bool conDatos = false;
    QHash<int, QStringList> etiquetas;      // by question: the chosen options' labels
    QHash<int, QString> textoOpcion;        // by question: first text beside a chosen option
    QHash<int, QString> textoAbierto;       // by question: first text of the question at all
};

bool TextoDelimitado::SiguienteTanda(int cuantos) {
    if (!hayTabla_ || hechos_ >= total_) {
        return false;
    }
    // The respondents of the slice, by key: nothing stays open until the next slice.
    QList<Fila> tanda;
    QHash<qint64, qsizetype> indice;
    {
        Statement ids(db_,
                      QStringLiteral("SELECT DISTINCT susid FROM ") + tabla_ +
                          QStringLiteral(" WHERE susid > ? ORDER BY susid LIMIT ?"),
                      QStringLiteral("x1m2q1"));
        ids.BindInt64(1, ultimo_);
        ids.BindInt64(2, qMax(1, cuantos));
        while (ids.Step()) {
            Fila fila;
            fila.susid = ids.Int64(0);
            indice.insert(fila.susid, tanda.size());
            tanda << fila;
        }
    }
    if (tanda.isEmpty()) {
        hechos_ = total_;
        return false;
    }
    const qint64 primero = tanda.first().susid;
    const qint64 ultimo = tanda.last().susid;
    const auto enRango = [&](Statement& st) {
        st.BindInt64(1, primero);
        st.BindInt64(2, ultimo);
    };
    {
        Statement usuarios(db_,
                           QStringLiteral("SELECT susid, ipaddress, answerdate FROM ovusers WHERE susid "
                                          "BETWEEN ? AND ? ORDER BY susid, rowid"),
                           QStringLiteral("x1m2q2"));
        enRango(usuarios);
        while (usuarios.Step()) {
            const auto at = indice.constFind(usuarios.Int64(0));
            if (at == indice.constEnd() || tanda[*at].conDatos) {
                continue;
            }
            Fila& fila = tanda[*at];
            fila.conDatos = true;
            fila.ip = usuarios.Text(1);
            fila.fecha = usuarios.IsNull(2) ? QString() : FechaSQL(usuarios.Text(2));
        }
    }
    {
        // The options in the order the answers table's key holds them.
        Statement opciones(db_,
                           QStringLiteral("SELECT a.susid, a.preid, r.etiqueta FROM ") + tabla_ +
                               QStringLiteral(" a LEFT JOIN resddatos r ON r.resid = a.resid WHERE a.susid "
                                              "BETWEEN ? AND ? AND a.resid > 0 ORDER BY a.susid, a.preid, "
                                              "a.resid"),
                           QStringLiteral("x1m2q3"));
        enRango(opciones);
        while (opciones.Step()) {
            const auto at = indice.constFind(opciones.Int64(0));
            if (at != indice.constEnd()) {
                tanda[*at].etiquetas[static_cast<int>(opciones.Int64(1))] << opciones.Text(2);
            }
        }
    }
    {
        Statement textos(db_,
                         QStringLiteral("SELECT a.susid, a.preid, a.resid, e.extraanswer FROM ovextras e JOIN ") +
                             tabla_ +
                             QStringLiteral(" a ON e.sreid = a.sreid WHERE a.susid BETWEEN ? AND ? ORDER BY "
                                            "a.susid, a.preid, e.sraid"),
                         QStringLiteral("x1m2q4"));
        enRango(textos);
        while (textos.Step()) {
            const auto at = indice.constFind(textos.Int64(0));
            if (at == indice.constEnd()) {
                continue;
            }
            Fila& fila = tanda[*at];
            const int preid = static_cast<int>(textos.Int64(1));
            const QString texto = textos.IsNull(3) ? QString() : textos.Text(3);
            if (!fila.textoAbierto.contains(preid)) {
                fila.textoAbierto.insert(preid, texto);
            }
            if (textos.Int64(2) != 0 && !fila.textoOpcion.contains(preid)) {
                fila.textoOpcion.insert(preid, texto);
            }
        }
    }
    const QString& sc = opciones_.separadorCampo;
    for (const Fila& fila : tanda) {
        QString respuestas;
        for (const int preid : columnas_) {
            const QString value = ValorRespuesta(fila.etiquetas.value(preid), fila.textoOpcion.value(preid),
                                                 fila.textoAbierto.value(preid));
            respuestas += Celda(value) + sc;
        }
        respuestas = SaltosDeLinea(respuestas);
        respuestas.chop(sc.size());
        QString row = Celda(QString::number(fila.susid)) + sc + Celda(fila.ip) + sc + Celda(fila.fecha);
        if (!columnas_.isEmpty()) {
            row += sc + respuestas;
        }
        row += kCR;
        filas_ += row.toUtf8();
    }
    hechos_ += static_cast<int>(tanda.size());
    ultimo_ = ultimo;
    return hechos_ < total_;
}

QString TextoDelimitado::FallbackSinFilas() const {
    // A blank export still names its columns: quoted question names, whatever the choices.
    QString text;
    QList<int> paginas;
    Paginas(db_).ObtenerPaginasID(paginas);
    Preguntas tabla(db_);
    for (const int pagid : paginas) {
        QList<int> preids;
        tabla.ObtenerPreguntaID(pagid, preids);
        for (const int preid : preids) {
            text += opciones_.separadorCampo + QLatin1Char('"') + tabla.ObtenerNombre(preid) + QLatin1Char('"');
        }
    }
    return QLatin1Char('"') + clsExportar::kIDUsuario() + QLatin1Char('"') + text;
}

QByteArray TextoDelimitado::Texto() const {
    if (!encabezado_.trimmed().isEmpty() || !filas_.trimmed().isEmpty()) {
        return encabezado_.toUtf8() + filas_;
    }
    return FallbackSinFilas().toUtf8();
}
