// HTMLEngine: turns the open survey document into the HTML of the web survey. It builds the page
// form of each page (the page text, every question drawn by the renderer of its type from the
// named text pieces, the note on required answers, the buttons and the hidden "frompage" field),
// the form module "htmlforms.php" that holds the forms of all pages, and the preview page of one
// page. One engine serves one job on the document's connection and reads the survey only through
// the survey readers, the settings table and the template values, keeping nothing but the numeric
// mode of its web texts. Topic files: HTMLEngineRenderers.cpp (the question renderers) and
// HTMLEngineTexto.cpp (author texts into HTML).
//
// Names the rest of the web survey relies on: the form "zuzidarivedud"; "q" and the question
// number for a text field, text area, date field, radio group or popup menu; "q<n>[]" for check
// boxes and lists, whose group (the check boxes' fieldset, the list's select) has the id "q<n>";
// "q<n>_extra" for the other field; the buttons "avanzar", "volver", "guardar"; the hidden field
// "frompage"; the answer markers "#value:q<n>#", "#checked:a<id>#", "#selected:a<id>#".
#pragma once

#include <QString>
#include <QStringList>

#include "common/text/ColorHelpers.h"
#include "common/text/TextEncoding.h"
#include "webgen/cEncuesta.h"
#include "webgen/cPaginas.h"
#include "webgen/cPreguntas.h"
#include "webgen/cRespuestas.h"

class Database;

class HTMLEngine {
  public:
    explicit HTMLEngine(Database* database);

    // What the page after "Save and Continue Later" says when the survey's own message is empty.
    static QString kMensajeContinuarDespuesDefecto();

    // The preview page of the page: the survey's page template around the page form, every answer
    // marker taken out; empty when the survey's template cannot be loaded. Its elements are
    // numbered from q1.
    QString CrearHTMLPreview(int pagid);
    // The text of the form module "htmlforms.php": the PHP array $SurveyHTMLForm with the form of
    // every page under its position, and the four invitation forms for a survey by invitation.
    QString CrearHTMLModulo();
    // True when the page holds a date question.
    bool TieneFecha(int pagid);
    // The encoding the form module and the page template are written in: UTF-8 when the survey
    // writes characters outside ASCII as references, else the survey's output encoding.
    TextEncoding OutputEncoding();

    // The script element that loads the script file of that name from the resources folder.
    static QString ScriptElement(const QString& fileName);

  private:
    friend struct HTMLEngineTestAccess;

    // ---- Page form (HTMLEngine.cpp) ----
    QString HTMLPage(int pagid, int posicion, int& contador);
    // A question of the page being drawn: its id, type, whether it must be answered, its field
    // number on the page (contador) and its text as the form shows it.
    struct PreguntaEnPagina {
        int preid = 0;
        int tipo = 0;
        bool obligatorio = false;
        int contador = 0;
        QString texto;
    };
    // The matrix or ranking block being drawn: whether its last row was an odd one, and the field
    // number of its first row, which the ranking's rows name.
    struct Bloque {
        bool filaImpar = false;
        int primeraFila = 0;
    };
    // The question's text styled, with the mark of a required question and, where the survey
    // numbers its questions, its number (a block's rows carry none: the block's title does).
    QString QuestionText(const PreguntaEnPagina& pregunta, bool numerar);
    // The question drawn by the renderer of its type; ultimaFila tells whether it ended a block.
    QString QuestionHtml(const PreguntaEnPagina& pregunta, bool numerar, Bloque& bloque, bool& ultimaFila);
    // A row of a matrix or ranking block, after the block's head when it is the first row and
    // with the block's end when it is the last.
    QString BlockRowHtml(const PreguntaEnPagina& pregunta, const QStringList& ids,
                         const QStringList& etiquetas, bool numerar, Bloque& bloque, bool& ultimaFila);
    QString PageFoot(int pagid, int posicion, bool anyRequired);
    // The hidden frame of the calendar and a line end, for a page with a date question.
    QString HTMLCalendarFooter(int pagid);
    // One form of the module as a PHP nowdoc string under its key.
    static QString NowdocEntry(const QString& key, const QString& content, const TextEncoding& encoding);
    // The module's list of the answer fields of the page form at that position: each name the
    // survey script would find in the form's bytes, once, in the order of its first field, and
    // whether its last field holds a list ("q<N>[]").
    static QString FieldsEntry(int posicion, const QString& form, const TextEncoding& encoding);
    QString InvitationForms(const QString& action, const TextEncoding& encoding);

