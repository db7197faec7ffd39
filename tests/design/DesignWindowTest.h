// What the Design section's window tests share: the design survey saved in the test's folder and
// opened in a real survey window, the outline's selection by tag, and rows of the window's document.
#pragma once

#include <functional>

#include "DesignSurvey.h"
#include "WindowFixture.h"
#include "common/sql/RecordSet.h"
#include "design/WizardDispatch.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/SurveyDocument.h"

class DesignWindowTest : public SurveyWindowTest {
  protected:
    static ccDiseno& Design(winPrincipal* window) {
        return *static_cast<ccDiseno*>(window->Seccion(DocumentWindowRules::kDiseno));
    }
    // The rows of a query on the window's document, fields joined by "|".
    static QStringList Rows(winPrincipal* window, const QString& sql) {
        return RowsOf(*window->DBLite(), sql);
    }
    // What an editor is handed when it opens: adding to the page the section selected, or editing
    // a page or (id 0 for none) a question.
    static ModFuncionesOV::ElementoEditado Adding(winPrincipal* window) {
        return Design(window).AgregarEnPagina();
    }
    static ModFuncionesOV::ElementoEditado EditingPage(int pagid) {
        ModFuncionesOV::ElementoEditado page;
        page.editando = true;
        page.pagid = pagid;
        return page;
    }
    static ModFuncionesOV::ElementoEditado EditingQuestion(winPrincipal* window, int preid) {
        ModFuncionesOV::ElementoEditado question = ModFuncionesOV::EditarPregunta(window->DBLite(), preid);
        question.editando = true;
        return question;
    }
    static void Select(winPrincipal* window, const QString& tag) {
        clsListBoxIndice& list = Design(window).lbEsquema();
        const int row = list.RowOfTag(tag);
        ASSERT_GE(row, 0) << tag.toStdString();
        list.SetListIndex(row);
    }
    // The design survey saved under `name` in the test's folder, `prepare` run on it first; its ids
    // in `ids`. Returns the path.
    QString MakeDesignSurvey(const QString& name, const std::function<void(PageSurvey&)>& prepare = {}) {
        const QString path = folder.file(name);
        PageSurvey survey(path);
        ids = BuildDesignSurvey(survey);
        if (prepare) {
            prepare(survey);
        }
        EXPECT_TRUE(survey.document.Save().Written());
        survey.document.Close();
        return path;
    }

    DesignSurvey ids;
};
