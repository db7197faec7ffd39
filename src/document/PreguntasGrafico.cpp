// Chart settings of the questions and groups: the default rows and the one-column setters.
#include "document/Preguntas.h"

namespace {

// Every column after the colour, as the default rows hold them.
const char* const kDefaultValues =
    "1, 1, 1, 25, 1, 0, 5, '0,0,0', 0, 5, '0,0,0', 'cuadrado', 10, '0,0,0', '0,0,0'";

}  // namespace

// Any number other than 1, 2 or 3 gives horizontal bars, so the result is never empty. The
// builders below place this word between quotes without escaping it, which holds because it comes
// from this fixed set.
QString Preguntas::TextoTipoGrafico(int tipoGrafico) {
    switch (tipoGrafico) {
        case 1:
            return QStringLiteral("barravertical");
        case 2:
            return QStringLiteral("lineavertical");
        case 3:
            return QStringLiteral("torta");
        default:
            return QStringLiteral("barrahorizontal");
    }
}

// Parses the colour and writes it out again. Both statement builders below, and the in-memory
// defaults in ObtenerDatos, pass the preferred colour through here, so a stored default and an
// unstored one match.
QString Preguntas::ColorNormalizado(const QString& color) {
    // The preferred colour reaches SQL from the preferences file; read as numbers and written
    // back, it can carry nothing else.
    return ModFuncionesGenerales::ColorToString(ModFuncionesGenerales::DescomponerColor(color));
}

// Only builds the statement; the caller runs it with its own query code. The column list and
// kDefaultValues are matched by position: five columns are filled here and the fifteen constants
// cover mostrarborde to colorvalores, so the fourth constant, 25, lands in areaetiqueta. Adding or
// moving a column means changing both. tipo goes in unescaped and must be a word from
// TextoTipoGrafico.
QString Preguntas::InsertGraficoPregunta(int preid, const QString& tipo, const QString& color) {
    return QStringLiteral(
               "INSERT INTO predgrafico(preid, tipo, ordenvalores, formatovalores, colorgrafico, "
               "mostrarborde, mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, "
               "cantidadejex, colorejex, mostrarejey, cantidadejey, colorejey, tipoconexion, "
               "tamanoconexion, coloretiqueta, colorvalores) VALUES(") +
           QString::number(preid) + QStringLiteral(", '") + tipo +
           QStringLiteral("', 'original', 'porcentaje', '") + ColorNormalizado(color) +
           QStringLiteral("', ") + QLatin1String(kDefaultValues) + QStringLiteral(")");
}

// Puts an existing chart row back to the values that InsertGraficoPregunta would give a new one,
// so earlier settings of the question are overwritten. The same defaults are spelled out here by
// column name, and a change to kDefaultValues has to be repeated here and in InsertarMatriz.
QString Preguntas::UpdateGraficoPregunta(int preid, const QString& tipo, const QString& color) {
    return QStringLiteral("UPDATE predgrafico SET tipo = '") + tipo +
           QStringLiteral("', ordenvalores = 'original', formatovalores = 'porcentaje', colorgrafico = '") +
           ColorNormalizado(color) +
           QStringLiteral(
               "', mostrarborde = 1, mostrar3d = 1, mostraretiqueta = 1, areaetiqueta = 25, "
               "mostrarvalores = 1, mostrarejex = 0, cantidadejex = 5, colorejex = '0,0,0', "
               "mostrarejey = 0, cantidadejey = 5, colorejey = '0,0,0', tipoconexion = 'cuadrado', "
               "tamanoconexion = 10, coloretiqueta = '0,0,0', colorvalores = '0,0,0' WHERE preid = ") +
           QString::number(preid);
}

// Makes sure the question has a chart row, so that the setters below have something to update. An
// existing row is left untouched. A new one gets only its preid, and the remaining columns take
// whatever the table defines for them, not the defaults of InsertGraficoPregunta.
void Preguntas::ExisteDatoGrafico(int preid) {
    if (Contar(QStringLiteral("SELECT count(preid) As cuenta FROM predgrafico WHERE preid= ") +
                   QString::number(preid),
               QStringLiteral("c6m81q1")) == 0) {
        Ejecutar(QStringLiteral("INSERT INTO predgrafico(preid) VALUES(") + QString::number(preid) +
                     QStringLiteral(")"),
                 QStringLiteral("cc6m81q2"));
    }
}

// ---- setters ----

