// A new survey opened the way a document window holds it (through SurveyDocument), for the tests of the
// settings tables, and small readers of what they stored.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "document/DocumentFixtures.h"

// Readable failure output for dictionary entries.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << (value.isNull() ? std::string("<null>") : '"' + value.toString().toStdString() + '"');
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.file("Survey.ovs");
        MakeSurvey(path);
        window = std::make_unique<FakeWindow>(path);
    }

    Database* db() { return &window->db; }
    // The stored value of a key/value row ("NULL", or "NO ROW" when the key has none).
    QString Setting(const QString& table, const QString& key, const QString& keyColumn = "descripcion") {
        return Scalar(*db(),
                      QStringLiteral("SELECT valor FROM %1 WHERE %2 = '%3'").arg(table, keyColumn, key));
    }
    int CountRows(const QString& table, const QString& where = "1") {
        return Scalar(*db(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    void Run(const QString& sql) {
        ASSERT_TRUE(db()->Execute(sql)) << sql.toStdString() << ": " << db()->ErrorMessage().toStdString();
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    std::unique_ptr<FakeWindow> window;
};
