#include "common/platform/PlatformServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "BuildVersion.h"
#include "common/text/DesignFileNames.h"

QDateTime Clock::Now() const {
    return QDateTime::currentDateTime();
}

int AppInfo::MajorVersion() const {
    return ORVENDA_VERSION_MAJOR;
}
int AppInfo::MinorVersion() const {
    return ORVENDA_VERSION_MINOR;
}
int AppInfo::BugVersion() const {
    return ORVENDA_VERSION_BUG;
}
QString AppInfo::LongVersion() const {
    return QStringLiteral(ORVENDA_LONG_VERSION);
}
int AppInfo::StageCode() const {
    return ORVENDA_STAGE_CODE;
}
int AppInfo::NonReleaseVersion() const {
    return ORVENDA_NON_RELEASE_VERSION;
}

QString AppInfo::VersionText() const {
    return QStringLiteral("%1.%2.%3").arg(MajorVersion()).arg(MinorVersion()).arg(BugVersion());
}

QString AppInfo::NineDigitVersion() const {
    QString digits;
    for (const int number : {MajorVersion(), MinorVersion(), BugVersion()}) {
        digits += (QStringLiteral("000") + QString::number(number)).right(3);
    }
    return digits;
}

namespace {

QString ProgramFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QDir::currentPath();
}

// Installed: <prefix>/share/orvenda-survey beside <prefix>/bin; empty when it is not there.
QString InstalledDataFolder() {
    const QDir installed(QDir(ProgramFolder()).absoluteFilePath(QStringLiteral("../share/orvenda-survey")));
    return installed.exists() ? installed.canonicalPath() : QString();
}

// The build folder: the nearest folder at or above the program's that holds "resources".
QString BuildTreeFolder() {
    QDir dir(ProgramFolder());
    for (int level = 0; level < 4; ++level) {
        if (dir.exists(QStringLiteral("resources"))) {
            return dir.absolutePath();
        }
        if (!dir.cdUp()) {
            break;
        }
    }
    return ProgramFolder();
}

QString BuildTreeChild(const QString& name) {
    const QString path = QDir(BuildTreeFolder()).absoluteFilePath(name);
    const QDir dir(path);
    return dir.exists() ? dir.canonicalPath() : path;
}

}  // namespace

QString AppPaths::ResourcesFolder() const {
    const QString installed = InstalledDataFolder();
    return installed.isEmpty() ? BuildTreeChild(QStringLiteral("resources")) : installed;
}

QString AppPaths::DataFolder() const {
    const QString installed = InstalledDataFolder();
    return installed.isEmpty() ? BuildTreeChild(QStringLiteral("data")) : installed;
}

QString AppPaths::ApplicationFolder() const {
    return ProgramFolder();
}

QString AppPaths::FrameworkFile() const {
    return QDir(DataFolder()).filePath(QStringLiteral("Orvenda Survey Framework"));
}

QString AppPaths::HtmlTemplatesFolder() const {
    return QDir(DataFolder()).filePath(ModConstantesNombreArchivoDiseno::kCarpetaArchivosPlantillaHTML());
}

QString AppPaths::UserHtmlTemplatesFolder() const {
    return QDir(UserDataFolder()).filePath(ModConstantesNombreArchivoDiseno::kCarpetaArchivosPlantillaHTML());
}

QString AppPaths::SurveyTemplatesFolder() const {
    return QDir(DataFolder())
        .filePath(ModConstantesNombreArchivoDiseno::kCarpetaArchivosPlatillasEncuestas());
}

QString AppPaths::UserDataFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString AppPaths::DocumentsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppPaths::PreferencesFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString AppPaths::TempFolder() const {
    // Qt names no temporary folder when TMPDIR names none that exists: then there is none, never
    // one made at the top of the file system.
    static const auto folder = []() -> std::unique_ptr<QTemporaryDir> {
        const QString base = QDir::tempPath();
        if (base.isEmpty()) {
            return nullptr;
        }
        return std::make_unique<QTemporaryDir>(base + QStringLiteral("/orvenda-XXXXXX"));
    }();
    // Without the folder there is no private place: never a name that only looks like one.
    return folder && folder->isValid() ? folder->path() : QString();
}

QString AppPaths::RuntimeFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString TextLookup::Lookup(const QString& /*key*/, const QString& englishDefault) const {
    return englishDefault;
}

namespace {

// Without a screen there is nobody to answer: the text goes to the error stream and the box ends
// as if closed without its action button.
class HeadlessMessageBoxes final : public MessageBoxService {
  public:
    MessageBoxOutcome Show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "[%s] %s\n", request.title.toLocal8Bit().constData(),
                     request.text.toLocal8Bit().constData());
        return MessageBoxOutcome::Other;
    }
};

class HeadlessFileDialogs final : public FileDialogService {
  public:
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingFolder(const QString&, const QString&) override { return {}; }
};

struct Registry {
    std::shared_ptr<MessageBoxService> messageBoxes = std::make_shared<HeadlessMessageBoxes>();
    std::shared_ptr<FileDialogService> fileDialogs = std::make_shared<HeadlessFileDialogs>();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<AppInfo> application = std::make_shared<AppInfo>();
    std::shared_ptr<AppPaths> paths = std::make_shared<AppPaths>();
    std::shared_ptr<TextLookup> texts = std::make_shared<TextLookup>();
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

template <typename T>
void Replace(std::shared_ptr<T>& slot, std::shared_ptr<T> value) {
    if (value) {
        slot = std::move(value);
    }
}

}  // namespace

namespace Platform {

// Declared for widget code only (common/platform/widgets/Dialogs.h); they live here beside the
// registry that keeps the installed services.
MessageBoxService& MessageBoxes() {
    return *TheRegistry().messageBoxes;
}
FileDialogService& FileDialogs() {
    return *TheRegistry().fileDialogs;
}
const Clock& SystemClock() {
    return *TheRegistry().clock;
}
QString ProductName() {
    return QStringLiteral("Orvenda Survey");
}

const AppInfo& Application() {
    return *TheRegistry().application;
}
const AppPaths& Paths() {
    return *TheRegistry().paths;
}
const TextLookup& Texts() {
    return *TheRegistry().texts;
}

void SetMessageBoxes(std::shared_ptr<MessageBoxService> service) {
    Replace(TheRegistry().messageBoxes, std::move(service));
}
void SetFileDialogs(std::shared_ptr<FileDialogService> service) {
    Replace(TheRegistry().fileDialogs, std::move(service));
}
void SetClock(std::shared_ptr<Clock> clock) {
    Replace(TheRegistry().clock, std::move(clock));
}
void SetApplication(std::shared_ptr<AppInfo> info) {
    Replace(TheRegistry().application, std::move(info));
}
void SetPaths(std::shared_ptr<AppPaths> paths) {
    Replace(TheRegistry().paths, std::move(paths));
}
void SetTexts(std::shared_ptr<TextLookup> texts) {
    Replace(TheRegistry().texts, std::move(texts));
}
void ResetAll() {
    TheRegistry() = Registry();
}

}  // namespace Platform

QString LocalText(const char* key, const char* englishDefault) {
    return Platform::Texts().Lookup(QString::fromLatin1(key), QString::fromUtf8(englishDefault));
}
