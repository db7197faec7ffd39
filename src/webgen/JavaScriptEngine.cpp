#include "webgen/JavaScriptEngine.h"

#include <QBuffer>
#include <QImage>
#include <QSet>

#include "common/pictures/BundlePictures.h"
#include "common/sql/RecordSet.h"
#include "common/text/FolderFileNames.h"
#include "common/text/NamedTextPieces.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"
#include "webgen/WebDateFormats.h"

using ModFuncionesOV::FilterMasterComment;
using QuestionTypes::Tipo;

// The state of one build of the check script.
struct CheckScriptBuild {
    QString script;       // js_checkform with the check functions put in so far
    QString rules;        // the rules of check_form, one per required question
    QSet<QString> used;   // the keys of the check functions that rules call
    QString dateFormats;  // the text of valid_date_format with its format pieces
    QString dateStrings;  // the text of DateToString with its format pieces
};

namespace {

// The text as the inside of a JSON string literal, in ASCII only: quotation mark, backslash and
// control characters escaped, every character from code 128 on as \u and four hexadecimal digits
// (a character outside the basic plane as its two UTF-16 halves). A survey author's message can
// thus hold anything without ending the string or the script.
QString TextoHaciaWebJS(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        switch (code) {
            case u'"':
                result += QLatin1String("\\\"");
                break;
            case u'\\':
                result += QLatin1String("\\\\");
                break;
            case u'\n':
                result += QLatin1String("\\n");
                break;
            case u'\r':
                result += QLatin1String("\\r");
                break;
            case u'\t':
                result += QLatin1String("\\t");
                break;
            default:
                if (code < 0x20 || code >= 0x7F) {
                    result += QLatin1String("\\u") +
                              QStringLiteral("%1").arg(int(code), 4, 16, QLatin1Char('0')).toUpper();
                } else {
                    result += character;
                }
        }
    }
    return result;
}

// A text of the survey document between single quotes as a JavaScript string.
QString SingleQuoted(const QString& text) {
    return QLatin1Char('\'') + TextoHaciaWebJS(text).replace(QLatin1Char('\''), QLatin1String("\\'")) +
           QLatin1Char('\'');
}

// The check functions with a placeholder of their own in js_checkform: the key that says a rule
// calls it, its piece, its placeholder; in the order in which the placeholders of those that no
// rule calls are removed. Both check-box keys put the one piece of checkbox_selected in; the
// ranking function is always in js_checkform, so no rule asks for its placeholder.
struct CheckFunction {
    const char* key;
    const char* piece;
    const char* placeholder;
};
constexpr CheckFunction kCheckFunctions[] = {
    {"valid_email", "js_valid_email", "%%VALID_EMAIL%%"},
    {"valid_range", "js_valid_range", "%%VALID_RANGE%%"},
    {"valid_length", "js_valid_length", "%%VALID_LENGTH%%"},
    {"radio_selected", "js_radio_selected", "%%RADIO_SELECTED%%"},
    {"radio_selected_extra", "js_radio_selected_extra", "%%RADIO_SELECTED_EXTRA%%"},
    {"radio_ranking", nullptr, "%%RADIO_RANKING%%"},
    {"checkbox_selected", "js_checkbox_selected", "%%CHECKBOX_SELECTED%%"},
    {"checkbox_selected_extra", "js_checkbox_selected", "%%CHECKBOX_SELECTED_EXTRA%%"},
    {"listbox_selected", "js_listbox_selected", "%%LISTBOX_SELECTED%%"},
};

const QString kDateFormatPiece = QStringLiteral("js_valid_date_format");
const QString kDateStringPiece = QStringLiteral("js_date_to_string");

// Puts the check function's piece at its placeholder the first time a rule calls it.
void Use(CheckScriptBuild& build, const char* key) {
    const QString name = QLatin1String(key);
    if (build.used.contains(name)) {
        return;
    }
    for (const CheckFunction& function : kCheckFunctions) {
        if (name == QLatin1String(function.key)) {
            build.script.replace(QLatin1String(function.placeholder),
                                 FilterMasterComment(QLatin1String(function.piece)));
        }
    }
    build.used.insert(name);
}

// Puts the gathered date text at its placeholder, without the placeholders of the formats no
// rule used; or removes the placeholder with its line end when no rule needs the text.
void PlaceDateText(QString& script, const QString& placeholder, bool needed, const QString& text,
                   const QString& basePiece) {
    if (!needed) {
        script.replace(placeholder + QLatin1Char('\n'), QString());
        return;
    }
    script.replace(placeholder, WebDateFormats::WithoutUnusedFormats(text, basePiece));
}

}  // namespace

