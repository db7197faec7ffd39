/*
 * Draws a respondent's answers in two passes. SetUsuarioID first loads the header values; without
 * an id above 0, Detalle returns a null picture. Detalle then paints each answer from
 * TextoRespuesta into a small picture of its own and adds up the heights, and only after that
 * makes the page and places header lines, question pictures and answers from top to bottom. The
 * count of header lines and the painting of them test the same switches separately, so a change to
 * one needs the same change in the other.
 */
#include "analysis/DibujarDetalle.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>

#include "analysis/FontTextMetrics.h"
#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/InvitacionesParametros.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "document/SurveySettings.h"

namespace {

// The constructor binds metrics_ to this object by reference, so it has to outlive every drawer; a
// function-local static does.
const FontTextMetrics& RealMetrics() {
    static const FontTextMetrics metrics;
    return metrics;
}

QString Text(const Diccionario& values, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(values, QString::fromLatin1(key)).toString();
}

}  // namespace

// The metrics passed in are held by reference, not copied, and must live as long as the drawer.
DibujarDetalle::DibujarDetalle(Database* db, int filid, EncabezadosDetallePtr store,
                               const ChartTextMetrics* metrics)
    : db_(db),
      filid_(filid),
      store_(std::move(store)),
      metrics_(metrics != nullptr ? *metrics : RealMetrics()) {}

// A size of 0 or below leaves ChartFont's own default size in place.
ChartFont DibujarDetalle::Fuente(bool bold, int size) {
    ChartFont font;
    font.bold = bold;
    if (size > 0) {
        font.size = size;
    }
    return font;
}

void DibujarDetalle::Texto(QPainter& painter, const ChartFont& font, const QString& text, int x, int baseline,
                           int wrap) {
    QTextLayout layout;
    FontTextMetrics::LayOut(layout, font, text, wrap);
    // Without this return, lineAt(0) below would ask for a line that does not exist.
    if (layout.lineCount() == 0) {
        return;
    }
    // The layout draws from the top of its first line.
    layout.draw(&painter, QPointF(x, baseline - layout.lineAt(0).ascent()));
}

