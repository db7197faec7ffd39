// SurveyTemplateValues: the HTML template package a survey chose, as the survey reader fills its
// page: the package's page HTML, its parameters and the survey's value of each. The template
// packages install the opener that finds and loads the package; without one no package can be
// loaded, and the page template reads as the empty text.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "common/platform/UserMessage.h"

class Database;

class SurveyTemplateValues {
  public:
    struct Parameter {
        QString name;
        QString kind;  // "textfield", "fileselect" or "colorpicker"
    };

    virtual ~SurveyTemplateValues() = default;

    // The package's page HTML with its %%name%% placeholders.
    virtual QString PageHtml() const = 0;
    // The textfields, then the fileselects, then the colorpickers, each in descriptor order.
    virtual QList<Parameter> Parameters() const = 0;
    // The survey's stored text, or colour text "r,g,b", for the parameter; empty when none.
    virtual QString TextFieldValue(const QString& name) const = 0;
    virtual QString ColorPickerValue(const QString& name) const = 0;
    // The file to publish for a fileselect parameter (the survey's own file, or the package's
    // default written to a temporary file); empty when there is none.
    virtual QString FileSelectPath(const QString& name) const = 0;

    // Opens the package the survey on the connection chose; nullptr when none can be loaded.
    // What the user must hear of it (the templates folder could not be made) is added to messages
    // when given.
    using Opener = std::function<std::unique_ptr<SurveyTemplateValues>(Database* db, UserMessages* messages)>;
    static std::unique_ptr<SurveyTemplateValues> Open(Database* db, UserMessages* messages = nullptr);
    // An empty opener puts back the default, which loads nothing.
    static void SetOpener(Opener opener);
};
