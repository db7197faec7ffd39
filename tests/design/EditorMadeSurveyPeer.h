// What the design peer tests share: a survey made as the editors make it in place of the fixture's
// pages (a first page, the questions a test adds to it, a final page), to be published and served
// by the respondent fixture; and a value written as a JSON literal into a browser script.
#pragma once

#include <QJsonValue>

#include "design/PasoComun.h"
#include "webgen/RespondentPeerFixture.h"

class EditorMadeSurveyPeer : public RespondentPeerFixture {
  protected:
    // The fixture's pages go; the survey starts with a page named and titled `name` that shows
    // `message`, saved as the page editor saves it. Returns the request that adds questions to it.
    PeticionGuardarPregunta BeginSurvey(const QString& name, const QString& message);
    // Ends the survey with the final page "Thanks" that shows `message`.
    void EndSurvey(const QString& message);
};

QString JsonLiteral(const QJsonValue& value);
