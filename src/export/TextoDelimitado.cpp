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
#include "document/QuestionAttribute.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "export/TextosExportar.h"

namespace {

using DelimitedField::Origin;

// The questions whose typed answers are numbers the survey asked for (a numeric range check).
constexpr int kValidacionNumerica = 2;

// Every question of the survey in the order of the columns: page by page, each page's in its order.
QList<int> PreguntasEnOrden(Database* db) {
    QList<int> todas;
    QList<int> paginas;
    Paginas(db).ObtenerPaginasID(paginas);
    Preguntas tabla(db);
    for (const int pagid : paginas) {
        QList<int> preids;
        tabla.ObtenerPreguntaID(pagid, preids);
        todas += preids;
    }
    return todas;
}

}  // namespace

TextoDelimitado::TextoDelimitado(Database* db, OpcionesExportar opciones)
    : db_(db), opciones_(std::move(opciones)) {}

TextoDelimitado::~TextoDelimitado() = default;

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

// What one slice reads of one respondent: one cell per question, in column order.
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

// One column of the text. Its reader gives a respondent's cell; `origen` says whose text that is
// (what guards it against formulas), and a reader may narrow it to the program's where the
// author's words begin the cell. `celda` is a question column's cell in the row.
struct TextoDelimitado::Columna {
    using Lector = QString (*)(const Fila& fila, qsizetype celda, Origin& origen);
    QString titulo;
    Lector leer = nullptr;
    Origin origen = Origin::Program;
    qsizetype celda = -1;
};

QString TextoDelimitado::Respuesta(const Fila& fila, qsizetype celda, Origin& origen) {
    const Fila::Celda& respuesta = fila.celdas[static_cast<size_t>(celda)];
    // A cell of chosen options begins with the author's label; an open answer is all typed.
    if (!respuesta.etiquetas.isEmpty()) {
        origen = Origin::Program;
    }
    return ValorRespuesta(respuesta.etiquetas, respuesta.textoOpcion, respuesta.textoAbierto);
}

