/*
 * Prepares what surrounds the drawing of a page: the settings the renderer takes, the scroll bars
 * for a picture larger than its canvas, and the pieces in which it is printed. The settings join
 * stored preferences, one survey setting and the caller's ids and size; the other functions are
 * plain calculations that touch no database.
 */
#include "design/PagePicture.h"

#include "common/sql/Database.h"
#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"
#include "document/SurveySettings.h"
#include "preferences/clsPreferencias.h"

namespace PagePicture {

PageRenderSettings ConfigurarDibujo(Database* db, const clsPreferencias& preferences, int pageId,
                                    int questionId, int width, int height) {
    PageRenderSettings settings;
    // Colours, font and numbering are read only with an open database. Otherwise black and a fixed
    // family stand in, while font size and numbering keep the defaults of PageRenderSettings.
    if (db != nullptr && db->IsConnected()) {
        QColor color;
        preferences.ConsultarColoresPagina(color);
        settings.colorPagina = ModFuncionesGenerales::ColorToString(color);
        preferences.ConsultarColoresPregunta(color);
        settings.colorPregunta = ModFuncionesGenerales::ColorToString(color);
        preferences.ConsultarColoresRespuesta(color);
        settings.colorRespuesta = ModFuncionesGenerales::ColorToString(color);
        QString size;
        preferences.ConsultarFuenteTamano(size);
        settings.fontSize = TamanoFuente(size);
        QStringList families;
        QString family;
        preferences.ConsultarFuentesFamilias(families, family);
        settings.family = PrimeraFamilia(family);
        settings.verAutoNumero = SurveySettings::ReadSurvey(db).preguntasEnumeradas;
    } else {
        settings.colorPagina = settings.colorPregunta = settings.colorRespuesta = QStringLiteral("0,0,0");
        settings.family = QStringLiteral("Courier New");
    }
    // Read in both cases, with or without a database.
    settings.verValidacion = preferences.ConsultarValorMostrarValidacionDibujarPagina();
    settings.width = width;
    settings.height = height;
    settings.pageId = pageId;
    settings.questionId = questionId;
    return settings;
}

int TamanoFuente(const QString& relativeSize) {
    // The stored size is relative to 12, and its plus sign is removed before the number is read:
    // "+2" gives 14.
    return 12 + LeadingInt(QString(relativeSize).remove(QLatin1Char('+')));
}

QString PrimeraFamilia(const QString& families) {
    // "Arial,Helvetica" gives "Arial"; a text without a comma comes back whole.
    return families.section(QLatin1Char(','), 0, 0);
}

ScrollBarSettings BarrasDesplazamiento(const QSize& picture, const QSize& canvas) {
    ScrollBarSettings bars;
    bars.verticalMaximum = std::max(0, picture.height() - canvas.height());
    // A picture 900 high on a canvas of 400 gives a maximum of 500, a page step of 300 and a line
    // step of 30.
    bars.verticalPageStep = picture.height() / 3;
    bars.verticalLineStep = bars.verticalPageStep / 10;
    // Integer division leaves a line step of 0 for pictures under 30 high, so both steps take the
    // canvas height instead.
    if (bars.verticalPageStep == 0 || bars.verticalLineStep == 0) {
        bars.verticalPageStep = canvas.height();
        bars.verticalLineStep = bars.verticalPageStep;
    }
    bars.horizontalMaximum = std::max(0, picture.width() - canvas.width());
    bars.horizontalPageStep = static_cast<int>(bars.horizontalMaximum / 10.0);
    bars.horizontalLineStep = static_cast<int>(bars.horizontalMaximum / 20.0);
    bars.verticalEnabled = canvas.height() < picture.height();
    bars.horizontalEnabled = canvas.width() < picture.width();
    return bars;
}

QList<QRect> PiezasImpresion(const QSize& picture, const QSize& page) {
    QList<QRect> pieces;
    // An empty page must stop here, since a width or height of 0 would never advance the loops
    // below.
    if (picture.isEmpty() || page.isEmpty()) {
        return pieces;
    }
    // Pieces run left to right, then down. A 1000 by 1500 picture on 600 by 800 pages gives four,
    // each of full page size, so the last ones reach beyond the picture.
    for (int y = 0; y < picture.height(); y += page.height()) {
        for (int x = 0; x < picture.width(); x += page.width()) {
            pieces.append(QRect(QPoint(x, y), page));
        }
    }
    return pieces;
}

}  // namespace PagePicture
