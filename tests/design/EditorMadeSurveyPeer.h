// What the design peer tests share: a survey made as the editors make it in place of the fixture's
// pages (a first page, the questions a test adds to it, a final page), checked by ovstool, published
// and served by the respondent fixture, posted to by hand or answered in headless Chromium, and its
// answers downloaded back into the document.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <type_traits>

#include "design/PasoComun.h"
#include "webgen/RespondentPeerFixture.h"

class EditorMadeSurveyPeer : public RespondentPeerFixture {
  protected:
    // The fixture's pages go; the survey starts with a page named and titled `name` that shows
    // `message`, saved as the page editor saves it. Returns the request that adds questions to it.
    PeticionGuardarPregunta BeginSurvey(const QString& name, const QString& message);
    // Ends the survey with the final page "Thanks" that shows `message`.
    void EndSurvey(const QString& message);

    // The document saved, let go while ovstool (a program of its own) checks it, and opened again:
    // the check finds no errors.
    void CheckWithOvstool();
    // The survey's results downloaded from the script at `url` into the document.
    void DownloadFrom(const QString& url);
};

// A question's draft as its editor opens it, with the question's name and text typed in.
template <class Draft>
Draft NamedQuestion(const QString& name, const QString& text) {
    Draft draft;
    draft.registro.nombre = name;
    draft.registro.pregunta = text;
    return draft;
}

// The question's id once its editor's save wrote it; none (0) after the failure's message.
int WrittenId(const OutcomeWith<int>& saved);

// Required, and checked by the validation of the code `kind` with `message`: the draft as an editor
// leaves it once the question is marked required and a kind is chosen.
template <class Draft>
void Require(Draft& draft, int kind, const QString& message) {
    if constexpr (std::is_base_of_v<BorradorPregunta, Draft>) {
        draft.registro.obligatorio = true;
        draft.registro.mensajeValidacion = message;
    } else {
        draft.requerido = true;
        draft.mensajeValidacion = message;
    }
    draft.validacion = kind;
    draft.validacionActiva = true;
}

// The range's bounds typed in and shown on the page.
template <class Draft>
void ShownRange(Draft& draft, const QString& from, const QString& to) {
    draft.valoresVisibles = true;
    draft.valor1 = from;
    draft.valor2 = to;
}

// The first page's form posted with "Next" and the fields; the reply's body.
QString PostFirstPage(const PhpServer& php, const Form& fields);

// The first page posted by hand twice: with `refused` the server writes the question's `message`
// as the page's error, with `taken` it shows no error and moves on to the page with the `thanks`.
void ExpectServerRefusesThenTakes(const PhpServer& php, const Form& refused, const Form& taken,
                                  const QString& message, const QString& thanks);

// A browser script's opening for a survey on one page with one check: `url`, the page's alerts
// collected and dismissed, `send(value)` that enters the value by `enter` (a script statement that
// uses `value`), moves on and returns what came of it (see Sent), and `bothWays(values)` that sends
// the values on a fresh session with the page's scripts and again without, as {on: [...], off: [...]}.
QString SendScript(const QString& url, const QString& thanks, const QString& enter);
// What `send` returns: the alerts of the page's script, the errors the server wrote in the page and
// whether the page with the thanks came.
QJsonObject Sent(const QJsonArray& alerts, const QJsonArray& errors, bool done);
// A value refused with `message`: by the page's script when it runs, else by the server.
QJsonObject Refused(const QString& message, bool scripts);

// What `bothWays` gave for a value that is refused with `message`, then one that is taken.
void ExpectRefusedThenTaken(const QJsonValue& bothWays, const QString& message);

// A browser script's opening for a survey on one page of radio buttons: `url`, `next()` that moves
// on and returns {alerts: how many, done: whether the thanks came}, and the page opened afresh.
QString NextScript(const QString& url, const QString& thanks);
// A browser script's statement that chooses the radio button of the field with the value.
QString CheckRadio(const QString& field, const QString& value);

QString JsonLiteral(const QJsonValue& value);
