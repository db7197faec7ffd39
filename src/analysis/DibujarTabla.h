// DibujarTabla: a table of the Analysis section (its headings and cell texts, as a list shows
// them) as one picture of a ruled table, for printing it like a chart: bold headings on top, every
// cell below in plain text, never wrapped, each column as wide as its widest text, a frame around
// the whole and a rule between every two rows and every two columns. Each column is followed by a
// 10-pixel gap, each row is 16 pixels high with 10 pixels below it; the heading row is one and a
// quarter text sizes high.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

#include "analysis/ChartTextMetrics.h"

class DibujarTabla {
  public:
    static constexpr int kAltoFila = 16;

    // The table to draw: the column headings and the rows' cells (a missing cell is empty).
    void SetNombreTabla(const QStringList& headings, const QList<QStringList>& rows);
    // metrics: how texts measure (the real fonts unless a test pins them).
    QImage Dibujar(const ChartTextMetrics* metrics = nullptr) const;

    // Where the rules fall, for a table of those column widths and rows: the heading's height, the
    // y of each horizontal rule, the x of each vertical rule.
    static int AltoEncabezado();
    static QList<int> LineasHorizontales(int rows);
    static QList<int> LineasVerticales(const QList<int>& widths);

  private:
    QStringList headings_;
    QList<QStringList> rows_;
};
