/*
 * Runs the SQL behind a survey's page list and keeps the display orders dense while pages come,
 * move and go. Methods that take an id refuse a bad one with a negative status or an empty answer
 * before any query runs. Insertar hands a requested position to FijarOrden, which shifts the later
 * pages and ends in ReorganizarOrdenPagina; Borrar goes straight to that last step. These three
 * open a savepoint each, so a page change and its renumbering form one unit, and the savepoints
 * nest when Insertar calls FijarOrden.
 */
#include "document/Paginas.h"

#include "common/sql/QueryHelpers.h"

#include <QPair>

namespace {

// fin and irurl go into the statements as bare numbers outside quotes, and ObtenerDatos reads back
// exactly 1 as true, so the text has to stay one of these digits.
QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

Paginas::Paginas(Database* db) : SuperiorMetodosBD(db) {}

// count() gives a row even when nothing matches, so a missing page reads as 0 and not as an empty
// result. Each caller passes its own statement code, so the same query is told apart by who ran
// it.
bool Paginas::Existe(int pagid, const QString& code) {
    return QueryHelpers::Int64Of(
               DBLite,
               QStringLiteral("SELECT count(pagid) As cuenta FROM pagddatos WHERE pagid = ") +
                   QString::number(pagid),
               code) > 0;
}

// With orden 0 the row is written straight at its final place. With a positive order it is first
// written at that order, possibly level with the page already there, and FijarOrden then settles
// the tie.
int Paginas::Insertar(const QString& nombre, const QString& titulo, const QString& mensaje,
                      const QString& estilo, bool fin, const QString& url, bool irurl, int orden) {
    if (nombre.isEmpty()) {
        return kNombreVacio;
    }
    if (orden < 0) {
        return kSinIdNiOrden;  // a position before the first page cannot be given
    }
    Savepoint unit = BeginChange();
    const int pagid =
        Autonumerico(QStringLiteral("pagddatos"), QStringLiteral("pagid"), QStringLiteral("c4m3q1"));
    const int ordenNuevo = orden == 0 ? Autonumerico(QStringLiteral("pagddatos"), QStringLiteral("orden"),
                                                     QStringLiteral("c4m3q1"))
                                      : orden;
    if (pagid == 0 || ordenNuevo == 0) {
        return kSinIdNiOrden;  // nothing written yet: leaving the scope only closes the savepoint
    }
    // The texts are spliced into the statement, so each goes through AddSlashesLite inside its
    // quotes; a text column added here needs the same.
    Ejecutar(QStringLiteral("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin, url, irurl, "
                            "estilo) VALUES (") +
                 QString::number(pagid) + QStringLiteral(", '") + AddSlashesLite(EncodingTexto(nombre)) +
                 QStringLiteral("', '") + AddSlashesLite(EncodingTexto(titulo)) + QStringLiteral("', '") +
                 AddSlashesLite(EncodingTexto(mensaje)) + QStringLiteral("', ") +
                 QString::number(ordenNuevo) + QStringLiteral(", ") + Flag(fin) + QStringLiteral(", '") +
                 AddSlashesLite(url) + QStringLiteral("', ") + Flag(irurl) + QStringLiteral(", '") +
                 AddSlashesLite(estilo) + QStringLiteral("')"),
             QStringLiteral("c4m9q1"));
    // Inserting at 2 among pages at 1, 2, 3 leaves two pages at 2 for a moment; this call moves
    // the old ones to 3 and 4. Its savepoint lies inside this one, so its release settles nothing
    // until unit is released too.
    if (orden != 0) {
        FijarOrden(pagid, orden);
    }
    unit.Release();
    return pagid;
}

int Paginas::Actualizar(int pagid, const QString& nombre, const QString& titulo, const QString& mensaje,
                        const QString& estilo, bool fin, const QString& url, bool irurl) {
    if (nombre.isEmpty()) {
        return kNombreVacio;
    }
    if (pagid <= 0) {
        return kIdNoValido;
    }
    // Without this test an UPDATE for an unknown id would match no row and the id would be
    // returned as if the page had been stored.
    if (!Existe(pagid, QStringLiteral("c4m1q1"))) {
        return kPaginaNoExiste;
    }
    // One statement, so no savepoint is needed. orden stays out of it because a new position also
    // shifts other pages, which is the work of FijarOrden.
    Ejecutar(QStringLiteral("UPDATE pagddatos SET nombre = '") + AddSlashesLite(nombre) +
                 QStringLiteral("', titulo = '") + AddSlashesLite(titulo) + QStringLiteral("', mensaje = '") +
                 AddSlashesLite(mensaje) + QStringLiteral("', estilo = '") + AddSlashesLite(estilo) +
                 QStringLiteral("', fin = ") + Flag(fin) + QStringLiteral(", url = '") + AddSlashesLite(url) +
                 QStringLiteral("', irurl = ") + Flag(irurl) + QStringLiteral(" WHERE pagid = ") +
                 QString::number(pagid),
             QStringLiteral("c4m1q2"));
    return pagid;
}

int Paginas::Borrar(int pagid) {
    if (pagid <= 0) {
        return kIdNoValido;
    }
    if (!Existe(pagid, QStringLiteral("c4m4q1"))) {
        return kPaginaNoExiste;
    }
    // Covers the delete and the renumbering together. Deleting the second of pages 1, 2, 3 leaves
    // 1 and 3, and the last page then gets 2; deleting the only page leaves nothing to renumber
    // and still returns 1.
    Savepoint unit = BeginChange();
    Ejecutar(QStringLiteral("DELETE FROM pagddatos WHERE pagid = ") + QString::number(pagid),
             QStringLiteral("c4m4q2"));
    // Close the gap at once, so that page orders are dense after every page operation.
    ReorganizarOrdenPagina();
    unit.Release();
    return 1;
}

// A refused id leaves datos as it was. Nothing clears it on success either, so entries under other
// keys stay beside the nine written here.
int Paginas::ObtenerDatos(int pagid, Diccionario& datos) {
    if (pagid <= 0) {
        return kIdNoValido;
    }
    if (!Existe(pagid, QStringLiteral("c4m12q1"))) {
        return kPaginaNoExiste;
    }
    auto row = Seleccionar(QStringLiteral("SELECT * FROM pagddatos WHERE pagid = ") + QString::number(pagid),
                           QStringLiteral("c4m12q2"));
    if (row && !row->EndOfFile()) {
        datos.insert(QStringLiteral("paginaid"), pagid);
        datos.insert(QStringLiteral("nombre"), row->Field(QStringLiteral("nombre")).StringValue());
        datos.insert(QStringLiteral("descripcion"), row->Field(QStringLiteral("titulo")).StringValue());
        datos.insert(QStringLiteral("mensaje"), row->Field(QStringLiteral("mensaje")).StringValue());
        datos.insert(QStringLiteral("estilo"), row->Field(QStringLiteral("estilo")).StringValue());
        datos.insert(QStringLiteral("orden"), row->Field(QStringLiteral("orden")).IntegerValue());
        // Only a stored 1 counts as true, where EsFinal and EsURL take any number but 0. Flag
        // writes just 0 and 1, so they agree on pages stored through this class.
        datos.insert(QStringLiteral("fin"), row->Field(QStringLiteral("fin")).IntegerValue() == 1);
        datos.insert(QStringLiteral("url"), row->Field(QStringLiteral("url")).StringValue());
        datos.insert(QStringLiteral("irurl"), row->Field(QStringLiteral("irurl")).IntegerValue() == 1);
    }
    return 1;
}

// The list is emptied before the query, so with -101 the caller holds an empty list and not the
// ids of an earlier call.
int Paginas::ObtenerPaginasID(QList<int>& ids) {
    ids.clear();
    auto rows = Seleccionar(QStringLiteral("SELECT pagid FROM pagddatos ORDER BY orden asc"),
                            QStringLiteral("c4m18q1"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        ids.append(rows->Field(QStringLiteral("pagid")).IntegerValue());
    }
    return ids.isEmpty() ? kPaginaNoExiste : 1;
}

// Stored orders start at 1 and the refusals are negative, so the sign tells a caller which of the
// two it received.
int Paginas::ObtenerOrden(int pagid) {
    if (pagid <= 0) {
        return kIdNoValido;
    }
    auto row = Seleccionar(QStringLiteral("SELECT orden FROM pagddatos WHERE pagid = ") +
                               QString::number(pagid) + QStringLiteral(" ORDER BY orden asc"),
                           QStringLiteral("c4m16q1"));
    if (!row || row->EndOfFile()) {
        return kPaginaNoExiste;
    }
    return row->Field(QStringLiteral("orden")).IntegerValue();
}

// Works in three steps: place the page, push back those at or after its order, close the gaps.
// Moving the last of four pages to 2 sets it to 2, turns the old 2 and 3 into 3 and 4, and leaves
// the first alone.
int Paginas::FijarOrden(int pagid, int orden) {
    if (pagid <= 0) {
        return kIdNoValido;
    }
    if (orden <= 0) {
        return kOrdenNoValido;
    }
    Savepoint unit = BeginChange();
    Ejecutar(QStringLiteral("UPDATE pagddatos SET orden = ") + QString::number(orden) +
                 QStringLiteral(" WHERE pagid = ") + QString::number(pagid),
             QStringLiteral("c4m7q1"));
    // The ids are read whole before the first write, so no update moves a row under the cursor.
    QList<int> siguientes;
    {
        // The moved page already has its new order and would match this range itself, so it is
        // left out by id; otherwise it would be pushed back with the pages it displaces.
        auto rows = Seleccionar(QStringLiteral("SELECT orden, pagid FROM pagddatos WHERE orden >= ") +
                                    QString::number(orden) + QStringLiteral(" And pagid <> ") +
                                    QString::number(pagid) + QStringLiteral(" ORDER BY orden asc"),
                                QStringLiteral("c4m7q2"));
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            siguientes.append(rows->Field(QStringLiteral("pagid")).IntegerValue());
        }
    }
    // The followers are counted on from orden whatever they held before: with orden 2 they get 3,
    // 4, 5 and so on, in their old sequence.
    int k = orden;
    for (const int siguiente : siguientes) {
        ++k;
        Ejecutar(QStringLiteral("UPDATE pagddatos SET orden = ") + QString::number(k) +
                     QStringLiteral(" WHERE pagid = ") + QString::number(siguiente),
                 QStringLiteral("c4m7q3"));
    }
    // The place the page came from is still vacant, and orden may lie beyond the end. Moving the
    // first of four pages to 9 leaves 2, 3, 4, 9, which becomes 1, 2, 3, 4, so a too large order
    // means last.
    const int renumbered = ReorganizarOrdenPagina();
    unit.Release();
    return renumbered >= 1 ? 1 : kRenumeracionFallida;
}

// Opens no savepoint of its own: it may write several rows, so it has to be called inside the
// caller's, as Borrar and FijarOrden do. The pages are read whole before the first update.
int Paginas::ReorganizarOrdenPagina() {
    QList<QPair<int, int>> paginas;  // pagid, stored order
    {
        auto rows = Seleccionar(QStringLiteral("SELECT pagid, orden FROM pagddatos ORDER BY orden asc"),
                                QStringLiteral("c4m20q1"));
        for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
            paginas.append({rows->Field(QStringLiteral("pagid")).IntegerValue(),
                            rows->Field(QStringLiteral("orden")).IntegerValue()});
        }
    }
    int position = 0;
    for (const auto& [pagid, orden] : paginas) {
        ++position;
        // Only pages out of place are written: orders 1, 2, 4, 5 cost two updates, and a dense
        // list costs none.
        if (orden != position) {
            Ejecutar(QStringLiteral("UPDATE pagddatos SET orden = ") + QString::number(position) +
                         QStringLiteral(" WHERE pagid = ") + QString::number(pagid),
                     QStringLiteral("c4m20q2"));
        }
    }
    return 1;
}

