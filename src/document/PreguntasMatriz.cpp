// Matrix and ranking groups: the group rows, the member links, moves and deletes.
#include "document/Preguntas.h"

#include "common/sql/QueryHelpers.h"

#include <QColor>

#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

// Returns a complete literal with its quotes, so callers must not add their own.
QString Quoted(const QString& text) {
    return QLatin1Char('\'') + SuperiorMetodosBD::AddSlashesLite(text) + QLatin1Char('\'');
}

// Ids joined by "," for an "in (...)" list.
QString IdList(RecordSet* rows, const QString& column) {
    // Rows with ids 4 and 9 give "4,9"; a null or empty record set gives an empty text. The record
    // set is read to its end and cannot be used again afterwards.
    QStringList ids;
    for (; rows != nullptr && !rows->EndOfFile(); rows->MoveNext()) {
        ids << QString::number(rows->Field(column).Int64Value());
    }
    return ids.join(QLatin1Char(','));
}

// Only builds the text; callers pass it to Contar with their own query code, so that each check
// keeps its own.
QString GroupExists(int matid) {
    return QStringLiteral("SELECT count(matid) As cuenta FROM predmatriznombre WHERE matid= ") +
           QString::number(matid);
}

// Counts links without looking at preddatos, so the count can be above 0 while Miembros returns no
// rows.
QString GroupHasLinks(int matid) {
    return QStringLiteral("SELECT count(matid) As cuenta FROM predmatriz WHERE matid= ") +
           QString::number(matid);
}

}  // namespace

// The join leaves out links whose question no longer exists, and the sort puts members in their
// order of appearance. Callers rely on both: ObtenerDatosMatriz takes its number from the first
// row, and FijarOrdenMatriz hands out positions in this sequence.
std::unique_ptr<RecordSet> Preguntas::Miembros(int matid, const QString& code) {
    return Seleccionar(
        QStringLiteral("SELECT predmatriz.matid as matid, predmatriz.preid as preid FROM predmatriz, "
                       "preddatos WHERE predmatriz.preid = preddatos.preid And predmatriz.matid= ") +
            QString::number(matid) + QStringLiteral(" ORDER BY preddatos.orden asc"),
        code);
}

// Creates the group's name row and chart row, without members; InsertarPreguntaMatriz links those
// afterwards using the id returned here.
int Preguntas::InsertarMatriz(const QString& nombre, const QString& titulo, const QString& estilo) {
    const int matid = Autonumerico(QStringLiteral("predmatriznombre"), QStringLiteral("matid"), 0);
    return EnUnPaso([&] {
        Ejecutar(QStringLiteral("INSERT INTO predmatriznombre(matid, nombre, titulo, estilo) VALUES(") +
                     QString::number(matid) + QStringLiteral(", ") + Quoted(nombre) + QStringLiteral(", ") +
                     Quoted(titulo) + QStringLiteral(", ") + Quoted(estilo) + QStringLiteral(")"),
                 QStringLiteral("c6m19q1"));
        // Apart from the type and the colour, these are the values of kDefaultValues in the
        // question charts, written out again.
        Ejecutar(
            QStringLiteral("INSERT INTO predgraficomatriz(matid, tipo, ordenvalores, formatovalores, "
                           "colorgrafico, mostrarborde, mostrar3d, mostraretiqueta, areaetiqueta, "
                           "mostrarvalores, mostrarejex, cantidadejex, colorejex, mostrarejey, cantidadejey, "
                           "colorejey, tipoconexion, tamanoconexion, coloretiqueta, colorvalores) VALUES(") +
                QString::number(matid) +
                QStringLiteral(
                    ", 'pilahorizontal', 'original', 'porcentaje', '255,0,0', 1, 1, 1, 25, 1, 0, 5, "
                    "'0,0,0', 0, 5, '0,0,0', 'cuadrado', 10, '0,0,0', '0,0,0')"),
            QStringLiteral("c6m48q6"));
        // One check after both inserts: if either failed, the caller gets -1 instead of an id that
        // is only half stored.
        return ErrorDeConexion() ? -1 : matid;
    });
}

