#include "export/TextoDelimitado.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTime>
#include <vector>

#include "common/sql/Database.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "common/text/DelimitedField.h"
#include "common/text/InputChecks.h"
#include "document/FilterTables.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "export/clsExportar.h"

namespace {

using DelimitedField::Origin;

// The questions whose typed answers are numbers the survey asked for (a numeric range check).
constexpr int kValidacionNumerica = 2;

}  // namespace

TextoDelimitado::TextoDelimitado(Database* db, Opciones opciones) : db_(db), opciones_(std::move(opciones)) {}

QString TextoDelimitado::FechaSQL(const QString& stored) {
    if (stored.isEmpty()) {
        return {};
    }
    // Read as a plain date and time, never through the local time zone (which would also cost a
    // look at the zone files for every respondent).
    const QString date = stored.left(10);
    const QDate day(date.mid(0, 4).toInt(), date.mid(5, 2).toInt(), date.mid(8, 2).toInt());
    const bool dateForm =
        date.size() == 10 && date.at(4) == QLatin1Char('-') && date.at(7) == QLatin1Char('-');
    if (!dateForm || !day.isValid()) {
        // A date the store holds in some other form is kept as it stands rather than lost.
        return stored;
    }
    QTime time(0, 0);
    if (stored.size() > 10) {
        const QString rest = stored.mid(11, 8);
        time = QTime(rest.mid(0, 2).toInt(), rest.mid(3, 2).toInt(), rest.mid(6, 2).toInt());
        const bool timeForm = (stored.at(10) == QLatin1Char(' ') || stored.at(10) == QLatin1Char('T')) &&
                              rest.size() == 8 && rest.at(2) == QLatin1Char(':') &&
                              rest.at(5) == QLatin1Char(':');
        if (!timeForm || !time.isValid()) {
            return stored;
        }
    }
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
           time.toString(QStringLiteral("HH:mm:ss"));
}

QString TextoDelimitado::ValorRespuesta(const QStringList& etiquetas, const QString& textoOpcion,
                                        const QString& textoAbierto) {
    using ModFuncionesGenerales::SuperTrim;
    if (etiquetas.isEmpty()) {
        return SuperTrim(textoAbierto);
    }
    if (etiquetas.size() == 1 && textoOpcion.isEmpty()) {
        return SuperTrim(etiquetas.first());
    }
    QString labels;
    for (const QString& etiqueta : etiquetas) {
        labels += QLatin1Char(';') + etiqueta;
    }
    if (!textoOpcion.isEmpty()) {
        labels = SuperTrim(labels) + QStringLiteral(" : ") + textoOpcion;
    }
    return SuperTrim(labels).mid(1);
}

QSet<qint64> TextoDelimitado::PreguntasNumericas(Database* db) {
    QSet<qint64> preids;
    Statement validaciones(db, QStringLiteral("SELECT preid FROM predvalidacionatributo WHERE valid = ?"),
                           QStringLiteral("x1m1q6"));
    validaciones.BindInt64(1, kValidacionNumerica);
    while (validaciones.Step()) {
        preids.insert(validaciones.Int64(0));
    }
    return preids;
}

bool TextoDelimitado::PideNumero(Database* db, qint64 preid) {
    return PreguntasNumericas(db).contains(preid);
}

DelimitedField::Format TextoDelimitado::Formato() const {
    return {opciones_.separadorCampo, opciones_.separadorTexto, false};
}

void TextoDelimitado::Empezar() {
    columnas_.clear();
    columnaDe_.clear();
    pideNumero_.clear();
    filas_.clear();
    hechos_ = 0;
    ultimo_ = 0;
    // The titles are read straight from the question rows: the table class's full reader would
    // store default chart settings into the document, and an export changes nothing.
    Statement titulo(db_, QStringLiteral("SELECT nombre, pregunta FROM preddatos WHERE preid = ?"),
                     QStringLiteral("x1m1q1"));
    const bool porNombre = opciones_.campoPregunta == QLatin1String("nombre");
    const bool porTexto = opciones_.campoPregunta == QLatin1String("preguntasinnumero");
    const QSet<qint64> numericas = PreguntasNumericas(db_);
    const DelimitedField::Format formato = Formato();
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
            preguntas += opciones_.separadorCampo;
            DelimitedField::Append(preguntas, value, formato);
            if (!columnaDe_.contains(preid)) {
                columnaDe_.insert(preid, static_cast<int>(columnas_.size()));
            }
            columnas_ << preid;
            pideNumero_ << numericas.contains(preid);
        }
    }
    encabezado_ =
        DelimitedField::Row({clsExportar::kIDUsuario(), clsExportar::kIP(), clsExportar::kFecha()}, formato);
    encabezado_.insert(encabezado_.size() - DelimitedField::kRowEnd.size(), preguntas);

    etiquetas_.clear();
    {
        Statement etiquetas(db_, QStringLiteral("SELECT resid, etiqueta FROM resddatos"),
                            QStringLiteral("x1m1q4"));
        while (etiquetas.Step()) {
            if (!etiquetas_.contains(etiquetas.Int64(0))) {
                etiquetas_.insert(etiquetas.Int64(0), etiquetas.Text(1));
            }
        }
    }
    tabla_ = FilterTables::AnswersTable(opciones_.filtro);
    hayTabla_ =
        QueryHelpers::Int64Of(db_,
                              QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                             "AND tbl_name = ?"),
                              QStringLiteral("x1m1q2"), {tabla_}) > 0;
    total_ = hayTabla_ ? static_cast<int>(QueryHelpers::Int64Of(
                             db_, QStringLiteral("SELECT count(DISTINCT susid) FROM ") + tabla_,
                             QStringLiteral("x1m1q3")))
                       : 0;
}