JavaScriptEngine::JavaScriptEngine(Database* database) : Paginas(database), Preguntas(database) {}

QString JavaScriptEngine::CrearJSBuild() {
    QList<int> paginas, numeros, preids, tipos, extras;
    QList<bool> obligatorios;
    QStringList textos;
    Preguntas.Obligatorios(paginas, numeros, preids, tipos, obligatorios, extras, textos);
    // Without a required question a survey with a ranking still needs its radio_ranking: the
    // frame without rules.
    if (numeros.isEmpty() && !Paginas.AnyPage(&cPaginas::NeedsCheckScript)) {
        return {};
    }

    CheckScriptBuild build;
    build.script = FilterMasterComment(QStringLiteral("js_checkform"));
    for (qsizetype k = 0; k < paginas.size(); ++k) {
        const QString condicion = Condicion(build, numeros[k], preids[k], tipos[k], extras[k]);
        if (condicion.isEmpty()) {
            continue;  // a type no editor stores: no check in the browser
        }
        QString mensaje = Preguntas.MensajeValidacion(preids[k]);
        if (mensaje.isEmpty()) {
            mensaje = Preguntas.MensajeCantidad(preids[k]);
        }
        build.rules += QStringLiteral("if ( (page == ") + QString::number(paginas[k]) +
                       QStringLiteral(") && ") + condicion + QStringLiteral(" ) {\n");
        build.rules +=
            mensaje.isEmpty()
                ? QStringLiteral(" alert('One or more mandatory fields are empty');\n")
                : QStringLiteral(" alert(\"") + TextoHaciaWebJS(mensaje) + QStringLiteral("\");\n");
        build.rules += QStringLiteral(" return false;\n}\n");
    }

    for (const CheckFunction& function : kCheckFunctions) {
        if (!build.used.contains(QLatin1String(function.key))) {
            build.script.replace(QLatin1String(function.placeholder) + QLatin1Char('\n'), QString());
        }
    }
    PlaceDateText(build.script, QStringLiteral("%%VALID_DATE_FORMAT%%"),
                  build.used.contains(QStringLiteral("formatofecha")), build.dateFormats, kDateFormatPiece);
    PlaceDateText(build.script, QStringLiteral("%%DATE_TO_STRING%%"),
                  build.used.contains(QStringLiteral("datetostring")), build.dateStrings, kDateStringPiece);
    // The rules go in last, so that nothing in them (a message naming a placeholder) is replaced.
    build.script.replace(QStringLiteral("%%CHECK_LOGIC%%"), build.rules);
    return build.script;
}

QString JavaScriptEngine::Condicion(CheckScriptBuild& build, int numero, int preid, int tipo, int extra) {
    const QString campo = QStringLiteral("document.zuzidarivedud.q") + QString::number(numero);
    switch (QuestionTypes::TipoDe(tipo)) {
        case Tipo::Abierta:
        case Tipo::AreaTexto:
            return CondicionTexto(build, campo, preid);
        case Tipo::Fecha:
            return CondicionFecha(build, campo, preid);
        case Tipo::Menu:
            return QStringLiteral("(!") + campo + QStringLiteral(".value)");
        case Tipo::SimpleColumna:
        case Tipo::SimpleFila:
            if (extra == 1) {
                Use(build, "radio_selected_extra");
                return QStringLiteral("(!radio_selected_extra(") + campo + QStringLiteral(", ") + campo +
                       QStringLiteral("_extra))");
            }
            [[fallthrough]];
        case Tipo::FilaMatriz:
        case Tipo::FilaClasificacion:
            Use(build, "radio_selected");
            return QStringLiteral("(!radio_selected(") + campo + QStringLiteral("))");
        case Tipo::MultipleColumna:
        case Tipo::MultipleFila:
            return CondicionCheckbox(build, campo, preid, extra);
        case Tipo::Lista: {
            // The count range the server checks too; without one, one entry at least.
            int modo = 0, menor = 0, mayor = 0;
            if (Preguntas.TipoValidacion(preid, modo, menor, mayor) != 3) {
                modo = 1;
                menor = 1;
                mayor = 0;
            }
            Use(build, "listbox_selected");
            return QStringLiteral("(!listbox_selected(") + campo + QStringLiteral(", ") +
                   QString::number(modo) + QStringLiteral(", ") + QString::number(menor) +
                   QStringLiteral(", ") + QString::number(mayor) + QStringLiteral("))");
        }
        default:
            return {};
    }
}