int Paginas::ObtenerPaginaMatriz(int matid, int& pagid) {
    if (matid <= 0) {
        return kIdNoValido;
    }
    // A group that does not exist leaves here with pagid untouched, while the exit below, for a
    // group without questions, sets it to 0; the status is the same for both.
    if (QueryHelpers::Int64Of(
            DBLite,
            QStringLiteral("SELECT count(matid) As cuenta FROM predmatriznombre WHERE matid = ") +
                QString::number(matid),
            QStringLiteral("c4m17q1")) == 0) {
        return kMatrizSinPagina;
    }
    // The left join keeps a question of the group that has no row in preddatos, so such a group
    // still yields a row, with a NULL page. The first row returned answers for the whole group.
    auto row = Seleccionar(QStringLiteral("SELECT preddatos.pagid as pagid FROM predmatriz LEFT OUTER JOIN "
                                          "preddatos ON preddatos.preid = predmatriz.preid WHERE matid = ") +
                               QString::number(matid),
                           QStringLiteral("c4m17q2"));
    if (!row || row->EndOfFile()) {
        pagid = 0;
        return kMatrizSinPagina;
    }
    pagid = row->Field(QStringLiteral("pagid")).IntegerValue();
    return 1;
}

// "Inicio" and "INICIO" count as the same name, "Él" and "él" do not. The default exceptoPagid of
// 0 leaves no page out, since Insertar never gives a page the id 0. Both answers are nonzero, so
// compare the result with 1 and do not test it as a truth value.
int Paginas::ExistenNombresIguales(const QString& nombre, int exceptoPagid) {
    if (nombre.isEmpty()) {
        return kNombreBuscadoVacio;
    }
    // Equality, not LIKE: "_" and "%" are ordinary characters of a name. NOCASE folds the ASCII
    // letters only, as the page names have always been compared.
    const qint64 cuenta = QueryHelpers::Int64Of(
        DBLite,
        QStringLiteral("SELECT count(nombre) As cuenta FROM pagddatos WHERE nombre = ? COLLATE NOCASE "
                       "AND pagid IS NOT ?"),
        QStringLiteral("c4m6q1"), SqlParams{nombre, exceptoPagid});
    return cuenta >= 1 ? -1 : 1;
}

