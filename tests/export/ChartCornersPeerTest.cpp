// The outlines of the 3D charts' faces in the PDF results report, rendered by pdftoppm at eight
// times a point, beside the window's picture of the same chart drawn at eight times its pixels:
// around every corner of a face's outline the two agree, and neither reaches past the pixels of
// the outlines' own edges. A miter cut at its limit left a sliver beside each 45° corner of the
// faces, which showed as a small spike on a page zoomed in.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include "analysis/ChartDisplayList.h"
#include "analysis/DibujarChart.h"
#include "export/PdfDocumento.h"
#include "support/TestSupport.h"

namespace {

constexpr int kRatio = 8;
constexpr int kWidth = 300;
constexpr int kHeight = 200;
const QColor kOutline(128, 128, 128);

struct Segment {
    QPointF from;
    QPointF to;
};

// The chart of three values with 3D faces and their outlines, on white, no texts.
QImage Chart(int kind, ChartDisplayList& list) {
    DibujarChart drawer;
    drawer.SetDevicePixelRatio(kRatio);
    drawer.SetDisplayList(&list);
    drawer.SetDimensiones(kWidth, kHeight);
    drawer.SetColoresChart(Qt::white, Qt::white, Qt::white);
    drawer.SetMostrar3D(true);
    drawer.SetMostrarBordeBarras(true);
    drawer.SetDatosMatriz({QStringLiteral("One"), QStringLiteral("Two")},
                          {QStringLiteral("Yes"), QStringLiteral("No")}, {{3, 4}, {5, 1}});
    for (const double value : {10.0, 20.0, 40.0}) {
        drawer.SetBarraColor(QColor(0, 128, 255));
        drawer.SetBarraEtiqueta(QString());
        drawer.SetBarraValor(value);
    }
    QImage drawn = drawer.Dibujar(kind);
    drawn.setDevicePixelRatio(1);  // compared pixel for pixel
    QImage onWhite(drawn.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, drawn);
    return onWhite;
}

// The same drawing replayed onto a PDF page as the results report places a chart, that page
// rendered by pdftoppm at kRatio pixels a point, cut to the chart.
QImage Report(const ChartDisplayList& list, const QTemporaryDir& dir) {
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    PdfDocumento document(pdf);
    const int top = document.Dibujo(list, 0, PdfDocumento::kArriba, kHeight) - kHeight;
    EXPECT_EQ(document.Cerrar().Text(), QString());
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const ProgramRun render = RunProgram(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(72 * kRatio), QStringLiteral("-x"), QStringLiteral("0"),
         QStringLiteral("-y"), QString::number(top * kRatio), QStringLiteral("-W"),
         QString::number(kWidth * kRatio), QStringLiteral("-H"), QString::number(kHeight * kRatio),
         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_EQ(render.exitCode, 0) << render.err.toStdString();
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The grey outlines of the chart picture as lines through the pixel centres, and the corners of
// its faces' outlines.
void Outlines(const ChartDisplayList& list, std::vector<Segment>& edges, std::vector<QPointF>& corners) {
    using Kind = ChartOperation::Kind;
    const int chart = list.Operations().empty() ? 0 : list.Operations().front().picture;
    for (const ChartOperation& operation : list.Operations()) {
        if (operation.picture != chart || operation.color != kOutline) {
            continue;
        }
        QList<QPointF> points;
        for (qsizetype i = 0; i + 1 < operation.numbers.size(); i += 2) {
            points << QPointF(operation.numbers.at(i) + 0.5, operation.numbers.at(i + 1) + 0.5);
        }
        if (operation.kind == Kind::Line && points.size() == 2) {
            edges.push_back({points.at(0), points.at(1)});
        } else if (operation.kind == Kind::DrawPolygon) {
            for (qsizetype i = 0; i < points.size(); ++i) {
                edges.push_back({points.at(i), points.at((i + 1) % points.size())});
                corners.push_back(points.at(i));
            }
        }
    }
}

// Whether the segment passes through the square of that half side around the point (clipping
// the segment to the square, one side after another).
bool Meets(const Segment& segment, const QPointF& point, double half) {
    const QPointF d = segment.to - segment.from;
    double low = 0;
    double high = 1;
    const double steps[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double room[] = {segment.from.x() - (point.x() - half), (point.x() + half) - segment.from.x(),
                           segment.from.y() - (point.y() - half), (point.y() + half) - segment.from.y()};
    for (int side = 0; side < 4; ++side) {
        if (steps[side] == 0) {
            if (room[side] < 0) {
                return false;
            }
            continue;
        }
        const double t = room[side] / steps[side];
        if (steps[side] < 0) {
            low = std::max(low, t);
        } else {
            high = std::min(high, t);
        }
    }
    return low <= high;
}

// Grey enough to be an outline's: not the white ground, the blue faces nor the black base line.
bool Outline(QRgb pixel) {
    const int r = qRed(pixel);
    return std::abs(r - qGreen(pixel)) < 16 && std::abs(r - qBlue(pixel)) < 16 && r > 60 && r < 200;
}

struct Corners {
    int strays = 0;     // outline pixels farther from every outline edge than its own pixels reach
    int differing = 0;  // pixels where the report and the window picture differ plainly
    int probed = 0;
};

// Around each corner, three pixels each way.
Corners Probe(const QImage& picture, const QImage& other, const std::vector<Segment>& edges,
              const std::vector<QPointF>& corners) {
    // An edge's pixels reach half a pixel from the line through their centres; a device pixel
    // more for smoothing.
    const double reach = 0.5 + 1.0 / kRatio;
    Corners found;
    for (const QPointF& corner : corners) {
        const QRect around =
            QRect(int(corner.x() - 3) * kRatio, int(corner.y() - 3) * kRatio, 7 * kRatio, 7 * kRatio)
                .intersected(picture.rect());
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                const QRgb beside = other.pixel(x, y);
                ++found.probed;
                if (std::max({std::abs(qRed(pixel) - qRed(beside)), std::abs(qGreen(pixel) - qGreen(beside)),
                              std::abs(qBlue(pixel) - qBlue(beside))}) > 96) {
                    ++found.differing;
                }
                const QPointF centre((x + 0.5) / kRatio, (y + 0.5) / kRatio);
                if (Outline(pixel) && std::none_of(edges.begin(), edges.end(), [&](const Segment& edge) {
                        return Meets(edge, centre, reach);
                    })) {
                    ++found.strays;
                }
            }
        }
    }
    return found;
}

}  // namespace

TEST(ChartCornersPeerTest, TheReportsFaceOutlinesEndAtTheirCornersAsTheWindowsPictureDoes) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"columns", DibujarChart::kBarraVertical},
        {"bars", DibujarChart::kBarraHorizontal},
        {"stacked", DibujarChart::kPilaHorizontal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ChartDisplayList list;
        const QImage window = Chart(c.kind, list);
        ASSERT_EQ(window.size(), QSize(kWidth * kRatio, kHeight * kRatio));
        const QImage report = Report(list, dir);
        ASSERT_EQ(report.size(), window.size());
        std::vector<Segment> edges;
        std::vector<QPointF> corners;
        Outlines(list, edges, corners);
        ASSERT_GE(corners.size(), 12u) << "three bars with two outlined faces each";

        const Corners inWindow = Probe(window, report, edges, corners);
        const Corners inReport = Probe(report, window, edges, corners);
        EXPECT_EQ(inWindow.strays, 0) << "of " << inWindow.probed;
        EXPECT_EQ(inReport.strays, 0) << "of " << inReport.probed;
        // Two rasterisers smooth the same edges a little otherwise.
        EXPECT_LE(inReport.differing, inReport.probed / 100) << "of " << inReport.probed;
        if (HasFailure()) {
            window.save(QStringLiteral("corners-window-%1.png").arg(c.name));
            report.save(QStringLiteral("corners-report-%1.png").arg(c.name));
        }
    }
}