// What one slice reads of one respondent: one entry per column, in column order.
struct TextoDelimitado::Fila {
    struct Celda {
        QStringList etiquetas;  // the chosen options' labels, in table order
        QString textoOpcion;    // the first text typed beside a chosen option
        QString textoAbierto;   // the first text typed for the question at all
        bool conOpcion = false;
        bool conAbierto = false;
    };
    qint64 susid = 0;
    QString ip;
    QString fecha;
    bool conDatos = false;
    std::vector<Celda> celdas;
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
            fila.celdas.resize(columnas_.size());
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
                           QStringLiteral("SELECT susid, preid, resid FROM ") + tabla_ +
                               QStringLiteral(" WHERE susid BETWEEN ? AND ? AND resid > 0 ORDER BY susid, "
                                              "preid, resid"),
                           QStringLiteral("x1m2q3"));
        enRango(opciones);
        while (opciones.Step()) {
            const auto at = indice.constFind(opciones.Int64(0));
            const auto columna = columnaDe_.constFind(opciones.Int64(1));
            if (at != indice.constEnd() && columna != columnaDe_.constEnd()) {
                // The labels were read once: each cell shares its label's text.
                tanda[*at].celdas[*columna].etiquetas << etiquetas_.value(opciones.Int64(2));
            }
        }
    }
    {
        Statement textos(
            db_,
            QStringLiteral("SELECT a.susid, a.preid, a.resid, e.extraanswer FROM ovextras e JOIN ") + tabla_ +
                QStringLiteral(" a ON e.sreid = a.sreid WHERE a.susid BETWEEN ? AND ? ORDER BY "
                               "a.susid, a.preid, e.sraid"),
            QStringLiteral("x1m2q4"));
        enRango(textos);
        while (textos.Step()) {
            const auto at = indice.constFind(textos.Int64(0));
            const auto columna = columnaDe_.constFind(textos.Int64(1));
            if (at == indice.constEnd() || columna == columnaDe_.constEnd()) {
                continue;
            }
            Fila::Celda& celda = tanda[*at].celdas[*columna];
            const QString texto = textos.IsNull(3) ? QString() : textos.Text(3);
            if (!celda.conAbierto) {
                celda.conAbierto = true;
                celda.textoAbierto = texto;
            }
            if (textos.Int64(2) != 0 && !celda.conOpcion) {
                celda.conOpcion = true;
                celda.textoOpcion = texto;
            }
        }
    }
    // Each cell through the one field writer: a typed text can neither split nor shift the row,
    // nor start a formula.
    const DelimitedField::Format formato = Formato();
    const QString& sc = opciones_.separadorCampo;
    QString row;
    for (const Fila& fila : tanda) {
        row.clear();
        DelimitedField::Append(row, QString::number(fila.susid), formato);
        row += sc;
        DelimitedField::Append(row, fila.ip, formato, Origin::Typed);
        row += sc;
        DelimitedField::Append(row, fila.fecha, formato, Origin::Typed);
        for (size_t i = 0; i < fila.celdas.size(); ++i) {
            const Fila::Celda& celda = fila.celdas[i];
            // A cell of chosen options begins with the author's label; an open answer is all typed.
            const Origin origen = !celda.etiquetas.isEmpty()                  ? Origin::Program
                                  : pideNumero_.at(static_cast<qsizetype>(i)) ? Origin::TypedNumber
                                                                              : Origin::Typed;
            row += sc;
            DelimitedField::Append(
                row, ValorRespuesta(celda.etiquetas, celda.textoOpcion, celda.textoAbierto), formato, origen);
        }
        row += DelimitedField::kRowEnd;
        filas_ += row.toUtf8();
    }
    hechos_ += static_cast<int>(tanda.size());
    ultimo_ = ultimo;
    return hechos_ < total_;
}

QString TextoDelimitado::FallbackSinFilas() const {
    // A blank export still names its columns: quoted question names, whatever the choices.
    const DelimitedField::Format formato{opciones_.separadorCampo, QStringLiteral("\""), false};
    QString text = DelimitedField::Field(clsExportar::kIDUsuario(), formato);
    QList<int> paginas;
    Paginas(db_).ObtenerPaginasID(paginas);
    Preguntas tabla(db_);
    for (const int pagid : paginas) {
        QList<int> preids;
        tabla.ObtenerPreguntaID(pagid, preids);
        for (const int preid : preids) {
            text += opciones_.separadorCampo;
            DelimitedField::Append(text, tabla.ObtenerNombre(preid), formato);
        }
    }
    return text;
}

QByteArray TextoDelimitado::Texto() const {
    if (!encabezado_.trimmed().isEmpty() || !filas_.trimmed().isEmpty()) {
        return encabezado_.toUtf8() + filas_;
    }
    return FallbackSinFilas().toUtf8();
}
