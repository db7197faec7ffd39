/*
 * Turns the pages, questions and groups of a survey into outline rows, and turns a row's tag back
 * into the page, question and group that the selection holds. Ordenar builds the whole tree
 * through one LectorEsquema, while ExpandirPagina and ExpandirGrupo build the rows of a single
 * folder with a reader of their own. As rows are built, their orders go into the OutlineIndex and
 * the open folders into the ExpandedStateRecord. The selection functions use that index to resolve
 * question tags, so the outline has to be built before they are called.
 */
#include "design/ModAccionesEsquema.h"

#include <QSet>

#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"
#include "design/DatosSeleccion.h"
#include "design/ExpandedStateRecord.h"
#include "design/OutlineIndex.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"

namespace ModAccionesEsquema {

namespace {

using QuestionTypes::Numero;
using QuestionTypes::Tipo;

// Question 12 on page 7 gives "12-7". The dash is what tells a question row from a page row, whose
// tag is the bare page id "7".
QString TagPregunta(int preid, int pagid) {
    return QString::number(preid) + QLatin1Char('-') + QString::number(pagid);
}

int Entero(const Statement& statement, int column) {
    return FieldValue(statement.Value(column)).IntegerValue();
}

QString Texto(const Statement& statement, int column) {
    return FieldValue(statement.Value(column)).StringValue();
}

// What a rebuild reads, each kind of read prepared once for the whole rebuild: an outline of
// thousands of questions was read with several one-row queries, each prepared anew, per question.
// The queries keep the orders and the readings of the table classes (Paginas, Preguntas).
class LectorEsquema {
  public:
    // The two lookups are prepared here and run again for each question or group, so one reader
    // should serve a whole rebuild, as it does in Ordenar.
    explicit LectorEsquema(Database* db)
        : db_(db),
          registros_(db),
          grupo_(db, QStringLiteral("SELECT matid FROM predmatriz WHERE preid = ?1"),
                 QStringLiteral("escl1")),
          nombreGrupo_(db, QStringLiteral("SELECT nombre FROM predmatriznombre WHERE matid = ?1"),
                       QStringLiteral("escl2")) {}

    struct Pagina {
        int pagid = 0;
        QString nombre;
        int orden = 0;
        bool final = false;
        bool url = false;
        bool conPreguntas = false;
    };
    QList<Pagina> Paginas() {
        QList<Pagina> paginas;
        Statement leer(
            db_, QStringLiteral("SELECT pagid, nombre, orden, fin, irurl FROM pagddatos ORDER BY orden asc"),
            QStringLiteral("escl4"));
        while (leer.Step()) {
            paginas.append({Entero(leer, 0), Texto(leer, 1), Entero(leer, 2), Entero(leer, 3) != 0,
                            Entero(leer, 4) != 0});
        }
        // The flag is filled in a second pass, after the page query has been stepped to its end,
        // so no other query runs between two of its rows.
        for (Pagina& pagina : paginas) {
            pagina.conPreguntas = registros_.PageHasQuestions(pagina.pagid);
        }
        return paginas;
    }

