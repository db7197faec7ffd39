// A new survey document opened as a document window opens it (through SurveyDocument), for the
// tests of the structure tables, with small readers of what is stored.
#pragma once

#include <gtest/gtest.h>
#include <QStringList>

#include "common/sql/Database.h"
#include "document/DocumentFixtures.h"

class OnSurvey : public NewSurveyTest {
  public:
    void Sql(const QString& sql) {
        ASSERT_TRUE(db.Execute(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
    }
    QString One(const QString& sql) { return Scalar(db, sql); }
    QStringList All(const QString& sql) { return Rows(db, sql); }

    // A question row as the question table writes it (only the columns these tables read).
    void AddQuestion(int preid, int pagid, int tipid = 3) {
        Sql(QStringLiteral(
                "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden) "
                "VALUES (%1, %2, 'Q%1', 'Question %1', %3, 0, %1)")
                .arg(preid)
                .arg(pagid)
                .arg(tipid));
    }

    // A trigger that refuses the statements matching `when` on `table` ("INSERT" or "UPDATE"),
    // to make an operation fail half-way.
    void RefuseOn(const QString& event, const QString& table, const QString& when) {
        Sql(QStringLiteral(
                "CREATE TEMP TRIGGER refuse_%2 BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); "
                "END")
                .arg(event, table, when));
    }
};
