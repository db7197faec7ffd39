/*
 * Copies the stored values of one page into plain fields. The connection is fetched through the
 * stored function at each load, so the object holds no database pointer of its own between loads.
 */
#include "design/clsDatosPagina.h"

#include "design/DatosLectura.h"
#include "document/Paginas.h"

using namespace DatosLectura;

void clsDatosPagina::BorrarDatos() {
    PagID = 0;
    Nombre.clear();
    Titulo.clear();
    Mensaje.clear();
    Orden = 0;
    Fin = false;
    IrUrl = false;
    URL.clear();
    Estilo.clear();
}

void clsDatosPagina::LlenarDatos(int pagid) {
    Diccionario datos;
    Paginas paginas(db_ ? db_() : nullptr);
    if (paginas.Succeeded()) {
        paginas.ObtenerDatos(pagid, datos);
    }
    // These lines run even when nothing was read: the empty map then overwrites the previous
    // page's values. PagID is taken from the data, not from the argument, so it tells whether a
    // page was found.
    PagID = Entero(datos, QStringLiteral("paginaid"));
    Nombre = Texto(datos, QStringLiteral("nombre"));
    Titulo = Texto(datos, QStringLiteral("descripcion"));
    Mensaje = Texto(datos, QStringLiteral("mensaje"));
    Estilo = Texto(datos, QStringLiteral("estilo"));
    Orden = Entero(datos, QStringLiteral("orden"));
    Fin = Logico(datos, QStringLiteral("fin"));
    URL = Texto(datos, QStringLiteral("url"));
    IrUrl = Logico(datos, QStringLiteral("irurl"));
}
