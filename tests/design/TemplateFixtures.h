// Template packages for tests, built with the build tool's writer, and a scope in which the
// program's folders are private to the test: the data folder (shipped packages, default texts),
// the user's data folder (the user's templates) and the folder for the run's temporary files.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include "TemplatePackageWriter.h"
#include "common/platform/PlatformServices.h"
#include "document/DocumentFixtures.h"
#include "support/TestSupport.h"

using PackageRows = QList<TemplatePackageWriter::Row>;

// A small JPEG (or, with format "png", a PNG) of one colour.
QByteArray PictureBytes(const QColor& colour, const QSize& size, const char* format = "jpeg");

// The descriptor of a package named name whose options are given as XML elements; with the four
// fixed elements unless told otherwise.
QByteArray DescriptorXml(const QString& name, const QString& options, bool fixedElements = true);

// A complete package "name": a text option Title (default "Hello"), a private text option Key, a
// picture option Logo (logo.jpg, 8 x 6 blue), a byte option Styles (styles.css) and a colour
// option Ink ("10,20,30"), with its page HTML, preview (40 x 30) and thumbnail (16 x 12).
PackageRows StandardRows(const QString& name);
QString StandardHtml();
QByteArray StandardStyles();

// Writes the package file; fails the test when it cannot.
void WritePackage(const QString& path, const PackageRows& rows);
// The rows with the row of that key replaced (or left out when content is null).
PackageRows WithRow(PackageRows rows, const QString& key, const QByteArray& content);

// Private folders, recording message boxes and the template services for one test; everything is
// put back afterwards.
class TemplateTest : public ::testing::Test {
  protected:
    TemplateTest();
    ~TemplateTest() override;

    QString UserTemplates() const { return Platform::Paths().UserHtmlTemplatesFolder(); }
    QString ShippedTemplates() const { return Platform::Paths().HtmlTemplatesFolder(); }
    // Writes the package as the user's default package ("Default.pht").
    void InstallDefault(const PackageRows& rows);
    // A new survey made by the program, open as a document window holds it (db is its connection).
    void NewSurvey();
    QStringList MessageTexts() { return scope.MessageTexts(); }

    DocumentScope scope;
    TempFolder folder;
    // The program's data, user data and temporary folders inside the test's folder.
    TestPaths::Folders paths;
    SurveyDocument document;
    Database& db = document.Connection();
};
