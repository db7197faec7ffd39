// PagePicture: the survey window's arithmetic around a rendered page: the settings a page is
// rendered with (from the preferences and the survey's own settings), the two scroll bars of a
// canvas that shows a page picture, the text-box size of an open-text question, and the pieces in
// which a picture larger than the paper is printed.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class Database;
class PagePictureCache;
class clsPreferencias;

// What one page is rendered with. Colours are colour texts ("r,g,b"); an empty family leaves the
// renderer's own default.
struct PageRenderSettings {
    int fontSize = 12;
    QString family;
    QString colorPagina;
    QString colorPregunta;
    QString colorRequerido = QStringLiteral("255,0,0");
    QString colorRespuesta;
    QString colorFondo = QStringLiteral("255,255,255");
    int width = 0;
    int height = 0;
    int pageId = 0;
    // The selected question, drawn highlighted; 0 for none.
    int questionId = 0;
    bool verValidacion = false;
    bool verAutoNumero = false;
    // The pixel ratio of the screen the picture is shown on.
    qreal devicePixelRatio = 1.0;
    // The window's picture cache, which the drawing reuses and fills; none draws every answer area
    // anew and keeps nothing (printing).
    PagePictureCache* cache = nullptr;
};

// The settings of the two scroll bars of a canvas that shows a picture.
struct ScrollBarSettings {
    int verticalMaximum = 0;
    int verticalPageStep = 0;
    int verticalLineStep = 0;
    bool verticalEnabled = false;
    int horizontalMaximum = 0;
    int horizontalPageStep = 0;
    int horizontalLineStep = 0;
    bool horizontalEnabled = false;
};

namespace PagePicture {

// The render settings of a page of the document at that size: the preferences' colours, size and
// family, the preferences' validation captions and the survey's numbering setting
// ("preguntasenumeradas"). Without a connection: black texts, 12 points, "Courier New".
PageRenderSettings ConfigurarDibujo(Database* db, const clsPreferencias& preferences, int pageId,
                                    int questionId, int width, int height);
// The point size of the preferences' relative font size text ("+2" gives 14, "-1" 11, "" 12).
int TamanoFuente(const QString& relativeSize);
// The first family of the preferences' family list, untrimmed ("Arial, Helvetica" gives "Arial").
QString PrimeraFamilia(const QString& families);

// The scroll bars for a picture of that size in a canvas of that size (RecalcularScrollBars).
ScrollBarSettings BarrasDesplazamiento(const QSize& picture, const QSize& canvas);

// The page-sized regions of a picture, left to right within a row of sheets and rows top to
// bottom, without gap or overlap; none for an empty picture or page.
QList<QRect> PiezasImpresion(const QSize& picture, const QSize& page);

}  // namespace PagePicture
