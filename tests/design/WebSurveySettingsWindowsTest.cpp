// The web survey's settings windows in a real survey window, offscreen, opened from the Design
// menu: a value changed, OK, the window opened again showing it; the checks told in a box while
// the window stays open; a read-only survey refused; the template chooser with its options editor,
// colour picker and preview, and a survey whose package is not installed here left as it was.
#include <gtest/gtest.h>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "TemplateFixtures.h"
#include "WindowFixture.h"
#include "common/platform/SafeFileWriter.h"
#include "design/DatabaseSettingsForm.h"
#include "design/TemplateChooser.h"
#include "design/widgets/winOpcionesTemplate.h"
#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "design/widgets/winParametrosPHP.h"
#include "design/widgets/winPreviewTemplate.h"
#include "design/widgets/winTiposTemplates.h"
#include "document/SurveyDocument.h"
#include "support/ModalWatch.h"

namespace {

// Drives the settings windows of a real survey window and compares what they show with what the
// survey's tables then hold. A test opens a survey, sets a ModalWatch whose lambda will work the
// window, then triggers the menu item through Choose, so the watch has to exist before the item
// runs. The lambdas collect what they see in lists that are compared once the window is gone.
// Stored and Setting read through the survey window's own connection, so they see a change before
// it is saved, and NecesitaGuardar tells whether the survey counts as changed.
class WebSurveySettingsWindows : public SurveyWindowTest {
  protected:
    QString Stored(winPrincipal* window, const QString& sql) { return Scalar(*window->DBLite(), sql); }
    QString Setting(winPrincipal* window, const char* key) {
        return Stored(
            window, QStringLiteral("SELECT valor FROM bdddconexionoriginal WHERE atributo = '%1'").arg(key));
    }
    // Builds the form in which template names and option values are kept in htmdtemplate: the
    // UTF-8 bytes in base64. Base64 is plain ASCII, so reading it back as Latin-1 loses nothing.
    static QString Encoded(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }
    // Chooses the Design menu's item as the user does, with the survey window in front.
    void Choose(winPrincipal* window, MenuItem name) {
        // The ASSERTs here leave this helper only, not the test that called it. The caller then
        // goes on with an empty list from its watch, and its comparison fails as well.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QAction* item = Item(name);
        // A disabled action ignores trigger(), so without this check a greyed item would show up
        // later as a window that never opened.
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }
};

}  // namespace

