// ChartColorSwatch: a colour swatch of the chart settings windows: the colour its owner holds now,
// filled over the whole box and framed in black; a click on an enabled swatch asks its owner for
// another colour. It takes no focus.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class ChartColorSwatch final : public QWidget {
  public:
    ChartColorSwatch(std::function<QColor()> color, std::function<void(QWidget*)> clicked, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<QColor()> color_;
    std::function<void(QWidget*)> clicked_;
};