// Links the questions to the group and gives each one a fresh chart row, with one type for all and
// colours taken in turn. The member ids are not checked here; only the group has to exist.
int Preguntas::InsertarPreguntaMatriz(int matid, const QList<int>& preids, int tipoGrafico) {
    QList<QColor> colores;
    const auto preferencias = ModFuncionesOV::PreferenciasVigentes();
    preferencias->ConsultarColoresDefectoGrafico(colores);
    if (colores.isEmpty()) {
        // Preferences without default colours: every member takes the preferred chart colour.
        colores.append(
            ModFuncionesGenerales::DescomponerColor(preferencias->ConsultarColorGraficoPreferencia()));
    }
    if (preids.isEmpty()) {
        return -1;
    }
    if (Contar(GroupExists(matid), QStringLiteral("c6m20q1")) == 0) {
        return kMatrizNoValida;
    }
    const QString tipo = TextoTipoGrafico(tipoGrafico);
    return EnUnPaso([&] {
        // Colours are reused in a cycle: with three colours, five members take positions 0, 1, 2,
        // 0, 1. The list holds at least one colour by now, so going back to 0 is always a valid
        // index.
        qsizetype posicion = 0;
        for (const int preid : preids) {
            if (posicion >= colores.size()) {
                posicion = 0;
            }
            Ejecutar(QStringLiteral("INSERT INTO predmatriz(preid, matid) VALUES(") + QString::number(preid) +
                         QStringLiteral(", ") + QString::number(matid) + QStringLiteral(")"),
                     QStringLiteral("c6m20q2"));
            // Checked right after the link so that the first failure ends the loop, before a chart
            // row is written for a member that is not linked.
            if (ErrorDeConexion()) {
                return kMiembroNoInsertado;
            }
            const QString color = ModFuncionesGenerales::ColorToString(colores.at(posicion));
            // A question may already have a chart row from earlier use. It is then updated instead
            // of inserted twice, and its previous chart settings are lost.
            if (Contar(QStringLiteral("SELECT Count(*) AS cuenta FROM predgrafico WHERE preid = ") +
                           QString::number(preid),
                       QStringLiteral("c6m20q3")) != 0) {
                Ejecutar(UpdateGraficoPregunta(preid, tipo, color), QStringLiteral("c6m14q8"));
            } else {
                Ejecutar(InsertGraficoPregunta(preid, tipo, color), QStringLiteral("c6m14q7"));
            }
            if (ErrorDeConexion()) {
                return kMiembroNoInsertado;
            }
            ++posicion;
        }
        return 1;
    });
}

// Changes the name row only; links, member questions and chart settings stay as they are.
int Preguntas::ActualizarMatriz(int matid, const QString& nombre, const QString& titulo,
                                const QString& estilo) {
    if (Contar(GroupExists(matid), QStringLiteral("c6m5q1")) == 0) {
        return kMatrizNoValida;
    }
    Ejecutar(QStringLiteral("UPDATE predmatriznombre SET nombre = ") + Quoted(nombre) +
                 QStringLiteral(", titulo = ") + Quoted(titulo) + QStringLiteral(", estilo = ") +
                 Quoted(estilo) + QStringLiteral(" WHERE matid = ") + QString::number(matid),
             QStringLiteral("c6m5q2"));
    return ErrorDeConexion() ? -1 : 1;
}

// The codes separate three cases: an id that cannot be valid, a question that does not exist, and
// an existing question outside any group, which gives kSinMatriz and is a normal answer.
int Preguntas::ObtenerMatrizID(int preid) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m28q1")) == 0) {
        return kPreguntaNoExiste;
    }
    auto rows =
        Seleccionar(QStringLiteral("SELECT matid FROM predmatriz WHERE preid= ") + QString::number(preid),
                    QStringLiteral("c6m28q2"));
    if (!rows || rows->EndOfFile()) {
        return kSinMatriz;
    }
    return rows->Field(QStringLiteral("matid")).IntegerValue();
}

