// orvenda-build-store <pieces folder> <store file>: builds the named-text store from the piece
// files at build time. Any refused entry stops the build with a message naming it.
#include <QCoreApplication>
#include <QTextStream>

#include "common/platform/SafeFileWriter.h"
#include "common/text/PieceStore.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "usage: orvenda-build-store <pieces folder> <store file>\n";
        return 2;
    }
    QStringList errors;
    const QList<PieceStore::Piece> pieces = PieceStore::ReadFolder(args[1], &errors);
    if (!errors.isEmpty()) {
        for (const QString& error : errors) {
            err << args[1] << ": " << error << "\n";
        }
        return 1;
    }
    const QString failure = WriteWholeFile(args[2], PieceStore::Build(pieces));
    if (!failure.isEmpty()) {
        err << args[2] << ": " << failure << "\n";
        return 1;
    }
    return 0;
}
