// PageContent: what the page renderer reads of a survey document before it draws a page: the page's
// message, and for each question its text, number, type, layout and required flag, the caption that
// lists its validations (in the design view's grey lines under the question), and its answer
// labels. Texts come trimmed as a respondent sees them, their style runs moved with them.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/text/StyleStrings.h"
#include "document/QuestionRecord.h"

class Database;

// A text with the runs of its style string, positions in UTF-16 units of the text.
struct StyledText {
    QString text;
    QList<ModFuncionesGenerales::StyledRun> runs;

    // The stored text and its style string as they stand.
    static StyledText Stored(const QString& text, const QString& style);
    // The stored text trimmed of blanks and line ends at both ends, its runs cut to what is left and
    // moved back by what went from the front, so that each style stays on its own words.
    static StyledText Trimmed(const QString& text, const QString& style);
};

struct PaginaContenido {
    int pagid = 0;
    QString nombre;
    QString titulo;
    // The message, or for a page that sends the respondent to an address, the address (plain).
    StyledText mensaje;
    int orden = 0;
    int fin = 0;
};

struct PreguntaContenido {
    // The stored row.
    QuestionRecord registro;
    // Its text without number, trimmed.
    StyledText pregunta;
    // Its display number as decimal text.
    QString autonumero;
    // Its matrix or ranking group; 0 for the other types.
    int matid = 0;
    // The validation caption, its lines joined by line feeds, and their number.
    QString validacion;
    int validacionLineas = 0;
    // The answer labels, trimmed, in answer id order (loaded for the choice and grid types).
    QStringList etiquetas;
};

class PageContentReader {
  public:
    explicit PageContentReader(Database* db) : db_(db) {}

    PaginaContenido Pagina(int pagid) const;
    // The page's question rows in display order, in one statement, and the display number of each
    // of them (by id), in one walk of the survey.
    QList<QuestionRecord> Registros(int pagid) const;
    QHash<int, int> Numeros(int pagid) const;
    // The question of the row with its number. With captions on, a required question's caption:
    // "* " before the line of each stored validation, then its validation message, when it has
    // one, as Message: "...". Without captions, or for a question not required or without
    // validations, none.
    PreguntaContenido Pregunta(const QuestionRecord& registro, int numero, bool captions) const;
    // The same for one question read by its id.
    PreguntaContenido Pregunta(int preid, bool captions) const;
    QStringList Etiquetas(int preid) const;

    // A date stored as year-month-day in the date format of that id (1 MM/DD/YYYY, 2 MM/DD/YY,
    // 3 DD/MM/YYYY, 4 DD/MM/YY, 5 YYYY/MM/DD, 6 YY/MM/DD, 7 YYYY/DD/MM, 8 YY/DD/MM); the empty text
    // for another id, the stored text for one that is no date.
    static QString ColocarFormatoFecha(const QString& sqlDate, const QString& formatId);

    static QString kValorRequerido();
    static QString kRangoCaracteres();
    static QString kRangoNumerico();
    static QString kRangoCheckBoxes();
    static QString kEmailValido();
    static QString kFormatoFechaValido();
    static QString kRangoFecha();
    static QString kMayorQue();
    static QString kMenorQue();
    static QString kEntre();
    static QString kY();
    static QString kMensaje();

  private:
    // The caption line of one validation row (type, question, first value, second value); empty
    // for a type that has none.
    QString LineaValidacion(const QStringList& row, const QString& atributo) const;

    Database* db_;
};
