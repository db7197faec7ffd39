// The editors' save tests, without their windows: the Design section's survey in a file of the
// test's folder, the rows an editor writes read back with SQL, and the requests of OK and Finish
// as the editors' windows fill them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "DesignSurvey.h"
#include "design/PasoComun.h"

class EditorSaveFixture : public ::testing::Test {
  protected:
    // The file's name is also the title of the editors' message boxes.
    explicit EditorSaveFixture(const QString& fileName = QStringLiteral("Design.ovs"));

    QStringList Rows(const QString& sql);
    qint64 Count(const QString& sql);
    // The tables' rows, sorted: equal before and after a refusal when nothing was written.
    QString SnapshotOf(std::initializer_list<const char*> tables);
    // A respondent who answered the question, so that a change of the survey's structure asks
    // before it deletes the results.
    void AddResults(int preid);

    // What every editor's request carries: the document, the element edited, the boxes' titles,
    // and the results question, answered with `confirm` and counted in `asked`.
    template <class Peticion>
    Peticion RequestFor(bool editing, int pagid, const QString& oldName) {
        Peticion peticion;
        peticion.db = &survey.db();
        peticion.editando = editing;
        peticion.pagid = pagid;
        peticion.nombreAntiguo = oldName;
        peticion.titulo = fileName;
        peticion.tituloPrograma = QStringLiteral("Orvenda Survey");
        peticion.confirmarResultados = [this] { return ++asked, confirm; };
        return peticion;
    }
    PeticionGuardarPregunta QuestionRequest(bool editing, int pagid, int preid = 0,
                                            const QString& oldName = {});
    // The same with the user's chart preferences for a new question.
    PeticionGuardarPregunta ChartedQuestionRequest(bool editing, int pagid, int preid = 0,
                                                   const QString& oldName = {});
    static void WithChartPreferences(PeticionGuardarElemento& peticion);

    const QString fileName;
    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey;
    DesignSurvey ids;
    int asked = 0;
    bool confirm = true;
};