    // Works in two passes: first the page's questions with their group ids, then the rows. With
    // questions 5 and 6 in group 2 and question 8 in none, the result is the folder "matriz2"
    // followed by the row of question 8; question 6 is skipped because its group is already in
    // gruposMostrados.
    QList<OutlineRow> FilasDePagina(int pagid, OutlineIndex& index, ExpandedStateRecord& record) {
        struct Pregunta {
            int preid;
            QString nombre;
            int orden;
            int tipid;
            int matid;
        };
        QList<Pregunta> leidas;
        for (const QuestionRecord& registro : registros_.OfPage(pagid)) {
            // Only a group's rows are shown by their group, so only theirs is looked up.
            const int matid = QuestionTypes::EsGrupo(registro.tipid) ? Grupo(registro.preid) : 0;
            leidas.append({registro.preid, registro.nombre, registro.orden, registro.tipid, matid});
        }
        QList<OutlineRow> rows;
        // A group stands once, where its first question stands on the page; its other questions
        // are recognised by their group, not by counting positions, so that a group whose
        // questions do not stand together is neither shown twice nor hides the questions after it.
        QSet<int> gruposMostrados;
        for (const Pregunta& p : std::as_const(leidas)) {
            if (QuestionTypes::EsGrupo(p.tipid)) {
                if (p.matid > 0) {
                    if (gruposMostrados.contains(p.matid)) {
                        continue;
                    }
                    gruposMostrados.insert(p.matid);
                    OutlineRow folder;
                    folder.text = NombreGrupo(p.matid);
                    folder.tag = QStringLiteral("matriz") + QString::number(p.matid);
                    // The first question met on the page decides the icon for the whole group.
                    folder.icono = p.tipid == Numero(Tipo::FilaMatriz) ? OutlineRow::Icono::Matriz
                                                                       : OutlineRow::Icono::Clasificacion;
                    folder.folder = true;
                    // A group met for the first time counts as open, so its rows are built at
                    // once. A closed folder gets no children here, and its questions enter the
                    // index only when ExpandirGrupo builds them.
                    if (record.GetExpandDiccionario(folder.tag)) {
                        folder.expanded = true;
                        folder.children = FilasDeGrupo(p.matid, index, record);
                    }
                    rows.append(folder);
                    continue;
                }
                // A group row whose group is gone still shows, as a row of its own.
                rows.append(Fila(index, p.preid, pagid, p.nombre, p.orden, OutlineRow::Icono::Radio));
                continue;
            }
            rows.append(Fila(index, p.preid, pagid, p.nombre, p.orden, OutlineRow::IconoDeTipo(p.tipid)));
        }
        return rows;
    }

    QList<OutlineRow> FilasDeGrupo(int matid, OutlineIndex& index, ExpandedStateRecord& record) {
        // Recorded before the checks below, so a group that turns out to have no rows is still
        // remembered as open. When FilasDePagina calls, the state is already open and this changes
        // nothing.
        record.SetExpandDiccionario(QStringLiteral("matriz") + QString::number(matid), true);
        QList<OutlineRow> rows;
        if (matid <= 0) {
            return rows;
        }
        // The links of a group whose own row is gone show nothing.
        if (!GrupoExiste(matid)) {
            return rows;
        }
        for (const QuestionRecord& miembro : registros_.OfGroup(matid)) {
            // The tag takes the page stored with the member itself, since no page is passed in.
            rows.append(Fila(index, miembro.preid, miembro.pagid, miembro.nombre, miembro.orden,
                             OutlineRow::Icono::Radio));
        }
        return rows;
    }

  private:
    static OutlineRow Fila(OutlineIndex& index, int preid, int pagid, const QString& nombre, int orden,
                           OutlineRow::Icono icono) {
        OutlineRow row;
        row.text = nombre;
        row.tag = TagPregunta(preid, pagid);
        row.icono = icono;
        // Filing the order is part of making the row: a question row built without this helper
        // would be missing from the index.
        index.SetOrdenPregunta(row.tag, orden);
        return row;
    }

    // The question's group, 0 when it is in none.
    int Grupo(int preid) {
        // The statement is shared by all lookups, so it is reset before a new id is bound. The
        // value is copied out before the second reset, which ends the read instead of leaving it
        // standing on a row.
        grupo_.Reset();
        grupo_.BindInt64(1, preid);
        const int matid = grupo_.Step() ? Entero(grupo_, 0) : 0;
        grupo_.Reset();
        return matid;
    }

    QString NombreGrupo(int matid) {
        nombreGrupo_.Reset();
        nombreGrupo_.BindInt64(1, matid);
        const QString nombre = nombreGrupo_.Step() ? Texto(nombreGrupo_, 0) : QString();
        nombreGrupo_.Reset();
        return nombre;
    }

    // Tells a group with an empty name from one that has no row, which the empty text returned by
    // NombreGrupo cannot do. Both use the same statement, so neither may leave it in the middle of
    // a read.
    bool GrupoExiste(int matid) {
        nombreGrupo_.Reset();
        nombreGrupo_.BindInt64(1, matid);
        const bool existe = nombreGrupo_.Step();
        nombreGrupo_.Reset();
        return existe;
    }

