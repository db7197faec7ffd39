#include "document/clsConvertirTipoArchivo.h"

#include <QFile>
#include <QStringDecoder>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "common/sql/JournalFiles.h"
#include "document/SurveyFiles.h"
#include "document/clsEstructura.h"

namespace {

// Bytes that read as text: no NUL and no control character but tab and line ends, in valid UTF-8
// (a sequence cut at the end of the sample counts as text).
bool IsText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

clsConvertirTipoArchivo::clsConvertirTipoArchivo() = default;
clsConvertirTipoArchivo::~clsConvertirTipoArchivo() = default;

QString clsConvertirTipoArchivo::kArchivoVersionViejaModificarVersionNueva() {
    return LocalText("clsConvertirTipoArchivo.kArchivoVersionViejaModificarVersionNueva",
                     "Error: You are trying to open a file of the previous version of Orvenda Survey. Please "
                     "use the converter to open it with this version.");
}

int clsConvertirTipoArchivo::TransformarArchivo(const QString& file) {
    if (file.isEmpty()) {
        return -1;
    }
    DBInicial = std::make_unique<Database>();
    // Read-only: a write-protected survey is still a survey, opened for reading only later.
    const auto probe = SurveyFiles::ConnectAndProbe(*DBInicial, file, Database::OpenMode::ReadOnly);
    if (probe != SurveyFiles::ProbeResult::Failed) {
        return 1;
    }
    // A save cut short waits in the journal, which a connection that only reads cannot put back:
    // the file is of this format, and the document's open puts it back, or says what stands at
    // the journal's name and why it does not (another user's file, one with a second name).
    if (JournalFiles::HasHotFileAtJournalsName(file)) {
        return 1;
    }
    // A database of this format that cannot be read is damaged, and a text (or empty) file is no
    // database of any version: no converter helps either. Only another binary file may be a
    // document of the earlier format.
    QFile header(file);
    const bool readable = header.open(QIODevice::ReadOnly);
    const QByteArray start = readable ? header.read(4096) : QByteArray();
    const bool damaged =
        readable && (start.startsWith(QByteArrayLiteral("SQLite format 3\0")) || IsText(start));
    messages_.append(
        {damaged ? clsEstructura::kErrorArchivoCorrupto() : kArchivoVersionViejaModificarVersionNueva(),
         Platform::ProductName(), ModMensajes::kStopIcon});
    return -1;
}
