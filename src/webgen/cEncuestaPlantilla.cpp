// cEncuesta: the survey's look: the chosen template's page with its parameters filled, single
// template values, and the fonts, sizes and colours of the document.
#include "webgen/cEncuesta.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "webgen/PageTemplateTexts.h"
#include "webgen/SurveyTemplateValues.h"

namespace {

// What a placeholder of a file or colour parameter becomes in the page.
QString Replacement(const SurveyTemplateValues& values, const SurveyTemplateValues::Parameter& parameter) {
    if (parameter.kind == QLatin1String("fileselect")) {
        // No file published (a value the survey never set, a file since removed, a name the web
        // survey refuses): the reference stays empty rather than pointing at nothing.
        const QString name = values.FileSelectName(parameter.name);
        if (name.isEmpty() || !SurveyTemplateValues::FileNameRefusal(name).isEmpty() ||
            !QFileInfo(values.FileSelectPath(parameter.name)).isFile()) {
            return {};
        }
        return SurveyTemplateValues::PublishedReference(name);
    }
    if (parameter.kind == QLatin1String("colorpicker")) {
        return gRutinasGlobales::SQLiteColorToWeb(values.ColorPickerValue(parameter.name));
    }
    return {};
}

}  // namespace

QString cEncuesta::PlantillaHTML() {
    const std::unique_ptr<SurveyTemplateValues> values = SurveyTemplateValues::Open(DBSQLite);
    if (!values) {
        return {};
    }
    // The text options are the survey's texts: each is escaped for the place where the page holds
    // it. File references and colours are the program's own making.
    QList<std::pair<QString, QString>> texts;
    const QList<SurveyTemplateValues::Parameter> parameters = values->Parameters();
    for (const SurveyTemplateValues::Parameter& parameter : parameters) {
        if (parameter.kind == QLatin1String("textfield")) {
            texts.append({parameter.name, values->TextFieldValue(parameter.name)});
        }
    }
    const QString text = PageTemplateTexts::Fill(values->PageHtml(), texts);
    // The other placeholders in one pass over the page (a pass per option took time with the
    // square of their number), each as the first option of its name (any letter case) has it.
    QHash<QString, QString> others;
    qsizetype longest = 0;
    for (const SurveyTemplateValues::Parameter& parameter : parameters) {
        const QString name = parameter.name.toCaseFolded();
        if (parameter.kind != QLatin1String("textfield") && !name.isEmpty() && !others.contains(name)) {
            others.insert(name, Replacement(*values, parameter));
            longest = std::max(longest, name.size());
        }
    }
    return FillPlaceholders(text, others, longest);
}

QString cEncuesta::FillPlaceholders(const QString& page, const QHash<QString, QString>& values,
                                    qsizetype longest) {
    if (values.isEmpty()) {
        return page;
    }
    const QLatin1String mark("%%");
    QString out;
    out.reserve(page.size());
    qsizetype copied = 0;
    for (qsizetype at = page.indexOf(mark); at >= 0;) {
        // The name ends at one of the next marks, the nearest that makes a known name.
        const QString* value = nullptr;
        qsizetype end = page.indexOf(mark, at + 2);
        while (end >= 0 && end - at - 2 <= longest) {
            const auto found = values.constFind(page.mid(at + 2, end - at - 2).toCaseFolded());
            if (found != values.constEnd()) {
                value = &*found;
                break;
            }
            end = page.indexOf(mark, end + 1);
        }
        if (value == nullptr) {
            at = page.indexOf(mark, at + 1);
            continue;
        }
        out += QStringView(page).mid(copied, at - copied);
        out += *value;
        copied = end + 2;
        at = page.indexOf(mark, copied);
    }
    out += QStringView(page).mid(copied);
    return out;
}

QString cEncuesta::ValorDesdeHTMLTemplate(const QString& nombre) {
    Diccionario valores;
    Encuestas(DBSQLite).ObtenerParametrosHTMLTemplate(&valores);
    if (const auto exact = valores.constFind(nombre); exact != valores.constEnd()) {
        return exact->toString();
    }
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        if (it.key().compare(nombre, Qt::CaseInsensitive) == 0) {
            return it->toString();
        }
    }
    return {};
}

QString cEncuesta::Estilo(QString SurveySettings::*campo, const char* failure) {
    return DelDocumento([this] { return SurveySettings::ReadScript(DBSQLite); },
                        QString::fromLatin1(failure)).*
           campo;
}

QString cEncuesta::Tamano(QString SurveySettings::*campo, const char* failure) {
    const QString size = Estilo(campo, failure);
    if (size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'))) {
        return size;
    }
    return QLatin1Char('+') + size;
}

QString cEncuesta::MatrizColorFilaImpar() {
    return Estilo(&SurveySettings::fondoEvaluacionColor1, "FondoEvaluacionColor1");
}
QString cEncuesta::MatrizColorFilaPar() {
    return Estilo(&SurveySettings::fondoEvaluacionColor2, "FondoEvaluacionColor2");
}
QString cEncuesta::PreguntasFuente() {
    return Estilo(&SurveySettings::preguntaFuente, "PreguntasFuente");
}
QString cEncuesta::PreguntasTamano() {
    return Tamano(&SurveySettings::preguntaTamano, "PreguntasTamano");
}
QString cEncuesta::PreguntasColor() {
    return Estilo(&SurveySettings::preguntaColor, "PreguntasColor");
}
QString cEncuesta::RespuestasFuente() {
    return Estilo(&SurveySettings::respuestaFuente, "RespuestasFuente");
}
QString cEncuesta::RespuestasTamano() {
    return Tamano(&SurveySettings::respuestaTamano, "RespuestasTamano");
}
QString cEncuesta::RespuestasColor() {
    return Estilo(&SurveySettings::respuestaColor, "RespuestasColor");
}
QString cEncuesta::PaginasFuente() {
    return Estilo(&SurveySettings::paginaFuente, "PaginasFuente");
}
QString cEncuesta::PaginasTamano() {
    return Tamano(&SurveySettings::paginaTamano, "PaginasTamano");
}
QString cEncuesta::PaginasColor() {
    return Estilo(&SurveySettings::paginaColor, "PaginasColor");
}
