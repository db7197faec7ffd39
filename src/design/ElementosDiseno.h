// ElementosDiseno: a page, a question or a matrix or ranking group of a survey held as plain
// records of texts and settings, never ids: what Copy keeps on the program's clipboard and what an
// exported-questions file carries. The readers fill a record from a survey document whole or not at
// all; the writers create a new element from a record in a survey document and check every write,
// so that a caller's savepoint can undo the element when any part of it fails.
#pragma once

#include <QList>
#include <QString>

#include "document/QuestionRecord.h"

class Database;

// One answer option: its label and its points.
struct RespuestaListaMenuDiseno {
    QString Etiqueta;
    int Valor = 0;
    bool operator==(const RespuestaListaMenuDiseno&) const = default;
};

// A question, or one row of a group: its stored row without the ids and the order (which are the
// source's: 0 here), its first validation and its answers. The extra text box of a choice
// question and the box size of an open question live in the row's attribute, as the survey
// stores them.
struct PreguntaListaMenuDiseno {
    QuestionRecord registro;
    // The type of the first validation row; -1 for none.
    int ValidacionID = -1;
    QString Valor1Validacion;
    QString Valor2Validacion;
    QList<RespuestaListaMenuDiseno> Respuestas;
    bool operator==(const PreguntaListaMenuDiseno&) const = default;
};

// A page with its settings; a page record holds none of the page's questions.
struct PaginaListaMenuDiseno {
    QString Nombre;
    QString Titulo;
    QString Mensaje;
    bool Final = false;
    QString url;
    bool IrURL = false;
    QString Estilo;
    bool operator==(const PaginaListaMenuDiseno&) const = default;
};

// A matrix or ranking group: its rows in grid order, each with the scale it stores.
struct MatrizListaMenuDiseno {
    QString Nombre;
    QString Titulo;
    QList<PreguntaListaMenuDiseno> ArregloPreguntas;
    QString Estilo;
    bool operator==(const MatrizListaMenuDiseno&) const = default;
};

namespace ElementosDiseno {

// Readers: 1 with the record filled; otherwise the negative status of the read that failed, and
// the record untouched. Texts are the stored ones, without the running number that a survey
// numbering its questions shows in front of them.
int LeerPagina(Database* db, int pagid, PaginaListaMenuDiseno& pagina);
// A row of a group (fila) gets no style of its own: the group's title carries it.
int LeerPregunta(Database* db, int preid, PreguntaListaMenuDiseno& pregunta, bool fila = false);
// -203 for a group without rows.
int LeerMatriz(Database* db, int matid, MatrizListaMenuDiseno& matriz);

// The chart a new question starts with: the user's preferred kind and colour.
struct GraficoPreferido {
    int tipo = 0;
    QString color;
};

// A pasted or imported element: its outline row tag (the page id; the question id, "-" and the page
// id; "matriz" and the group id) and the page that holds it (the new page itself).
struct FilaNueva {
    QString tag;
    int pagid = 0;
};

// Writers, into the caller's transaction or savepoint: the new element's id, or the negative
// status of the first write that failed (what was written before it stays for the caller to
// undo). The name is the one to give the element (made unique by the caller); a group's rows keep
// their own names. A page of order 0 goes last, of a positive order there, moving the pages from
// there on one place down.
int EscribirPagina(Database* db, const PaginaListaMenuDiseno& pagina, const QString& nombre, int orden);
// The question goes last on the page, with its answers, their points and its validation.
int EscribirPregunta(Database* db, int pagid, const PreguntaListaMenuDiseno& pregunta, const QString& nombre,
                     const GraficoPreferido& grafico);
// The rows go last on the page, consecutive, members of the new group; preids receives them.
int EscribirMatriz(Database* db, int pagid, const MatrizListaMenuDiseno& matriz, const QString& nombre,
                   const GraficoPreferido& grafico, QList<int>* preids = nullptr);

}  // namespace ElementosDiseno
