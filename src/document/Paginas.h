// Paginas: the pages of a survey (table pagddatos). Adds, changes, deletes and reads pages, keeps
// their display orders dense from 1, and answers the page of a matrix group and whether a page
// name is taken. Owns no other table: a page's questions, rules and cross-tabulations are the
// caller's to remove before the page goes.
#pragma once

#include <QList>
#include <QString>

#include "common/text/ColorHelpers.h"
#include "document/SuperiorMetodosBD.h"

class Paginas : public SuperiorMetodosBD {
  public:
    explicit Paginas(Database* db);

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kPaginaNoExiste = -101;       // no page has the id, or there is no page
    static constexpr int kOrdenNoValido = -102;        // an order of 0 or less
    static constexpr int kIdNoValido = -103;           // an id of 0 or less
    static constexpr int kRenumeracionFallida = -104;  // the pages could not be numbered again
    static constexpr int kNombreVacio = -108;          // the page's name is empty
    static constexpr int kSinIdNiOrden = -109;         // no id or no order could be given to a new page
    static constexpr int kNombreBuscadoVacio = -117;   // the name to test is empty
    static constexpr int kMatrizSinPagina = -5;  // no such matrix group, or its questions stand on no page

    // The new page's id. orden 0 appends the page; a positive order moves it there and the pages
    // from that order on one place down. -108 empty name, -109 no id or order could be given (a
    // negative order included).
    int Insertar(const QString& nombre, const QString& titulo, const QString& mensaje, const QString& estilo,
                 bool fin, const QString& url, bool irurl, int orden);
    // The page id; the order is not touched. -108 empty name, -103 id not positive, -101 no page.
    int Actualizar(int pagid, const QString& nombre, const QString& titulo, const QString& mensaje,
                   const QString& estilo, bool fin, const QString& url, bool irurl);
    // 1; the remaining pages are renumbered 1..n. -103 id not positive, -101 no page.
    int Borrar(int pagid);
    // Fills paginaid, nombre, descripcion (the title), mensaje, estilo, orden, fin, url, irurl.
    int ObtenerDatos(int pagid, Diccionario& datos);
    // The page ids in survey order; -101 when there is no page.
    int ObtenerPaginasID(QList<int>& ids);
    int ObtenerOrden(int pagid);
    // Puts the page at the order, moves the pages from there on one place down, renumbers 1..n.
    int FijarOrden(int pagid, int orden);
    // The page that holds the group's questions. -103 id not positive, -5 no such group (also for
    // a group without questions, whose page is then 0).
    int ObtenerPaginaMatriz(int matid, int& pagid);
    // 1 when no page bears the name (ASCII letters compared without regard to case), -1 when one
    // does; -117 empty name. exceptoPagid leaves the page being edited out of the comparison.
    int ExistenNombresIguales(const QString& nombre, int exceptoPagid = 0);
    QString ObtenerNombre(int pagid);
    bool EsFinal(int pagid);
    bool EsURL(int pagid);

  private:
    int ReorganizarOrdenPagina();
    bool Existe(int pagid, const QString& code);
};
