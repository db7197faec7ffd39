// Readers of one question or one group whole: stored fields, numbered texts and chart settings.
#include "document/Preguntas.h"

#include "document/QuestionTypes.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

// Flag columns are yes only when they hold 1.
bool Flag(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).IntegerValue() == 1;
}

QString Text(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).StringValue();
}

int Integer(const RecordSet& row, const char* column) {
    return row.Field(QLatin1String(column)).IntegerValue();
}

// The chart keys that the question and group readers share, from a row whose value order is
// in the column named by ordenColumn.
void WriteChartKeys(const RecordSet& row, const char* ordenColumn, Diccionario& datos) {
    datos.insert(QStringLiteral("tipografico"), Text(row, "tipo"));
    datos.insert(QStringLiteral("colorgrafico"), Text(row, "colorgrafico"));
    datos.insert(QStringLiteral("ordenvalores"), Text(row, ordenColumn));
    datos.insert(QStringLiteral("formatovalores"), Text(row, "formatovalores"));
    datos.insert(QStringLiteral("mostrarborde"), Flag(row, "mostrarborde"));
    datos.insert(QStringLiteral("mostrar3d"), Flag(row, "mostrar3d"));
    datos.insert(QStringLiteral("mostraretiqueta"), Flag(row, "mostraretiqueta"));
    datos.insert(QStringLiteral("areaetiqueta"), Integer(row, "areaetiqueta"));
    datos.insert(QStringLiteral("mostrarvalores"), Flag(row, "mostrarvalores"));
    datos.insert(QStringLiteral("mostrarejex"), Flag(row, "mostrarejex"));
    datos.insert(QStringLiteral("cantidadejex"), Integer(row, "cantidadejex"));
    datos.insert(QStringLiteral("colorejex"), Text(row, "colorejex"));
    datos.insert(QStringLiteral("mostrarejey"), Flag(row, "mostrarejey"));
    datos.insert(QStringLiteral("cantidadejey"), Integer(row, "cantidadejey"));
    datos.insert(QStringLiteral("colorejey"), Text(row, "colorejey"));
    datos.insert(QStringLiteral("tipoconexion"), Text(row, "tipoconexion"));
    datos.insert(QStringLiteral("tamanoconexion"), Integer(row, "tamanoconexion"));
    datos.insert(QStringLiteral("coloretiqueta"), Text(row, "coloretiqueta"));
    datos.insert(QStringLiteral("colorvalores"), Text(row, "colorvalores"));
}

}  // namespace

int Preguntas::ObtenerDatos(int preid, Diccionario& datos) {
    if (preid <= 0) {
        return -203;
    }
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM preddatos WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m25q1")) == 0) {
        return -201;
    }
    // A question without chart settings gets the default row; a document that may not be written
    // reads the same defaults without storing them.
    bool graficoEnMemoria = false;
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM predgrafico WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m25q1-1")) == 0) {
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
    auto row = Seleccionar(
        QStringLiteral(
            "SELECT preddatos.preid as preid, pagid, nombre, pregunta, estilo, tipid, atributo, "
            "obligatorio, preddatos.orden as orden, tipo, colorgrafico, predgrafico.ordenvalores as "
            "graficoorden, formatovalores, mostrarborde, mostrar3d, mostraretiqueta, areaetiqueta, "
            "mostrarvalores, mostrarejex, cantidadejex, colorejex, mostrarejey, cantidadejey, colorejey, "
            "tipoconexion, tamanoconexion, coloretiqueta, colorvalores, orientacion, mensajevalidacion "
            "FROM preddatos left outer join predgrafico on preddatos.preid = predgrafico.preid WHERE "
            "preddatos.preid= ") +
            QString::number(preid),
        QStringLiteral("c6m25q2"));
    if (!row || row->EndOfFile()) {
        return 0;
    }
    const int tipid = Integer(*row, "tipid");
    const bool esFilaDeGrupo = QuestionTypes::EsGrupo(tipid);
    const QString pregunta = Text(*row, "pregunta");
    const int autonumero = ObtenerAutoNumero(preid, true);
    const bool numerar = !esFilaDeGrupo && NumeracionActiva(QStringLiteral("c6m25q0"));
    int matid = 0;
    if (esFilaDeGrupo) {
        auto grupo = Seleccionar(
            QStringLiteral("SELECT matid FROM predmatriz WHERE preid = ") + QString::number(preid),
            QStringLiteral("c6m25q3"));
        matid = grupo && !grupo->EndOfFile() ? grupo->Field(QStringLiteral("matid")).IntegerValue() : 0;
    }

    datos.insert(QStringLiteral("preguntaid"), Integer(*row, "preid"));
    datos.insert(QStringLiteral("paginaid"), Integer(*row, "pagid"));
    datos.insert(QStringLiteral("nombre"), Text(*row, "nombre"));
    datos.insert(QStringLiteral("pregunta"), numerar ? Numerado(autonumero, pregunta) : pregunta);
    datos.insert(QStringLiteral("preguntasinnumero"), pregunta);
    datos.insert(QStringLiteral("autonumero"), autonumero);
    datos.insert(QStringLiteral("estilo"), Text(*row, "estilo"));
    datos.insert(QStringLiteral("tipopregunta"), tipid);
    datos.insert(QStringLiteral("matrizid"), matid);
    datos.insert(QStringLiteral("atributo"), Text(*row, "atributo"));
    datos.insert(QStringLiteral("obligatorio"), Flag(*row, "obligatorio"));
    datos.insert(QStringLiteral("orden"), Integer(*row, "orden"));
    datos.insert(QStringLiteral("orientacion"), Integer(*row, "orientacion"));
    datos.insert(QStringLiteral("mensajevalidacion"), Text(*row, "mensajevalidacion"));
    WriteChartKeys(*row, "graficoorden", datos);
    if (graficoEnMemoria) {
        DatosGraficoDefecto(datos);
    }
    return 1;
}

