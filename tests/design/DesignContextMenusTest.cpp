// The Design section's context menus for each kind of selection, locked or not, a final page or
// not, and the command each entry carries. A menu is written out flat: a submenu as
// "title{child,child}", an entry offered disabled (its command comes later) with a leading "~".
#include <gtest/gtest.h>

#include <QHash>
#include <functional>

#include "design/DesignContextMenus.h"

namespace {

using namespace DesignContextMenus;

// Declared ahead because the two overloads call each other: a menu writes its entries, and an
// entry with children writes them as a menu.
QString Texto(const Menu& menu);

// An enabled "Edit" with the children "Question..." and "Type..." becomes
// "Edit{Question...,Type...}"; a disabled "Copy" becomes "~Copy".
QString Texto(const ItemMenu& item) {
    QString text = (item.activo ? QString() : QStringLiteral("~")) + item.texto;
    if (!item.hijos.isEmpty()) {
        text += QLatin1Char('{') + Texto(item.hijos) + QLatin1Char('}');
    }
    return text;
}

// An empty menu gives an empty string, which is how the tables below state that no menu is
// offered.
QString Texto(const Menu& menu) {
    QStringList items;
    for (const ItemMenu& item : menu) {
        items << Texto(item);
    }
    return items.join(QLatin1Char(','));
}

// The literals join into one string, so "Multiple Choice..." is a single caption although it is
// split across two lines.
const QString kAdd = QStringLiteral(
    "Add Page...,Add Question{Open...,Simple Choice...,Multiple "
    "Choice...,Matrix...,Ranking...,Date...}");
const QString kEditChoice = QStringLiteral("Edit{Question...,Type...,Values...,Validation...}");
// Must stand after kEditChoice: constants of one file are initialised in the order they are
// written, and this one copies the other.
const QString kEditMultiple = kEditChoice;
// Open and date questions have no "Values..." entry, which also moves the step number of
// "Validation..." down by one.
const QString kEditOpen = QStringLiteral("Edit{Question...,Type...,Validation...}");
const QString kEditDate = QStringLiteral("Edit{Question...,Type...,Validation...}");
// Groups have "Title..." and "Questions..." where a single question has "Question..." and
// "Type...".
const QString kEditGroup = QStringLiteral("Edit{Title...,Questions...,Values...,Validation...}");
// Starts with a comma because it is appended to a menu already written out; "-" is how a separator
// appears.
const QString kX = QStringLiteral(",-,Expand All,Collapse All");

// cargolisto, locked, rows, selected tag, final page, questions in the survey, picked question, its
// type.
EstadoMenus Estado(bool ready, bool locked, int rows, const char* tag, bool final, bool questions,
                   int picked = 0, int type = 0) {
    // The members are filled by position, so the order here has to match that of EstadoMenus. The
    // paste flag is not among the arguments; tests that need it set it afterwards.
    return {ready, locked, rows, QString::fromLatin1(tag), final, questions, picked, type};
}

// The comparison is of whole strings, so the order of the entries, the separators and the disabled
// marks all count. A lock takes away adding, deleting and importing, but leaves editing, exporting
// and folding.
TEST(DesignContextMenus, TheOutlineMenuForEachSelection) {
    // The tag gives the kind of row: "3" is a page, "7-3" is question 7 on page 3 and "matriz2" is
    // a group. The Edit submenu goes by the question's type instead: the locked case has the tag
    // "7-3" but type 9, and gets the group's entries. Type 2 gets no Edit submenu, so its menu
    // begins with the separator.
    const struct {
        const char* name;
        EstadoMenus estado;
        QString menu;
    } cases[] = {
        {"while loading", Estado(false, false, 5, "3", false, true), ""},
        {"empty outline", Estado(true, false, 0, "", false, false), "Add Page..."},
        {"empty outline, locked", Estado(true, true, 0, "", false, false), ""},
        {"nothing selected", Estado(true, false, 5, "", false, true), "Expand All,Collapse All"},
        {"nothing selected, no question", Estado(true, false, 5, "", false, false), ""},
        {"page", Estado(true, false, 5, "3", false, true),
         "Edit Page...,-," + kAdd + ",-,Delete Page,Import Question..." + kX},
        {"page, no question in the survey", Estado(true, false, 5, "3", false, false),
         "Edit Page...,-," + kAdd + ",-,Delete Page,Import Question..."},
        {"final page", Estado(true, false, 5, "5", true, true),
         "Edit Page...,-,Add Page...,-,Delete Page" + kX},
        {"locked page", Estado(true, true, 5, "3", false, true), "Edit Page...,-,Expand All,Collapse All"},
        {"locked final page, no question", Estado(true, true, 5, "5", true, false), "Edit Page...,-"},
        {"choice question", Estado(true, false, 5, "7-3", false, true, 7, 4),
         kEditChoice + ",-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"check-box question", Estado(true, false, 5, "7-3", false, true, 7, 6),
         kEditMultiple + ",-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"open question", Estado(true, false, 5, "7-3", false, true, 7, 1),
         kEditOpen + ",-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"date question", Estado(true, false, 5, "7-3", false, true, 7, 11),
         kEditDate + ",-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"group row", Estado(true, false, 5, "matriz2", false, true, 8, 10),
         kEditGroup + ",-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"matrix group row", Estado(true, false, 5, "matriz2", false, true, 8, 9),
         kEditGroup + ",-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"a type without an editor", Estado(true, false, 5, "7-3", false, true, 7, 2),
         "-," + kAdd + ",-,Delete Question,Export Question..." + kX},
        {"locked question", Estado(true, true, 5, "7-3", false, true, 7, 9),
         kEditGroup + ",-,Export Question..." + kX},
    };
    for (const auto& c : cases) {
        // Take the final page: with tag "5" and the final flag set it keeps "Add Page..." and
        // "Delete Page" but loses the "Add Question" submenu and "Import Question...", which an
        // ordinary page has.
        EXPECT_EQ(Texto(LlenarContextualMenuEsquema(c.estado)), c.menu) << c.name;
    }
}

// The picture's menu has no entries for adding or folding. The picked question decides between the
// entries of a question and those of a page, while the outline's tag decides whether Copy appears.
TEST(DesignContextMenus, ThePictureMenuForEachMark) {
    const struct {
        const char* name;
        EstadoMenus estado;
        QString menu;
    } cases[] = {
        {"empty outline", Estado(true, false, 0, "", false, false), ""},
        {"the page", Estado(true, false, 5, "3", false, true), "Edit Page...,-,Delete Page,-,Copy"},
        {"the page, locked", Estado(true, true, 5, "3", false, true), "Edit Page...,-,Copy"},
        {"a question", Estado(true, false, 5, "7-3", false, true, 7, 6),
         kEditMultiple + ",-,Delete Question,Export Question...,-,Copy"},
        {"a single-choice question", Estado(true, false, 5, "7-3", false, true, 7, 5),
         kEditChoice + ",-,Delete Question,Export Question...,-,Copy"},
        {"a question, locked", Estado(true, true, 5, "7-3", false, true, 7, 6),
         kEditMultiple + ",-,Export Question...,-,Copy"},
        // Nothing selected in the outline: nothing to copy.
        {"no row selected", Estado(true, false, 5, "", false, true), "Edit Page...,-,Delete Page"},
        // The picture's menu does not wait for the section; Copy and Paste, which act on the
        // outline's row, do.
        {"while loading", Estado(false, false, 5, "3", false, true), "Edit Page...,-,Delete Page"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texto(MenuCanvas(c.estado)), c.menu) << c.name;
    }
    // Something copied: Paste follows Copy, unless the survey is locked.
    EstadoMenus pegable = Estado(true, false, 5, "7-3", false, true, 7, 6);
    // Set by hand, since Estado takes no argument for it.
    pegable.pegable = true;
    EXPECT_EQ(Texto(MenuCanvas(pegable)),
              kEditMultiple + ",-,Delete Question,Export Question...,-,Copy,Paste");
    // The paste flag is still true here, so this shows that the lock outweighs it: Paste and
    // "Delete Question" go, while editing, exporting and Copy stay.
    pegable.bloqueado = true;
    EXPECT_EQ(Texto(MenuCanvas(pegable)), kEditMultiple + ",-,Export Question...,-,Copy");
}

TEST(DesignContextMenus, EntriesCarryTheirCommands) {
    // Every entry of the menus for a page, a choice question, a group and the picture with
    // something copied, by caption; submenu titles and separators carry none.
    QHash<QString, std::optional<Comando>> comandos;
    // A std::function and not a plain auto lambda, because the body calls itself by name and
    // captures that name by reference.
    std::function<void(const Menu&)> leer = [&](const Menu& menu) {
        for (const ItemMenu& item : menu) {
            // Inserting a key again replaces its value, so a caption found in several menus keeps
            // the command of the last one read. Separators share the single key "-".
            comandos.insert(item.texto, item.comando);
            leer(item.hijos);
        }
    };
    EstadoMenus pegable = Estado(true, false, 5, "7-3", false, true, 7, 4);
    pegable.pegable = true;
    leer(LlenarContextualMenuEsquema(Estado(true, false, 5, "3", false, true)));
    leer(LlenarContextualMenuEsquema(Estado(true, false, 5, "7-3", false, true, 7, 4)));
    // The group's menu is read for "Questions...", which none of the other four menus has.
    leer(LlenarContextualMenuEsquema(Estado(true, false, 5, "matriz2", false, true, 8, 10)));
    leer(MenuCanvas(pegable));
    leer(MenuCanvas(Estado(true, false, 5, "3", false, true)));
    const struct {
        const char* caption;
        // nullopt means that the entry must be there and carry no command.
        std::optional<Comando> comando;
    } cases[] = {
        {"Expand All", Comando::ExpandirTodo},
        {"Collapse All", Comando::ColapsarTodo},
        {"Delete Question", Comando::Borrar},
        {"Delete Page", Comando::Borrar},
        {"Export Question...", Comando::ExportarPregunta},
        {"Import Question...", Comando::ImportarPregunta},
        {"Add Page...", Comando::AgregarPagina},
        {"Open...", Comando::AgregarAbierta},
        {"Date...", Comando::AgregarFecha},
        {"Ranking...", Comando::AgregarClasificacion},
        {"Matrix...", Comando::AgregarEvaluacion},
        {"Multiple Choice...", Comando::AgregarMultiple},
        {"Simple Choice...", Comando::AgregarSimple},
        {"Question...", Comando::EditarPaso},
        {"Values...", Comando::EditarPaso},
        {"Questions...", Comando::EditarPaso},
        {"Edit Page...", Comando::EditarPaso},
        {"Copy", Comando::Copiar},
        {"Paste", Comando::Pegar},
        // Submenu titles and separators.
        {"Edit", std::nullopt},
        {"Add Question", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        // Checked before the value is read: for an unknown key value() returns an empty optional,
        // which would let the nullopt cases pass for a caption that no menu has.
        ASSERT_TRUE(comandos.contains(caption)) << c.caption;
        EXPECT_EQ(comandos.value(caption), c.comando) << c.caption;
    }
    // Every entry a menu offers enabled carries a command that this version carries out.
    const Menu menu = LlenarContextualMenuEsquema(Estado(true, false, 5, "7-3", false, true, 7, 4));
    // Walks the top level of the menu: here "Add Page...", "Delete Question", "Export
    // Question...", "Expand All" and "Collapse All" reach the checks, while separators and submenu
    // titles are passed over.
    for (const ItemMenu& item : menu) {
        if (item.activo && !item.EsSeparador() && item.hijos.isEmpty()) {
            // Asserted because the next line dereferences the optional.
            ASSERT_TRUE(item.comando.has_value()) << item.texto.toStdString();
            EXPECT_TRUE(Disponible(*item.comando)) << item.texto.toStdString();
        }
    }
    EXPECT_EQ(ItemDeMenu(Comando::AgregarPagina), MenuItem::DisenoEncuestaAgregarPagina);
    EXPECT_EQ(ItemDeMenu(Comando::AgregarFecha), MenuItem::AgregarPreguntaFecha);
    // Borrar maps to no menu item, so a caller has to test the result before using it.
    EXPECT_FALSE(ItemDeMenu(Comando::Borrar).has_value());
}

TEST(DesignContextMenus, EditEntriesCarryTheStepTheirEditorOpensAt) {
    // Written out as "caption=step" for the edit entries; any other entry that carries a step
    // shows with "!".
    std::function<void(const Menu&, QStringList&)> leer = [&](const Menu& menu, QStringList& out) {
        for (const ItemMenu& item : menu) {
            // An empty optional compares unequal to any command, so separators and submenu titles
            // go on to the second test.
            if (item.comando == Comando::EditarPaso) {
                out << item.texto + QLatin1Char('=') + QString::number(item.paso);
            } else if (item.paso != 0) {
                // The marked caption makes the joined string differ from the expected one, so a
                // step on a wrong entry fails the test.
                out << QLatin1Char('!') + item.texto;
            }
            // The steps of a question sit inside the "Edit" submenu, so without this descent a
            // question's menu would give an empty list. Children follow their parent, which keeps
            // the order of the menu.
            leer(item.hijos, out);
        }
    };
    const struct {
        const char* name;
        EstadoMenus estado;
        // One expected text serves both menus, so the picture and the outline must open an editor
        // at the same step.
        QString pasos;
    } cases[] = {
        {"the page", Estado(true, false, 5, "3", false, true), "Edit Page...=0"},
        {"an open question", Estado(true, false, 5, "7-3", false, true, 7, 1),
         "Question...=1,Type...=2,Validation...=3"},
        {"a choice question", Estado(true, false, 5, "7-3", false, true, 7, 4),
         "Question...=1,Type...=2,Values...=3,Validation...=4"},
        {"a group", Estado(true, false, 5, "matriz2", false, true, 8, 10),
         "Title...=1,Questions...=2,Values...=3,Validation...=4"},
    };
    // Steps count the entries of each Edit submenu from 1, so a caption has no fixed number:
    // "Validation..." is 3 for an open question and 4 for a choice question, which has "Values..."
    // before it. A page's single entry carries 0.
    for (const auto& c : cases) {
        QStringList canvas;
        leer(MenuCanvas(c.estado), canvas);
        EXPECT_EQ(canvas.join(QLatin1Char(',')), c.pasos) << c.name;
        // A list of its own, because leer appends and the picture's entries would otherwise be
        // counted again.
        QStringList outline;
        leer(LlenarContextualMenuEsquema(c.estado), outline);
        EXPECT_EQ(outline.join(QLatin1Char(',')), c.pasos) << c.name;
    }
}

}  // namespace
