/*
 * Assembles form controls from small skin pieces laid edge to edge on a recorded picture. Corners
 * and ends are placed once, while the stretch between them is filled with repeated cells (text
 * boxes) or with strips of fixed lengths (list box and popup menu). Positions are running sums of
 * piece sizes, so the pieces of one widget have to match each other in size. A missing piece
 * raises an exception out of the drawing method, and no picture is returned.
 */
#include "design/PageWidgets.h"

#include <array>

namespace {

// Sizes are in layout pixels, not stored ones: a piece 40 pixels wide with a device pixel ratio of
// 2 counts as 20.
int W(const QImage& piece) {
    return qRound(piece.deviceIndependentSize().width());
}
int H(const QImage& piece) {
    return qRound(piece.deviceIndependentSize().height());
}

// The strips an edge of any length is made of, longest first, and the pieces of each.
constexpr std::array<int, 6> kStrips = {100, 50, 20, 10, 5, 1};

// Greedy choice: callers subtract the strip and ask again, so 137 is filled as 100, 20, 10, 5, 1
// and 1. The strip of 1 lets any positive length come out exactly.
int LongestStrip(int remaining) {
    for (const int strip : kStrips) {
        if (remaining >= strip) {
            return strip;
        }
    }
    return 1;
}

// The result is a piece name the skin must know: "pmCentro" with 50 gives "pmCentro50Mac". A new
// length in kStrips therefore needs a piece for each prefix in use.
QByteArray StripName(const char* prefix, int strip) {
    return QByteArray(prefix) + QByteArray::number(strip) + "Mac";
}

}  // namespace

