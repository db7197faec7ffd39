// ColourSwatch: a small box that shows one colour of the Preferences window in a black frame and
// asks for another when clicked. It holds no colour of its own: it paints what its owner's
// working copy holds now (nothing at all for an invalid colour) and reports each press.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class ColourSwatch final : public QWidget {
    Q_OBJECT

  public:
    ColourSwatch(std::function<QColor()> colour, QWidget* parent);

  signals:
    void Clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::function<QColor()> colour_;
};
