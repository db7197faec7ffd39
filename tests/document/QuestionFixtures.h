// Helpers of the question table tests: a new survey open as a document window holds it (through
// SurveyDocument), preferences of the test's own, and readers that show page orders and rows left
// pointing at nothing.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "document/DocumentFixtures.h"
#include "document/Preguntas.h"

class clsPreferencias;

class QuestionTable : public NewSurveyTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A plain open-text question at the end of the page; fails the test when refused.
    int AddQuestion(int pagid, const QString& nombre, int tipid = 1);
    // A page after the two that every new survey has, by plain SQL.
    void AddPage(int pagid, int orden);
    void AddAnswer(int resid, int preid, int pagid, const QString& etiqueta = QStringLiteral("A"));
    // A group with members of type 9, all on the page, linked in the order given.
    int AddGroup(int pagid, const QString& nombre, const QStringList& filas);
    // What the design outline does after a change: the page's questions get 1..n in their order.
    void RenumberPage(int pagid);
    // "name:order" of each question of the page, in display order.
    QStringList PageOrders(int pagid);
    // Every row that names a question, group or page that does not exist, or an answer option
    // whose page is not its question's page; empty when the document is sound.
    QStringList Orphans();
    QString One(const QString& sql) { return Scalar(db, sql); }
    void SetNumbering(const QString& valor);

    std::shared_ptr<clsPreferencias> prefs;
    std::unique_ptr<Preguntas> p;
};
