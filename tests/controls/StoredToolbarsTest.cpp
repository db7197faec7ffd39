/*
 * Follows toolbar layouts from the preferences to toolbar entries and back again. A test stores a
 * list of ids with hidden flags, LeerConfiguracion checks it and turns it into entries, and
 * IdsParaGuardar makes ids and flags from what is on the bar and what was taken off. Negative ids
 * stand for separators and spaces, positive ones for buttons or for rows of a button's menu. When
 * a stored list is unusable the reader gives no value, and EntradasPorDefecto supplies the layout
 * instead.
 */
#include <gtest/gtest.h>

#include "common/platform/Exceptions.h"
#include "controls/BotonesToolbarDiseno.h"
#include "controls/BotonesToolbarInvitaciones.h"
#include "controls/BotonesToolbarPrincipal.h"
#include "controls/ModuloFuncionesToolbar.h"
#include "preferences/clsPreferencias.h"
#include "support/TestSupport.h"

using namespace ModuloFuncionesToolbar;
using Kind = ToolbarEntry::Kind;

namespace {

// Gives each test its own freshly loaded preferences, so what one test stores cannot reach
// another.
class StoredToolbars : public ::testing::Test {
  protected:
    StoredToolbars() { preferences_.LoadFile(QString()); }

    // The name is a parameter although there is one main bar, so that a record without a proper
    // name can be stored too. Without flags, no entry is hidden.
    void StoreMain(const QString& name, int mode, const QList<int>& ids, const QList<bool>& flags = {}) {
        preferences_.AsignarValoresToolbarPrincipal(name, mode, false, ids, flags);
    }
    void StoreSection(const QString& bar, int mode, const QList<int>& ids, const QList<bool>& flags = {}) {
        preferences_.AsignarValoresToolbarSecundario(bar, mode, false, ids, flags);
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. If nothing could
    // be loaded, the failure is recorded and the caller gets an empty toolbar.
    StoredToolbar Load(const QString& bar) {
        const std::optional<StoredToolbar> stored = LeerConfiguracion(bar, preferences_);
        EXPECT_TRUE(stored.has_value()) << bar.toStdString();
        return stored.value_or(StoredToolbar{});
    }
    // Lists only the entries that stand on the bar themselves. Menu rows sit in their button's
    // menuRowIds and do not show up here.
    static QList<int> Ids(const QList<ToolbarEntry>& entries) {
        QList<int> ids;
        for (const ToolbarEntry& entry : entries) {
            ids.append(entry.id);
        }
        return ids;
    }

    // Constructed before the preferences and destroyed after them, because members follow the
    // order of declaration. Keep it first.
    PlatformScope scope_;
    clsPreferencias preferences_;
};

// What the writer is given for a loaded bar whose items all stay on it.
QList<ToolbarItemIds> ItemsOf(const QList<ToolbarEntry>& entries, bool hidden) {
    QList<ToolbarItemIds> items;
    for (const ToolbarEntry& entry : entries) {
        // Called once with false and once with true, the function splits the entries into those on
        // the bar and those taken off it, each in stored order.
        if (entry.hidden != hidden) {
            continue;
        }
        ToolbarItemIds item;
        item.tag = entry.id;
        item.menuRowIds = entry.menuRowIds;
        switch (entry.kind) {
            case Kind::Separator:
                item.kind = ToolbarItemIds::Kind::Separator;
                break;
            case Kind::FixedSpace:
                item.kind = ToolbarItemIds::Kind::FixedSpace;
                break;
            case Kind::DynamicSpace:
                item.kind = ToolbarItemIds::Kind::DynamicSpace;
                break;
            // Buttons of all sorts keep the kind a new item starts with, Other; only separators
            // and the two spaces are told apart.
            default:
                break;
        }
        if (hidden && item.kind != ToolbarItemIds::Kind::Other) {
            continue;  // a hidden separator or space is dropped from the bar
        }
        items.append(item);
    }
    return items;
}

}  // namespace

TEST_F(StoredToolbars, DefaultRecordsBuildEveryBarWithCaptionsPicturesAndIds) {
    const StoredToolbar main = Load(QStringLiteral("principal"));
    EXPECT_EQ(main.mode, 0);
    // The separators take places of their own, which is why Design, with id 6, is found at index 6
    // below and not at 5.
    EXPECT_EQ(Ids(main.entries), (QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}));
    EXPECT_EQ(main.entries.at(0).caption, QStringLiteral("New"));
    EXPECT_EQ(main.entries.at(6).kind, Kind::StickyButton);
    EXPECT_EQ(main.entries.at(6).caption, QStringLiteral("Design"));
    EXPECT_EQ(main.entries.at(5).kind, Kind::Separator);
    // The main bar builds with the 32-pixel pictures, and keeps both sizes for mode changes.
    EXPECT_EQ(main.entries.at(0).icon.size(), QSize(32, 32));
    EXPECT_EQ(main.entries.at(0).icon16.size(), QSize(16, 16));
    // The corner pixel is fully transparent, so the picture shows the bar behind it.
    EXPECT_EQ(qAlpha(main.entries.at(0).icon.pixel(0, 0)), 0);

