/*
 * Gives the save tests a survey in a temporary file, SQL access to its rows, and ready-made
 * requests for the editors' save functions. QuestionRequest builds on RequestFor, and
 * ChartedQuestionRequest on QuestionRequest, so a field set in RequestFor reaches them all.
 */
#include "EditorSaveFixture.h"

#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"

// The members are built in the order of their declaration: the folder must exist before the
// survey's file is placed in it, and the survey before BuildDesignSurvey fills it and returns the
// ids.
EditorSaveFixture::EditorSaveFixture(const QString& name)
    : fileName(name), survey(folder.file(name)), ids(BuildDesignSurvey(survey)) {}

QStringList EditorSaveFixture::Rows(const QString& sql) {
    return RowsOf(survey.db(), sql);
}

qint64 EditorSaveFixture::Count(const QString& sql) {
    return QueryHelpers::Int64Of(&survey.db(), sql, QStringLiteral("t"));
}

QString EditorSaveFixture::SnapshotOf(std::initializer_list<const char*> tables) {
    QStringList parts;
    for (const char* table : tables) {
        QStringList lines = Rows(QStringLiteral("select * from ") + QString::fromUtf8(table));
        // The select gives no order, so the rows are sorted to keep a mere change of row order
        // from looking like a write.
        lines.sort();
        parts << QString::fromUtf8(table) + QLatin1Char(':') + lines.join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('\n'));
}

void EditorSaveFixture::AddResults(int preid) {
    ASSERT_TRUE(survey.db().Execute(QStringLiteral("insert into ovusers (susid) values (1);"
                                                   "insert into ovanswers values (1, 1, %1, 0)")
                                        .arg(preid)));
}

PeticionGuardarPregunta EditorSaveFixture::QuestionRequest(bool editing, int pagid, int preid,
                                                           const QString& oldName) {
    PeticionGuardarPregunta peticion = RequestFor<PeticionGuardarPregunta>(editing, pagid, oldName);
    peticion.preid = preid;
    return peticion;
}

PeticionGuardarPregunta EditorSaveFixture::ChartedQuestionRequest(bool editing, int pagid, int preid,
                                                                  const QString& oldName) {
    PeticionGuardarPregunta peticion = QuestionRequest(editing, pagid, preid, oldName);
    WithChartPreferences(peticion);
    return peticion;
}

void EditorSaveFixture::WithChartPreferences(PeticionGuardarElemento& peticion) {
    peticion.tipoGrafico = 2;
    peticion.colorGrafico = QStringLiteral("&h00FF0000");
}
