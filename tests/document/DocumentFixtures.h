// Helpers of the survey document tests: a scope that installs recording services and resets
// them, fakes of the windows, dialogs, preferences and clock, and small readers of a document.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <deque>
#include <memory>
#include <ostream>

#include "common/sql/Database.h"
#include "document/DocumentServices.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"
#include "support/TestSupport.h"

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

class FixedClock final : public Clock {
  public:
    explicit FixedClock(QDateTime now) : now_(std::move(now)) {}
    QDateTime Now() const override { return now_; }

  private:
    QDateTime now_;
};

// Texts for chosen keys; every other key gets its English default.
class FakeTexts final : public TextLookup {
  public:
    QString Lookup(const QString& key, const QString& englishDefault) const override {
        return translations.value(key, englishDefault);
    }
    QHash<QString, QString> translations;
};

class FakeOpenWindows final : public OpenDocumentWindows {
  public:
    QStringList AbsolutePaths() const override { return paths; }
    QStringList paths;
};

// Answers each save dialog with the next queued path (the empty text, as a cancel, when none).
class FakeFileDialogs final : public FileDialogService {
  public:
    QString SaveFileName(const QString&, const QString& proposedPath, const QString& filter) override {
        proposed << proposedPath;
        filters << filter;
        if (answers.empty()) {
            return {};
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingFolder(const QString&, const QString&) override { return {}; }

    std::deque<QString> answers;
    QStringList proposed;
    QStringList filters;
};

// Installs recording and fake services for one test and puts every service back afterwards.
class DocumentScope {
  public:
    DocumentScope();
    ~DocumentScope();
    RecordingMessageBoxes& boxes() { return platform_.boxes(); }
    QStringList MessageTexts();

    std::shared_ptr<FakeOpenWindows> windows = std::make_shared<FakeOpenWindows>();
    std::shared_ptr<FakeFileDialogs> dialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<FakeTexts> texts = std::make_shared<FakeTexts>();

  private:
    PlatformScope platform_;
};

// A document window as Save As sees it: its document open, inside the kept transaction.
class FakeWindow final {
  public:
    explicit FakeWindow(const QString& path);
    Database* DBLite() { return &db; }
    void Guardar();

    SurveyDocument document;
    Database& db = document.Connection();
    int saves = 0;
};

// One new empty survey for a test, "Survey.ovs" in the test's own folder, opened as a document
// window holds it (SurveyDocument, inside its kept transaction), with DocumentScope's recording
// services. A fixture that needs more calls NewSurveyTest::SetUp first.
class NewSurveyTest : public ::testing::Test {
  protected:
    void SetUp() override;

    DocumentScope scope;
    TempFolder folder;
    QString path;
    SurveyDocument document;
    Database& db = document.Connection();
};

// The expected sqlite_master of a new survey, one "type|name|tbl_name|sql" line per object.
QStringList GoldenSchema();
// The same lines read from a document, in creation order; SQLite's own objects are left out.
QStringList SchemaLines(Database& db);
// Creates an empty survey through the program's own operation; fails the test when it cannot.
void MakeSurvey(const QString& path);
// The first column of the first row as text ("NULL" for a NULL), or "ERROR".
QString Scalar(Database& db, const QString& sql);
// Every row of the query, columns joined by "|", NULL written as "NULL".
QStringList Rows(Database& db, const QString& sql);
// Runs statements on the file through a connection of its own (for setting up fixtures).
void ExecuteOn(const QString& path, const QString& sql);
// Names in a folder, hidden ones included.
QStringList FolderEntries(const QString& folder);
// Through SQLite's own file layer, renames every page of the survey at path in a transaction that
// never ends, with a cache of one page, so that its pages reach the file before it would commit:
// for a child that is killed (or ends) at once after it, as a run killed in the middle of a save,
// which leaves its journal hot.
void WriteHalfATransaction(const QString& path, const char* pageName);