    // ---- Renderers (HTMLEngineRenderers.cpp) ----
    // A field's maximum length (its own, or none) within what the server's table holds.
    QString BoundedLength(const QString& own);
    QString HTML_P01_Texto(const QString& pregunta, const QString& atributo, int numero, int orientacion,
                           const QString& maxLength);
    QString HTML_P02_TextoMultiple(const QString& pregunta, const QString& atributo, int numero,
                                   int orientacion);
    QString HTML_P03_RadioColumna(const QString& pregunta, const QStringList& ids,
                                  const QStringList& etiquetas, const QString& atributo, int numero,
                                  int orientacion);
    QString HTML_P04_RadioFila(const QString& pregunta, const QStringList& ids, const QStringList& etiquetas,
                               const QString& atributo, int numero, int orientacion);
    QString HTML_P05_PopupMenu(const QString& pregunta, const QStringList& ids, const QStringList& etiquetas,
                               int numero, int orientacion);
    QString HTML_P06_CheckboxColumna(const QString& pregunta, const QStringList& ids,
                                     const QStringList& etiquetas, const QString& atributo, int numero,
                                     int orientacion);
    QString HTML_P07_CheckboxFila(const QString& pregunta, const QStringList& ids,
                                  const QStringList& etiquetas, const QString& atributo, int numero,
                                  int orientacion);
    QString HTML_P08_Listbox(const QString& pregunta, const QStringList& ids, const QStringList& etiquetas,
                             int numero, int orientacion);
    QString HTML_P09_p1_Evaluacion(const QString& titulo, const QStringList& etiquetas);
    QString HTML_P09_p2_Evaluacion(const QString& fila, const QStringList& ids, const QStringList& etiquetas,
                                   int numero, bool filaImpar);
    QString HTML_P09_p2_Clasificacion(const QString& fila, const QStringList& ids,
                                      const QStringList& etiquetas, int numero, bool filaImpar,
                                      int primeraFila);
    QString HTML_P09_p3_Evaluacion();
    QString HTML_P11_Date(const QString& pregunta, const QString& formato, int numero, int orientacion);
    // The other field of a choice question after its last answer, or the empty text.
    QString ColocarCampoOtro(int numero, const QString& atributo, const QString& ultimaEtiqueta);

    // What tells the radio and check-box members of the choice family apart.
    struct ChoiceKind {
        const char* piece;  // without "_left" / "_top"
        bool checkbox;
        QString markers;  // what "{section}" and "{/section}" become
    };
    QString ChoiceQuestion(const ChoiceKind& kind, const QString& pregunta, const QStringList& ids,
                           const QStringList& etiquetas, const QString& atributo, int numero,
                           int orientacion);
    QString OtherFieldOnClick(bool checkbox, bool last, const QString& atributo, int numero);
    QString SelectQuestion(const QString& piece, const QString& pregunta, const QStringList& ids,
                           const QStringList& etiquetas, int numero, bool list);
    QString MatrixRow(const QString& fila, const QStringList& ids, const QStringList& etiquetas, int numero,
                      bool filaImpar, const QString& ranking);

    // ---- Author texts into HTML (HTMLEngineTexto.cpp) ----
    QString PreguntaHaciaWeb(const QString& texto);
    QString RespuestaHaciaWeb(const QString& texto);
    QString PaginaHaciaWeb(const QString& texto);
    QString Styled(const QString& texto, const char* cssParameter, const QString& fuente,
                   const QString& tamano, const QString& color, bool marcarSaltos);
    // Text content: TextoHaciaWeb in the survey's mode and encoding, with the characters the
    // generators give a meaning to ("%", "{", "#") written as references, so that an author text
    // never reads as a placeholder, an answer block or an answer marker.
    QString WebText(const QString& texto, int modo);
    QString WebText(const QString& texto) { return WebText(texto, HtmlNumerico); }
    // An attribute value or an option's text: WebText with the style tags escaped too.
    QString AttributeText(const QString& texto, int modo);
    QString AttributeText(const QString& texto) { return AttributeText(texto, HtmlNumerico); }

    cPaginas Paginas;
    cPreguntas Preguntas;
    cRespuestas Respuestas;
    Database* DBSQLite;
    cEncuesta Encuesta;
    int HtmlNumerico = 1;
    QString PreviewHTMLOnLoad;
    QString MyReturn;
};