QString Paginas::ObtenerNombre(int pagid) {
    if (pagid <= 0) {
        return {};
    }
    auto row =
        Seleccionar(QStringLiteral("SELECT nombre FROM pagddatos WHERE pagid = ") + QString::number(pagid),
                    QStringLiteral("c4m22q1"));
    if (!row || row->EndOfFile()) {
        return {};
    }
    return row->Field(QStringLiteral("nombre")).StringValue();
}

// An unknown page also gives false, so the answer does not prove that the page exists.
bool Paginas::EsFinal(int pagid) {
    if (pagid <= 0) {
        return false;
    }
    auto row =
        Seleccionar(QStringLiteral("SELECT fin FROM pagddatos WHERE pagid = ") + QString::number(pagid),
                    QStringLiteral("c4m21q1"));
    return row && !row->EndOfFile() && row->Field(QStringLiteral("fin")).IntegerValue() != 0;
}

// Looks at the irurl flag alone. Insertar and Actualizar store it independently of url, so true
// does not promise that an address is there.
bool Paginas::EsURL(int pagid) {
    if (pagid <= 0) {
        return false;
    }
    auto row =
        Seleccionar(QStringLiteral("SELECT irurl FROM pagddatos WHERE pagid = ") + QString::number(pagid),
                    QStringLiteral("c4m23q1"));
    return row && !row->EndOfFile() && row->Field(QStringLiteral("irurl")).IntegerValue() != 0;
}
