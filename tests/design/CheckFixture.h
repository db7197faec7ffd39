// The survey of SurveyFixture made complete enough to pass the survey check (a MySQL server with
// prefix t1, every conditioned question required, a chosen template), and the check's lines as
// "code message" texts.
#pragma once

#include <QDir>
#include <QFile>

#include "document/Encuestas.h"
#include "document/ParametrosDataBase.h"
#include "document/Preguntas.h"
#include "webgen/SurveyFixture.h"

class CheckedSurvey : public SurveyFixture {
  protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        // The program's folder, where the check looks for its marker file.
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.application = programFolder()}));
    }

    QString programFolder() const { return folder.file("program"); }
    void PutMarkerFile() {
        QFile marker(programFolder() + "/bypass2357.txt");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }

    void Complete() {
        ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionMySQL41xOriginal("db.example.org", "survey",
                                                                           "secret", "answers", "", "t1"),
                  1);
        ASSERT_EQ(Preguntas(&db).ActualizarRequerido(questions["Size"], true), 1);
        ASSERT_EQ(
            Encuestas(&db).InsertarHTMLTemplate("Plain", {"cssquestion"}, {"q"}, {"textfield"}, {false}), 1);
    }

    static QStringList Lines(const QList<int>& codes, const QStringList& messages) {
        QStringList lines;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            lines << QString::number(codes.at(i)) + " " + messages.value(i);
        }
        return lines;
    }
};