int Preguntas::ActualizarGrafico(bool matriz, const char* columna, int id, const QString& valorSql,
                                 const char* code) {
    // The flag switches table and key column together, since predgraficomatriz is keyed by matid
    // and predgrafico by preid. columna and valorSql are placed in the statement as they come, so
    // the column must be a fixed name and the value finished SQL, quotes included. With false,
    // "areaetiqueta", 7 and "25" the result is UPDATE predgrafico SET areaetiqueta = 25 WHERE
    // preid = 7.
    Ejecutar(QStringLiteral("UPDATE ") +
                 (matriz ? QStringLiteral("predgraficomatriz") : QStringLiteral("predgrafico")) +
                 QStringLiteral(" SET ") + QLatin1String(columna) + QStringLiteral(" = ") + valorSql +
                 (matriz ? QStringLiteral(" WHERE matid = ") : QStringLiteral(" WHERE preid = ")) +
                 QString::number(id),
             QLatin1String(code));
    // The answer is 1 even when no row matched: an UPDATE for an id without a chart row changes
    // nothing and does not insert one. The row has to exist before a setter is called.
    return 1;
}

int Preguntas::ActualizarGraficoTexto(bool matriz, const char* columna, int id, const QString& valor,
                                      const char* code) {
    // The dialogs pass vocabulary words and colour texts; the quotes are doubled all the same so
    // that no value can reach beyond its literal.
    return ActualizarGrafico(matriz, columna, id,
                             QLatin1Char('\'') + AddSlashesLite(valor) + QLatin1Char('\''), code);
}

// The chart columns hold flags as numbers, so true becomes 1 and false 0, as in the default rows.
int Preguntas::ActualizarGraficoBooleano(bool matriz, const char* columna, int id, bool valor,
                                         const char* code) {
    return ActualizarGrafico(matriz, columna, id, QString::number(valor ? 1 : 0), code);
}

// The number is written without a range check; keeping sizes and counts sensible is up to the
// caller.
int Preguntas::ActualizarGraficoEntero(bool matriz, const char* columna, int id, int valor,
                                       const char* code) {
    return ActualizarGrafico(matriz, columna, id, QString::number(valor), code);
}

// Questions.
int Preguntas::ActualizarTipoGrafico(int preid, const QString& valor) {
    // Takes the stored word, not the number: a caller holding a chart type number converts it
    // first with TextoTipoGrafico, for example 3 to "torta".
    return ActualizarGraficoTexto(false, "tipo", preid, valor, "c6m8q1");
}
// The text is stored as passed, without the ColorNormalizado step that the default rows go
// through, so the caller supplies it in the stored form, such as "0,0,0".
int Preguntas::ActualizarColorGrafico(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "colorgrafico", preid, valor, "c6m2q1");
}
// New rows start with 'original'. ObtenerDatos reads this column back under the alias
// graficoorden.
int Preguntas::ActualizarOrdenValoresGrafico(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "ordenvalores", preid, valor, "c6m6q1");
}
// New rows start with 'porcentaje'.
int Preguntas::ActualizarFormatoValoresGrafico(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "formatovalores", preid, valor, "c6m3q1");
}
int Preguntas::ActualizarMostrarBordeGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostrarborde", preid, valor, "c6m37q1");
}
int Preguntas::ActualizarMostrar3DGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostrar3d", preid, valor, "c6m36q1");
}
int Preguntas::ActualizarMostrarEtiquetaGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostraretiqueta", preid, valor, "c6m39q1");
}
// New rows start with 25.
int Preguntas::ActualizarAreaEtiquetaGrafico(int preid, int valor) {
    return ActualizarGraficoEntero(false, "areaetiqueta", preid, valor, "c6m35q1");
}
int Preguntas::ActualizarMostrarValoresGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostrarvalores", preid, valor, "c6m40q1");
}
int Preguntas::ActualizarMostrarEjeXGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostrarejex", preid, valor, "c6m38q1");
}
// Changes the count alone; whether the axis is drawn is a separate column, mostrarejex, which
// starts at 0.
int Preguntas::ActualizarCantidadEjeXGrafico(int preid, int valor) {
    return ActualizarGraficoEntero(false, "cantidadejex", preid, valor, "c6m41q1");
}
int Preguntas::ActualizarColorEjeXGrafico(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "colorejex", preid, valor, "c6m42q1");
}
// Writes the same column as ActualizarMostrarEjeYGrafico further down, and only the query code
// differs. A change to how this flag is stored must reach both.
int Preguntas::AcrtualizarMostrarEjeYGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostrarejey", preid, valor, "c6m43q1");
}
int Preguntas::ActualizarCantidadEjeYGrafico(int preid, int valor) {
    return ActualizarGraficoEntero(false, "cantidadejey", preid, valor, "c6m44q1");
}
// Independent of mostrarejey: the colour is kept even while the axis is switched off.
int Preguntas::ActualizarColorEjeYGrafico(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "colorejey", preid, valor, "c6m45q1");
}
// New rows start with 'cuadrado'.
int Preguntas::ActualizarTipoConexionGrafico(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "tipoconexion", preid, valor, "c6m46q1");
}
// Calls ActualizarGrafico directly because ActualizarGraficoEntero would write the number without
// quotes. The digits and sign of an int need no escaping.
int Preguntas::ActualizarTamanoConexionGrafico(int preid, int valor) {
    // Written as a quoted number, which the integer column stores as the number.
    return ActualizarGrafico(false, "tamanoconexion", preid,
                             QLatin1Char('\'') + QString::number(valor) + QLatin1Char('\''), "c6m47q1");
}
int Preguntas::ActualizarMostrarEjeYGrafico(int preid, bool valor) {
    return ActualizarGraficoBooleano(false, "mostrarejey", preid, valor, "c6m38q2");
}
int Preguntas::ActualizarColorEtiqueta(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "coloretiqueta", preid, valor, "c6m57q1");
}
int Preguntas::ActualizarColorValores(int preid, const QString& valor) {
    return ActualizarGraficoTexto(false, "colorvalores", preid, valor, "c6m59q1");
}

