// PageWidgets: the pictures of the answer widgets of a survey page, assembled from the skin pieces
// (PageSkin) as a respondent's browser would show the form controls: check box, radio button, text
// box of lines and character cells, list box, closed popup menu, the date box with its calendar
// icon, and the dotted separator under each question. Each call makes a new picture; the page
// renderer places them in a question's answer area. Every size comes from the pieces themselves.
#pragma once

#include <QColor>
#include <QStringList>
#include <memory>

#include "design/PageSkin.h"
#include "design/RecordedPicture.h"

class PageWidgets {
  public:
    // Text boxes larger than this many lines or character cells are drawn at this size: a box of
    // that size already fills a page, and a larger one would only exhaust memory.
    static constexpr int kLargestBox = 200;

    explicit PageWidgets(std::shared_ptr<const PageSkin> skin) : skin_(std::move(skin)) {}

    // A check box, a radio button: the piece itself.
    std::shared_ptr<RecordedPicture> CrearCheckBox() const;
    std::shared_ptr<RecordedPicture> CrearRadioButton() const;
    // A text box of that many lines of that many character cells, white. Fewer than one line or
    // cell counts as one (an empty box of one cell).
    std::shared_ptr<RecordedPicture> CrearEditField(int lines, int characters) const;
    // A list box three rows high, contentWidth + 5 pixels wide inside its frame, with the labels
    // written in it in black in the family at the default size, one row each from the top; those
    // below its bottom edge are cut off.
    std::shared_ptr<RecordedPicture> CrearLista(int contentWidth, const QStringList& labels,
                                                const QString& family) const;
    // A closed popup menu whose caption room is captionWidth pixels, showing the caption in black in
    // the family at 12 pixels (no caption for the empty text); its bottom row shows the page colour.
    std::shared_ptr<RecordedPicture> CrearPopUp(int captionWidth, const QString& caption,
                                                const QString& family, const QColor& page) const;
    // The one-pixel separator: grey dots 7 pixels apart from x 0 on the page colour, width pixels
    // wide. A width below 1 is raised to 1 first, in the caller's variable too (the page's working
    // width keeps it).
    std::shared_ptr<RecordedPicture> CrearLinea(int& width, const QColor& page) const;
    // The date box: a one-line text box of 12 cells, 10 pixels of page colour, the calendar icon.
    std::shared_ptr<RecordedPicture> CrearEditFieldCalendario(const QColor& page) const;

  private:
    QImage Piece(const char* name, const char* drawer) const;

    std::shared_ptr<const PageSkin> skin_;
};
