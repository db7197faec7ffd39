// HTMLEngine, author texts into HTML: question, answer and page texts styled by the survey's
// template class or its font settings, and the escaping of every author text the pages carry.
#include <QRegularExpression>

#include "common/text/WebText.h"
#include "webgen/HTMLEngine.h"

namespace {

// The font settings as CSS: a family name of letters, digits, blanks, "-", "_", "." and ","
// only; the legacy relative sizes (a base of 3, from 1 to 7) as CSS size keywords.
QString FontFamily(const QString& fuente) {
    QString family;
    for (const QChar c : fuente) {
        if (c.isLetterOrNumber() || QStringView(u" -_.,").contains(c)) {
            family += c;
        }
    }
    return family.trimmed();
}

QString FontSize(const QString& tamano) {
    static const char* const kKeywords[] = {"x-small", "small",    "medium",   "large",
                                            "x-large", "xx-large", "xxx-large"};
    static const QRegularExpression relative(QStringLiteral("^([+-])([0-9]{1,2})$"));
    const QRegularExpressionMatch match = relative.match(tamano.trimmed());
    if (!match.hasMatch()) {
        return {};
    }
    const int steps = match.captured(2).toInt();
    const int size = std::clamp(3 + (match.captured(1) == QLatin1String("-") ? -steps : steps), 1, 7);
    return QLatin1String(kKeywords[size - 1]);
}

// Marks every line break of one kind: CR LF when the text holds one, else CR, else LF.
QString MarkLineBreaks(QString text) {
    for (const char* lineBreak : {"\r\n", "\r", "\n"}) {
        if (text.contains(QLatin1String(lineBreak))) {
            return text.replace(QLatin1String(lineBreak), QStringLiteral("<br/>") + QLatin1String(lineBreak));
        }
    }
    return text;
}

}  // namespace

QString HTMLEngine::PreguntaHaciaWeb(const QString& texto) {
    return Styled(texto, "cssquestion", Encuesta.PreguntasFuente(), Encuesta.PreguntasTamano(),
                  Encuesta.PreguntasColor(), true);
}

QString HTMLEngine::RespuestaHaciaWeb(const QString& texto) {
    return Styled(texto, "cssanswer", Encuesta.RespuestasFuente(), Encuesta.RespuestasTamano(),
                  Encuesta.RespuestasColor(), false);
}

QString HTMLEngine::PaginaHaciaWeb(const QString& texto) {
    return Styled(texto, "csspage", Encuesta.PaginasFuente(), Encuesta.PaginasTamano(),
                  Encuesta.PaginasColor(), true);
}

QString HTMLEngine::Styled(const QString& texto, const char* cssParameter, const QString& fuente,
                           const QString& tamano, const QString& color, bool marcarSaltos) {
    const QString clase = Encuesta.ValorDesdeHTMLTemplate(QLatin1String(cssParameter));
    QString html;
    if (!clase.isEmpty()) {
        html = QStringLiteral("<span class=\"") + AttributeText(clase) + QStringLiteral("\">") +
               WebText(texto) + QStringLiteral("</span>");
    } else {
        QString style;
        if (const QString family = FontFamily(fuente); !family.isEmpty()) {
            style += QStringLiteral("font-family:") + family + QLatin1Char(';');
        }
        if (const QString size = FontSize(tamano); !size.isEmpty()) {
            style += QStringLiteral("font-size:") + size + QLatin1Char(';');
        }
        style += QStringLiteral("color:") + gRutinasGlobales::SQLiteColorToWeb(color);
        html = QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + WebText(texto) +
               QStringLiteral("</span>");
    }
    return marcarSaltos ? MarkLineBreaks(html) : html;
}

QString HTMLEngine::WebText(const QString& texto, int modo) {
    const QString web = gRutinasGlobales::TextoHaciaWeb(texto, modo, Encuesta.CualEncoding());
    QString out;
    out.reserve(web.size());
    for (qsizetype i = 0; i < web.size(); ++i) {
        const QChar c = web.at(i);
        if (c == QLatin1Char('%')) {
            out += QStringLiteral("&#37;");
        } else if (c == QLatin1Char('{')) {
            out += QStringLiteral("&#123;");
        } else if (c == QLatin1Char('#') && (i == 0 || web.at(i - 1) != QLatin1Char('&'))) {
            // "&#" only ever starts a reference that TextoHaciaWeb wrote: the author's "&" is "&amp;".
            out += QStringLiteral("&#35;");
        } else {
            out += c;
        }
    }
    return out;
}

QString HTMLEngine::AttributeText(const QString& texto, int modo) {
    QString text = WebText(texto, modo);
    for (const char* tag : {"strong", "/strong", "em", "/em", "u", "/u"}) {
        text.replace(QStringLiteral("<%1>").arg(QLatin1String(tag)),
                     QStringLiteral("&lt;%1&gt;").arg(QLatin1String(tag)));
    }
    return text;
}