int Preguntas::ObtenerDatosMatriz(int matid, Diccionario& datos, QList<int>& preids) {
    preids.clear();
    if (matid <= 0) {
        return -213;
    }
    if (Contar(QStringLiteral("SELECT count(matid) As cuenta FROM predmatriznombre WHERE matid= ") +
                   QString::number(matid),
               QStringLiteral("c6m26q1")) == 0) {
        return -213;
    }
    if (Contar(QStringLiteral("SELECT count(matid) As cuenta FROM predmatriz WHERE matid= ") +
                   QString::number(matid),
               QStringLiteral("c6m26q2")) == 0) {
        return -203;
    }
    for (auto rows = Miembros(matid, QStringLiteral("c6m26q4")); rows && !rows->EndOfFile();
         rows->MoveNext()) {
        preids.append(rows->Field(QStringLiteral("preid")).IntegerValue());
    }
    if (preids.isEmpty()) {
        // Links whose questions are all gone: a group without members, as above.
        return -203;
    }
    const int autonumero = ObtenerAutoNumero(preids.first(), true);
    const bool numerar = NumeracionActiva(QStringLiteral("c6m26q0"));
    for (auto row = Seleccionar(
             QStringLiteral("SELECT * FROM predmatriznombre WHERE matid= ") + QString::number(matid),
             QStringLiteral("c6m26q3"));
         row && !row->EndOfFile(); row->MoveNext()) {
        const QString titulo = Text(*row, "titulo");
        datos.insert(QStringLiteral("matid"), Integer(*row, "matid"));
        datos.insert(QStringLiteral("nombre"), Text(*row, "nombre"));
        datos.insert(QStringLiteral("titulo"), numerar ? Numerado(autonumero, titulo) : titulo);
        datos.insert(QStringLiteral("titulosinnumero"), titulo);
        datos.insert(QStringLiteral("autonumero"), autonumero);
        datos.insert(QStringLiteral("estilo"), Text(*row, "estilo"));
    }
    auto grafico =
        Seleccionar(QStringLiteral("SELECT * FROM predgraficomatriz WHERE matid = ") + QString::number(matid),
                    QStringLiteral("c6m27q5"));
    if (grafico && !grafico->EndOfFile()) {
        WriteChartKeys(*grafico, "ordenvalores", datos);
    }
    return 1;
}

void Preguntas::DatosGraficoDefecto(Diccionario& datos) {
    const auto preferencias = ModFuncionesOV::PreferenciasVigentes();
    datos.insert(QStringLiteral("tipografico"),
                 TextoTipoGrafico(preferencias->ConsultarTipoGraficoPreferencia()));
    datos.insert(QStringLiteral("colorgrafico"),
                 ColorNormalizado(preferencias->ConsultarColorGraficoPreferencia()));
    datos.insert(QStringLiteral("ordenvalores"), QStringLiteral("original"));
    datos.insert(QStringLiteral("formatovalores"), QStringLiteral("porcentaje"));
    datos.insert(QStringLiteral("mostrarborde"), true);
    datos.insert(QStringLiteral("mostrar3d"), true);
    datos.insert(QStringLiteral("mostraretiqueta"), true);
    datos.insert(QStringLiteral("areaetiqueta"), 25);
    datos.insert(QStringLiteral("mostrarvalores"), true);
    datos.insert(QStringLiteral("mostrarejex"), false);
    datos.insert(QStringLiteral("cantidadejex"), 5);
    datos.insert(QStringLiteral("colorejex"), QStringLiteral("0,0,0"));
    datos.insert(QStringLiteral("mostrarejey"), false);
    datos.insert(QStringLiteral("cantidadejey"), 5);
    datos.insert(QStringLiteral("colorejey"), QStringLiteral("0,0,0"));
    datos.insert(QStringLiteral("tipoconexion"), QStringLiteral("cuadrado"));
    datos.insert(QStringLiteral("tamanoconexion"), 10);
    datos.insert(QStringLiteral("coloretiqueta"), QStringLiteral("0,0,0"));
    datos.insert(QStringLiteral("colorvalores"), QStringLiteral("0,0,0"));
}
