// The survey of the results fixture made ready for the HTML reports, shared by the unit and the
// peer tests.
#pragma once

#include <QDir>

#include "document/ResultsFixture.h"

// The survey of the results fixture with a matrix of two rows on page 2, a text box beside Q20's
// options and a seventh respondent whose open answers try markup, quotes and non-Latin text.
class OnHtmlResults : public OnResults {
  protected:
    void SetUp() override {
        OnResults::SetUp();
        Sql("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) SELECT 2, 'P2', '', '', 2, 0 "
            "WHERE NOT EXISTS (SELECT 1 FROM pagddatos WHERE pagid = 2)");
        Sql("UPDATE preddatos SET atributo = '1' WHERE preid = 20");
        AddQuestion(50, 2, 9);
        AddQuestion(51, 2, 9);
        Sql("INSERT INTO predmatriznombre (matid, nombre, titulo) VALUES (1, 'Grid', 'Rate these')");
        Sql("INSERT INTO predmatriz (preid, matid) VALUES (50, 1), (51, 1)");
        Sql("INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (501, 50, 2, 'Good', 1), "
            "(502, 50, 2, 'Bad', 2), (511, 51, 2, 'Good', 1), (512, 51, 2, 'Bad', 2)");
        QStringList users = kUsers;
        users << "7|10.0.0.7|h|c7|2024-03-07 08:00:00";
        QStringList answers = kAnswers;
        answers << "21|7|30|0"
                << "22|7|50|501"
                << "23|7|51|512"
                << "24|1|50|501"
                << "25|2|50|502"
                << "26|7|10|102";
        QStringList extras = kExtras;
        extras << "10|21|<script>document.title='pwned'</script> \"quoted\" Ωμέγα 日本";
        Import({Reply(users), Reply(kInvitations), Reply(answers), Reply(extras)});
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
        dir = folder.file(QStringLiteral("out"));
        out = File(QStringLiteral("Results.html"));
    }

    QString File(const QString& name) const { return QDir(dir).filePath(name); }

    QString dir;
    QString out;
};