// The drawer is passed along only for the message of the exception raised when the piece is
// missing.
QImage PageWidgets::Piece(const char* name, const char* drawer) const {
    return skin_->Piece(QString::fromLatin1(name), drawer);
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearCheckBox() const {
    const QImage piece = Piece("chkFullMac", "CrearCheckBox");
    auto picture = std::make_shared<RecordedPicture>(W(piece), H(piece), Qt::white);
    picture->DrawImage(piece, 0, 0, QStringLiteral("chkFullMac"));
    return picture;
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearRadioButton() const {
    const QImage piece = Piece("rbFullMac", "CrearRadioButton");
    auto picture = std::make_shared<RecordedPicture>(W(piece), H(piece), Qt::white);
    picture->DrawImage(piece, 0, 0, QStringLiteral("rbFullMac"));
    return picture;
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearEditField(int lines, int characters) const {
    // Both counts are clamped before any size is computed, so the products below stay small and
    // the picture is at least one cell.
    lines = std::clamp(lines, 1, kLargestBox);
    characters = std::clamp(characters, 1, kLargestBox);
    auto draw = [](RecordedPicture& picture, const QImage& piece, const char* name, int x, int y) {
        picture.DrawImage(piece, x, y, QString::fromLatin1(name));
    };
    constexpr const char* kDrawer = "CrearEditField";
    if (lines == 1) {
        const QImage left = Piece("efIzquierdoMac", kDrawer);
        const QImage centre = Piece("efCentroMac", kDrawer);
        const QImage right = Piece("efDerechoMac", kDrawer);
        // The centre piece is the cell: 12 characters with a centre 8 pixels wide give a picture
        // of 96 pixels.
        auto picture = std::make_shared<RecordedPicture>(characters * W(centre), H(centre), Qt::white);
        draw(*picture, left, "efIzquierdoMac", 0, 0);
        int x = W(left);
        // The two ends stand for the first and last cell, so 12 characters need 10 centres; with
        // one or two cells the loop does not run.
        for (int cell = 2; cell <= characters - 1; ++cell) {
            draw(*picture, centre, "efCentroMac", x, 0);
            x += W(centre);
        }
        // Placed from the right edge rather than at x, so the box closes flush with the picture
        // whatever the width of the left end.
        draw(*picture, right, "efDerechoMac", picture->Width() - W(right), 0);
        return picture;
    }
    const QImage topLeft = Piece("efSuperiorIzquierdoMac", kDrawer);
    const QImage top = Piece("efSuperiorCentroMac", kDrawer);
    const QImage topRight = Piece("efSuperiorDerechoMac", kDrawer);
    const QImage left = Piece("efIzquierdoCentroMac", kDrawer);
    const QImage right = Piece("efDerechoCentroMac", kDrawer);
    const QImage bottomLeft = Piece("efInferiorIzquierdoMac", kDrawer);
    const QImage bottom = Piece("efInferiorCentroMac", kDrawer);
    const QImage bottomRight = Piece("efInferiorDerechoMac", kDrawer);
    // The top-left corner sets the grid. With corners of 10 by 15, a box of 3 lines and 20
    // characters is 200 by 45, its bottom row starts at 31 and its right column at 190.
    const int w0 = W(topLeft);
    const int h0 = H(topLeft);
    // The bottom row stands one pixel below the line grid; its last pixel row falls outside.
    const int yb = (lines - 1) * h0 + 1;
    const int xr = (characters - 1) * W(topRight);
    auto picture = std::make_shared<RecordedPicture>(characters * w0, lines * h0, Qt::white);
    draw(*picture, topLeft, "efSuperiorIzquierdoMac", 0, 0);
    int x = w0;
    for (int cell = 2; cell <= characters - 1; ++cell) {
        draw(*picture, top, "efSuperiorCentroMac", x, 0);
        draw(*picture, bottom, "efInferiorCentroMac", x, yb);
        x += W(top);
    }
    draw(*picture, topRight, "efSuperiorDerechoMac", x, 0);
    draw(*picture, bottomLeft, "efInferiorIzquierdoMac", 0, yb);
    draw(*picture, bottomRight, "efInferiorDerechoMac", xr, yb);
    int y = h0;
    // One side piece for each line between the first and the last, so none for a box of two lines.
    for (int line = 3; line <= lines; ++line) {
        draw(*picture, left, "efIzquierdoCentroMac", 0, y);
        draw(*picture, right, "efDerechoCentroMac", xr, y);
        y += H(left);
    }
    // The bottom row starts one pixel below the grid, which leaves a bare pixel row at the sides
    // just above it. With two lines that is row h0, and a side piece moved up by one pixel covers
    // it.
    if (lines == 2) {
        draw(*picture, left, "efIzquierdoCentroMac", 0, y - 1);
        draw(*picture, right, "efDerechoCentroMac", xr, y - 1);
    } else {
        // Same gap, taller box: with 3 lines and pieces 15 high, the loop fills rows 15 to 29 and
        // the bottom corners start at 31. This extra piece runs from 29 to 43 and covers row 30.
        draw(*picture, left, "efIzquierdoCentroMac", 0, picture->Height() - H(left) - 1);
        draw(*picture, right, "efDerechoCentroMac", xr, picture->Height() - H(right) - 1);
    }
    return picture;
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearLista(int contentWidth, const QStringList& labels,
                                                         const QString& family) const {
    constexpr const char* kDrawer = "CrearLista";
    const QImage topLeft = Piece("lbSuperiorIzquierdoMac", kDrawer);
    const QImage topRight = Piece("lbSuperiorDerechoMac", kDrawer);
    const QImage middle = Piece("lbSuperiorCentroMac", kDrawer);
    const QImage bottom100 = Piece("lbInferiorCentro100Mac", kDrawer);
    const QImage left = Piece("lbIzquierdoCentroMac", kDrawer);
    const QImage right = Piece("lbDerechoCentroMac", kDrawer);
    const QImage bottomLeft = Piece("lbInferiorIzquierdoMac", kDrawer);
    const QImage bottomRight = Piece("lbInferiorDerechoMac", kDrawer);
    // A negative content width counts as 0, so the frame keeps an inside of at least 5 pixels.
    const int inner = std::max(contentWidth, 0) + 5;
    auto picture =
        std::make_shared<RecordedPicture>(W(topLeft) + inner + W(topRight), 3 * H(topRight), Qt::white);
    picture->DrawImage(topLeft, 0, 0, QStringLiteral("lbSuperiorIzquierdoMac"));
    int x = W(topLeft);
    // The length left is counted by the strip's number, but x moves by the piece's real width.
    // Each piece must be as wide as its name says, or the right side misses the picture's edge. A
    // content width of 72 makes 77 inside: 50, 20, 5, 1 and 1.
    for (int remaining = inner; remaining > 0;) {
        const int strip = LongestStrip(remaining);
        const QByteArray name = StripName("lbSuperiorCentro", strip);
        const QImage piece = Piece(name.constData(), kDrawer);
        picture->DrawImage(piece, x, 0, QString::fromLatin1(name));
        if (strip == 100) {
            picture->DrawImage(bottom100, x, picture->Height() - H(topRight),
                               QStringLiteral("lbInferiorCentro100Mac"));
        } else {
            // Only the strip's first pixel row shows: a one-pixel bottom line.
            picture->DrawImage(piece, x, picture->Height() - 1, QString::fromLatin1(name));
        }
        x += W(piece);
        remaining -= strip;
    }
    picture->DrawImage(topRight, x, 0, QStringLiteral("lbSuperiorDerechoMac"));
    int y = H(topLeft);
    picture->DrawImage(left, 0, y, QStringLiteral("lbIzquierdoCentroMac"));
    picture->DrawImage(right, x, y, QStringLiteral("lbDerechoCentroMac"));
    // The top centre piece fetched above serves only here, for its height, which has to equal that
    // of the side pieces for the bottom corners to meet them.
    y += H(middle);
    picture->DrawImage(bottomLeft, 0, y, QStringLiteral("lbInferiorIzquierdoMac"));
    picture->DrawImage(bottomRight, x, y, QStringLiteral("lbInferiorDerechoMac"));
    PageFont font;
    font.family = family;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const int baseline = 13 + 15 * static_cast<int>(i);
        // A label is skipped once its top, 12 pixels above the baseline, lies below the box. In a
        // box 45 high, baselines 13, 28 and 43 are drawn; the fourth, 58, has its top at 46 and
        // ends the loop.
        if (baseline - PageFont::kDefaultSize > picture->Height()) {
            break;
        }
        picture->DrawText(labels.at(i), 5, baseline, font, Qt::black);
    }
    return picture;
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearPopUp(int captionWidth, const QString& caption,
                                                         const QString& family, const QColor& page) const {
    constexpr const char* kDrawer = "CrearPopUp";
    const QImage left = Piece("pmIzquierdoMac", kDrawer);
    const QImage right = Piece("pmDerechoMac", kDrawer);
    // The 2 pixels taken off are the left end's hidden first column and the middle being one pixel
    // short of the caption width. With ends of 10 and 20 and a caption width of 60, the picture is
    // 88 wide: 9 for the left end, 59 for the middle and 20 for the right end.
    auto picture = std::make_shared<RecordedPicture>(captionWidth + W(left) + W(right) - 2, H(right), page);
    picture->DrawImage(left, -1, -1, QStringLiteral("pmIzquierdoMac"));
    int x = W(left) - 1;
    for (int remaining = captionWidth - 1; remaining > 0;) {
        const int strip = LongestStrip(remaining);
        const QByteArray name = StripName("pmCentro", strip);
        const QImage piece = Piece(name.constData(), kDrawer);
        picture->DrawImage(piece, x, -1, QString::fromLatin1(name));
        x += W(piece);
        remaining -= strip;
    }
    // The right end sits one pixel lower than the left end and the middle.
    picture->DrawImage(right, x, 0, QStringLiteral("pmDerechoMac"));
    if (!caption.isEmpty()) {
        PageFont font;
        font.family = family;
        font.size = 12;
        picture->DrawText(caption, 5, picture->Height() - 7, font, Qt::black);
    }
    return picture;
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearLinea(int& width, const QColor& page) const {
    width = std::max(width, 1);
    auto picture = std::make_shared<RecordedPicture>(width, 1, page);
    // A width of 20 gets dots at 0, 7 and 14. At a multiple of 7 the last dot falls just outside
    // the picture, and of the 3 rows filled only the first lies inside it.
    for (int x = 0; x <= width; x += 7) {
        picture->FillRect(x, 0, 1, 3, QColor(200, 200, 200));
    }
    return picture;
}

std::shared_ptr<RecordedPicture> PageWidgets::CrearEditFieldCalendario(const QColor& page) const {
    const std::shared_ptr<RecordedPicture> box = CrearEditField(1, 12);
    const QImage icon = Piece("calendar_view_month", "CrearEditFieldCalendario");
    // The height is the text box's alone, so a taller icon does not enlarge the date box.
    auto picture = std::make_shared<RecordedPicture>(box->Width() + 10 + W(icon), box->Height(), page);
    picture->DrawPicture(box, 0, 0);
    picture->DrawImage(icon, box->Width() + 10, 0, QStringLiteral("calendar_view_month"));
    return picture;
}
