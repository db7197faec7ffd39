#include "design/TemplatePackageFile.h"

#include <sqlite3.h>

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"

namespace TemplatePackageFile {

namespace {

// The largest value a package may hold: its pictures and page, in Base64, are well below it. A
// computed value beyond it fails its query instead of filling the memory.
constexpr int kMostValueBytes = 32 * 1024 * 1024;

// Cuts a query of a package short once it has run this many steps of SQLite's machine: reading a
// package takes a few thousand steps per row, a view or a query that never ends is no package.
// Alive for the whole reading of the query's rows, which is when the steps are taken.
class StepBudget {
  public:
    explicit StepBudget(Database* package) : db_(package->Handle()) {
        sqlite3_progress_handler(db_, kStepsPerCall, &StepBudget::Spend, this);
    }
    ~StepBudget() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    StepBudget(const StepBudget&) = delete;
    StepBudget& operator=(const StepBudget&) = delete;

  private:
    static constexpr int kStepsPerCall = 1000;
    static constexpr int kMostCalls = 200000;  // 200 million steps: seconds, not hours

    static int Spend(void* self) { return ++static_cast<StepBudget*>(self)->calls_ > kMostCalls ? 1 : 0; }

    sqlite3* db_;
    int calls_ = 0;
};

QByteArray Bytes(const FieldValue& value) {
    const QVariant& stored = value.Value();
    return stored.typeId() == QMetaType::QByteArray ? stored.toByteArray() : stored.toString().toUtf8();
}

// Why the opened file is no package; empty when it is one.
QString Refusal(Database* package) {
    StepBudget budget(package);
    // plantilla must hold the rows themselves: a view or a virtual table computes them (without
    // end, if it likes), and so does a computed column.
    const auto table = package->Select(
        QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = 'plantilla' COLLATE NOCASE"));
    if (!table) {
        return package->ErrorMessage();
    }
    if (table->EndOfFile()) {
        return LocalText("TemplatePackageFile.kSinTabla", "it has no table plantilla");
    }
    if (table->Field(QStringLiteral("type")).StringValue() != QLatin1String("table") ||
        !table->Field(QStringLiteral("sql"))
             .StringValue()
             .startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
        return LocalText("TemplatePackageFile.kNoEsTabla", "its plantilla is a view or a virtual table");
    }
    const auto computed = package->Select(
        QStringLiteral("SELECT count(*) AS cuenta FROM pragma_table_xinfo('plantilla') WHERE hidden <> 0"));
    if (!computed || computed->EndOfFile() || computed->Field(QStringLiteral("cuenta")).Int64Value() != 0) {
        return LocalText("TemplatePackageFile.kColumnasCalculadas", "its plantilla has computed columns");
    }
    // A package is data; code that runs when it is touched has no place in it.
    const auto triggers = package->Select(
        QStringLiteral("SELECT count(*) AS cuenta FROM sqlite_master WHERE type = 'trigger'"));
    if (!triggers || triggers->EndOfFile() || triggers->Field(QStringLiteral("cuenta")).Int64Value() != 0) {
        return LocalText("TemplatePackageFile.kDisparadores", "it carries triggers");
    }
    return {};
}

}  // namespace

std::unique_ptr<Database> Open(const QString& file, QString* refusal) {
    // A package may come from anybody: the connection, like every one, is made defensive, so its
    // schema gets no say in what our queries run.
    auto package = std::make_unique<Database>();
    if (!package->Connect(file, Database::OpenMode::ReadOnly)) {
        if (refusal != nullptr) {
            *refusal = kErrorNoEsPaquete().arg(package->ErrorMessage());
        }
        return nullptr;
    }
    sqlite3_limit(package->Handle(), SQLITE_LIMIT_LENGTH, kMostValueBytes);
    if (const QString reason = Refusal(package.get()); !reason.isEmpty()) {
        if (refusal != nullptr) {
            *refusal = kErrorNoEsPaquete().arg(reason);
        }
        return nullptr;
    }
    return package;
}

std::optional<QByteArray> StoredValue(Database* package, const QString& key) {
    if (package == nullptr || !package->IsConnected()) {
        return std::nullopt;
    }
    StepBudget budget(package);
    const auto rows =
        package->Select(QStringLiteral("SELECT valor FROM plantilla WHERE descripcion = ? LIMIT 1"), {key});
    if (!rows || rows->EndOfFile()) {
        return std::nullopt;
    }
    return Bytes(rows->Field(QStringLiteral("valor")));
}

std::optional<QByteArray> Content(Database* package, const QString& key) {
    const std::optional<QByteArray> stored = StoredValue(package, key);
    if (!stored) {
        return std::nullopt;
    }
    return QByteArray::fromBase64(*stored);
}

QHash<QString, QByteArray> StoredValues(Database* package, const QStringList& keys) {
    QHash<QString, QByteArray> values;
    if (package == nullptr || !package->IsConnected() || keys.isEmpty()) {
        return values;
    }
    StepBudget budget(package);
    // The keys travel as one bound value; the table is read once, whatever their number.
    const QByteArray list = QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact);
    const auto rows = package->Select(QStringLiteral("SELECT descripcion, valor FROM plantilla WHERE "
                                                     "descripcion IN (SELECT value FROM json_each(?))"),
                                      {QString::fromUtf8(list)});
    if (!rows) {
        return values;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        const QString key = rows->Field(QStringLiteral("descripcion")).StringValue();
        if (!values.contains(key)) {
            values.insert(key, Bytes(rows->Field(QStringLiteral("valor"))));
        }
    }
    return values;
}

std::optional<QDomDocument> Descriptor(const QByteArray& xml, QString* refusal) {
    const auto refuse = [refusal](const QString& reason) {
        if (refusal != nullptr) {
            *refusal = reason;
        }
        return std::nullopt;
    };
    if (xml.size() > kMostDescriptorBytes) {
        return refuse(kErrorDescriptorGrande().arg(kMostDescriptorBytes / 1024));
    }
    // The depth is measured without building anything, in one pass.
    QXmlStreamReader scan(xml);
    int depth = 0;
    while (!scan.atEnd()) {
        const QXmlStreamReader::TokenType token = scan.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > kDeepestDescriptor) {
            return refuse(kErrorDescriptorProfundo().arg(kDeepestDescriptor));
        }
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    QDomDocument document;
    if (scan.hasError() || !document.setContent(xml)) {
        return refuse(kErrorDescriptorMalFormado());
    }
    return document;
}

QString Text(const QDomElement& element) {
    return element.firstChild().nodeValue();
}

QImage JpegPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

QString kErrorNoEsPaquete() {
    return LocalText("TemplatePackageFile.kErrorNoEsPaquete",
                     "This file is not an HTML template package: %1.");
}

QString kErrorDescriptorGrande() {
    return LocalText("TemplatePackageFile.kErrorDescriptorGrande",
                     "The package's description is larger than %1 KB, more than a template can need.");
}

QString kErrorDescriptorProfundo() {
    return LocalText("TemplatePackageFile.kErrorDescriptorProfundo",
                     "The package's description nests its elements more than %1 deep, more than a template "
                     "can need.");
}

QString kErrorDescriptorMalFormado() {
    return LocalText("TemplatePackageFile.kErrorDescriptorMalFormado",
                     "The package's description is not well-formed XML.");
}

}  // namespace TemplatePackageFile
