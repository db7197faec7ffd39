// The services that the program reaches through the platform: message boxes, file dialogs, the
// clock, the build's version settings, the program's folders and the localised texts. Each is a
// small interface; the program installs the Qt implementations at start and tests replace them.
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <memory>

// What a message box shows: up to three buttons in the roles action, alternate and cancel.
struct MessageBoxRequest {
    enum class Icon { None, Stop, Question, Caution, Note };
    struct Button {
        QString caption;
        bool shown = false;
        bool isDefault = false;
    };
    QString text;
    QString title;
    // The window the box belongs to (a document window); none for a box of the program.
    QPointer<QObject> parent;
    Icon icon = Icon::None;
    Button action;
    Button alternate;
    Button cancel;
};

enum class MessageBoxOutcome { Action, Alternate, Other };

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally and tells which role ended it.
    virtual MessageBoxOutcome Show(const MessageBoxRequest& request) = 0;
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // Each returns the chosen path, or the empty text when the user cancelled.
    virtual QString SaveFileName(const QString& title, const QString& proposedPath,
                                 const QString& filter) = 0;
    virtual QString OpenFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString ExistingFolder(const QString& title, const QString& folder) = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const;
};

// The version settings fixed when the program was built.
class AppInfo {
  public:
    virtual ~AppInfo() = default;
    virtual int MajorVersion() const;
    virtual int MinorVersion() const;
    virtual int BugVersion() const;
    virtual QString LongVersion() const;
    // 0 development, 1 alpha, 2 beta, 3 final.
    virtual int StageCode() const;
    // The number of a development, alpha or beta build within its stage ("Beta 3").
    virtual int NonReleaseVersion() const;
    // Major, minor and bug-fix numbers joined by points, such as "2.1.0".
    QString VersionText() const;
    // The three numbers as three digits each, such as "002001000"; a number of four digits or more
    // keeps only its last three. The version checks compare it as text with the reported version.
    QString NineDigitVersion() const;
};

// Where the program finds its files. Installed, the program is <prefix>/bin/orvenda-survey and
// both its authored resources and its built data are in <prefix>/share/orvenda-survey. In a build
// tree the build folder holds a "resources" link to the sources' resources and a "data" folder
// with what the build made (the named-text store, template packages); test programs sit in
// folders below it.
class AppPaths {
  public:
    virtual ~AppPaths() = default;
    // Read-only authored data installed with the program (pictures).
    virtual QString ResourcesFolder() const;
    // Read-only data that the build made: the named-text store, the shipped template packages,
    // the template surveys and the help pages ("Help", with their pictures).
    virtual QString DataFolder() const;
    // The folder that holds the program (marker files such as "bypass2357.txt" are looked up here).
    virtual QString ApplicationFolder() const;
    // The user's writable data folder (the per-user HTML templates).
    virtual QString UserDataFolder() const;
    // The user's configuration folder, in which the maker's folder holds the preferences file.
    virtual QString PreferencesFolder() const;
    // A folder private to this run of the program, removed when it ends; empty when the system
    // could not make one.
    virtual QString TempFolder() const;
    // The user's runtime folder, private to the user (the single-instance lock and socket).
    virtual QString RuntimeFolder() const;
    // The user's documents folder (where the exported questions are proposed).
    virtual QString DocumentsFolder() const;

    // The named-text store: "Orvenda Survey Framework" in the data folder.
    QString FrameworkFile() const;
    // "HTML Templates": the shipped packages in the data folder, the user's own (searched after
    // the shipped ones, where the default package is re-created) in the user's data folder.
    QString HtmlTemplatesFolder() const;
    QString UserHtmlTemplatesFolder() const;
    // "Survey Templates" in the data folder: one sub-folder per category of template surveys.
    QString SurveyTemplatesFolder() const;
};

class TextLookup {
  public:
    virtual ~TextLookup() = default;
    // The localised text of "Class.kName", or the English default when there is none.
    virtual QString Lookup(const QString& key, const QString& englishDefault) const;
};

namespace Platform {

const Clock& SystemClock();
const AppInfo& Application();
const AppPaths& Paths();
const TextLookup& Texts();
// The program's name, as its windows and message boxes show it.
QString ProductName();

// The message box and the file dialogs are asked for by widget code only, through
// common/platform/widgets/Dialogs.h; core hands its messages back instead (UserMessage).
void SetMessageBoxes(std::shared_ptr<MessageBoxService> service);
void SetFileDialogs(std::shared_ptr<FileDialogService> service);
void SetClock(std::shared_ptr<Clock> clock);
void SetApplication(std::shared_ptr<AppInfo> info);
void SetPaths(std::shared_ptr<AppPaths> paths);
void SetTexts(std::shared_ptr<TextLookup> texts);
// Puts every service back to its default (headless) implementation.
void ResetAll();

}  // namespace Platform

// Shorthand for the localised text of a named constant: LocalText("winAbout.kAcercaDe", "About ...").
QString LocalText(const char* key, const char* englishDefault);