QString JavaScriptEngine::CondicionTexto(CheckScriptBuild& build, const QString& campo, int preid) {
    int modo = 0, menor = 0, mayor = 0;
    const int valid = Preguntas.TipoValidacion(preid, modo, menor, mayor);
    const QString limites = QStringLiteral(", ") + QString::number(modo) + QStringLiteral(", ") +
                            QString::number(menor) + QStringLiteral(", ") + QString::number(mayor) +
                            QStringLiteral("))");
    switch (valid) {
        case 4:
            Use(build, "valid_email");
            return QStringLiteral("(!valid_email(") + campo + QStringLiteral(".value))");
        case 2:
            Use(build, "valid_range");
            return QStringLiteral("(!valid_range(") + campo + QStringLiteral(".value") + limites;
        case 1:
            Use(build, "valid_length");
            return QStringLiteral("(!valid_length(") + campo + QStringLiteral(".value") + limites;
        default:
            return QStringLiteral("(!") + campo + QStringLiteral(".value)");
    }
}

QString JavaScriptEngine::CondicionFecha(CheckScriptBuild& build, const QString& campo, int preid) {
    int modo = 0;
    QString desde, hasta;
    const int valid = Preguntas.TipoValidacion(preid, modo, desde, hasta);
    if (valid != 5 && valid != 6) {
        return QStringLiteral("(!") + campo + QStringLiteral(".value)");
    }
    const bool rango = valid == 6;
    const QString formato =
        Preguntas.FormatoFecha(QuestionAttribute::Parse(Preguntas.Atributo(preid)).DateFormatId());

    if (!build.used.contains(QStringLiteral("formatofecha"))) {
        build.dateFormats = FilterMasterComment(kDateFormatPiece);
        build.used.insert(QStringLiteral("formatofecha"));
    }
    if (rango && !build.used.contains(QStringLiteral("datetostring"))) {
        build.dateStrings = FilterMasterComment(kDateStringPiece);
        build.used.insert(QStringLiteral("datetostring"));
    }
    WebDateFormats::PutFormat(build.dateFormats, kDateFormatPiece, formato);
    if (rango) {
        WebDateFormats::PutFormat(build.dateStrings, kDateStringPiece, formato);
    }

    const QString formatoTest = QStringLiteral("(!valid_date_format(") + campo + QStringLiteral(".value, ") +
                                SingleQuoted(formato) + QStringLiteral("))");
    if (!rango) {
        return formatoTest;
    }
    Use(build, "valid_range");
    return QStringLiteral("((!valid_range(DateToString(") + campo + QStringLiteral(".value, ") +
           SingleQuoted(formato) + QStringLiteral("), ") + QString::number(modo) + QStringLiteral(", ") +
           SingleQuoted(desde) + QStringLiteral(", ") + SingleQuoted(hasta) + QStringLiteral(")) || ") +
           formatoTest + QStringLiteral(")");
}

QString JavaScriptEngine::CondicionCheckbox(CheckScriptBuild& build, const QString& campo, int preid,
                                            int extra) {
    // Without a selection range the question asks for at least one box.
    int modo = 0, menor = 0, mayor = 0;
    if (Preguntas.TipoValidacion(preid, modo, menor, mayor) != 3) {
        modo = 1;
        menor = 1;
        mayor = 0;
    }
    const QString rango = QString::number(modo) + QStringLiteral(", ") + QString::number(menor) +
                          QStringLiteral(", ") + QString::number(mayor);
    if (extra == 1) {
        Use(build, "checkbox_selected_extra");
        return QStringLiteral("(!checkbox_selected(") + campo + QStringLiteral(", ") + rango +
               QStringLiteral(", 1, ") + campo + QStringLiteral("_extra))");
    }
    Use(build, "checkbox_selected");
    return QStringLiteral("(!checkbox_selected(") + campo + QStringLiteral(", ") + rango +
           QStringLiteral(", 0, 0))");
}

QList<JavaScriptEngine::CalendarFile> JavaScriptEngine::ArchivosCalendario() {
    QByteArray png;
    QBuffer buffer(&png);
    const QImage button = Pictures::calbtn();
    if (button.isNull() || !buffer.open(QIODevice::WriteOnly) || !button.save(&buffer, "PNG")) {
        return {};
    }
    QList<CalendarFile> files{{QStringLiteral("calbtn.png"), png}};
    const struct {
        QString name;
        const char* piece;
    } texts[] = {
        {QStringLiteral("normalcss.css"), "normalcss"},
        {gFoldersFilesNames::kFileName_CalendarJS(), "plugins"},
        {QStringLiteral("agenda.js"), "agenda"},
        {QStringLiteral("ipopeng.html"), "ipopeng"},
        {QStringLiteral("normal.js"), "normal"},
    };
    for (const auto& text : texts) {
        files.append({text.name, FilterMasterComment(QLatin1String(text.piece)).toUtf8()});
    }
    return files;
}
