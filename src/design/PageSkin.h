// PageSkin: the small pictures from which the page renderer assembles the answer widgets of a
// survey page (check box, radio button, text box, list box, popup menu) and the calendar icon of
// a date question, asked for by the name of their picture ("rbFullMac", "efCentroMac", ...). The
// program hands over its bundle pictures; a test may hand over pictures of its own.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class PageSkin {
  public:
    // The picture of a name, or a null picture when there is none.
    using Source = std::function<QImage(const QString& name)>;

    explicit PageSkin(Source source) : source_(std::move(source)) {}

    // The piece of that name. A missing one raises NilObjectException naming the piece and the
    // drawer that needed it: a page cannot be drawn without its widgets.
    QImage Piece(const QString& name, const char* drawer) const;

  private:
    Source source_;
};
