// Readers of one question or one group whole: stored fields, numbered texts and chart settings.
#include "document/Preguntas.h"

#include "common/sql/RecordSet.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

QString Text(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).StringValue();
}

int Integer(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).IntegerValue();
}

}  // namespace

// Checks the question, makes sure chart settings are available, reads both in one joined row and
// then works out number and group. The result is built in a local object and copied to datos at
// the end, so a failed call leaves the caller's object unchanged.
int Preguntas::ObtenerDatos(int preid, clsDatosPregunta& datos) {
    if (preid <= 0) {
        return kPreguntaNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m25q1")) == 0) {
        return kPreguntaNoExiste;
    }
    // A question without chart settings gets the default row; a document that may not be written
    // reads the same defaults without storing them.
    bool graficoEnMemoria = false;
    // This must come before the joined read below, which then finds the chart row that has just
    // been inserted.
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM predgrafico WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m25q1-1")) == 0) {
        // The flag makes the chart part come from the preferences further down, because the outer
        // join has no chart values for this question.
        if (DBLite->IsReadOnly()) {
            graficoEnMemoria = true;
        } else {
            const auto preferencias = ModFuncionesOV::PreferenciasVigentes();
            Ejecutar(InsertGraficoPregunta(preid,
                                           TextoTipoGrafico(preferencias->ConsultarTipoGraficoPreferencia()),
                                           preferencias->ConsultarColorGraficoPreferencia()),
                     QStringLiteral("c6m25q1-2"));
        }
    }
    // The record's columns first, then the chart row's.
    auto row = Seleccionar(
        QuestionRecords::Columns() +
            QStringLiteral(
                ", tipo, colorgrafico, predgrafico.ordenvalores as graficoorden, formatovalores, "
                "mostrarborde, "
                "mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, cantidadejex, "
                "colorejex, "
                "mostrarejey, cantidadejey, colorejey, tipoconexion, tamanoconexion, coloretiqueta, "
                "colorvalores "
                "FROM preddatos left outer join predgrafico on preddatos.preid = predgrafico.preid WHERE "
                "preddatos.preid= ") +
            QString::number(preid),
        QStringLiteral("c6m25q2"));
    if (!row || row->EndOfFile()) {
        return 0;
    }
    // From here on the record decides the rest: its tipid tells whether the question belongs to a
    // group and so whether its own text may carry a number.
    clsDatosPregunta leidos;
    leidos.registro = QuestionRecords::FromRow(*row);
    const int tipid = leidos.registro.tipid;
    const bool esFilaDeGrupo = QuestionTypes::EsGrupo(tipid);
    const int autonumero = ObtenerAutoNumero(preid, true);
    // The text of a group row is never numbered here; the number goes before the group's title in
    // ObtenerDatosMatriz. AutoNumero is filled in either case.
    const bool numerar = !esFilaDeGrupo && NumeracionActiva();
    if (esFilaDeGrupo) {
        auto grupo = Seleccionar(
            QStringLiteral("SELECT matid FROM predmatriz WHERE preid = ") + QString::number(preid),
            QStringLiteral("c6m25q3"));
        // A group row without a link gets 0, which is no valid group id.
        leidos.Matid =
            grupo && !grupo->EndOfFile() ? grupo->Field(QStringLiteral("matid")).IntegerValue() : 0;
    }
    // Pregunta is the text to show, perhaps with its number, while registro.pregunta keeps the
    // stored text. Saving the numbered form back would make the number part of the question.
    leidos.Pregunta = numerar ? Numerado(autonumero, leidos.registro.pregunta) : leidos.registro.pregunta;
    leidos.AutoNumero = autonumero;
    if (graficoEnMemoria) {
        const auto preferencias = ModFuncionesOV::PreferenciasVigentes();
        // Uses the same type word and the same normalised colour as the insert above, so a
        // read-only document shows what a writable one would store.
        leidos.SetDefaults(
            TextoTipoGrafico(preferencias->ConsultarTipoGraficoPreferencia()),
            StoredChartColor(ColorNormalizado(preferencias->ConsultarColorGraficoPreferencia())));
    } else {
        // The order column is read by its alias from the join. The group reader below selects from
        // the chart table alone and passes the plain column name.
        leidos.ReadChartRow(*row, "graficoorden");
    }
    datos = leidos;
    return 1;
}

// preids is emptied at once, so it is empty after a failure, whereas datos is written only on
// success. kMatrizNoValida covers both an id of 0 or less and an unknown group; kPreguntaNoValida
// means that the group has no members.
int Preguntas::ObtenerDatosMatriz(int matid, DatosGrupo& datos, QList<int>& preids) {
    preids.clear();
    if (matid <= 0) {
        return kMatrizNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(matid) As cuenta FROM predmatriznombre WHERE matid= ") +
                   QString::number(matid),
               QStringLiteral("c6m26q1")) == 0) {
        return kMatrizNoValida;
    }
    if (Contar(QStringLiteral("SELECT count(matid) As cuenta FROM predmatriz WHERE matid= ") +
                   QString::number(matid),
               QStringLiteral("c6m26q2")) == 0) {
        return kPreguntaNoValida;
    }
    for (auto rows = Miembros(matid, QStringLiteral("c6m26q4")); rows && !rows->EndOfFile();
         rows->MoveNext()) {
        preids.append(rows->Field(QStringLiteral("preid")).IntegerValue());
    }
    if (preids.isEmpty()) {
        // Links whose questions are all gone: a group without members, as above.
        return kPreguntaNoValida;
    }
    // The group shares the number of its first member, which is the one with the lowest orden
    // because Miembros sorts that way. The check above guarantees that first() has an element.
    const int autonumero = ObtenerAutoNumero(preids.first(), true);
    const bool numerar = NumeracionActiva();
    DatosGrupo leidos;
    for (auto row = Seleccionar(
             QStringLiteral("SELECT * FROM predmatriznombre WHERE matid= ") + QString::number(matid),
             QStringLiteral("c6m26q3"));
         row && !row->EndOfFile(); row->MoveNext()) {
        const QString titulo = Text(*row, "titulo");
        leidos.MatID = Integer(*row, "matid");
        leidos.Nombre = Text(*row, "nombre");
        // The numbered title is for display, and TituloSinNumero keeps the stored one for editing.
        leidos.Titulo = numerar ? Numerado(autonumero, titulo) : titulo;
        leidos.TituloSinNumero = titulo;
        leidos.AutoNumero = autonumero;
        leidos.Estilo = Text(*row, "estilo");
    }
    auto grafico =
        Seleccionar(QStringLiteral("SELECT * FROM predgraficomatriz WHERE matid = ") + QString::number(matid),
                    QStringLiteral("c6m27q5"));
    // A group without a chart row is still returned; its chart fields keep the values a new
    // DatosGrupo starts with, and no row is inserted here.
    if (grafico && !grafico->EndOfFile()) {
        leidos.ReadChartRow(*grafico, "ordenvalores");
    }
    datos = leidos;
    return 1;
}
