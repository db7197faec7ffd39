// The survey window that the design window peer tests start from: a survey made from a template
// survey of the program (Welcome, Your Experience, Your Comments, Thank You), whose HTML template is
// shipped and whose server is an SQLite file, so that its check passes and its web survey can be written.
#pragma once

#include <QAction>
#include <QDir>
#include <QTest>

#include "WindowFixture.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "document/ParametrosDataBase.h"

class TemplateSurveyWindowTest : public SurveyWindowTest {
  protected:
    // The survey made into `file` of the test's folder, its results script at `url`, and left
    // unsaved; none when no window opened.
    winPrincipal* OpenTemplateSurvey(const QString& file, const QString& url) {
        winPrincipal* window = NewFromTemplateSurvey(file);
        if (window == nullptr) {
            return nullptr;
        }
        Database* db = window->DBLite();
        EXPECT_EQ(ParametrosDataBase(db).InsertarConexionSQLiteOriginal(folder.file("answers.sqlite")), 1);
        EXPECT_EQ(ParametrosDataBase(db).InsertarConexionHTTP(url, "", "", 1), 1);
        window->NecesarioGuardar();
        return window;
    }
    // The menu item triggered; it must be there and enabled.
    void Choose(MenuItem name) {
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << name << " is not offered";
        item->trigger();
    }
};