// Unlike ObtenerDatosMatriz, this returns 1 with an empty list when the group has links but none
// of their questions exists.
int Preguntas::ObtenerPreguntaIDMatriz(int matid, QList<int>& preids) {
    preids.clear();
    if (matid <= 0) {
        return kMatrizNoValida;
    }
    if (Contar(GroupExists(matid), QStringLiteral("c6m31q1")) == 0) {
        return kMatrizNoValida;
    }
    if (Contar(GroupHasLinks(matid), QStringLiteral("c6m31q2")) == 0) {
        return kPreguntaNoValida;
    }
    for (auto rows = Miembros(matid, QStringLiteral("c6m31q3")); rows && !rows->EndOfFile();
         rows->MoveNext()) {
        preids.append(rows->Field(QStringLiteral("preid")).IntegerValue());
    }
    return 1;
}

// Moves a whole group to a page and numbers its members one after another from orden: three
// members and orden 5 give 5, 6 and 7. Other questions on the page keep their positions, so the
// caller has to leave room for the group.
int Preguntas::FijarOrdenMatriz(int matid, int pagid, int orden) {
    if (matid < 0) {
        return kMatrizNoValida;
    }
    if (pagid <= 0) {
        return kPaginaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid= ") +
                   QString::number(pagid),
               QStringLiteral("c6m17q1")) == 0) {
        return kPaginaNoValida;
    }
    if (Contar(GroupHasLinks(matid), QStringLiteral("c6m17q2")) == 0) {
        return kPreguntaNoValida;
    }
    // The members are collected before anything is updated, because Miembros sorts by the very
    // column that the loop rewrites.
    QList<int> miembros;
    for (auto rows = Miembros(matid, QStringLiteral("c6m17q3")); rows && !rows->EndOfFile();
         rows->MoveNext()) {
        miembros.append(rows->Field(QStringLiteral("preid")).IntegerValue());
    }
    return EnUnPaso([&] {
        int siguiente = orden;
        for (const int preid : miembros) {
            Ejecutar(QStringLiteral("UPDATE preddatos SET orden = ") + QString::number(siguiente) +
                         QStringLiteral(", pagid = ") + QString::number(pagid) +
                         QStringLiteral(" WHERE preid = ") + QString::number(preid),
                     QStringLiteral("c6m17q4"));
            // Answers store the page of their question too, so they have to move with it.
            Ejecutar(QStringLiteral("UPDATE resddatos SET pagid = ") + QString::number(pagid) +
                         QStringLiteral(" WHERE preid = ") + QString::number(preid),
                     QStringLiteral("c6m17q5"));
            ++siguiente;
        }
        return 1;
    });
}

// Deletes one member with its answers, validation, chart row and link. The group itself stays,
// even if this was its last member. A question outside any group is refused with
// kPreguntaNoValida, and nothing is deleted.
int Preguntas::BorrarPreguntaMatriz(int preid) {
    if (preid <= 0) {
        return kMatrizNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m12q1")) == 0) {
        return kPreguntaNoExiste;
    }
    if (Contar(QStringLiteral("SELECT count(matid) As cuenta FROM predmatriz WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m12q2")) == 0) {
        return kPreguntaNoValida;
    }
    return EnUnPaso([&] {
        const QString id = QString::number(preid);
        Ejecutar(QStringLiteral("DELETE FROM preddatos WHERE preid = ") + id, QStringLiteral("c6m12q3"));
        Ejecutar(QStringLiteral("DELETE FROM resddatos WHERE preid= ") + id, QStringLiteral("c6m12q4"));
        Ejecutar(QStringLiteral("DELETE FROM predvalidacionatributo WHERE preid = ") + id,
                 QStringLiteral("c6m12q6"));
        Ejecutar(QStringLiteral("DELETE FROM predgrafico WHERE preid = ") + id, QStringLiteral("c6m12q7"));
        Ejecutar(QStringLiteral("DELETE FROM predmatriz WHERE preid = ") + id, QStringLiteral("c6m12q5"));
        // Errors are looked at once, after the last delete, so one code stands for a failure in
        // any of the five.
        return ErrorDeConexion() ? kMatrizNoActualizada : 1;
    });
}

