// Draws every bundle picture onto one sheet, as the program loads it, for a person to look at:
//   orvenda_contact_sheet <output.png>
// or: cmake --build <build folder> --target contact-sheet (writes contact-sheet.png there).
// Icons are shown split into picture and mask, at their size on light and dark ground and
// enlarged; the page widget pieces are also put together the way the page renderer joins them,
// so that a seam or a piece of the wrong size shows at once.
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <functional>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/ArrayHelpers.h"

namespace {

// Icons are drawn on both grounds because a wrong mask can hide on one of them: a pale fringe
// vanishes on white and stands out on the dark ground.
const QColor kLight(255, 255, 255);
const QColor kDark(52, 62, 74);
// Painted in place of a picture that is null, since drawing a null QImage leaves nothing to see.
const QColor kMissing(220, 40, 40);

// Lays cells out from left to right and wraps them into rows, on an image that is cut to the used
// height at the end. The cursor x_, y_ is the top left corner of the next cell, and rowHeight_ is
// the tallest cell of the open row. Headings and cells may follow in any order, but Finish comes
// last because it ends the painter.
class Sheet {
  public:
    // The height is fixed at 6000 pixels before the content is known, and Finish crops the unused
    // part. Drawing below that height is clipped by the painter, so a sheet that grows past it
    // needs a larger number here.
    explicit Sheet(int width) : image_(width, 6000, QImage::Format_RGB32), painter_(&image_) {
        image_.fill(QColor(236, 239, 242));
        painter_.setRenderHint(QPainter::TextAntialiasing);
        labelFont_.setFamily(QStringLiteral("DejaVu Sans"));
        labelFont_.setPixelSize(9);
    }

    QPainter& painter() { return painter_; }

    // Closes the open row first, so a heading never lands beside cells. It takes 36 pixels of
    // height, 10 above and 26 for the text line. The font and pen it leaves behind do no harm,
    // because Cell sets its own before it writes a label.
    void Heading(const QString& text) {
        NewRow();
        y_ += 10;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(15);
        font.setBold(true);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(12, y_ + 16, text);
        y_ += 26;
        x_ = 12;
    }

    // Places a cell of the given size (plus a label line below it) and draws into it.
    void Cell(int w, int h, const QString& label, const std::function<void(QPainter&, QPoint)>& draw) {
        // Narrow pictures still get 70 pixels, so that some of the label can be read.
        const int cellW = std::max(w, 70);
        // On a sheet 1400 wide a cell must end by x = 1388. A cell too wide for any row is still
        // drawn, from the left margin, and leaves no blank row above it, because NewRow does not
        // move down from an empty row.
        if (x_ + cellW > image_.width() - 12) {
            NewRow();
        }
        painter_.fillRect(QRect(x_ - 2, y_ - 2, cellW + 4, h + 16), QColor(248, 249, 250));
        // The callback runs at once, inside this call, so callers may capture their locals by
        // reference. It gets the shared painter: a font or pen it changes is set again below, but
        // a clip or transform would carry over to later cells.
        draw(painter_, QPoint(x_, y_));
        // The label font has to be set before fontMetrics is asked below, or the text would be
        // shortened by the measure of another font.
        painter_.setFont(labelFont_);
        painter_.setPen(QColor(60, 60, 60));
        painter_.drawText(QRect(x_, y_ + h + 2, cellW, 12), Qt::AlignLeft | Qt::TextSingleLine,
                          painter_.fontMetrics().elidedText(label, Qt::ElideRight, cellW));
        x_ += cellW + 10;
        // The 18 pixels cover the label line, which ends at h + 14, and a little space. With the 8
        // that NewRow adds, the next row starts h + 26 below this one.
        rowHeight_ = std::max(rowHeight_, h + 18);
    }

    // Safe to call twice in a row: with rowHeight_ at 0 nothing has been placed, so y_ stays and
    // just x_ returns to the margin.
    void NewRow() {
        if (rowHeight_ > 0) {
            y_ += rowHeight_ + 8;
        }
        rowHeight_ = 0;
        x_ = 12;
    }

    // Closing the last row moves y_ below it, which gives the height to keep plus a margin of 12.
    // The painter is ended before the pixels are copied, so nothing can be drawn on the sheet
    // afterwards.
    QImage Finish() {
        NewRow();
        painter_.end();
        return image_.copy(0, 0, image_.width(), y_ + 12);
    }

