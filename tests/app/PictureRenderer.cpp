/*
 * Turns a text list into recipes, renders each recipe's SVG into an image and saves that image in
 * the format its file name asks for. Reading fills one recipe per line from two positional words
 * and a run of options. Rendering then applies size, crop, fade and mask or background in that
 * fixed order, whatever order the options had. No state is kept between calls, so the same recipe
 * has to be given to rendering and to writing. A failure puts a message in error; success leaves
 * error untouched.
 */
#include "PictureRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// A single number means a square: "16" gives 16 x 16, since okH starts true and h copies w. "16x"
// is refused because its second part is empty. The size is written on success only.
bool ParseSize(const QString& text, QSize* size) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false;
    bool okH = true;
    const int w = parts.value(0).toInt(&okW);
    const int h = parts.size() > 1 ? parts.value(1).toInt(&okH) : w;
    if (!okW || !okH || parts.size() > 2 || w <= 0 || h <= 0) {
        return false;
    }
    *size = QSize(w, h);
    return true;
}

// Takes x, y, width and height. x and y may be negative, so "-1,0,16,16" is accepted; a width or
// height below 1 is refused.
bool ParseRect(const QString& text, QRect* rect) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return false;
    }
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        if (!ok) {
            return false;
        }
    }
    *rect = QRect(v[0], v[1], v[2], v[3]);
    return v[2] > 0 && v[3] > 0;
}

// Flags are matched against the whole option, so "masked=1" is an error. For "size=32x16" the key
// is "size" and the value all that follows the first '='. A repeated option overwrites the earlier
// value.
bool ApplyOption(const QString& option, PictureRecipe* recipe) {
    const QString key = option.section(QLatin1Char('='), 0, 0);
    const QString value = option.section(QLatin1Char('='), 1);
    if (option == QLatin1String("masked")) {
        recipe->masked = true;
    } else if (option == QLatin1String("mask")) {
        recipe->maskOnly = true;
    } else if (option == QLatin1String("disabled")) {
        recipe->disabled = true;
    } else if (option == QLatin1String("alpha")) {
        recipe->keepAlpha = true;
    } else if (key == QLatin1String("size")) {
        return ParseSize(value, &recipe->size);
    } else if (key == QLatin1String("crop")) {
        return ParseRect(value, &recipe->crop);
    } else if (key == QLatin1String("quality")) {
        bool ok = false;
        recipe->quality = value.toInt(&ok);
        return ok;
    } else {
        return false;
    }
    return true;
}

// Greys the drawing and lets half of it through, as disabled controls look.
void Fade(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int grey = 96 + qGray(p) * 160 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(p) * 55 / 100);
        }
    }
}

// Picture half: the colours (white where nothing is drawn); mask half: 255 - opacity as grey.
QImage SideBySide(const QImage& drawing, bool withPicture) {
    const int w = drawing.width();
    const int h = drawing.height();
    QImage out(withPicture ? 2 * w : w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int alpha = qAlpha(in[x]);
            // Opacity is turned round: alpha 255 gives black, 0 gives white and 64 gives 191.
            const int grey = 255 - alpha;
            if (withPicture) {
                // Partly transparent pixels keep their full colour here; their opacity is recorded
                // in the mask half alone.
                line[x] = alpha == 0 ? qRgb(255, 255, 255) : qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
                line[x + w] = qRgb(grey, grey, grey);
            } else {
                line[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<PictureRecipe> ReadPictureList(const QString& listPath, QString* error) {
    std::vector<PictureRecipe> recipes;
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(listPath);
        return recipes;
    }
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines and '#' lines are counted too, so the number in a message matches the file.
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Splitting as a command line lets a file name with spaces stand in double quotes as one
        // word.
        const QStringList words = QProcess::splitCommand(line);
        PictureRecipe recipe;
        recipe.line = lineNumber;
        bool ok = words.size() >= 2;
        if (ok) {
            recipe.fileName = words.at(0);
            recipe.source = words.at(1);
            for (qsizetype i = 2; ok && i < words.size(); ++i) {
                ok = ApplyOption(words.at(i), &recipe);
            }
        }
        if (!ok) {
            *error = QStringLiteral("%1:%2: cannot read \"%3\"").arg(listPath).arg(lineNumber).arg(line);
            return recipes;
        }
        recipes.push_back(recipe);
    }
    return recipes;
}

QImage RenderPicture(const PictureRecipe& recipe, const QString& drawingsFolder, QString* error) {
    const QString path = QDir(drawingsFolder).filePath(recipe.source);
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        *error = QStringLiteral("%1: cannot read the drawing %2").arg(recipe.fileName, path);
        return {};
    }
    // A recipe without a size option holds an invalid QSize, which counts as empty.
    const QSize size = recipe.size.isEmpty() ? renderer.defaultSize() : recipe.size;
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner block ends the painter before the canvas is read below.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!recipe.crop.isEmpty()) {
        // Parts outside the drawing stay transparent: some pieces are placed one pixel off.
        QImage part(recipe.crop.size(), QImage::Format_ARGB32_Premultiplied);
        part.fill(Qt::transparent);
        QPainter painter(&part);
        painter.drawImage(QPoint(0, 0), canvas, recipe.crop);
        painter.end();
        canvas = part;
    }
    // Fade and SideBySide read colour and alpha separately, so the colours must no longer be
    // multiplied by alpha.
    QImage drawing = canvas.convertToFormat(QImage::Format_ARGB32);
    // Fading comes before the mask is made, so the mask shows the lowered opacity: alpha 255
    // becomes 140, which gives mask grey 115.
    if (recipe.disabled) {
        Fade(drawing);
    }
    // Both mask options win over keepAlpha, and masked wins over maskOnly when both are set.
    if (recipe.masked || recipe.maskOnly) {
        return SideBySide(drawing, recipe.masked);
    }
    if (recipe.keepAlpha) {
        return drawing;
    }
    QImage flat(drawing.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, drawing);
    painter.end();
    return flat;
}

bool WritePicture(const QImage& image, const PictureRecipe& recipe, const QString& outputFolder,
                  QString* error) {
    const QString path = QDir(outputFolder).filePath(recipe.fileName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("%1: cannot create its folder").arg(recipe.fileName);
        return false;
    }
    QImageWriter writer(path);
    const QString extension = recipe.fileName.section(QLatin1Char('.'), -1).toLower();
    // The format comes from the text after the last dot, in lower case, so "A.JPG" is written as
    // JPEG.
    writer.setFormat(extension == QLatin1String("jpg") ? QByteArray("jpeg") : extension.toLatin1());
    if (extension == QLatin1String("jpg")) {
        writer.setQuality(recipe.quality);
    }
    if (extension == QLatin1String("png")) {
        // Qt reads the PNG compression as 0 to 100; 100 is zlib's strongest.
        writer.setCompression(100);
    }
    // Without keepAlpha the file is written with 24 bits a pixel and no alpha channel.
    const QImage out = recipe.keepAlpha ? image : image.convertToFormat(QImage::Format_RGB888);
    if (!writer.write(out)) {
        *error = QStringLiteral("%1: %2").arg(recipe.fileName, writer.errorString());
        return false;
    }
    return true;
}