// Groups.
int Preguntas::AcrtualizarMostrarEjeYGraficoMatriz(int matid, bool valor) {
    // From here on the flag is true, so the group's own row in predgraficomatriz changes and the
    // chart rows of its member questions stay as they are. Both tables share their column names,
    // which is why the same helpers serve both. This setter and ActualizarMostrarEjeYGraficoMatriz
    // write the same column.
    return ActualizarGraficoBooleano(true, "mostrarejey", matid, valor, "c6m49q1");
}
int Preguntas::ActualizarAreaEtiquetaGraficoMatriz(int matid, int valor) {
    return ActualizarGraficoEntero(true, "areaetiqueta", matid, valor, "c6m50q1");
}
int Preguntas::ActualizarCantidadEjeXGraficoMatriz(int matid, int valor) {
    return ActualizarGraficoEntero(true, "cantidadejex", matid, valor, "c6m51q1");
}
int Preguntas::ActualizarCantidadEjeYGraficoMatriz(int matid, int valor) {
    return ActualizarGraficoEntero(true, "cantidadejey", matid, valor, "c6m52q1");
}
int Preguntas::ActualizarColorEjeXGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "colorejex", matid, valor, "c6m53q1");
}
int Preguntas::ActualizarColorEjeYGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "colorejey", matid, valor, "c6m54q1");
}
// Replaces the '255,0,0' that InsertarMatriz gives a new group. Members keep the colours that
// InsertarPreguntaMatriz assigned to them.
int Preguntas::ActualizarColorGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "colorgrafico", matid, valor, "c6m55q1");
}
int Preguntas::ActualizarFormatoValoresGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "formatovalores", matid, valor, "c6m56q1");
}
int Preguntas::ActualizarMostrar3DGraficoMatriz(int matid, bool valor) {
    return ActualizarGraficoBooleano(true, "mostrar3d", matid, valor, "c6m36q2");
}
int Preguntas::ActualizarMostrarBordeGraficoMatriz(int matid, bool valor) {
    return ActualizarGraficoBooleano(true, "mostrarborde", matid, valor, "c6m37q2");
}
int Preguntas::ActualizarMostrarEjeXGraficoMatriz(int matid, bool valor) {
    return ActualizarGraficoBooleano(true, "mostrarejex", matid, valor, "c6m38q4");
}
int Preguntas::ActualizarMostrarEtiquetaGraficoMatriz(int matid, bool valor) {
    return ActualizarGraficoBooleano(true, "mostraretiqueta", matid, valor, "c6m39q2");
}
int Preguntas::ActualizarMostrarValoresGraficoMatriz(int matid, bool valor) {
    return ActualizarGraficoBooleano(true, "mostrarvalores", matid, valor, "c6m40q2");
}
int Preguntas::ActualizarOrdenValoresGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "ordenvalores", matid, valor, "c6m6q2");
}
// Quoted for the same reason as in ActualizarTamanoConexionGrafico.
int Preguntas::ActualizarTamanoConexionGraficoMatriz(int matid, int valor) {
    return ActualizarGrafico(true, "tamanoconexion", matid,
                             QLatin1Char('\'') + QString::number(valor) + QLatin1Char('\''), "c6m47q2");
}
int Preguntas::ActualizarTipoConexionGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "tipoconexion", matid, valor, "c6m46q2");
}
// A group can hold a word that TextoTipoGrafico never returns: InsertarMatriz starts it with
// 'pilahorizontal'.
int Preguntas::ActualizarTipoGraficoMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "tipo", matid, valor, "c6m8q2");
}
int Preguntas::ActualizarMostrarEjeYGraficoMatriz(int matid, bool valor) {
    return ActualizarGraficoBooleano(true, "mostrarejey", matid, valor, "c6m38q3");
}
int Preguntas::ActualizarColorEtiquetaMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "coloretiqueta", matid, valor, "c6m58q1");
}
// Like the other group setters, this relies on the chart row that InsertarMatriz creates along
// with the group.
int Preguntas::ActualizarColorValoresMatriz(int matid, const QString& valor) {
    return ActualizarGraficoTexto(true, "colorvalores", matid, valor, "c6m60q1");
}