    // Section bars show small icons and text whatever mode was stored.
    StoreSection(QStringLiteral("diseno"), 0, {1, -1, 2, -2, -3});
    const StoredToolbar design = Load(QStringLiteral("diseno"));
    // The record was stored with mode 0, yet the bar reads as 2 and its pictures as 16 pixels.
    EXPECT_EQ(design.mode, 2);
    EXPECT_EQ(design.entries.at(0).icon.size(), QSize(16, 16));
    EXPECT_EQ(design.entries.at(3).kind, Kind::FixedSpace);
    EXPECT_EQ(design.entries.at(3).width, 20);
    EXPECT_EQ(design.entries.at(4).kind, Kind::DynamicSpace);

    const StoredToolbar invitations = Load(QStringLiteral("invitacion"));
    // The menu rows 4 and 6 are missing here because they have joined button 3, whose entry holds
    // them.
    EXPECT_EQ(Ids(invitations.entries), (QList<int>{1, 2, -1, 3, 7}));
    const ToolbarEntry& invite = invitations.entries.at(3);
    EXPECT_EQ(invite.kind, Kind::ButtonWithMenu);
    EXPECT_EQ(invite.caption, QStringLiteral("Invite Users"));
    // Id 5 names nothing in this set and does not close the menu.
    EXPECT_EQ(invite.menuRows,
              (QStringList{QStringLiteral("Manually..."), QStringLiteral("From Text File...")}));
    EXPECT_EQ(invite.menuRowIds, (QList<int>{4, 6}));

    const StoredToolbar analysis = Load(QStringLiteral("analisis"));
    EXPECT_EQ(Ids(analysis.entries), (QList<int>{1, 2, -1, 3, 4, -1, 5, 6, 7}));
    EXPECT_EQ(analysis.entries.at(4).kind, Kind::ButtonWithMenu);
    EXPECT_EQ(analysis.entries.at(4).caption, QStringLiteral("Select Filter"));
}

TEST_F(StoredToolbars, MenuRowsJoinOnlyTheButtonWithAMenuBeforeThem) {
    const QString bar = QStringLiteral("invitacion");
    // The separator ends button 3's menu, so rows 4 and 6 have no button to join and are left out:
    // four ids give two entries.
    const QList<ToolbarEntry> afterSeparator = EntradasDeIds(bar, {3, -1, 4, 6}, {});
    EXPECT_EQ(afterSeparator.at(0).menuRows, QStringList());
    EXPECT_EQ(afterSeparator.size(), 2);
    // Button 1 has no menu, so row 4 after it is dropped instead of becoming a button.
    const QList<ToolbarEntry> afterButton = EntradasDeIds(bar, {1, 4}, {});
    EXPECT_EQ(afterButton.size(), 1);
    // Flags: a hidden button waits taken off the bar; a hidden separator is built hidden too.
    const QList<ToolbarEntry> flagged = EntradasDeIds(bar, {1, -1, 2}, {true, true, false});
    EXPECT_TRUE(flagged.at(0).hidden);
    EXPECT_TRUE(flagged.at(1).hidden);
    EXPECT_FALSE(flagged.at(2).hidden);
}

