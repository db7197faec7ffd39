// SecondaryToolbarStrip: the narrow strip beside the section toolbars (cvBarraToolbarSecundario):
// a red dot on a sand ground whose click toggles the section toolbars of every survey window. It
// stands left of the window's content area, where nothing moves it sideways; only its top, its
// height and its visibility follow the section toolbars.
#pragma once

#include <QWidget>
#include <functional>

class SecondaryToolbarStrip final : public QWidget {
    Q_OBJECT

  public:
    explicit SecondaryToolbarStrip(QWidget* parent);

    static constexpr int kLeft = -22;
    static constexpr int kWidth = 10;

    // Draws the strip (its Paint).
    void Dibujar(QPainter& painter);
    // A press at (x, y): toggles the section toolbars when it falls on the dot's square, edges
    // included. Always false: the strip takes no drag.
    bool MouseDown(int x, int y);

    // What toggles the section toolbars (the application's command).
    std::function<void()> toggle;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
