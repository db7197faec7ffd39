// Shared set-up of the preferences tests: a private configuration folder, program version 2.1.3,
// and helpers to read and write preferences files.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <memory>

#include "preferences/clsPreferencias.h"
#include "support/TestSupport.h"

class PreferencesTest : public ::testing::Test {
  protected:
    PreferencesTest();

    // The file the program uses for version 2.1, transcribed by hand.
    QString PreferencesFile() const;
    // A fresh object loaded from the given file text (written to a file of its own).
    std::unique_ptr<clsPreferencias> LoadFrom(const QByteArray& content);
    // A fresh object loaded as at start-up.
    static std::unique_ptr<clsPreferencias> LoadAtStart();

    static QByteArray ReadAll(const QString& path);
    static void WriteAll(const QString& path, const QByteArray& content);
    static QDomDocument Parse(const QByteArray& content);
    // The text of the element of that name at that place in document order ("version" names
    // both a section and the value inside it).
    static QString TextOf(const QDomDocument& document, const QString& name, int occurrence = 0);

    PlatformScope scope_;
    TempFolder temp_;
};

// Sets the program version for the rest of the test.
void UseVersion(int major, int minor, int bug);
