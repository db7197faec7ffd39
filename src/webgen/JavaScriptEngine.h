// JavaScriptEngine: the browser side of the web survey. It builds the check script
// "SurveyValidations.js", whose check_form(page) runs one rule per required question of the page
// before the page is sent, from the survey's required questions and the named text pieces
// (js_checkform and the pieces of the check functions the rules call), and which holds the
// ranking buttons' radio_ranking; and it gives the files of
// the date picker that the pages with a date question open in their calendar frame.
//
// Made for one generation run on the open survey document; it reads the document only through
// the page and question readers and keeps nothing between calls.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "webgen/cPaginas.h"
#include "webgen/cPreguntas.h"

struct CheckScriptBuild;

class JavaScriptEngine {
  public:
    struct CalendarFile {
        QString name;
        QByteArray bytes;
    };

    explicit JavaScriptEngine(Database* database);

    // The whole check script with LF line ends; the empty text when no page calls it, that is when
    // no question of the survey is required and none is a ranking (then no piece is fetched). Raises like
    // FilterMasterComment when a piece that a rule needs is missing, and like the readers when a query fails.
    QString CrearJSBuild();

    // The date picker's files for the survey's resources folder, in the order they are written:
    // "calbtn.png" first, then the calendar's style sheet, the page's script (the name of
    // gFoldersFilesNames::kFileName_CalendarJS, which the pages load), the calendar's texts, its
    // frame page and the calendar itself. Empty when the button picture cannot be had: then no
    // file of the picker is to be written.
    static QList<CalendarFile> ArchivosCalendario();

  private:
    // The condition of the rule of one required question; empty for a type no editor stores.
    QString Condicion(CheckScriptBuild& build, int numero, int preid, int tipo, int extra);
    QString CondicionTexto(CheckScriptBuild& build, const QString& campo, int preid);
    QString CondicionFecha(CheckScriptBuild& build, const QString& campo, int preid);
    QString CondicionCheckbox(CheckScriptBuild& build, const QString& campo, int preid, int extra);

    cPaginas Paginas;
    cPreguntas Preguntas;
};
