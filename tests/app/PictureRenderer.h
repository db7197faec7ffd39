// Renders the program's pictures from their drawings: reads the list of picture files (which
// drawing, at what size, which part of it, with a mask half or not) and turns each entry into the
// image that is written as that file. Used by the render tool and by the test that checks the
// committed files still match their drawings.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

struct PictureRecipe {
    QString fileName;        // the file written into the pictures folder
    QString source;          // the drawing, relative to the drawings folder
    QSize size;              // render size; empty for the drawing's own size
    QRect crop;              // part of the rendered drawing; empty for all of it
    bool masked = false;     // picture and mask side by side
    bool maskOnly = false;   // only the mask (black opaque, white transparent)
    bool disabled = false;   // the faded grey look of a disabled control
    bool keepAlpha = false;  // written with its transparency (PNG files)
    int quality = 95;        // JPEG quality
    int line = 0;            // line of the list, for messages
};

// Reads the list; on a malformed line fills error and returns what came before it.
std::vector<PictureRecipe> ReadPictureList(const QString& listPath, QString* error);

// The image to be written for one recipe (null on failure, with error set).
QImage RenderPicture(const PictureRecipe& recipe, const QString& drawingsFolder, QString* error);

// Writes the rendered image in the format its file name's extension names.
bool WritePicture(const QImage& image, const PictureRecipe& recipe, const QString& outputFolder,
                  QString* error);