void TextoDelimitado::Empezar() {
    columnas_.clear();
    celdaDe_.clear();
    sinCajaExtra_.clear();
    preguntas_ = 0;
    filas_.clear();
    conTexto_ = false;
    encabezadoDado_ = false;
    hechos_ = 0;
    ultimo_ = 0;
    // The respondent's own fields first: a typed address and date are the server's texts.
    columnas_.push_back({TextosExportar::kIDUsuario(),
                         [](const Fila& fila, qsizetype, Origin&) { return QString::number(fila.susid); },
                         Origin::Program});
    columnas_.push_back(
        {TextosExportar::kIP(), [](const Fila& fila, qsizetype, Origin&) { return fila.ip; }, Origin::Typed});
    columnas_.push_back({TextosExportar::kFecha(),
                         [](const Fila& fila, qsizetype, Origin&) { return fila.fecha; }, Origin::Typed});
    AgregarPreguntas();

    const DelimitedField::Format formato = Formato();
    encabezado_.clear();
    for (const Columna& columna : columnas_) {
        if (&columna != &columnas_.front()) {
            encabezado_ += opciones_.separadorCampo;
        }
        DelimitedField::Append(encabezado_, columna.titulo, formato);
    }
    encabezado_ += DelimitedField::kRowEnd;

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
    tabla_ = FilterTables::AnswersTable(opciones_.filtroActual);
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

void TextoDelimitado::AgregarPreguntas() {
    // The titles are read from the question records, each read prepared once: the table class's
    // full reader would store default chart settings into the document, and an export changes
    // nothing.
    QuestionRecords registros(db_);
    const QSet<qint64> numericas = PreguntasNumericas(db_);
    for (const int preid : PreguntasEnOrden(db_)) {
        QString value;
        if (const std::optional<QuestionRecord> registro = registros.One(preid)) {
            // A text kept for a choice without its box (from an earlier version of the survey) is
            // left out, as the results leave it out.
            if (QuestionTypes::EsSeleccion(registro->tipid) && !registro->atributo.HasExtraBox()) {
                sinCajaExtra_.insert(preid);
            }
            switch (opciones_.campoPregunta) {
                case CampoPregunta::Nombre:
                    value = registro->nombre;
                    break;
                case CampoPregunta::TextoPregunta:
                    value = registro->pregunta;
                    break;
                case CampoPregunta::Ninguno:
                    break;
            }
        }
        // A question listed twice fills only its first column.
        if (!celdaDe_.contains(preid)) {
            celdaDe_.insert(preid, preguntas_);
        }
        columnas_.push_back(
            {value, &Respuesta, numericas.contains(preid) ? Origin::TypedNumber : Origin::Typed, preguntas_});
        ++preguntas_;
    }
}

bool TextoDelimitado::SiguienteTanda(int cuantos) {
    if (!hayTabla_ || hechos_ >= total_) {
        return false;
    }
    // The respondents of the slice, by key: nothing stays open until the next slice.
    Tanda tanda;
    Indice indice;
    if (!LeerRespondentes(cuantos, tanda, indice)) {
        hechos_ = total_;
        return false;
    }
    LeerUsuarios(tanda, indice);
    LeerOpciones(tanda, indice);
    LeerTextos(tanda, indice);
    EscribirFilas(tanda);
    hechos_ += static_cast<int>(tanda.size());
    ultimo_ = tanda.last().susid;
    return hechos_ < total_;
}

bool TextoDelimitado::LeerRespondentes(int cuantos, Tanda& tanda, Indice& indice) const {
    Statement ids(db_,
                  QStringLiteral("SELECT DISTINCT susid FROM ") + tabla_ +
                      QStringLiteral(" WHERE susid > ? ORDER BY susid LIMIT ?"),
                  QStringLiteral("x1m2q1"));
    ids.BindInt64(1, ultimo_);
    ids.BindInt64(2, qMax(1, cuantos));
    while (ids.Step()) {
        Fila fila;
        fila.susid = ids.Int64(0);
        fila.celdas.resize(static_cast<size_t>(preguntas_));
        indice.insert(fila.susid, tanda.size());
        tanda << fila;
    }
    return !tanda.isEmpty();
}

namespace {

// Binds the slice's first and last respondent to a statement's two placeholders.
void EnRango(Statement& st, qint64 primero, qint64 ultimo) {
    st.BindInt64(1, primero);
    st.BindInt64(2, ultimo);
}

}  // namespace

void TextoDelimitado::LeerUsuarios(Tanda& tanda, const Indice& indice) const {
    Statement usuarios(db_,
                       QStringLiteral("SELECT susid, ipaddress, answerdate FROM ovusers WHERE susid "
                                      "BETWEEN ? AND ? ORDER BY susid, rowid"),
                       QStringLiteral("x1m2q2"));
    EnRango(usuarios, tanda.first().susid, tanda.last().susid);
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

void TextoDelimitado::LeerOpciones(Tanda& tanda, const Indice& indice) const {
    // The options in the order the answers table's key holds them.
    Statement opciones(db_,
                       QStringLiteral("SELECT susid, preid, resid FROM ") + tabla_ +
                           QStringLiteral(" WHERE susid BETWEEN ? AND ? AND resid > 0 ORDER BY susid, "
                                          "preid, resid"),
                       QStringLiteral("x1m2q3"));
    EnRango(opciones, tanda.first().susid, tanda.last().susid);
    while (opciones.Step()) {
        const auto at = indice.constFind(opciones.Int64(0));
        const auto celda = celdaDe_.constFind(opciones.Int64(1));
        if (at != indice.constEnd() && celda != celdaDe_.constEnd()) {
            // The labels were read once: each cell shares its label's text.
            tanda[*at].celdas[static_cast<size_t>(*celda)].etiquetas << etiquetas_.value(opciones.Int64(2));
        }
    }
}

void TextoDelimitado::LeerTextos(Tanda& tanda, const Indice& indice) const {
    Statement textos(db_,
                     QStringLiteral("SELECT a.susid, a.preid, a.resid, e.extraanswer FROM ovextras e JOIN ") +
                         tabla_ +
                         QStringLiteral(" a ON e.sreid = a.sreid WHERE a.susid BETWEEN ? AND ? ORDER BY "
                                        "a.susid, a.preid, e.sraid"),
                     QStringLiteral("x1m2q4"));
    EnRango(textos, tanda.first().susid, tanda.last().susid);
    while (textos.Step()) {
        const auto at = indice.constFind(textos.Int64(0));
        const auto celda = celdaDe_.constFind(textos.Int64(1));
        if (at == indice.constEnd() || celda == celdaDe_.constEnd()) {
            continue;
        }
        Fila::Celda& respuesta = tanda[*at].celdas[static_cast<size_t>(*celda)];
        const QString texto = textos.IsNull(3) ? QString() : textos.Text(3);
        if (!respuesta.conAbierto) {
            respuesta.conAbierto = true;
            respuesta.textoAbierto = texto;
        }
        if (textos.Int64(2) != 0 && !respuesta.conOpcion && !sinCajaExtra_.contains(textos.Int64(1))) {
            respuesta.conOpcion = true;
            respuesta.textoOpcion = texto;
        }
    }
}

void TextoDelimitado::EscribirFilas(const Tanda& tanda) {
    // Each cell through the one field writer: a typed text can neither split nor shift the row,
    // nor start a formula.
    const DelimitedField::Format formato = Formato();
    const QString& sc = opciones_.separadorCampo;
    QString row;
    for (const Fila& fila : tanda) {
        row.clear();
        for (const Columna& columna : columnas_) {
            if (&columna != &columnas_.front()) {
                row += sc;
            }
            Origin origen = columna.origen;
            const QString texto = columna.leer(fila, columna.celda, origen);
            DelimitedField::Append(row, texto, formato, origen);
        }
        row += DelimitedField::kRowEnd;
        filas_ += row.toUtf8();
    }
}

QString TextoDelimitado::FallbackSinFilas() const {
    // A blank export still names its columns: quoted question names, whatever the choices.
    const DelimitedField::Format formato{opciones_.separadorCampo, QStringLiteral("\""), false};
    QString text = DelimitedField::Field(TextosExportar::kIDUsuario(), formato);
    Preguntas tabla(db_);
    for (const int preid : PreguntasEnOrden(db_)) {
        text += opciones_.separadorCampo;
        DelimitedField::Append(text, tabla.ObtenerNombre(preid), formato);
    }
    return text;
}

QByteArray TextoDelimitado::Tomar() {
    // A blank heading is held back until a row follows it: a text of blanks alone is the
    // fallback's.
    QByteArray texto;
    if (!encabezadoDado_ && (!encabezado_.trimmed().isEmpty() || !filas_.trimmed().isEmpty())) {
        texto = encabezado_.toUtf8();
        encabezadoDado_ = true;
    }
    if (encabezadoDado_) {
        texto += filas_;
        filas_.clear();
        conTexto_ = true;
    }
    const bool terminado = !hayTabla_ || hechos_ >= total_;
    if (terminado && !conTexto_) {
        conTexto_ = true;
        filas_.clear();
        return FallbackSinFilas().toUtf8();
    }
    return texto;
}
