#include "design/DefaultTemplateTexts.h"

#include <QDir>
#include <QFile>
#include <optional>

#include "common/platform/PlatformServices.h"

namespace DefaultTemplateTexts {

namespace {

// Set on the first call, whatever it read.
using HeldText = std::optional<QByteArray>;

HeldText& English() {
    static HeldText held;
    return held;
}

HeldText& Spanish() {
    static HeldText held;
    return held;
}

// The text exactly as stored: no encoding is applied and line ends stay as they are.
QByteArray Read(HeldText& held, const char* fileName) {
    if (!held) {
        held = QByteArray();
        QFile file(QDir(Platform::Paths().DataFolder()).filePath(QLatin1String(fileName)));
        if (file.open(QIODevice::ReadOnly)) {
            held = file.readAll();
        }
    }
    return *held;
}

}  // namespace

QByteArray DefaultEng() {
    return Read(English(), "DefaultEng.pht");
}

QByteArray DefaultEsp() {
    return Read(Spanish(), "DefaultEsp.pht");
}

void ForgetReadTextsForTests() {
    English().reset();
    Spanish().reset();
}

}  // namespace DefaultTemplateTexts
