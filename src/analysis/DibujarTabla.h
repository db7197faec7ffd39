// DibujarTabla: a table of the Analysis section (its headings and cell texts, as a list shows
// them) as one picture of a ruled table, for printing it like a chart: bold headings on top, every
// cell below in plain text, never wrapped, each column as wide as its widest text, a frame around
// the whole and a rule between every two rows and every two columns. Each column is followed by a
// 10-pixel gap, each row is 16 pixels high with 10 pixels below it; the heading row is one and a
// quarter text sizes high. The same table paints on any painter (a printer, as drawing).
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

#include "analysis/ChartTextMetrics.h"

class QPainter;

class DibujarTabla {
  public:
    static constexpr int kAltoFila = 16;

    // The table to draw: the column headings and the rows' cells (a missing cell is empty).
    void SetNombreTabla(const QStringList& headings, const QList<QStringList>& rows);
    // metrics: how texts measure (the real fonts unless a test pins them).
    QImage Dibujar(const ChartTextMetrics* metrics = nullptr) const;
    // The size of the picture Dibujar makes.
    QSize Tamano(const ChartTextMetrics* metrics = nullptr) const;
    // Paints the table with its top-left corner at the painter's origin: the frame, the rules and
    // the texts of the rows that meet visible (every row when it is empty).
    void Pintar(QPainter& painter, const ChartTextMetrics* metrics = nullptr,
                const QRect& visible = {}) const;
    // Where the table may be cut between two rows: just below each rule under the heading and
    // under a row.
    QList<int> Cortes() const;

    // Where the rules fall, for a table of those column widths and rows: the heading's height, the
    // y of each horizontal rule, the x of each vertical rule.
    static int AltoEncabezado();
    static QList<int> LineasHorizontales(int rows);
    static QList<int> LineasVerticales(const QList<int>& widths);

  private:
    // Each column as wide as its widest text.
    QList<int> Anchos(const ChartTextMetrics& measure) const;

    QStringList headings_;
    QList<QStringList> rows_;
};