TEST_F(StoredToolbars, NothingUsableStoredFallsBackToTheDefaultLayout) {
    const QString main = QStringLiteral("principal");
    StoreMain(QString(), 0, {1, 2});
    EXPECT_EQ(LeerConfiguracion(main, preferences_), std::nullopt);
    const struct {
        const char* what;
        int mode;
        QList<int> ids;
        QList<bool> flags;
    } garbage[] = {
        {"an id the set does not know", 0, {1, 2, 12}, {false, false, false}},
        {"id 0, as untagged items were once written", 0, {1, 0, 2}, {false, false, false}},
        {"an id below -3", 0, {1, -7}, {false, false}},
        {"a button twice", 0, {1, 2, 1}, {false, false, false}},
        {"a mode outside 0 to 4", 9, {1, 2}, {false, false}},
    };
    for (const auto& g : garbage) {
        // Each round overwrites the same record. One bad id or a bad mode discards the whole list;
        // the good ids in it are not kept.
        StoreMain(main, g.mode, g.ids, g.flags);
        EXPECT_EQ(LeerConfiguracion(main, preferences_), std::nullopt) << g.what;
    }
    // Which ids are known depends on the bar: 11 is a button of the main bar, but the ids of this
    // one end at 10.
    StoreSection(QStringLiteral("diseno"), 2, {1, 11});
    EXPECT_EQ(LeerConfiguracion(QStringLiteral("diseno"), preferences_), std::nullopt);
    // Separators may repeat, and an id the set once used is no garbage.
    StoreSection(QStringLiteral("invitacion"), 2, {-1, 1, -1, 5, -1});
    // Id 5 is let through by the check but builds nothing, so five stored ids become four entries
    // and the separators around it stay.
    EXPECT_EQ(Ids(Load(QStringLiteral("invitacion")).entries), (QList<int>{-1, 1, -1, -1}));

    EXPECT_EQ(Ids(EntradasPorDefecto(main)), (QList<int>{1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}));
    // The order on the bar is not the order of the ids: 9 and 10 stand between 5 and 6.
    EXPECT_EQ(Ids(EntradasPorDefecto(QStringLiteral("diseno"))),
              (QList<int>{1, -1, 2, 3, 4, 5, 9, 10, 6, 7, 8}));
    const QList<ToolbarEntry> invitations = EntradasPorDefecto(QStringLiteral("invitacion"));
    // This layout ends with button 3, whereas the record loaded in the first test also has button
    // 7 after it.
    EXPECT_EQ(Ids(invitations), (QList<int>{1, 2, -1, 3}));
    EXPECT_EQ(invitations.at(3).menuRowIds, (QList<int>{4, 6}));
}

TEST_F(StoredToolbars, AnUnknownBarNameIsRefused) {
    try {
        LeerConfiguracion(QStringLiteral("otra"), preferences_);
        // Reached only when the call returns. An unknown bar raises an exception, unlike an
        // unusable record, which just gives no value.
        FAIL() << "no failure raised";
    } catch (const ZuzidarIvedudException& failure) {
        EXPECT_EQ(failure.Message(), QStringLiteral("CTB1"));
    }
}

TEST_F(StoredToolbars, WritingALoadedBarGivesItsListBackMenuRowsIncluded) {
    // Empty writtenFlags mean that nothing is hidden. In the second case 1 and 7 are visible and 3
    // and 2 hidden; visible items are written first, then the hidden ones, and rows 4 and 6 follow
    // button 3 with its flag: 1, 7, 3, 4, 6, 2. Hidden buttons therefore lose their place between
    // the visible ones.
    const struct {
        const char* bar;
        QList<int> ids;
        QList<bool> flags;
        QList<int> written;
        QList<bool> writtenFlags;
    } cases[] = {
        // A list whose hidden buttons stand at its end comes back as it was.
        {"invitacion", {1, 2, -1, 3, 4, 6, 7}, {}, {1, 2, -1, 3, 4, 6, 7}, {}},
        {"invitacion",
         {1, 3, 4, 6, 7, 2},
         {false, true, true, true, false, true},
         {1, 7, 3, 4, 6, 2},
         {false, false, true, true, true, true}},
        // Ids that name nothing and hidden separators are gone.
        {"invitacion", {5, 1, -1, -2, -3}, {false, false, true, false, false}, {1, -2, -3}, {}},
        {"principal", {11, -1, 1, -2, -2}, {}, {11, -1, 1, -2, -2}, {}},
    };
    for (const auto& c : cases) {
        const QString bar = QString::fromLatin1(c.bar);
        const QList<ToolbarEntry> entries = EntradasDeIds(bar, c.ids, c.flags);
        QList<int> ids;
        QList<bool> flags;
        // The two calls give the items on the bar and those taken off it; the results come back
        // through ids and flags.
        IdsParaGuardar(ItemsOf(entries, false), ItemsOf(entries, true), ids, flags);
        EXPECT_EQ(ids, c.written) << c.bar;
        const QList<bool> expectedFlags =
            c.writtenFlags.isEmpty() ? QList<bool>(c.written.size(), false) : c.writtenFlags;
        EXPECT_EQ(flags, expectedFlags) << c.bar;

        // Stored, loaded and written again, the list stays as it is.
        GuardarConfiguracion(bar, 0, false, ids, flags, preferences_);
        const QList<ToolbarEntry> again = Load(bar).entries;
        QList<int> idsAgain;
        QList<bool> flagsAgain;
        // The first writing may reorder the list, but a second one must change nothing, or a
        // layout would drift each time it is loaded and saved.
        IdsParaGuardar(ItemsOf(again, false), ItemsOf(again, true), idsAgain, flagsAgain);
        EXPECT_EQ(idsAgain, ids) << c.bar;
        EXPECT_EQ(flagsAgain, flags) << c.bar;
    }
}

