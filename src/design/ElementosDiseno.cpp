/*
 * Copies pages, questions and groups between the database and elements held in memory. The reading
 * functions fill a local element and hand it over only when the whole read succeeds, so a failure
 * leaves the caller's element as it was; they return 1. The writing functions insert an element as
 * new rows and return the new id. Groups are read and written through the question functions, row
 * by row. A result below 1 is a failure, passed up unchanged from the inner calls.
 */
#include "design/ElementosDiseno.h"

#include <algorithm>
#include <climits>

#include "common/text/ColorHelpers.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"

namespace ElementosDiseno {

namespace {

using ModFuncionesGenerales::ValorDiccionario;

QString Texto(const Diccionario& datos, const char* key) {
    return ValorDiccionario(datos, QString::fromLatin1(key)).toString();
}

// Text that is no number, or a number outside the range of int, becomes 0 instead of being cut:
// "12" gives 12 and 3000000000 gives 0.
int Entero(const Diccionario& datos, const char* key) {
    bool ok = false;
    const qlonglong value = ValorDiccionario(datos, QString::fromLatin1(key)).toLongLong(&ok);
    return ok && value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

bool Booleano(const Diccionario& datos, const char* key) {
    return ValorDiccionario(datos, QString::fromLatin1(key)).toBool();
}

// The question's answer options in id order, with their points. A question without options has
// none; an option that cannot be read fails the whole read.
int LeerRespuestas(Database* db, int preid, QList<RespuestaListaMenuDiseno>& respuestas) {
    Respuestas tabla(db);
    QList<int> resids;
    if (tabla.ObtenerRespuestasIDs(preid, resids) < 1) {
        resids.clear();
    }
    QList<RespuestaListaMenuDiseno> leidas;
    for (const int resid : std::as_const(resids)) {
        Diccionario datos;
        const int status = tabla.ObtenerDatos(resid, datos);
        if (status < 1) {
            // A negative status is already an error code and is passed on; a plain 0 says only
            // that nothing was found, so it is replaced by a code that names the cause.
            return status < 0 ? status : Respuestas::kRespuestaNoExiste;
        }
        leidas.append({Texto(datos, "etiqueta"), Entero(datos, "valor")});
    }
    respuestas = leidas;
    return 1;
}

// The first validation row; none leaves the record without validation.
void LeerValidacion(Preguntas& preguntas, int preid, PreguntaListaMenuDiseno& pregunta) {
    QList<QStringList> filas;
    pregunta.ValidacionID = -1;
    pregunta.Valor1Validacion.clear();
    pregunta.Valor2Validacion.clear();
    // Four columns are required because the third and fourth are read below as the two values.
    if (preguntas.ObtenerDatosValidacion(preid, filas) < 1 || filas.isEmpty() || filas.first().size() < 4) {
        return;
    }
    const QStringList& fila = filas.first();
    bool ok = false;
    const int valid = fila.at(0).toInt(&ok);
    // Leaving here keeps ValidacionID at -1, which EscribirPregunta takes as no validation. An id
    // of 0 is accepted by both.
    if (!ok || valid < 0) {
        return;
    }
    pregunta.ValidacionID = valid;
    pregunta.Valor1Validacion = fila.at(2);
    pregunta.Valor2Validacion = fila.at(3);
}

}  // namespace

int LeerPagina(Database* db, int pagid, PaginaListaMenuDiseno& pagina) {
    Diccionario datos;
    const int status = Paginas(db).ObtenerDatos(pagid, datos);
    if (status < 1) {
        return status < 0 ? status : Paginas::kPaginaNoExiste;
    }
    PaginaListaMenuDiseno leida;
    leida.Nombre = Texto(datos, "nombre");
    leida.Titulo = Texto(datos, "descripcion");
    leida.Mensaje = Texto(datos, "mensaje");
    leida.Estilo = Texto(datos, "estilo");
    leida.Final = Booleano(datos, "fin");
    leida.IrURL = Booleano(datos, "irurl");
    leida.url = Texto(datos, "url");
    pagina = leida;
    return 1;
}

// Reads one question with its answers and validation. With fila set it is read as a row of a
// group, as LeerMatriz does.
int LeerPregunta(Database* db, int preid, PreguntaListaMenuDiseno& pregunta, bool fila) {
    Preguntas preguntas(db);
    if (preid <= 0) {
        return Preguntas::kPreguntaNoValida;
    }
    const std::optional<QuestionRecord> registro = preguntas.Registro(preid);
    if (!registro) {
        return Preguntas::kPreguntaNoExiste;
    }
    PreguntaListaMenuDiseno leida;
    leida.registro = *registro;
    // The element is a copy: the source's place is not part of it.
    leida.registro.preid = 0;
    leida.registro.pagid = 0;
    leida.registro.orden = 0;
    // A row gives up its own style; the group's style is kept once, in the matrix element.
    if (fila) {
        leida.registro.estilo.clear();
    }
    if (const int respuestas = LeerRespuestas(db, preid, leida.Respuestas); respuestas < 1) {
        return respuestas;
    }
    LeerValidacion(preguntas, preid, leida);
    pregunta = leida;
    return 1;
}

int LeerMatriz(Database* db, int matid, MatrizListaMenuDiseno& matriz) {
    DatosGrupo datos;
    QList<int> preids;
    const int status = Preguntas(db).ObtenerDatosMatriz(matid, datos, preids);
    if (status < 1) {
        return status < 0 ? status : Preguntas::kMatrizNoValida;
    }
    // A group without rows is refused here, and EscribirMatriz refuses one too, so no empty group
    // is copied.
    if (preids.isEmpty()) {
        return Preguntas::kPreguntaNoValida;
    }
    MatrizListaMenuDiseno leida;
    leida.Nombre = datos.Nombre;
    leida.Titulo = datos.TituloSinNumero;
    leida.Estilo = datos.Estilo;
    for (const int preid : std::as_const(preids)) {
        PreguntaListaMenuDiseno fila;
        if (const int leido = LeerPregunta(db, preid, fila, true); leido < 1) {
            return leido;
        }
        leida.ArregloPreguntas.append(fila);
    }
    matriz = leida;
    return 1;
}

// Inserts the page under the name given by the caller, not the one in the element. A negative
// orden is raised to 0.
int EscribirPagina(Database* db, const PaginaListaMenuDiseno& pagina, const QString& nombre, int orden) {
    const int pagid = Paginas(db).Insertar(nombre, pagina.Titulo, pagina.Mensaje, pagina.Estilo, pagina.Final,
                                           pagina.url, pagina.IrURL, std::max(orden, 0));
    return pagid != 0 ? pagid : Paginas::kSinIdNiOrden;
}

// The question goes in first because its answers and validation are stored under its new id. An
// error returns at once and nothing is undone here, so the rows already written remain unless the
// caller rolls them back.
int EscribirPregunta(Database* db, int pagid, const PreguntaListaMenuDiseno& pregunta, const QString& nombre,
                     const GraficoPreferido& grafico) {
    Preguntas preguntas(db);
    QuestionRecord registro = pregunta.registro;
    registro.pagid = pagid;
    registro.nombre = nombre;
    const int preid = preguntas.Insertar(registro, grafico.tipo, grafico.color);
    if (preid < 1) {
        return preid < 0 ? preid : Preguntas::kNoInsertada;
    }
    Respuestas respuestas(db);
    for (const RespuestaListaMenuDiseno& respuesta : pregunta.Respuestas) {
        const int resid = respuestas.Insertar(preid, respuesta.Etiqueta);
        if (resid < 1) {
            return resid < 0 ? resid : Respuestas::kNoInsertada;
        }
        // Insertar takes only the label, so the points need this second step for the id it
        // returned.
        if (respuestas.ActualizarValorPuntos(resid, respuesta.Valor) < 1) {
            return Respuestas::kNoActualizada;
        }
    }
    if (pregunta.ValidacionID >= 0) {
        const int status = preguntas.InsertarValidacion(preid, pregunta.ValidacionID,
                                                        pregunta.Valor1Validacion, pregunta.Valor2Validacion);
        if (status < 1) {
            return status < 0 ? status : Preguntas::kValidacionNoInsertada;
        }
    }
    return preid;
}

// Writes the group, then its rows, then the link between them, which needs the ids of both. As
// with EscribirPregunta, undoing a partial write is left to the caller.
int EscribirMatriz(Database* db, int pagid, const MatrizListaMenuDiseno& matriz, const QString& nombre,
                   const GraficoPreferido& grafico, QList<int>* preids) {
    if (matriz.ArregloPreguntas.isEmpty()) {
        return Preguntas::kPreguntaNoValida;
    }
    Preguntas preguntas(db);
    const int matid = preguntas.InsertarMatriz(nombre, matriz.Titulo, matriz.Estilo);
    if (matid < 1) {
        return matid < 0 ? matid : -1;
    }
    QList<int> filas;
    for (const PreguntaListaMenuDiseno& fila : matriz.ArregloPreguntas) {
        // The name passed in is for the group alone; each row keeps its own name, and all rows
        // share the same preferred chart.
        const int preid = EscribirPregunta(db, pagid, fila, fila.registro.nombre, grafico);
        if (preid < 1) {
            return preid;
        }
        filas.append(preid);
    }
    if (const int status = preguntas.InsertarPreguntaMatriz(matid, filas, grafico.tipo); status < 1) {
        return status < 0 ? status : -2;
    }
    // The row ids are optional and are handed over only after the link has succeeded; the return
    // value is the group's id.
    if (preids != nullptr) {
        *preids = filas;
    }
    return matid;
}

}  // namespace ElementosDiseno