    Database* db_;
    QuestionRecords registros_;
    Statement grupo_;
    Statement nombreGrupo_;
};

}  // namespace

QList<OutlineRow> ExpandirGrupo(Database* db, int matid, OutlineIndex& index, ExpandedStateRecord& record) {
    // When the check fails, the function returns before the record is touched, so the folder is
    // not marked as open. The index is not emptied here; the new rows add to what it holds.
    if (!Preguntas(db).Succeeded()) {
        return {};
    }
    return LectorEsquema(db).FilasDeGrupo(matid, index, record);
}

QList<OutlineRow> ExpandirPagina(Database* db, int pagid, OutlineIndex& index, ExpandedStateRecord& record) {
    if (!Preguntas(db).Succeeded()) {
        return {};
    }
    // The state is recorded before the id is checked, so a page id of 0 or below is also
    // remembered as open although it yields no rows.
    record.SetExpandDiccionario(QString::number(pagid), true);
    if (pagid <= 0) {
        return {};
    }
    return LectorEsquema(db).FilasDePagina(pagid, index, record);
}

QList<OutlineRow> Ordenar(Database* db, OutlineIndex& index, ExpandedStateRecord& record, bool expandAll) {
    QList<OutlineRow> rows;
    if (!Paginas(db).Succeeded() || !Preguntas(db).Succeeded()) {
        return rows;
    }
    // Emptied only after both tables have answered, so a failed connection leaves the previous
    // index in place.
    index.LimpiarIndices();
    LectorEsquema lector(db);
    const QList<LectorEsquema::Pagina> paginas = lector.Paginas();
    for (const LectorEsquema::Pagina& pagina : paginas) {
        OutlineRow row;
        // A final page is never a folder, even if questions are stored on it, so those questions
        // get no rows here.
        row.folder = !pagina.final && pagina.conPreguntas;
        row.text = pagina.nombre;
        row.tag = QString::number(pagina.pagid);
        row.icono = !pagina.final
                        ? OutlineRow::Icono::Pagina
                        : (pagina.url ? OutlineRow::Icono::PaginaFinalURL : OutlineRow::Icono::PaginaFinal);
        // With expandAll the record is not consulted, which is why the open state is written
        // below: a page "7" remembered as closed opens and is now remembered as open. Group
        // folders still follow the record, so a closed "matriz4" stays closed inside it.
        const bool abierta = expandAll || record.GetExpandDiccionario(row.tag);
        if (row.folder && abierta) {
            row.expanded = true;
            record.SetExpandDiccionario(row.tag, true);
            row.children = lector.FilasDePagina(pagina.pagid, index, record);
        }
        // Filed for closed pages and pages without questions too, so every page row has its order
        // in the index.
        index.SetOrdenPagina(row.tag, pagina.orden);
        rows.append(row);
    }
    return rows;
}

void RecargarPagina(DatosSeleccion& datos) {
    // The id is copied first because the record that holds it is cleared before it is read again.
    const int pagid = datos.MyclsDatosPagina.PagID;
    if (pagid > 0) {
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(pagid);
    }
}

// The tag's form picks the branch: "7" is a page, "12-7" a question and "matriz4" a group. MatID
// is assigned here only for a group row.
void LlenarClaseDatosPorEsquema(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag) {
    const int matid = OutlineIndex::GetIDMatriz(tag);
    Preguntas preguntas(datos.DBLite());
    if (matid == -1 && !tag.contains(QLatin1Char('-'))) {
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(LeadingInt(tag));
    } else if (matid == -1) {
        const int preid = index.GetIDPregunta(tag);
        datos.CargarPregunta(preid);
        datos.MyclsDatosPagina.BorrarDatos();
        // The page comes from the question's stored row, not from the part of the tag after the
        // dash. A question id of 0 or below, or a failed connection, loads page 0.
        datos.MyclsDatosPagina.LlenarDatos(preid > 0 && preguntas.Succeeded() ? preguntas.ObtenerPagID(preid)
                                                                              : 0);
    } else {
        datos.MatID = matid;
        QList<int> preids;
        // A group without questions leaves the page record as it was, although MatID already names
        // the group.
        if (preguntas.Succeeded() && preguntas.ObtenerPreguntaIDMatriz(matid, preids) >= 0 &&
            !preids.isEmpty()) {
            datos.MyclsDatosPagina.BorrarDatos();
            datos.MyclsDatosPagina.LlenarDatos(preguntas.ObtenerPagID(preids.first()));
        }
    }
}

void CargarPreguntaDeBloque(DatosSeleccion& datos, int preid) {
    Preguntas preguntas(datos.DBLite());
    const int tipid = preguntas.Succeeded() ? preguntas.ObtenerTipID(preid) : 0;
    // ObtenerMatrizID can give a negative number, which becomes 0 here so that MatID then means no
    // group. For a type that is not a group type the lookup is skipped.
    datos.MatID = QuestionTypes::EsGrupo(tipid) ? std::max(0, preguntas.ObtenerMatrizID(preid)) : 0;
    datos.CargarPregunta(preid);
}

// Loads the page first and then the question, and takes MatID from the loaded question or, for a
// group row, from the tag.
int CargarElemento(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag) {
    Preguntas preguntas(datos.DBLite());
    const int matid = OutlineIndex::GetIDMatriz(tag);
    if (matid == -1) {
        // The index is asked first and the tag is parsed only when it answers -1: "12-7" then
        // gives page 7, and so does the page tag "7".
        int pagid = index.GetIDPaginaPregunta(tag);
        if (pagid == -1) {
            // A page row; a question row the index does not hold names its page after the "-",
            // never by its question id.
            pagid = tag.contains(QLatin1Char('-')) ? LeadingInt(tag.section(QLatin1Char('-'), 1, 1))
                                                   : LeadingInt(tag);
        }
        datos.MyclsDatosPagina.BorrarDatos();
        datos.MyclsDatosPagina.LlenarDatos(pagid);
        const int preid = index.GetIDPregunta(tag);
        // A page row leaves the question and its group as they were.
        if (preid != -1) {
            datos.CargarPregunta(preid);
            datos.MatID = datos.MyclsDatosPregunta.Matid;
        }
        // Returns the id held by the page record after loading, not the one that was asked for.
        return datos.MyclsDatosPagina.PagID;
    }
    datos.MatID = matid;
    DatosGrupo grupo;
    QList<int> miembros;
    if (preguntas.Succeeded()) {
        preguntas.ObtenerDatosMatriz(matid, grupo, miembros);
    }
    // The group's first question stands for the group. Without one, page 0 is loaded and the
    // current question is left alone, unlike LlenarClaseDatosPorEsquema, which then keeps the
    // page.
    const int preid = miembros.isEmpty() ? -1 : miembros.first();
    const int pagid = preid > 0 && preguntas.Succeeded() ? preguntas.ObtenerPagID(preid) : 0;
    datos.MyclsDatosPagina.BorrarDatos();
    datos.MyclsDatosPagina.LlenarDatos(pagid);
    if (preid != -1) {
        datos.CargarPregunta(preid);
    }
    return datos.MyclsDatosPagina.PagID;
}

int BloqueDeFila(Database* db, const OutlineIndex& index, const QString& tag) {
    Preguntas preguntas(db);
    if (!preguntas.Succeeded()) {
        return 0;
    }
    QList<int> miembros;
    const int matid = OutlineIndex::GetIDMatriz(tag);
    if (matid != -1) {
        preguntas.ObtenerPreguntaIDMatriz(matid, miembros);
        return miembros.isEmpty() ? 0 : miembros.first();
    }
    if (!tag.contains(QLatin1Char('-'))) {
        return 0;
    }
    const int preid = index.GetIDPregunta(tag);
    // An id of 0 or below is handed back as it is, without a group lookup, so the result can be
    // negative.
    if (preid <= 0) {
        return preid;
    }
    // With questions 12, 13 and 14 in group 4, the row of question 13 gives 12, the same block as
    // the row "matriz4". A question in no group, or whose group lists no questions, stands for
    // itself.
    const int grupo = preguntas.ObtenerMatrizID(preid);
    if (grupo > 0 && preguntas.ObtenerPreguntaIDMatriz(grupo, miembros) > 0 && !miembros.isEmpty()) {
        return miembros.first();
    }
    return preid;
}

}  // namespace ModAccionesEsquema
