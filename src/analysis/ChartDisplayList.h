// ChartDisplayList: the drawing operations of the chart pictures in the order they were made, as
// the drawer issued them (whole-pixel coordinates, before any smoothing). It lets the geometry of
// a chart be read back exactly, independent of how the pixels came out.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <vector>

#include "analysis/ChartTextMetrics.h"

struct ChartOperation {
    enum class Kind {
        NewPicture,   // numbers: width, height
        FillRect,     // numbers: x, y, width, height
        DrawRect,     // numbers: x, y, width, height
        Line,         // numbers: x1, y1, x2, y2
        FillPolygon,  // numbers: x1, y1, x2, y2, ...
        DrawPolygon,  // numbers: x1, y1, x2, y2, ...
        FillOval,     // numbers: x, y, width, height
        Text,         // numbers: x, baseline y, wrap width; text and font
        DrawPicture,  // numbers: x, y; source: the picture drawn
        Arc,          // numbers: x, y, width, height, start angle, arc angle, outline strength
    };
    Kind kind = Kind::NewPicture;
    int picture = 0;  // the picture drawn on (NewPicture: the new one)
    QList<double> numbers;
    QColor color;    // the drawing colour (Arc: the fill colour)
    QColor outline;  // Arc only
    QString text;    // Text only
    ChartFont font;  // Text only
    int source = 0;  // DrawPicture only
    // DrawPicture only: the source's transparency flag as it was drawn (an opaque one is laid on
    // white first).
    bool sourceTransparent = false;
};

class ChartDisplayList {
  public:
    // Numbers the pictures from 1 in the order they were made.
    int NextPictureId() { return ++lastPictureId_; }
    void Append(ChartOperation operation) { operations_.push_back(std::move(operation)); }
    const std::vector<ChartOperation>& Operations() const { return operations_; }
    // The operations drawn on one picture, in order, its NewPicture first.
    std::vector<ChartOperation> On(int picture) const;

  private:
    int lastPictureId_ = 0;
    std::vector<ChartOperation> operations_;
};