// Removes a group together with its member questions and their answers, not just the grouping. A
// group without links is answered with kMatrizNoValida, like an unknown one, and is left in place.
int Preguntas::BorrarMatriz(int matid) {
    if (matid <= 0) {
        return kMatrizNoValida;
    }
    if (Contar(GroupExists(matid), QStringLiteral("c6m11q1")) == 0) {
        return kMatrizNoValida;
    }
    if (Contar(GroupHasLinks(matid), QStringLiteral("c6m11q2")) == 0) {
        return kMatrizNoValida;
    }
    // Both id lists are read before the first delete: Miembros needs the rows of preddatos and the
    // answers are found through the members, so neither could be worked out afterwards. The
    // temporary record set lives until the end of the full expression, which keeps the pointer
    // from get() valid during the call.
    const QString miembros =
        IdList(Miembros(matid, QStringLiteral("c6m11q3")).get(), QStringLiteral("preid"));
    const QString respuestas =
        IdList(Seleccionar(QStringLiteral("SELECT resid FROM resddatos WHERE preid in (") + miembros +
                               QStringLiteral(")"),
                           QStringLiteral("c6m11q4"))
                   .get(),
               QStringLiteral("resid"));
    const QString id = QString::number(matid);
    return EnUnPaso([&] {
        Ejecutar(QStringLiteral("DELETE FROM resddatos WHERE resid in (") + respuestas + QStringLiteral(")"),
                 QStringLiteral("c6m11q5"));
        Ejecutar(QStringLiteral("DELETE FROM preddatos WHERE preid in (") + miembros + QStringLiteral(")"),
                 QStringLiteral("c6m11q6"));
        // Links by group as well: a link whose question is already gone is not in the member list.
        Ejecutar(QStringLiteral("DELETE FROM predmatriz WHERE preid in (") + miembros +
                     QStringLiteral(") Or matid = ") + id,
                 QStringLiteral("c6m11q7"));
        Ejecutar(QStringLiteral("DELETE FROM predmatriznombre WHERE matid = ") + id,
                 QStringLiteral("c6m11q8"));
        Ejecutar(QStringLiteral("DELETE FROM predvalidacionatributo WHERE preid in (") + miembros +
                     QStringLiteral(")"),
                 QStringLiteral("c6m11q9"));
        Ejecutar(QStringLiteral("DELETE FROM predgrafico WHERE preid in (") + miembros + QStringLiteral(")"),
                 QStringLiteral("c6m11q10"));
        // The group's own chart row is keyed by matid and not covered by the member list, so it
        // needs its own delete.
        Ejecutar(QStringLiteral("DELETE FROM predgraficomatriz WHERE matid = ") + id,
                 QStringLiteral("c6m11q11"));
        return ErrorDeConexion() ? kMatrizNoActualizada : 1;
    });
}

// With FijarOrdenMatriz having placed three members from 5, this gives 5 and
// MaximoOrdenPreguntaMatriz gives 7.
int Preguntas::MinimoOrdenPreguntaMatriz(int matid) {
    return OrdenExtremoMatriz(matid, "Min", "c6m24q1", "c6m24q2");
}

int Preguntas::MaximoOrdenPreguntaMatriz(int matid) {
    return OrdenExtremoMatriz(matid, "Max", "c6m23q1", "c6m23q2");
}

// Shared body of the two methods above. agregado becomes part of the SQL text, so it must be the
// name of an aggregate function; the callers pass the constants Min and Max, each with its own
// pair of query codes.
int Preguntas::OrdenExtremoMatriz(int matid, const char* agregado, const char* codeGrupo,
                                  const char* codeOrden) {
    if (Contar(GroupExists(matid), QLatin1String(codeGrupo)) == 0) {
        return kMatrizNoValida;
    }
    const qint64 orden = QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("SELECT %1(orden) FROM preddatos WHERE preid in (Select preid From predmatriz Where "
                       "matid= ")
                .arg(QLatin1String(agregado)) +
            QString::number(matid) + QStringLiteral(")"),
        QLatin1String(codeOrden));
    // Positions are taken to start above 0, so a result of 0 or less is reported as kSinOrden and
    // not as a position.
    return orden > 0 ? static_cast<int>(orden) : kSinOrden;
}
