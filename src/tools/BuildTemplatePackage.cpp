// orvenda-build-template [--base64] <descriptor> <output> [files folder ...]: packs the HTML
// template package that the descriptor describes at build time: as a package file, or with
// --base64 as the package file's Base64 text (the form from which the program re-creates its
// default package). Files the descriptor names are looked up beside it, then in the folders given.
#include <QCoreApplication>
#include <QTextStream>

#include "TemplatePackageWriter.h"
#include "common/platform/SafeFileWriter.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool base64 = !args.isEmpty() && args.first() == QLatin1String("--base64");
    if (base64) {
        args.removeFirst();
    }
    if (args.size() < 2) {
        err << "usage: orvenda-build-template [--base64] <descriptor> <output> [files folder ...]\n";
        return 2;
    }
    QString error;
    const QList<TemplatePackageWriter::Row> rows =
        TemplatePackageWriter::RowsFromDescriptor(args[0], args.mid(2), &error);
    const std::optional<QByteArray> package =
        rows.isEmpty() ? std::nullopt : TemplatePackageWriter::PackageBytes(rows, &error);
    if (!package) {
        err << args[0] << ": " << error << "\n";
        return 1;
    }
    const QString failure =
        WriteWholeFile(args[1], base64 ? TemplatePackageWriter::Base64Text(*package) : *package);
    if (!failure.isEmpty()) {
        err << args[1] << ": " << failure << "\n";
        return 1;
    }
    return 0;
}