// An id of 0 or below is ignored, so the respondent chosen before stays chosen.
void DibujarDetalle::SetUsuarioID(int susid) {
    if (susid <= 0) {
        return;
    }
    IDUsuario = QString::number(susid);
    Resultados results(db_);
    Diccionario user;
    results.ObtenerDatosUsuario(susid, user);
    IPUsuario = ModFuncionesGenerales::ValorDiccionario(user, QStringLiteral("ipaddress")).toString();
    QString date;
    results.FechaRespuestaUsuario(date, susid);
    if (!date.isEmpty()) {
        // The whole text has to fit this pattern: a "T" between date and time, for instance,
        // already makes the QDateTime invalid.
        const QDateTime when = QDateTime::fromString(date, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A date the survey script wrote in another form is shown as it was stored.
        FechaRespuesta = when.isValid()
                             ? QLocale().toString(when.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                                   QLocale().toString(when.time(), QLocale::LongFormat)
                             : date;
    }
}

// Typed text is joined after the last label, whichever option it belongs to: labels "Red" and
// "Other" with "teal" typed end in "Other : teal".
QString DibujarDetalle::TextoRespuesta(Database* db, int filid, int preid, int susid) {
    Resultados results(db);
    Respuestas options(db);
    QString text;
    QList<int> chosen;
    results.Respuestas(chosen, filid, preid, susid);
    for (const int resid : chosen) {
        text += options.ObtenerEtiqueta(resid) + QLatin1Char('\n');
    }
    QString typed;
    // Each label brings a line break, so options with blank labels leave a text that is not empty
    // but trims to nothing; it counts as no choice, and the typed text replaces it.
    if (text.trimmed().isEmpty()) {
        results.RespuestasAbiertas(typed, filid, preid, susid, false);
        text = typed;
    } else {
        results.RespuestasAbiertas(typed, filid, preid, susid, true);
        if (!typed.isEmpty()) {
            text = ModFuncionesGenerales::SuperTrim(text) + QStringLiteral(" : ") + typed;
        }
    }
    // Only the branch without labels can arrive here with an empty text, when nothing was typed
    // either.
    if (text.isEmpty()) {
        text = QLatin1Char('[') + kSkipped() + QStringLiteral("]\n");
    }
    return ModFuncionesGenerales::SuperTrim(text);
}

QImage DibujarDetalle::Detalle() {
    const int susid = IDUsuario.toInt();
    if (susid <= 0 || db_ == nullptr) {
        return {};
    }
    Preguntas questions(db_);
    Resultados results(db_);
    const SurveySettings survey = SurveySettings::ReadSurvey(db_);
    const bool quiz = survey.cuestionario;
    const bool invited = survey.invitacion;
    // Each switch adds 0 or 1. The conditions must match those around the line() calls further
    // down, or the questions would start too high or too low.
    int lines = int(ColocarFecha) + int(ColocarID) + int(ColocarIP);
    if (quiz && ColocarPuntos) {
        ++lines;
    }
    if (invited) {
        lines += int(ColocarEmail) + int(ColocarExtra) + int(ColocarNombre);
    }
    // With id, IP and date on and nothing else, 3 lines give 20 * 4 + 10 = 90 pixels: the title's
    // baseline is at 20, the lines' at 40, 60 and 80. With no lines the area is still 30 high, so
    // the page is never empty.
    const int header = AlturaEncabezado(lines);

    // Measuring pass: every answer picture is made at its final size first, so that the whole
    // picture is made once.
    const qsizetype count =
        store_ ? std::min(store_->ArrayPreguntas.size(), store_->ArrayIDPreguntasPictures.size()) : 0;
    const ChartFont plain = Fuente(false);
    QList<QImage> answers;
    int total = header;
    // count is the length of the shorter list, so at(i) is valid in both; without a store it is 0.
    for (qsizetype i = 0; i < count; ++i) {
        const int preid = store_->ArrayIDPreguntasPictures.at(i).toInt();
        total += store_->ArrayPreguntas.at(i).height();
        const QString text = TextoRespuesta(db_, filid_, preid, susid);
        const int lineHeight = metrics_.LineHeight(plain);
        // Measured at the narrower width: with the same fonts, a text broken at kAnchoDibujo needs
        // no more lines than at kAnchoMedida, so the drawn text does not outgrow this height.
        const int height = metrics_.WrappedHeight(plain, text, kAnchoMedida);
        const int width = static_cast<int>(metrics_.Width(plain, text) + 1);
        // A single line is raised by 2 pixels. With a line height of 16, one line has its baseline
        // at 14 in a picture 18 high; two lines measure 32 and start at baseline 16 in a picture
        // 34 high.
        const int baseline = lineHeight == height ? lineHeight - 2 : lineHeight;
        // An empty text could measure 0 wide, and a QImage without width is null and cannot be
        // painted on.
        QImage answer(std::max(width, 1), height + 2, QImage::Format_ARGB32_Premultiplied);
        answer.fill(Qt::transparent);
        {
            // The enclosing block ends this painter before the picture is added to the list.
            QPainter painter(&answer);
            painter.setPen(Qt::black);
            Texto(painter, plain, text, 0, baseline, kAnchoDibujo);
        }
        answers << answer;
        // Must add the same amount that the drawing loop moves y by for this answer, or the page's
        // end is cut off or left blank.
        total += height + 2;
    }

    QImage picture(kAncho, total, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(100, 100, 100));
    const ChartFont bold = Fuente(true);
    int y = 40;
    const auto line = [&](const QString& label, const QString& value) {
        Texto(painter, bold, label + QLatin1Char(' ') + value, 10, y, 0);
        y += 20;
    };
    if (ColocarID) {
        line(kIDUsuario(), IDUsuario);
    }
    if (ColocarIP) {
        line(kIP(), IPUsuario);
    }
    if (ColocarFecha) {
        line(kFecha(), FechaRespuesta);
    }
    if (quiz && ColocarPuntos) {
        // A score below 0 is shown as 0.
        line(kTotal(), QString::number(std::max(0, results.PuntajeUsuario(susid, filid_))) +
                           QLatin1Char(' ') + kPuntos());
    }
    if (invited) {
        Diccionario invitee;
        InvitacionesParametros(db_).ObtenerDatosUsuario(susid, &invitee);
        if (ColocarNombre) {
            line(kNombre(), Text(invitee, "nombre"));
        }
        if (ColocarEmail) {
            line(kEmail(), Text(invitee, "email"));
        }
        if (ColocarExtra) {
            line(kDatoExtra(), Text(invitee, "extradata"));
        }
    }
    // Placed at its own baseline, 20, above the first line's 40, so it does not depend on y.
    Texto(painter, Fuente(true, kTamanoTitulo), kTituloDetalle(), 10, 20, 0);

    // Starts from the counted height, not from where the header lines left y.
    y = header;
    for (qsizetype i = 0; i < count; ++i) {
        const QImage& heading = store_->ArrayPreguntas.at(i);
        painter.drawImage(QPoint(0, y), heading);
        y += heading.height();
        // The rows of a matrix or ranking block stand further in, under their block's icon.
        const int x =
            questions.ObtenerMatrizID(store_->ArrayIDPreguntasPictures.at(i).toInt()) >= 1 ? 47 : 33;
        painter.drawImage(QPoint(x, y), answers.at(i));
        y += answers.at(i).height();
    }
    return picture;
}

// The method's name is also part of its text key: kIP looks up "DibujarDetalle.kIP". Renaming a
// method therefore changes the key of its text.
#define OV_TEXTO(name, text)                             \
    QString DibujarDetalle::name() {                     \
        return LocalText("DibujarDetalle." #name, text); \
    }

OV_TEXTO(kTituloDetalle, "Survey Details")
OV_TEXTO(kIDUsuario, "User ID:")
OV_TEXTO(kIP, "IP:")
OV_TEXTO(kFecha, "Date:")
OV_TEXTO(kTotal, "Total:")
OV_TEXTO(kPuntos, "points")
OV_TEXTO(kNombre, "Name:")
OV_TEXTO(kEmail, "E-mail:")
OV_TEXTO(kDatoExtra, "Extra Data:")

#undef OV_TEXTO

QString DibujarDetalle::kSkipped() {
    // Written out because its key begins with "App.", which the macro cannot produce.
    return LocalText("App.kSkipped", "Skipped");
}
