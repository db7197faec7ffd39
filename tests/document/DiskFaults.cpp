/*
 * Builds a small survey with known answers, and gives tests the means to compare a folder before
 * and after a failure and to check the wording of a message. The survey is filled by plain SQL
 * through the document's own connection, with fixed ids that tie questions, options and answers
 * together, and is then saved through SurveyDocument. OwnTemporaries filters the listing that
 * TreeEntries makes.
 */
#include "document/DiskFaults.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "common/platform/LeftoverSweep.h"
#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/DocumentFixtures.h"
#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "support/TestSupport.h"

void MakeSurveyWithAnswers(const QString& path, int respondents) {
    MakeSurvey(path);
    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database& db = document.Connection();
    const QString data = QFileInfo(path).absolutePath() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_EQ(
        ParametrosDataBase(&db).InsertarConexionSQLiteOriginal(data + QStringLiteral("/answers.sqlite")), 1);
    TemplatePackageServices::Install();
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    const auto sql = [&db](const QString& text) {
        ASSERT_TRUE(db.Execute(text)) << text.toStdString() << ": " << db.ErrorMessage().toStdString();
    };
    // The ids are given outright because the options and answers below refer to questions 1 and 2
    // by number.
    sql(
        QStringLiteral("INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden) "
                       "VALUES (1, 1, 'Q1', 'Colour?', 3, 0, 1), (2, 1, 'Q2', 'Why?', 1, 0, 2)"));
    sql(
        QStringLiteral("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES "
                       "(11, 1, 1, 'Red', 1), (12, 1, 1, 'Blue', 2)"));
    // Respondent r owns answers 2r - 1 and 2r, so ids never collide. For r = 3, answer 5 picks
    // option 12 of question 1, answer 6 belongs to the open question, and the ovextras row 3
    // carries its text, pointing at answer 6.
    for (int r = 1; r <= respondents; ++r) {
        sql(QStringLiteral("INSERT INTO ovusers VALUES (%1, '10.0.0.%2', 'h', 'c', '2024-05-01 08:30:00')")
                .arg(r)
                .arg(r % 250));
        sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %2, 1, %3), (%4, %2, 2, 0)")
                .arg(2 * r - 1)
                .arg(r)
                .arg(11 + r % 2)
                .arg(2 * r));
        sql(QStringLiteral("INSERT INTO ovextras VALUES (%1, %2, 'because %1')").arg(r).arg(2 * r));
    }
    // Runs after the loop so that every answer is already in the tables.
    ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
    document.SetModified(true);
    ASSERT_TRUE(document.Save().Written());
    document.Close();
}

QStringList TreeEntries(const QString& folder) {
    QStringList names;
    // Hidden and System bring in dot files and broken links, which a plain listing would leave
    // out.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << QDir(folder).relativeFilePath(it.next());
    }
    // QDirIterator promises no order, so two listings of the same tree compare equal only once
    // sorted.
    names.sort();
    return names;
}

QStringList OwnTemporaries(const QString& folder) {
    QStringList own;
    for (const QString& name : TreeEntries(folder)) {
        if (LeftoverSweep::IsOwnLeftover(QDir(folder).filePath(name))) {
            own << name;
        }
    }
    return own;
}

void ExpectToldInWords(const QString& told) {
    // Matches a short lowercase prefix, digits, then q and digits, such as ab12q3.
    EXPECT_FALSE(told.contains(QRegularExpression(QStringLiteral("\\b[a-z]{1,4}\\d+[a-z]*\\d*q\\d+"))))
        << "a call-site code: " << told.toStdString();
    EXPECT_FALSE(told.contains(QLatin1Char('{'))) << "an encoded statement: " << told.toStdString();
    // Slashes count too, so an unbroken run of 40 letters, digits and slashes in a path also
    // matches.
    EXPECT_FALSE(told.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9+/]{40,}"))))
        << "base64: " << told.toStdString();
    EXPECT_FALSE(told.contains(QLatin1String("database or disk is full"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QLatin1String("startxref"))) << told.toStdString();
}
