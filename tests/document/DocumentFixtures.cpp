/*
 * Sets up the surroundings of the survey document tests and reads the results back as text.
 * DocumentScope puts the fake services in place before a document is opened; NewSurveyTest then
 * creates a survey file, opens it and keeps the connection for queries. Rows() flattens a result
 * into lines, and SchemaLines() builds on it so that a live schema compares line by line with
 * GoldenSchema(). ExecuteOn() and WriteHalfATransaction() work on the file through connections of
 * their own.
 */
#include "document/DocumentFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>

DocumentScope::DocumentScope() {
    // The reset has to come before the setters, so that the fakes set below stay in place.
    DocumentServices::ResetAll();
    DocumentServices::SetOpenWindows(windows);
    Platform::SetFileDialogs(dialogs);
    Platform::SetTexts(texts);
}

DocumentScope::~DocumentScope() {
    DocumentServices::ResetAll();
}

QStringList DocumentScope::MessageTexts() {
    QStringList texts;
    for (const MessageBoxRequest& request : platform_.boxes().shown) {
        texts << request.text;
    }
    return texts;
}

FakeWindow::FakeWindow(const QString& path) {
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed open is
    // recorded and the messages are still shown.
    EXPECT_TRUE(document.Open(path)) << path.toStdString();
    ShowMessages(document.OpenMessages());
}

void FakeWindow::Guardar() {
    ++saves;
    const Outcome result = document.Save();
    EXPECT_TRUE(result.Written()) << result.Text().toStdString();
}

void NewSurveyTest::SetUp() {
    path = folder.file(QStringLiteral("Survey.ovs"));
    MakeSurvey(path);
    // The result is kept until the messages are shown, because a failing ASSERT_TRUE leaves SetUp
    // at once.
    const bool opened = document.Open(path);
    ShowMessages(document.OpenMessages());
    ASSERT_TRUE(opened) << path.toStdString();
}

QStringList GoldenSchema() {
    QFile file(SourceDir() + QStringLiteral("/tests/document/data/new-survey-schema.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

QStringList SchemaLines(Database& db) {
    // The underscore is a LIKE wildcard, so it is escaped: without that, a table named sqliteX1
    // would be left out too.
    return Rows(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE name NOT LIKE "
                                   "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
}

void MakeSurvey(const QString& path) {
    clsEstructura structure;
    const bool made = structure.NuevoArchivo(path);
    ShowMessages(structure.Messages());
    ASSERT_TRUE(made);
}

QString Scalar(Database& db, const QString& sql) {
    auto rows = db.Select(sql);
    if (!rows) {
        return QStringLiteral("ERROR");
    }
    if (rows->EndOfFile()) {
        return QStringLiteral("NO ROW");
    }
    const FieldValue value = rows->Column(0);
    return value.IsNull() ? QStringLiteral("NULL") : value.StringValue();
}

QStringList Rows(Database& db, const QString& sql) {
    QStringList lines;
    auto rows = db.Select(sql);
    EXPECT_TRUE(rows) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    if (!rows) {
        return lines;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        QStringList fields;
        for (int i = 0; i < rows->FieldCount(); ++i) {
            const FieldValue value = rows->Column(i);
            fields << (value.IsNull() ? QStringLiteral("NULL") : value.StringValue());
        }
        lines << fields.join(QLatin1Char('|'));
    }
    return lines;
}

void ExecuteOn(const QString& path, const QString& sql) {
    Database db;
    ASSERT_TRUE(db.Connect(path, Database::OpenMode::Create));
    ASSERT_TRUE(db.Execute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void WriteHalfATransaction(const QString& path, const char* pageName) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, "unix");
    // The 60 rows of 3000 bytes make about 180,000 bytes, far more than a one-page cache holds, so
    // SQLite has to write changed pages to the file while the transaction is open. pageName is
    // pasted between the quotes unescaped and must not contain a quote.
    const QByteArray sql = QByteArray("PRAGMA cache_size = 1; BEGIN; UPDATE pagddatos SET nombre = '") +
                           pageName +
                           "'; CREATE TABLE filler (x);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)"
                           " INSERT INTO filler SELECT randomblob(3000) FROM n;";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}
