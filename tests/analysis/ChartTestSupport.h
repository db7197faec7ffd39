// Shared by the chart drawer tests: text metrics of fixed numbers, a drawer with its protected
// operations open, and readers of the display list.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

#include "analysis/ChartDisplayList.h"
#include "analysis/ChartTextMetrics.h"
#include "analysis/DibujarChart.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Every font has the same line height; a text is charWidth per character wide and wraps anywhere.
class FixedTextMetrics final : public ChartTextMetrics {
  public:
    explicit FixedTextMetrics(int lineHeight, double charWidth = 6.0)
        : lineHeight_(lineHeight), charWidth_(charWidth) {}
    int LineHeight(const ChartFont&) const override { return lineHeight_; }
    double Width(const ChartFont&, const QString& text) const override { return text.size() * charWidth_; }
    int WrappedHeight(const ChartFont&, const QString& text, int wrapWidth) const override;

  private:
    int lineHeight_;
    double charWidth_;
};

class TestDrawer : public DibujarChart {
  public:
    using DibujarChart::BuscarColorIntermedio;
    using DibujarChart::CualCuadrante;
    using DibujarChart::DibujarChart;
    using DibujarChart::rotatePicture2;
};

// A drawer with fixed text metrics and a display list, its size and title chosen so that the
// title band has the height asked for: a title of n lines of line height L gives L + n L - 5.
struct ChartFixture {
    ChartFixture(int width, int height, int titleBand, int lineHeight = 5,
                 QList<QColor> palette = DefaultPalette());

    // The default palette of the preferences.
    static QList<QColor> DefaultPalette();

    std::shared_ptr<ChartDisplayList> list = std::make_shared<ChartDisplayList>();
    std::unique_ptr<TestDrawer> drawer;
};

// The operations drawn on the chart picture (the first picture of the drawing) of those kinds.
std::vector<ChartOperation> ChartOps(const ChartDisplayList& list,
                                     std::initializer_list<ChartOperation::Kind> kinds);
// An operation's numbers joined by commas ("31,190,36,49").
QString Numbers(const ChartOperation& operation);
QStringList NumbersOf(const std::vector<ChartOperation>& operations);
// Each text operation as its text, a blank and its numbers ("10 110,76,0").
QStringList TextsOf(const std::vector<ChartOperation>& operations);
// Those of the operations drawn in the colour.
std::vector<ChartOperation> InColor(const std::vector<ChartOperation>& operations, const QColor& color);