TEST_F(StoredToolbars, TheWriterWritesEachButtonOnceAndNoItemWithoutATag) {
    using K = ToolbarItemIds::Kind;
    // The two items with tag 0 have no id to be stored under and are skipped. Equal spaces are
    // both kept, since only buttons have to be unique.
    const QList<ToolbarItemIds> onBar = {{K::Other, 3, {4, 6}},   {K::FixedSpace, -2, {}},
                                         {K::FixedSpace, -2, {}}, {K::Other, 0, {}},
                                         {K::Other, 0, {}},       {K::Separator, -1, {}}};
    // Separators and spaces that were taken off are not written at all. Button 3 also stands on
    // the bar, and that place wins, so only 7 is written as hidden.
    const QList<ToolbarItemIds> takenOff = {{K::Separator, -1, {}},
                                            {K::FixedSpace, -2, {}},
                                            {K::DynamicSpace, -3, {}},
                                            {K::Other, 3, {4, 6}},
                                            {K::Other, 7, {}}};
    // Filled beforehand to show that the writer replaces what is in the lists and does not append
    // to it.
    QList<int> ids = {99};
    QList<bool> flags = {true};
    IdsParaGuardar(onBar, takenOff, ids, flags);
    // Button 3 brings its menu rows 4 and 6, then come the two spaces, the separator and last the
    // hidden button 7. Both lists have the same length, one flag for each id.
    EXPECT_EQ(ids, (QList<int>{3, 4, 6, -2, -2, -1, 7}));
    EXPECT_EQ(flags, (QList<bool>{false, false, false, false, false, false, true}));
}

TEST_F(StoredToolbars, SectionModesAndCaptionLookup) {
    GuardarConfiguracion(QStringLiteral("analisis"), 3, true, {1, 2}, {false, true}, preferences_);
    // The mode was saved for "analisis" but is read back under the other names: the section bars
    // share one mode. Saving under an unknown name, as below, leaves it as it was.
    EXPECT_EQ(preferences_.ConsultarModoToolbarSecundario(QStringLiteral("diseno")), 3);
    EXPECT_EQ(preferences_.ConsultarModoToolbarSecundario(QStringLiteral("invitacion")), 3);
    GuardarConfiguracion(QStringLiteral("otra"), 4, true, {1}, {false}, preferences_);
    EXPECT_EQ(preferences_.ConsultarModoToolbarSecundario(QStringLiteral("diseno")), 3);

    const struct {
        const char* key;
        const char* bar;
        QString text;
    } captions[] = {
        {"ktbAyuda", "principal", QStringLiteral("Help")},
        {"ktbAyuda", "diseno", QStringLiteral("ktbAyuda")},
        {"ktbAyuda", "", QString()},
        {"kVerDetalles", "analisis", QStringLiteral("View Details")},
        {"ktbVerUsuariosInvitados", "invitacion", QStringLiteral("Refresh List ")},
        {"ktbPreguntaAbierta", "diseno", QStringLiteral("Open")},
    };
    // A key is looked up only in the set of the named bar. "ktbAyuda" has a caption in the main
    // bar, while "diseno" does not know it and gives the key itself back. The blank at the end of
    // "Refresh List " belongs to the caption.
    for (const auto& c : captions) {
        EXPECT_EQ(ConstanteToValorString(QString::fromLatin1(c.key), QString::fromLatin1(c.bar)), c.text)
            << c.key;
    }
    const std::optional<BotonToolbarPreferencias> design =
        BotonesToolbarPrincipal::ObtenerDatosBotonPrincipal(6);
    // Stops the test here if there is no button, because the lines below dereference the result.
    ASSERT_TRUE(design);
    EXPECT_EQ(design->Tipo, QStringLiteral("StickyButton"));
    EXPECT_EQ(design->Nombre, QStringLiteral("ktbDiseno"));
    EXPECT_FALSE(design->Imagen32.isNull());
    EXPECT_FALSE(design->Oculto);
    EXPECT_EQ(BotonesToolbarDiseno::ObtenerDatosBotonDiseno(9)->Nombre,
              QStringLiteral("ktbPreguntaClasificacion"));
    EXPECT_EQ(BotonesToolbarDiseno::ObtenerDatosBotonDiseno(11), std::nullopt);
    // Id 4 is a row of the invitation menu and has no large picture, so a null image here is a
    // normal value that callers have to expect.
    EXPECT_TRUE(BotonesToolbarInvitaciones::ObtenerDatosBotonInvitacion(4)->Imagen32.isNull());
    // The main bar's buttons run from 1 to 11. The values on either side give no button, and
    // neither does -1, which stands for a separator in the lists.
    for (const int id : {0, 12, -1}) {
        EXPECT_EQ(BotonesToolbarPrincipal::ObtenerDatosBotonPrincipal(id), std::nullopt) << id;
    }
}
