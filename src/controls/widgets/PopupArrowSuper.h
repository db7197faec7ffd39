// PopupArrowSuper: a small black triangle pointing right, left, up or down, which the design and
// analysis sections place beside their outlines and press to open a context menu.
#pragma once

#include <QPolygon>
#include <QWidget>

class PopupArrowSuper : public QWidget {
    Q_OBJECT

  public:
    explicit PopupArrowSuper(QWidget* parent = nullptr);

    // 0 right (the start), 1 left, 2 up, 3 down; shown at the next paint.
    void SetOrientacion(int value) { orientacion_ = value; }
    int Orientacion() const { return orientacion_; }
    // The triangle's corners for a direction; three at (0, 0) for any other value.
    static QPolygon Corners(int orientacion);

    QSize sizeHint() const override { return {11, 11}; }

  signals:
    void MouseDown(int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int orientacion_ = 0;
};