TEST_F(WebSurveySettingsWindows, PhpSettingsAreKeptAfterOk) {
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    QStringList seen;
    {
        ModalWatch<winParametrosPHP> watch([&](winParametrosPHP& w) {
            // The values go in as text in the order of the expected list below; a bool becomes "1"
            // or "0". The two x positions put Cancel at 148, to the left of OK at 250.
            seen << w.windowTitle() << QString::number(w.pbCancelar()->x())
                 << QString::number(w.pbAceptar()->x()) << w.pmVersion()->currentText()
                 << w.pmFinLinea()->currentText() << QString::number(w.pbAceptar()->isEnabled());
            w.pmFinLinea()->setCurrentText("Windows");
            w.pbAceptar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaPHPParametros);
    }
    EXPECT_EQ(seen, (QStringList{"PHP Settings", "148", "250", "4.1.0 or higher", "UNIX", "1"}));
    // OK has written the new line ending to the open survey, where the query below finds it, but
    // the survey still waits to be saved.
    EXPECT_TRUE(window->NecesitaGuardar());
    EXPECT_EQ(Stored(window, "SELECT valor FROM htmdatributos WHERE descripcion = 'phpendofline'"),
              "Windows");

    // Saving resets the changed state, so the EXPECT_FALSE after the second opening speaks of
    // Cancel alone. The list is emptied for the same reason: it must hold only what the second
    // opening shows.
    window->Guardar();
    seen.clear();
    {
        ModalWatch<winParametrosPHP> watch([&](winParametrosPHP& w) {
            seen << w.pmFinLinea()->currentText();
            // The value has to differ from the stored "Windows"; otherwise a Cancel that stored it
            // by mistake would go unnoticed.
            w.pmFinLinea()->setCurrentText("UNIX");
            w.pbCancelar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaPHPParametros);
    }
    EXPECT_EQ(seen, QStringList{"Windows"});
    EXPECT_FALSE(window->NecesitaGuardar());
    EXPECT_EQ(Stored(window, "SELECT valor FROM htmdatributos WHERE descripcion = 'phpendofline'"),
              "Windows");
}

// On a survey opened read-only the settings windows open from the menu to be read: their OK is off
// and a line says why; what is changed in them is never stored.
TEST_F(WebSurveySettingsWindows, ASurveyOpenedReadOnlyShowsItsSettingsAndStoresNone) {
    winPrincipal* window = Open(MakeReadOnlySurvey("Locked.ovs"));
    ASSERT_NE(window, nullptr);
    // BoxTexts hands over the texts gathered so far and starts afresh. Calling it here drops
    // whatever opening the survey said, so the empty list expected further down concerns the
    // settings windows only.
    BoxTexts();
    // isVisibleTo asks whether the label would show inside its window, whatever the state of the
    // window itself. A label that is absent or hidden gives "no line", which cannot be mistaken
    // for the expected text.
    const auto line = [](const QWidget& w) {
        const auto* label = w.findChild<QLabel*>(QStringLiteral("stSoloLectura"));
        return label != nullptr && label->isVisibleTo(&w) ? label->text() : QStringLiteral("no line");
    };
    QStringList seen;
    {
        ModalWatch<winParametrosPHP> watch([&](winParametrosPHP& w) {
            w.pmFinLinea()->setCurrentText("Windows");
            // Clicking a disabled button does nothing, so the window is still open afterwards and
            // has to be closed with Cancel. The line ending was changed first so that an OK that
            // did work would leave a trace in the table.
            w.pbAceptar()->click();
            seen << QString::number(w.pbAceptar()->isEnabled()) << line(w);
            w.pbCancelar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaPHPParametros);
    }
    {
        ModalWatch<winParametrosBaseDatosDiseno> watch([&](winParametrosBaseDatosDiseno& w) {
            w.Field("efHostMySQL")->setText("db.example.org");
            w.Field("efDBMySQL")->setText("answers");
            w.pbAceptar()->click();
            seen << QString::number(w.pbAceptar()->isEnabled()) << line(w);
            w.reject();
        });
        Choose(window, MenuItem::DisenoEncuestaBaseDatosparametros);
    }
    // The refusal is told by the line in the window and the disabled OK; no box comes up.
    EXPECT_EQ(BoxTexts(), QStringList());
    const QString why = SurveyDocument::kSoloLecturaArchivo();
    EXPECT_EQ(seen, (QStringList{"0", why, "0", why}));
    EXPECT_EQ(Stored(window, "SELECT valor FROM htmdatributos WHERE descripcion = 'phpendofline'"), "UNIX");
    EXPECT_EQ(Setting(window, "mysql323host"), "NULL");
    EXPECT_FALSE(window->NecesitaGuardar());
}

TEST_F(WebSurveySettingsWindows, DatabaseSettingsAreCheckedStoredAndShownAgain) {
    winPrincipal* window = Open(MakeSurvey("Customer Survey.ovs"));
    ASSERT_NE(window, nullptr);
    QStringList seen;
    QStringList boxes;
    {
        ModalWatch<winParametrosBaseDatosDiseno> watch([&](winParametrosBaseDatosDiseno& w) {
            QStringList engines;
            // Joined with commas, the four engines look like five, because the second one's own
            // name holds a comma: "MySQL 4.1.x - 5.x, MariaDB". The first name ends in a space,
            // which the expected text keeps.
            for (int i = 0; i < w.pmTipoDataBase()->count(); ++i) {
                engines << w.pmTipoDataBase()->itemText(i);
            }
            seen << w.windowTitle() << engines.join(",") << QString::number(w.ppBaseDatos()->currentIndex())
                 << w.Field("efPrefijo")->text()
                 << QString::number(w.Field("efPassMySQL")->echoMode() == QLineEdit::Password);
            // Only digits reach the port field, five at most.
            QLineEdit* port = w.Field("efPortMySQL");
            // The keys are typed because setText bypasses a validator. From "8a0" the letter is
            // dropped, leaving "80"; typing "80000" after it adds only "800" before the field is
            // full, giving "80800".
            port->setFocus();
            QTest::keyClicks(port, "8a0");
            seen << port->text();
            QTest::keyClicks(port, "80000");
            seen << port->text();
            w.pmTipoDataBase()->setCurrentIndex(2);
            w.Field("efHostMySQL")->setText("pg.example.org");
            w.Field("efUserMySQL")->setText("ann");
            w.Field("efPassMySQL")->setText("pa55word");
            w.Field("efDBMySQL")->setText("answers");
            // A prefix that starts with a digit is refused. The box is answered and the window
            // stays open, so the same lambda can correct the field and press OK again.
            w.Field("efPrefijo")->setText("9ab");
            w.pbAceptar()->click();
            boxes << BoxTexts();
            w.Field("efPrefijo")->setText("svy");
            // One above the highest port, 65535. It has five digits, so the field's length does
            // not stop it and the check made by OK has to.
            w.Field("efPortMySQL")->setText("65536");
            w.pbAceptar()->click();
            boxes << BoxTexts();
            w.Field("efPortMySQL")->setText("5432");
            w.pbAceptar()->click();
            // The third OK passes the checks and closes the window, which gives the "0" that ends
            // the expected list. A refused OK would leave it visible and give "1".
            seen << QString::number(w.isVisible());
        });
        Choose(window, MenuItem::DisenoEncuestaBaseDatosparametros);
    }
    // The prefix offered for a new survey, "cus", matches the first three letters of "Customer
    // Survey.ovs" in lower case.
    EXPECT_EQ(seen, (QStringList{"Database Settings",
                                 "MySQL 3.23.x - 4.0.x ,MySQL 4.1.x - 5.x, MariaDB,PostgreSQL,SQLite", "0",
                                 "cus", "1", "80", "80800", "0"}));
    EXPECT_EQ(boxes, (QStringList{DatabaseSettingsForm::kErrorPrefijoEmpiezaConLetra(),
                                  DatabaseSettingsForm::kErrorPuertoEntreValores()}));
    EXPECT_TRUE(window->NecesitaGuardar());
    // The engine decides which keys are written: with PostgreSQL chosen, the fields named after
    // MySQL end up under the postgre keys.
    EXPECT_EQ((QStringList{Setting(window, "databasetype"), Setting(window, "postgrehost"),
                           Setting(window, "postgrepass"), Setting(window, "postgreport"),
                           Setting(window, "prefix")}),
              (QStringList{"3", "pg.example.org", "pa55word", "5432", "svy"}));

    // Opened again: the stored engine and values; SQLite hides the prefix.
    window->Guardar();
    seen.clear();
    {
        ModalWatch<winParametrosBaseDatosDiseno> watch([&](winParametrosBaseDatosDiseno& w) {
            // The engine's number is not its place in the list: PostgreSQL is at index 2 but has
            // type 3. In the expected list the first "3" is that type, while the second is the
            // page shown for SQLite, at index 3.
            seen << w.pmTipoDataBase()->currentText() << w.Field("efHostMySQL")->text()
                 << w.Field("efPortMySQL")->text() << QString::number(w.TipoBaseDatos());
            w.pmTipoDataBase()->setCurrentIndex(3);
            seen << QString::number(w.ppBaseDatos()->currentIndex())
                 << QString::number(w.Field("efPrefijo")->isVisible());
            w.pbCancelar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaBaseDatosparametros);
    }
    EXPECT_EQ(seen, (QStringList{"PostgreSQL", "pg.example.org", "5432", "3", "3", "0"}));
    EXPECT_FALSE(window->NecesitaGuardar());

    // A search hit opens it with the text selected in the named field.
    seen.clear();
    {
        ModalWatch<winParametrosBaseDatosDiseno> watch([&](winParametrosBaseDatosDiseno& w) {
            // The search text "55W" finds "55w" inside "pa55word", so case does not count, and the
            // selection has the field's own spelling. The engine is PostgreSQL again because the
            // switch to SQLite was cancelled.
            seen << w.Field("efPassMySQL")->selectedText() << w.pmTipoDataBase()->currentText();
            w.reject();
        });
        winParametrosBaseDatosDiseno::MenuAbrirParametrosBaseDatos(*window, DesignField::DatabasePassword,
                                                                   "55W");
    }
    EXPECT_EQ(seen, (QStringList{"55w", "PostgreSQL"}));
}

TEST_F(WebSurveySettingsWindows, ATemplateIsChosenRecolouredAndKept) {
    // The package is written before any chooser opens, so that it is there when the list is
    // filled.
    WritePackage(QDir(Platform::Paths().UserHtmlTemplatesFolder()).filePath("Green.pht"),
                 StandardRows("Green"));
    const QString logo = folder.file("my logo.png");
    ASSERT_EQ(WriteWholeFile(logo, PictureBytes(Qt::yellow, {3, 3}, "png")), QString());
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    // Kept to prove below that the survey did not name Green from the start; otherwise finding it
    // stored would prove nothing.
    const QString storedName =
        Stored(window, "SELECT valor FROM htmdtemplate WHERE descripcion = 'template'");
    QStringList seen;
    {
        ModalWatch<winTiposTemplates> watch([&](winTiposTemplates& w) {
            seen << w.windowTitle() << QString::number(w.pbCancelar()->x())
                 << QString::number(w.pbAceptar()->x());
            QTableWidget* list = w.lbTiposTemplates();
            // Green is looked up by the start of its text, since it is not the only package listed
            // and its row is not known beforehand.
            int green = -1;
            for (int row = 0; row < list->rowCount(); ++row) {
                if (list->item(row, 0)->text().startsWith("Green - ")) {
                    green = row;
                }
            }
            ASSERT_GE(green, 0);
            seen << QString::number(list->selectionModel()->selectedRows().size());
            // A double click on the thumbnail shows the preview.
            {
                ModalWatch<winPreviewTemplate> preview([&](winPreviewTemplate& p) {
                    // The 40x30 picture fits in the view, so the vertical scroll bar is disabled.
                    seen << p.windowTitle()
                         << QStringLiteral("%1x%2").arg(p.Imagen().width()).arg(p.Imagen().height())
                         << QString::number(p.sbVertical()->isEnabled());
                    p.pbCerrar()->click();
                });
                // The row is brought into view first, because a click on a cell outside the
                // viewport would miss it. visualRect gives viewport coordinates, so the clicks go
                // to the viewport and not to the table. Column 1 holds the thumbnail.
                list->scrollToItem(list->item(green, 0));
                const QRect cell = list->visualRect(list->model()->index(green, 1));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            }
            seen << w.Chooser().NombreTemplate << QString::number(w.pbPersonalizar()->isEnabled());
            {
                // This window opens while the chooser's lambda is still running, and the colour
                // dialog opens inside this one in turn. Each watch is set just before the click
                // that opens its window.
                ModalWatch<winOpcionesTemplate> options([&](winOpcionesTemplate& o) {
                    seen << o.windowTitle() << o.stNombreTemplate()->text()
                         << QString::number(o.lbOpcionesTemplate()->rowCount())
                         << o.lbOpcionesTemplate()->item(1, 1)->text();
                    {
                        ModalWatch<QColorDialog> colours([](QColorDialog& d) {
                            d.setCurrentColor(QColor(200, 0, 50));
                            d.accept();
                        });
                        // Row 3 is the Ink option. Clicking its value opens the colour dialog, and
                        // the colour comes back under Qt::UserRole as decimal red, green and blue:
                        // "200,0,50".
                        const QRect swatch =
                            o.lbOpcionesTemplate()->visualRect(o.lbOpcionesTemplate()->model()->index(3, 1));
                        QTest::mouseClick(o.lbOpcionesTemplate()->viewport(), Qt::LeftButton, {},
                                          swatch.center());
                    }
                    seen << o.lbOpcionesTemplate()->item(3, 1)->data(Qt::UserRole).toString();
                    o.lbOpcionesTemplate()->item(0, 1)->setText("Welcome");
                    // The logo's button: a file of the user's, referred to by its path.
                    dialogs->answers = {logo};
                    // The button belongs to row 1, the logo. The file dialog it opens is answered
                    // from the list set just above, so that list has to be filled before the
                    // click.
                    o.findChild<QToolButton*>("pbArchivo1")->click();
                    seen << o.lbOpcionesTemplate()->item(1, 1)->text();
                    o.pbAceptar()->click();
                });
                w.pbPersonalizar()->click();
            }
            w.pbAceptar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaHTMLParametros);
    }
    EXPECT_EQ(seen, (QStringList{"HTML Template Settings", "338", "440", "0", "Preview", "40x30", "0",
                                 "Green", "1", "Options", "Green", "4", "Default File", "200,0,50", logo}));
    EXPECT_NE(storedName, Encoded("Green"));
    EXPECT_TRUE(window->NecesitaGuardar());
    // In SQL, text joined to NULL is NULL, and group_concat skips NULLs, so without ifnull the
    // Styles row would vanish from the result. Key is stored too, although the options editor
    // listed only four rows.
    EXPECT_EQ(
        Stored(window,
               "SELECT group_concat(descripcion || '=' || ifnull(valor, 'NULL'), ' ') FROM htmdtemplate"),
        "template=" + Encoded("Green") + " Title=" + Encoded("Welcome") + " Key=" + Encoded("k1") +
            " Logo=" + Encoded(logo) + " Styles=NULL Ink=" + Encoded("200,0,50"));

    // Opened again: Green is selected with its stored values.
    seen.clear();
    {
        ModalWatch<winTiposTemplates> watch([&](winTiposTemplates& w) {
            const QModelIndexList rows = w.lbTiposTemplates()->selectionModel()->selectedRows();
            // With no row selected this gives an empty text, so the comparison fails instead of
            // rows.first() being called on an empty list. section keeps the name before the first
            // " - ". Value 4 is Ink: the values count Title, Key, Logo, Styles, Ink from 0, while
            // the editor, which leaves Key out, had Ink in row 3.
            seen << (rows.isEmpty()
                         ? QString()
                         : w.lbTiposTemplates()->item(rows.first().row(), 0)->text().section(" - ", 0, 0))
                 << w.Chooser().ArregloValores.value(4).toString();
            w.pbCancelar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaHTMLParametros);
    }
    EXPECT_EQ(seen, (QStringList{"Green", "200,0,50"}));
}

TEST_F(WebSurveySettingsWindows, ASurveyNamingAMissingPackageKeepsItsRows) {
    const QString path = MakeSurvey("Elsewhere.ovs");
    // The rows are put into the file before the survey is opened, so the window meets them as part
    // of a survey it was given.
    ExecuteOn(path,
              "INSERT INTO htmdtemplate (descripcion, valor, privado) VALUES ('template', 'R29uZQ==', 0), "
              "('headercolor', 'MSwyLDM=', 0)");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    BoxTexts();
    // ifnull keeps a row without a value in the joined text, so a row lost or added would change
    // it.
    const QString before =
        Stored(window, "SELECT group_concat(descripcion || '=' || ifnull(valor, ''), ' ') FROM htmdtemplate");
    bool opened = false;
    {
        ModalWatch<winTiposTemplates> watch([&](winTiposTemplates& w) {
            opened = true;
            w.pbCancelar()->click();
        });
        Choose(window, MenuItem::DisenoEncuestaHTMLParametros);
    }
    EXPECT_TRUE(opened);
    // The box names the package in readable form, not as stored. It comes up once, and the flag
    // checked above shows that the chooser still opens.
    EXPECT_EQ(BoxTexts(), QStringList{TemplateChooser::kTemplateNoInstalado().arg("Gone")});
    EXPECT_EQ(
        Stored(window, "SELECT group_concat(descripcion || '=' || ifnull(valor, ''), ' ') FROM htmdtemplate"),
        before);
    EXPECT_FALSE(window->NecesitaGuardar());
}

// The arrows choose the next package as a click does; the preview scrolls a tall picture by the
// wheel, a line step at a time, within its range.
TEST_F(WebSurveySettingsWindows, ArrowsChooseAPackageAndTheWheelScrollsThePreview) {
    WritePackage(QDir(Platform::Paths().UserHtmlTemplatesFolder()).filePath("Green.pht"),
                 StandardRows("Green"));
    winPrincipal* window = Open(MakeSurvey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    // Built directly instead of from the menu, so the keys can be sent step by step without a
    // watch.
    winTiposTemplates chooser(*window);
    QTableWidget* list = chooser.lbTiposTemplates();
    ASSERT_EQ(list->rowCount(), 2);
    const QString first = chooser.Chooser().Paquetes().at(0).name;
    const QString second = chooser.Chooser().Paquetes().at(1).name;
    list->setFocus();
    // Nothing is selected yet, so the first Down takes the first row. At the last row another Down
    // stays there and does not wrap round to the first.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chooser.Chooser().NombreTemplate, first);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chooser.Chooser().NombreTemplate, second);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chooser.Chooser().NombreTemplate, second);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(chooser.Chooser().NombreTemplate, first);
    EXPECT_TRUE(chooser.pbPersonalizar()->isEnabled());

    winPreviewTemplate preview(*window, &chooser);
    QImage tall(600, 1200, QImage::Format_RGB32);
    tall.fill(Qt::gray);
    preview.SetImagen(tall);
    QScrollBar* vertical = preview.sbVertical();
    // The maxima fall short of the picture's 1200 by 600 pixels by 418 and 444, so they change
    // with the size of the picture or of its view.
    EXPECT_EQ(QList<int>({vertical->maximum(), vertical->pageStep(), vertical->singleStep()}),
              QList<int>({782, 400, 40}));
    EXPECT_EQ(preview.sbHorizontal()->maximum(), 156);
    // A delta of 120 is one notch of a common wheel, negative towards the user. sendEvent delivers
    // the event before it returns and does not take ownership, so the event can live on the stack
    // and the bar can be read right after.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(10, 10), preview.cvVistaPrevia()->mapToGlobal(QPointF(10, 10)), {},
                          {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.cvVistaPrevia(), &event);
    };
    // One notch down moves the bar by its single step, from 0 to 40. The first notch up brings it
    // back to 0, and the second must leave it there, not at -40.
    wheel(-120);
    EXPECT_EQ(vertical->value(), 40);
    wheel(120);
    wheel(120);
    EXPECT_EQ(vertical->value(), 0);
}
