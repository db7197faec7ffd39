/*
 * Gives the preferences tests a configuration folder under the fixture's temporary folder and a
 * fixed program version, both installed by the constructor before a test body runs. The loaders
 * then build a new clsPreferencias, either from given bytes or along the start-up path, and the
 * remaining helpers read, write and parse the files it works with.
 */
#include "PreferencesFixture.h"

#include <QFile>

void UseVersion(int major, int minor, int bug) {
    Platform::SetApplication(std::make_shared<FixedAppInfo>(major, minor, bug));
}

PreferencesTest::PreferencesTest() {
    Platform::SetPaths(std::make_shared<TestPaths>(
        TestPaths::Folders{.preferences = temp_.path() + QStringLiteral("/config")}));
    UseVersion(2, 1, 3);
}

QString PreferencesTest::PreferencesFile() const {
    return temp_.path() + QStringLiteral("/config/Caldrane/Orvenda Survey 2_1 Preferences.xml");
}

std::unique_ptr<clsPreferencias> PreferencesTest::LoadFrom(const QByteArray& content) {
    const QString path = temp_.file(QStringLiteral("given.xml"));
    WriteAll(path, content);
    auto preferences = std::make_unique<clsPreferencias>();
    EXPECT_EQ(preferences->LoadFile(path), 1);
    return preferences;
}

std::unique_ptr<clsPreferencias> PreferencesTest::LoadAtStart() {
    auto preferences = std::make_unique<clsPreferencias>();
    preferences->Constructor();
    EXPECT_EQ(preferences->CargarPreferencias(), 1);
    return preferences;
}

QByteArray PreferencesTest::ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void PreferencesTest::WriteAll(const QString& path, const QByteArray& content) {
    QFile file(path);
    // ASSERT_ needs a void function, which is why ReadAll uses EXPECT_ instead. A failure here
    // leaves this helper only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QDomDocument PreferencesTest::Parse(const QByteArray& content) {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(content));
    return document;
}

// A missing element, or an occurrence past the last match, gives a null node and so reads as an
// empty string.
QString PreferencesTest::TextOf(const QDomDocument& document, const QString& name, int occurrence) {
    return document.elementsByTagName(name).item(occurrence).toElement().text();
}