  private:
    // Must stay declared before painter_: members are built in this order and destroyed in
    // reverse, so the painter finds a finished image and is gone before the image is.
    QImage image_;
    QPainter painter_;
    QFont labelFont_;
    int x_ = 12;
    int y_ = 12;
    int rowHeight_ = 0;
};

// Enlarges by a whole factor without smooth scaling, so every source pixel becomes a square block
// and a seam one pixel wide stays sharp.
void DrawScaled(QPainter& p, const QImage& picture, QPoint at, int factor) {
    p.drawImage(QRect(at, picture.size() * factor), picture);
}

void Missing(QPainter& p, QPoint at, QSize size) {
    p.fillRect(QRect(at, size), kMissing);
}

// Takes a picture with its colours in the left half and its mask in the right half, the layout
// Placeholder builds by hand, and returns the joined icon.
QImage Split(const QImage& sideBySide) {
    return ModFuncionesGenerales::UnificarImagenMascara(sideBySide);
}

void IconCell(Sheet& sheet, const Pictures::PictureEntry& entry) {
    const QImage file = entry.getter();
    const QImage icon = Split(file);
    // The icon is treated as a square with its height as the side. A null one is given 32, so that
    // its cell still has a size for the red block.
    const int n = icon.isNull() ? 32 : icon.height();
    const int zoom = n <= 16 ? 3 : 2;
    // Two copies at actual size and the enlarged one, with gaps of 4. A 16 pixel icon takes 16 + 4
    // + 16 + 4 + 48 = 88 by 48, a 32 pixel one 32 + 4 + 32 + 4 + 64 = 136 by 64.
    const int w = n + 4 + n + 4 + n * zoom;
    sheet.Cell(w, n * zoom, QString::fromLatin1(entry.name), [&](QPainter& p, QPoint at) {
        if (icon.isNull()) {
            Missing(p, at, QSize(w, n));
            return;
        }
        p.fillRect(QRect(at, QSize(n, n)), kLight);
        p.drawImage(at, icon);
        const QPoint dark = at + QPoint(n + 4, 0);
        p.fillRect(QRect(dark, QSize(n, n)), kDark);
        p.drawImage(dark, icon);
        const QPoint big = at + QPoint(2 * n + 8, 0);
        p.fillRect(QRect(big, QSize(n * zoom, n * zoom)), kLight);
        DrawScaled(p, icon, big, zoom);
    });
}

// The strip rule of the page renderer: the widest strip that still fits, drawn at its own width.
void StripRun(QPainter& p, int x, int y, int run, const QImage strips[6], int* end) {
    static const int widths[6] = {100, 50, 20, 10, 5, 1};
    // A run of 178 becomes 100, 50, 20, 5, 1, 1, 1. The search always finds an entry, because the
    // last width is 1 and left is at least 1 here.
    int left = run;
    while (left > 0) {
        int i = 0;
        while (widths[i] > left) {
            ++i;
        }
        p.drawImage(x, y, strips[i]);
        // The position moves by the real width of the picture while the remainder drops by the
        // nominal one. A strip of the wrong size therefore shifts all that follows and shows as a
        // gap or overlap.
        x += strips[i].width();
        left -= widths[i];
    }
    *end = x;
}

// Joins a left end, cells - 2 middle pieces and a right end; with 2 cells the ends stand alone.
// The total width is counted in middle pieces.
QImage OneLineField(int cells) {
    using namespace Pictures;
    QImage out(cells * efCentroMac().width(), efCentroMac().height(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, efIzquierdoMac());
    int x = efIzquierdoMac().width();
    for (int i = 2; i <= cells - 1; ++i) {
        p.drawImage(x, 0, efCentroMac());
        x += efCentroMac().width();
    }
    // Placed from the right edge and not from x, so ends that are wider or narrower than a middle
    // piece show as an overlap or a white gap.
    p.drawImage(out.width() - efDerechoMac().width(), 0, efDerechoMac());
    return out;
}

// Draws the top and bottom edges together, column by column, then the sides. The callers use 2 and
// 4 lines, which take different branches for the last side piece.
QImage ManyLineField(int lines, int cells) {
    using namespace Pictures;
    const int w0 = efSuperiorIzquierdoMac().width();
    const int h0 = efSuperiorIzquierdoMac().height();
    // The bottom edge sits one pixel lower than the grid of lines. The image is lines * h0 high,
    // so a bottom piece as tall as h0 loses its last pixel row to the image edge.
    const int yb = (lines - 1) * h0 + 1;
    const int xr = (cells - 1) * efSuperiorDerechoMac().width();
    QImage out(cells * w0, lines * h0, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, efSuperiorIzquierdoMac());
    int x = w0;
    for (int i = 2; i <= cells - 1; ++i) {
        p.drawImage(x, 0, efSuperiorCentroMac());
        p.drawImage(x, yb, efInferiorCentroMac());
        x += efSuperiorCentroMac().width();
    }
    // The top right corner goes where the middle pieces ended, the bottom right one at the
    // computed xr. The two agree when the pieces are equally wide; otherwise the right side shows
    // a step.
    p.drawImage(x, 0, efSuperiorDerechoMac());
    p.drawImage(0, yb, efInferiorIzquierdoMac());
    p.drawImage(xr, yb, efInferiorDerechoMac());
    int y = h0;
    // Runs lines - 2 times: not at all for 2 lines, twice for 4.
    for (int i = 3; i <= lines; ++i) {
        p.drawImage(0, y, efIzquierdoCentroMac());
        p.drawImage(xr, y, efDerechoCentroMac());
        y += efIzquierdoCentroMac().height();
    }
    // With 2 lines y is still h0, and one side piece starts a pixel above it. With more lines the
    // extra piece is measured up from the bottom instead, to close what the stacked pieces leave
    // open. Both are drawn after the corners and cover them where they overlap.
    if (lines == 2) {
        p.drawImage(0, y - 1, efIzquierdoCentroMac());
        p.drawImage(xr, y - 1, efDerechoCentroMac());
    } else {
        p.drawImage(0, out.height() - efIzquierdoCentroMac().height() - 1, efIzquierdoCentroMac());
        p.drawImage(xr, out.height() - efDerechoCentroMac().height() - 1, efDerechoCentroMac());
    }
    return out;
}

QImage ListBox(int contentWidth, const QStringList& labels) {
    using namespace Pictures;
    const QImage strips[6] = {lbSuperiorCentro100Mac(), lbSuperiorCentro50Mac(), lbSuperiorCentro20Mac(),
                              lbSuperiorCentro10Mac(),  lbSuperiorCentro5Mac(),  lbSuperiorCentro1Mac()};
    // The edge run is 5 longer than the content, so a width of 95 gives exactly 100 and a width of
    // 0 still gives 5.
    const int run = contentWidth + 5;
    const int rowH = lbSuperiorDerechoMac().height();
    QImage out(lbSuperiorIzquierdoMac().width() + run + lbSuperiorDerechoMac().width(), 3 * rowH,
               QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, lbSuperiorIzquierdoMac());
    int x = lbSuperiorIzquierdoMac().width();
    int left = run;
    static const int widths[6] = {100, 50, 20, 10, 5, 1};
    // Same choice of strips as StripRun, repeated here because the bottom edge is laid in the same
    // pass and depends on which strip was chosen.
    while (left > 0) {
        int i = 0;
        while (widths[i] > left) {
            ++i;
        }
        p.drawImage(x, 0, strips[i]);
        // The 100 strip has a bottom picture of its own. For the shorter ones the top strip is
        // drawn again on the last pixel row, where its first row is all that falls inside the
        // image.
        if (i == 0) {
            p.drawImage(x, out.height() - rowH, lbInferiorCentro100Mac());
        } else {
            p.drawImage(x, out.height() - 1, strips[i]);
        }
        x += strips[i].width();
        left -= widths[i];
    }
    p.drawImage(x, 0, lbSuperiorDerechoMac());
    // The sides and bottom corners are stacked by the heights of the pieces and not measured from
    // the image bottom, so a piece of the wrong height leaves the corners off the bottom edge.
    int y = lbSuperiorIzquierdoMac().height();
    p.drawImage(0, y, lbIzquierdoCentroMac());
    p.drawImage(x, y, lbDerechoCentroMac());
    y += lbSuperiorCentroMac().height();
    p.drawImage(0, y, lbInferiorIzquierdoMac());
    p.drawImage(x, y, lbInferiorDerechoMac());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int i = 0; i < labels.size(); ++i) {
        p.drawText(5, 13 + 15 * i, labels.at(i));
    }
    return out;
}

QImage Popup(int captionWidth, const QString& caption) {
    using namespace Pictures;
    const QImage strips[6] = {pmCentro100Mac(), pmCentro50Mac(), pmCentro20Mac(),
                              pmCentro10Mac(),  pmCentro5Mac(),  pmCentro1Mac()};
    // The 2 taken off are the column the left piece loses at x = -1 and the strip run being one
    // shorter than the caption. The right piece then ends exactly at the image edge.
    QImage out(captionWidth + pmIzquierdoMac().width() + pmDerechoMac().width() - 2, pmDerechoMac().height(),
               QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    // Shifted up and left by one, so the first pixel row and column of the piece are clipped away.
    // The strips share the upward shift; the right piece does not.
    p.drawImage(-1, -1, pmIzquierdoMac());
    int end = 0;
    // A caption width of 60 gives a run of 59, laid as 50, 5, 1, 1, 1, 1. A width of 1 gives a run
    // of 0, and the two ends meet directly.
    StripRun(p, pmIzquierdoMac().width() - 1, -1, captionWidth - 1, strips, &end);
    p.drawImage(end, 0, pmDerechoMac());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(5, out.height() - 7, caption);
    return out;
}

void WidgetCell(Sheet& sheet, const QString& label, const QImage& picture) {
    // Wide widgets are enlarged less, to keep both copies within a row.
    const int zoom = picture.width() <= 160 ? 3 : 2;
    const QSize big = picture.size() * zoom;
    sheet.Cell(picture.width() + 8 + big.width(), big.height(), label, [&](QPainter& p, QPoint at) {
        p.drawImage(at, picture);
        DrawScaled(p, picture, at + QPoint(picture.width() + 8, 0), zoom);
    });
}

void PictureCell(Sheet& sheet, const QString& label, const QImage& picture, int zoom = 1) {
    if (picture.isNull()) {
        sheet.Cell(40, 20, label + QStringLiteral(" (missing)"),
                   [](QPainter& p, QPoint at) { Missing(p, at, QSize(40, 20)); });
        return;
    }
    // The cell has the enlarged size, but the label gives the picture's own size, which is the one
    // to compare when pieces do not fit.
    sheet.Cell(picture.width() * zoom, picture.height() * zoom,
               label + QStringLiteral(" %1x%2").arg(picture.width()).arg(picture.height()),
               [&](QPainter& p, QPoint at) { DrawScaled(p, picture, at, zoom); });
}

QImage ToolbarSample(int width, int height, bool small) {
    using namespace Pictures;
    QImage bar(width, height, QImage::Format_RGB32);
    bar.fill(Qt::white);
    QPainter p(&bar);
    // The bar must be wider than the skin, as the middle slice gets the difference, and the slices
    // meet exactly when the skin's width is even.
    const QImage skin = TBBaseAquaSkin();
    const int half = skin.width() / 2;
    // Three slices: the halves are the end caps, the middle column is stretched along the bar.
    p.drawImage(QRect(0, 0, half, height), skin, QRect(0, 0, half, skin.height()));
    p.drawImage(QRect(half, 0, width - skin.width(), height), skin, QRect(half, 0, 1, skin.height()));
    p.drawImage(QRect(width - half, 0, half, height), skin, QRect(half, 0, half, skin.height()));
    // The two icon tables and the captions are read with one index, so they must keep the same
    // order and length, and the loop bound of 11 must follow them.
    QImage (*big[])() = {&New32nsmb,     &Open32nsmb,        &Save32nsmb,    &SaveAs32nsmb,
                         &Print32nsmb,   &Design32nsmb,      &Analyze32nsmb, &Invitations32nsmb,
                         &Diagram32nsmb, &Preferences32nsmb, &Help32nsmb};
    QImage (*little[])() = {&New16nsmb,     &Open16nsmb,        &Save16nsmb,    &SaveAs16nsmb,
                            &Print16nsmb,   &Design16nsmb,      &Analyze16nsmb, &Invitations16nsmb,
                            &Diagram16nsmb, &Preferences16nsmb, &Help16nsmb};
    const char* captions[] = {"New",      "Open",        "Save",      "Save As",     "Print", "Design",
                              "Analysis", "Invitations", "Flowchart", "Preferences", "Help"};
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::black);
    int x = 13;
    for (int i = 0; i < 11; ++i) {
        const QImage icon = Split(small ? little[i]() : big[i]());
        const int slot = small ? 28 : 64;
        // The last 30 pixels are kept for the chevron, and icons that would reach into them are
        // left out. At width 760 the eleventh large slot ends at 13 + 11 * 64 = 717, within 730;
        // at 380 the eleventh small one ends at 321, within 350.
        if (x + slot > width - 30) {
            break;
        }
        if (small) {
            p.drawImage(x + 6, (height - icon.height()) / 2, icon);
        } else {
            p.drawImage(x + (slot - icon.width()) / 2, 4, icon);
            p.drawText(QRect(x, 38, slot, 14), Qt::AlignHCenter, QString::fromLatin1(captions[i]));
        }
        x += slot;
    }
    const QImage chevron = Split(TBChevron());
    p.drawImage(width - chevron.width() - 2, height / 2 - chevron.height() / 2, chevron);
    return bar;
}

// This picture is a mask without colours, so a black left half is put beside it to give Split the
// layout it expects. The result is the shape in black.
QImage Placeholder() {
    const QImage mask = Pictures::TBPlaceholder();
    QImage sideBySide(mask.width() * 2, mask.height(), QImage::Format_RGB32);
    sideBySide.fill(Qt::black);
    QPainter p(&sideBySide);
    p.drawImage(mask.width(), 0, mask);
    p.end();
    return Split(sideBySide);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Fonts and text drawing need the application object, so it exists before the sheet does.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    Sheet sheet(1400);
    int missing = 0;
    // Loads all the pictures once just to count and name the missing ones, including any that no
    // section below draws. Missing pictures are reported but do not change the exit code.
    for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
        if (entry.getter().isNull()) {
            std::fprintf(stderr, "missing: %s\n", entry.fileName);
            ++missing;
        }
    }

