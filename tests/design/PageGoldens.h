// The survey pages whose pictures are kept as golden files, one per question type, drawn as the
// survey window draws them ("Arial", which Liberation Sans stands in for, at 12 pixels, numbers
// and captions shown, 600 pixels wide). Used by the tool that renders the golden files and by the
// test that compares with them.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

struct PageGolden {
    QString fileName;
    QImage picture;
};

// Every golden page drawn now, in the order of the question types.
std::vector<PageGolden> RenderPageGoldens();
// The folder of the committed golden files.
QString PageGoldenFolder();