    sheet.Heading(QStringLiteral("Icons (picture on white, on dark ground, enlarged)"));
    for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
        // This file name ending selects the pictures to be split into colours and mask; the
        // sections below pick theirs by entry name or by explicit list.
        if (QByteArray(entry.fileName).endsWith(" smb.bmp")) {
            IconCell(sheet, entry);
        }
    }

    sheet.Heading(QStringLiteral("Type icons as the lists show them"));
    // Has to run before the type icons are drawn. A failure is printed and the sheet goes on, with
    // any icon still null shown as a red block.
    try {
        modImagenes::Crear();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "type icons: %s\n", failure.what());
    }
    const std::pair<const char*, QImage*> typeIcons[] = {
        {"pEsqPagina", &modImagenes::pEsqPagina},
        {"pEsqPaginaFinal", &modImagenes::pEsqPaginaFinal},
        {"pEsqPaginaFinalURL", &modImagenes::pEsqPaginaFinalURL},
        {"pEsqTexto", &modImagenes::pEsqTexto},
        {"pEsqRadio", &modImagenes::pEsqRadio},
        {"pEsqPopUp", &modImagenes::pEsqPopUp},
        {"pEsqCheck", &modImagenes::pEsqCheck},
        {"pEsqLista", &modImagenes::pEsqLista},
        {"pEsqMatriz", &modImagenes::pEsqMatriz},
        {"pEsqClasificacion", &modImagenes::pEsqClasificacion},
        {"pEsqFecha", &modImagenes::pEsqFecha}};
    for (const auto& [name, picture] : typeIcons) {
        PictureCell(sheet, QString::fromLatin1(name), *picture, 3);
    }

    using namespace Pictures;
    sheet.Heading(QStringLiteral("Editable list buttons and toolbar"));
    // These hold picture and mask side by side like the icons, so they pass through Split before
    // they are drawn.
    for (const auto& [name, getter] :
         std::initializer_list<std::pair<const char*, QImage (*)()>>{{"plusNormal", &plusNormal},
                                                                     {"plusOver", &plusOver},
                                                                     {"plusDown", &plusDown},
                                                                     {"minusNormal", &minusNormal},
                                                                     {"minusOver", &minusOver},
                                                                     {"minusDown", &minusDown},
                                                                     {"popup", &popup},
                                                                     {"TBChevron", &TBChevron}}) {
        PictureCell(sheet, QString::fromLatin1(name), Split(getter()), 4);
    }
    PictureCell(sheet, QStringLiteral("TBPlaceholder (as a silhouette)"), Placeholder(), 2);
    PictureCell(sheet, QStringLiteral("TBBaseAquaSkin"), TBBaseAquaSkin());
    // Starts a fresh row so that both toolbar samples stand next to each other: 12 + 760 + 10 +
    // 380 = 1162, within the 1388 limit.
    sheet.NewRow();
    PictureCell(sheet, QStringLiteral("toolbar, icons and text (56)"), ToolbarSample(760, 56, false));
    PictureCell(sheet, QStringLiteral("toolbar, small icons (31)"), ToolbarSample(380, 31, true));

    sheet.Heading(QStringLiteral("Page widgets put together (actual size and enlarged)"));
    WidgetCell(sheet, QStringLiteral("check box"), chkFullMac());
    WidgetCell(sheet, QStringLiteral("radio button"), rbFullMac());
    WidgetCell(sheet, QStringLiteral("text box 1 x 12"), OneLineField(12));
    WidgetCell(sheet, QStringLiteral("text box 1 x 2"), OneLineField(2));
    WidgetCell(sheet, QStringLiteral("text box 2 x 10"), ManyLineField(2, 10));
    WidgetCell(sheet, QStringLiteral("text box 4 x 14"), ManyLineField(4, 14));
    // The list box widths try the strip rule at its edges: 94 gives a run of 99 without the 100
    // strip, 95 exactly one 100 strip, 0 a single 5, and 178 a run of 183 that mixes both kinds of
    // bottom edge.
    WidgetCell(sheet, QStringLiteral("list box 94"),
               ListBox(94, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue"),
                            QStringLiteral("Yellow")}));
    WidgetCell(sheet, QStringLiteral("list box 95"),
               ListBox(95, {QStringLiteral("One"), QStringLiteral("Two")}));
    WidgetCell(sheet, QStringLiteral("list box 0"), ListBox(0, {}));
    WidgetCell(sheet, QStringLiteral("list box 178"), ListBox(178, {QStringLiteral("A longer answer")}));
    WidgetCell(sheet, QStringLiteral("popup 60"), Popup(60, QStringLiteral("Choose")));
    WidgetCell(sheet, QStringLiteral("popup 178"), Popup(178, QStringLiteral("A longer first answer")));
    WidgetCell(sheet, QStringLiteral("popup 1"), Popup(1, QString()));

    sheet.Heading(QStringLiteral("Page widget pieces (enlarged 4 times)"));
    // The loose pieces behind the assembled widgets, chosen by name prefix, so that a fault seen
    // above can be traced to one picture.
    for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
        const QByteArray name(entry.name);
        if (name.startsWith("ef") || name.startsWith("lb") || name.startsWith("pm")) {
            PictureCell(sheet, QString::fromLatin1(entry.name), entry.getter(), 4);
        }
    }

    sheet.Heading(QStringLiteral("Flowchart, rule editor, template options, web survey, start and About"));
    for (const auto& [name, getter] : std::initializer_list<std::pair<const char*, QImage (*)()>>{
             {"diapagina", &diapagina},
             {"diapaginafinal", &diapaginafinal},
             {"diapaginafinalweb", &diapaginafinalweb},
             {"diacondicion", &diacondicion},
             {"jumpbmp", &jumpbmp},
             {"condicionalbmp", &condicionalbmp},
             {"BotonSeleccionarArchivobmp", &BotonSeleccionarArchivobmp},
             {"calbtn", &calbtn},
             {"calendar_view_month", &calendar_view_month}}) {
        PictureCell(sheet, QString::fromLatin1(name), getter());
    }
    {
        const QImage field = OneLineField(12);
        const QImage icon = calendar_view_month();
        QImage date(field.width() + 10 + icon.width(), field.height(), QImage::Format_RGB32);
        date.fill(Qt::white);
        QPainter p(&date);
        p.drawImage(0, 0, field);
        p.drawImage(field.width() + 10, 0, icon);
        // The painter is ended here because it would otherwise stay active on the image until the
        // block closes, after WidgetCell has used it.
        p.end();
        WidgetCell(sheet, QStringLiteral("date box with its calendar"), date);
    }
    sheet.NewRow();
    PictureCell(sheet, QStringLiteral("ZuzidarIvedudSplash"), ZuzidarIvedudSplash());
    PictureCell(sheet, QStringLiteral("OVAbout_Box_contents"), OVAbout_Box_contents());

    sheet.Heading(QStringLiteral("Introduction pictures of the question editors"));
    for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
        if (QByteArray(entry.name).startsWith("wiz")) {
            PictureCell(sheet, QString::fromLatin1(entry.name), entry.getter());
        }
    }

    const QImage result = sheet.Finish();
    // Qt picks the image format from the extension of the path, and save returns false for one it
    // cannot write. That gives exit code 1, apart from the 2 for a missing argument.
    if (!result.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("contact sheet written to %s (%d pictures missing)\n", argv[1], missing);
    return 0;
}
