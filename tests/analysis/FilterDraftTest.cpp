// The filter editor's decisions without a window: the value checks, the messages of OK in their
// order, the operators and types it offers, the rows of a stored filter as it shows them, and a
// save that is one change (an edit leaves one filter of its name; a filter that cannot be built
// is never stored).
#include <gtest/gtest.h>

#include "analysis/FilterDraft.h"
#include "analysis/clsFiltros.h"
#include "common/menu/IdiomasMenu.h"
#include "document/Filtros.h"
#include "document/ResultsFixture.h"

namespace {

using Row = FilterConditionRow;

// A row as the editor makes it for each kind.
Row Records(const QString& op, const QString& value) {
    // The members are tipo, clave, condicion, valor and respuesta, in that order. The last one
    // stays empty here, because only a row with a chosen answer carries an answer id.
    return {FilterDraft::kRegistros(), "-1", op, value, {}};
}
Row UserIds(const QString& op, const QString& value) {
    return {FilterDraft::kIDUsuario(), "-4", op, value, {}};
}
Row Day(const QString& op, const QString& value) {
    return {FilterDraft::kFecha(), "-2", op, value, {}};
}
Row Points(const QString& op, const QString& value) {
    return {FilterDraft::kPuntaje(), "-5", op, value, {}};
}
Row Invited(const QString& op, const QString& value) {
    return {FilterDraft::kInvitationData(), "-8", op, value, {}};
}
// The key is the question's own positive id, unlike the negative keys of the other kinds. The
// label is only for show: Answer(10, "=", "Red", 101) has "Red" in valor and "101" in respuesta,
// and it is the 101 that Convertir stores.
Row Answer(int preid, const QString& op, const QString& label, int resid) {
    return {QStringLiteral("Page --> Q%1").arg(preid), QString::number(preid), op, label,
            QString::number(resid)};
}
// The key is the text -6 followed directly by the question's id: question 30 gives "-630", which
// is stored as type 630.
Row Typed(int preid, const QString& op, const QString& value) {
    return {QStringLiteral("Page --> Q%1").arg(preid), QStringLiteral("-6%1").arg(preid), op, value, {}};
}
// The same scheme with -7, so question 40 gives "-740". The value is typed as yyyy-mm-dd.
Row Dated(int preid, const QString& op, const QString& value) {
    return {QStringLiteral("Page --> Q%1").arg(preid), QStringLiteral("-7%1").arg(preid), op, value, {}};
}

// The checks judge the form of a text and not its sense. A number may have leading zeros but no
// sign, blank or comma, and 9999999 passes where 10000000 does not. A date needs two digits for
// month and day, with no regard to the length of the month, so 2010-02-31 passes. A list of ids
// may have blanks around its commas and dashes, and a range may run backwards, as 9-2 does.
TEST(FilterDraftChecks, ValuesAreAcceptedAndRefusedAsTyped) {
    struct Case {
        bool (*check)(const QString&);
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {&FilterDraft::ComprobarNumeros, "9999999", true},
        {&FilterDraft::ComprobarNumeros, "0", true},
        {&FilterDraft::ComprobarNumeros, "007", true},
        {&FilterDraft::ComprobarNumeros, "10000000", false},
        {&FilterDraft::ComprobarNumeros, "-3", false},
        {&FilterDraft::ComprobarNumeros, "abc", false},
        {&FilterDraft::ComprobarNumeros, "", false},
        {&FilterDraft::ComprobarNumeros, " 5", false},
        {&FilterDraft::ComprobarNumeros, "1,5", false},
        {&FilterDraft::ComprobarFecha, "2010-05-12", true},
        {&FilterDraft::ComprobarFecha, "2010-02-31", true},
        {&FilterDraft::ComprobarFecha, "2010-12-01", true},
        {&FilterDraft::ComprobarFecha, "2010-13-01", false},
        {&FilterDraft::ComprobarFecha, "2010-00-10", false},
        {&FilterDraft::ComprobarFecha, "2010-05-32", false},
        {&FilterDraft::ComprobarFecha, "2010-5-12", false},
        {&FilterDraft::ComprobarFecha, "", false},
        {&FilterDraft::ComprobarNumerosConRango, "7", true},
        {&FilterDraft::ComprobarNumerosConRango, "1,3,5", true},
        {&FilterDraft::ComprobarNumerosConRango, "1-10", true},
        {&FilterDraft::ComprobarNumerosConRango, "1,3,5-9", true},
        {&FilterDraft::ComprobarNumerosConRango, "2 , 4 - 6", true},
        {&FilterDraft::ComprobarNumerosConRango, "9-2", true},
        {&FilterDraft::ComprobarNumerosConRango, "1-2-3", false},
        {&FilterDraft::ComprobarNumerosConRango, "-5", false},
        {&FilterDraft::ComprobarNumerosConRango, "1,,2", false},
        {&FilterDraft::ComprobarNumerosConRango, "1;2", false},
        {&FilterDraft::ComprobarNumerosConRango, "1,2,", false},
        {&FilterDraft::ComprobarNumerosConRango, "", false},
        {&FilterDraft::ComprobarNumerosConRango, "1 2", false},
    };
    for (const Case& c : cases) {
        // The quotes make an empty text or a leading blank visible in the failure message.
        EXPECT_EQ(c.check(QString::fromUtf8(c.text)), c.accepted) << '"' << c.text << '"';
    }
}

// Each press of OK tells every failed check in order; the rows stop at the first that fails.
TEST(FilterDraftChecks, OkTellsEachFailedCheckInOrder) {
    // The two lists run in parallel: "Adults" is filter 4 and "R&D" is filter 9. Comprobar needs
    // the ids to tell the edited filter's own name from another filter's.
    const QStringList stored = {"Adults", "R&D"};
    const QList<int> ids = {4, 9};
    const auto blank = FilterDraft::kErrorDatosEnBlanco();
    struct Case {
        const char* name;
        QString nombre;
        QList<Row> filas;
        // The id of the filter being edited, or 0 for a new one. With 4 the name "Adults" is the
        // filter's own and passes; with 0 "ADULTS" is refused, because letter case does not make a
        // name different.
        int editing;
        QStringList messages;
    };
    // Messages about the name come first, then the one of the failing row, then those about
    // repeated kinds, which count the rows only as far as the failing one, itself included. In the
    // last case the second row fails on "x", but two user id rows have been counted by then, so
    // both messages appear. In the case without an operator the first row fails, only one user id
    // row is counted, and the repetition goes untold.
    const Case cases[] = {
        {"valid", "Young", {Records("<", "10")}, 0, {}},
        {"another's name in other letter case",
         "ADULTS",
         {Records("<", "10")},
         0,
         {FilterDraft::kErrorNombreFiltroExistente()}},
        {"its own name", "Adults", {Records("<", "10")}, 4, {}},
        {"a name with an ampersand",
         "r&d",
         {Records("<", "10")},
         0,
         {FilterDraft::kErrorNombreFiltroExistente()}},
        {"blanks only, nothing else",
         "  ",
         {},
         0,
         {FilterDraft::kErrorNombreFiltroVacio(), FilterDraft::kErrorSinCondicionFiltro()}},
        {"blanks around a name", " Young ", {Records("<", "10")}, 0, {}},
        {"a leading plus", "+Young", {Records("<", "10")}, 0, {FilterDraft::kErrorNombreTieneMAS()}},
        {"a plus inside", "Young+", {Records("<", "10")}, 0, {}},
        {"no operator; the rows below are not counted",
         "Young",
         {UserIds("", "1"), UserIds("=", "2"), UserIds("=", "3")},
         0,
         {blank}},
        {"two user id rows",
         "Young",
         {UserIds("=", "2"), UserIds("<>", "3")},
         0,
         {FilterDraft::kErrorSoloUnaPreguntaIDUsuarios()}},
        {"two records rows",
         "Young",
         {Records("<", "2"), Records(">", "3")},
         0,
         {FilterDraft::kErrorSoloUnaPreguntaRegistros()}},
        {"two date rows", "Young", {Day(">", "2024-01-01"), Day("<", "2024-12-31")}, 0, {}},
        {"empty open text, date question and invitation data",
         "Young",
         {Typed(30, "=", ""), Dated(40, "<>", ""), Invited("=", "")},
         0,
         {}},
        {"empty records", "Young", {Records("<", "")}, 0, {blank}},
        {"empty points", "Young", {Points("<", "")}, 0, {blank}},
        {"empty user ids", "Young", {UserIds("=", "")}, 0, {blank}},
        {"empty date", "Young", {Day("=", "")}, 0, {blank}},
        {"no answer chosen", "Young", {Answer(10, "=", "", 0)}, 0, {blank}},
        {"records not a number", "Young", {Records("<", "abc")}, 0, {FilterDraft::kErrorFormatoNumerico()}},
        {"points too large", "Young", {Points(">", "10000000")}, 0, {FilterDraft::kErrorFormatoNumerico()}},
        {"bad date", "Young", {Day(">", "2010-13-01")}, 0, {FilterDraft::kErrorFormatoFecha()}},
        {"bad date question", "Young", {Dated(40, "=", "2010-5-12")}, 0, {FilterDraft::kErrorFormatoFecha()}},
        {"bad ids", "Young", {UserIds("=", "1,2,")}, 0, {FilterDraft::kErrorFormatoNumericoConRango()}},
        {"an ordering operator on a kind that takes none",
         "Young",
         {Typed(30, "<", "x")},
         0,
         {Filtros::kErrorOperador().arg("<")}},
        {"everything at once",
         "+",
         {UserIds("=", "1"), UserIds("=", "x"), Records("<", "2")},
         0,
         {FilterDraft::kErrorNombreTieneMAS(), FilterDraft::kErrorFormatoNumericoConRango(),
          FilterDraft::kErrorSoloUnaPreguntaIDUsuarios()}},
    };
    for (const Case& c : cases) {
        FilterDraft draft;
        draft.nombre = c.nombre;
        draft.filas = c.filas;
        draft.IDFiltro = c.editing;
        // The whole list is compared, so a missing, extra or misplaced message fails the case.
        EXPECT_EQ(draft.Comprobar(stored, ids), c.messages) << c.name;
    }
}

// The stored type is the key without its sign, so "-612" becomes 612. A chosen answer is the
// exception: key 10 becomes type 3, and the value stored is the option's id, 101, in place of the
// label "Red".
TEST(FilterDraftChecks, EachKindOffersTheOperatorsItTakesAndStoresItsCode) {
    // Records, dates and points are compared by order and are not offered <>. The other kinds take
    // only = and <>, and that includes the date question, although its value is a date.
    const QStringList ordered = {"=", ">", "<", ">=", "<="};
    const QStringList equal = {"=", "<>"};
    struct Case {
        Row row;
        QStringList operators;
        int code;
        const char* value;
    };
    const Case cases[] = {
        {Records("<", "5"), ordered, 1, "5"},
        {Day("=", "2024-03-01"), ordered, 2, "2024-03-01"},
        {Answer(10, "=", "Red", 101), equal, 3, "101"},
        {UserIds("=", "1,5-9"), equal, 4, "1,5-9"},
        {Points(">", "8"), ordered, 5, "8"},
        {Typed(12, "<>", "O'Neil"), equal, 612, "O'Neil"},
        {Dated(37, "=", "2024-03-05"), equal, 737, "2024-03-05"},
        {Invited("=", "team A"), equal, 8, "team A"},
    };
    FilterDraft draft;
    for (const Case& c : cases) {
        EXPECT_EQ(FilterDraft::Operadores(c.row.clave), c.operators) << c.row.clave.toStdString();
        draft.filas << c.row;
    }
    // This key is none of the kinds above, so no operator is offered for it.
    EXPECT_TRUE(FilterDraft::Operadores(QStringLiteral("TienePopup")).isEmpty());
    QList<int> tipos;
    QStringList condiciones, valores;
    draft.Convertir(tipos, condiciones, valores);
    // The lists are parallel to the rows. value() gives 0 or an empty text past the end, which
    // matches no case, so a list that is too short fails here without reading out of range.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        EXPECT_EQ(tipos.value(i), cases[i].code);
        EXPECT_EQ(valores.value(i), cases[i].value);
    }
}

class FilterDraftOnResults : public OnResults {
  public:
    // Guardar builds a filter's tables from the imported results, so each test of this class
    // starts with them in the document.
    void SetUp() override {
        OnResults::SetUp();
        ImportFixture();
    }
    // With editing at 0 the draft is saved as a new filter; with an id it replaces that filter.
    FilterDraft Draft(const QString& name, const QList<Row>& rows, int editing = 0) {
        FilterDraft draft;
        draft.nombre = name;
        draft.filas = rows;
        draft.IDFiltro = editing;
        return draft;
    }
};

TEST_F(FilterDraftOnResults, TheTypeMenuFollowsTheSurveysSettingsAndNames) {
    // The blanks at both ends are dropped and the page's name is cut after 20 characters, with
    // three dots added: "Page with a long nam...".
    Sql("UPDATE pagddatos SET nombre = ' Page with a long name & more ' WHERE pagid = 1");
    // A question's name may have 30 characters. This one has exactly 30 and stays whole; the next
    // one has 31 and keeps its first 30, followed by three dots.
    Sql("UPDATE preddatos SET nombre = 'Q10 has a name of thirty chars' WHERE preid = 10");
    Sql("UPDATE preddatos SET nombre = 'Q20 has a name of thirty-one ch' WHERE preid = 20");
    // Text and key are joined so that one comparison covers labels, keys and order. The menu is
    // read anew at each call, because the settings change between the calls.
    const auto texts = [this] {
        QStringList out;
        for (const FilterMenuEntry& entry : FilterDraft::MenuTipos(&db)) {
            out << entry.texto + "=" + entry.valor;
        }
        return out;
    };
    const QString page1 = "Page with a long nam...";
    const QString page2 = One("SELECT nombre FROM pagddatos WHERE pagid = 2");
    // Questions 10 and 20 are answered by choosing an option and have their plain ids as keys.
    // Question 30 takes open text and question 40 a date, hence the prefixes -6 and -7.
    const QStringList questions = {page1 + " --> Q10 has a name of thirty chars=10",
                                   page1 + " --> Q20 has a name of thirty-one c...=20",
                                   page2 + " --> Q30=-630", page2 + " --> Q40=-740"};
    // Without the two settings there is no entry for point values or invitation data. With both
    // set to True these two come before the entries that are there in either case.
    Sql("DELETE FROM encdatributo WHERE descripcion IN ('cuestionario', 'invitacion')");
    EXPECT_EQ(texts(), QStringList({"User ID=-4", "Date (yyyy-mm-dd)=-2", "Records=-1", "-=0"}) + questions);
    Sql("INSERT INTO encdatributo (descripcion, valor) VALUES ('cuestionario', 'True'), ('invitacion', "
        "'True')");
    EXPECT_EQ(texts(), QStringList({"Point Values=-5", "Invitation Data=-8", "User ID=-4",
                                    "Date (yyyy-mm-dd)=-2", "Records=-1", "-=0"}) +
                           questions);

    QStringList answers;
    for (const FilterMenuEntry& entry : FilterDraft::MenuRespuestas(&db, 20)) {
        answers << entry.texto + "=" + entry.valor;
    }
    EXPECT_EQ(answers, QStringList({"Tea=201", "Coffee=202", "Water=203"}));
}

// A stored filter opens with the rows the editor saves again unchanged.
TEST_F(FilterDraftOnResults, AStoredFilterOpensAsItWasTyped) {
    // One row of each kind, so that Cargar has to turn every stored type back into its key, 630
    // into "-630", and the stored option id 102 back into the label "Green". The apostrophe in
    // O'Neil has to survive the way into the database and back.
    const QList<Row> rows = {
        Records("=", "6"), Day(">=", "2024-03-02"),   Answer(10, "=", "Green", 102), UserIds("=", "1,4-5"),
        Points(">", "5"),  Typed(30, "<>", "O'Neil"), Dated(40, "=", "2024-03-05"),  Invited("=", "team A")};
    const OutcomeWith<int> saved = Draft("R&D", rows).Guardar(&db);
    ASSERT_TRUE(saved.Written()) << saved.Text().toStdString();
    const FilterDraft loaded = FilterDraft::Cargar(&db, saved.value);
    EXPECT_EQ(loaded.nombre, "R&D");
    EXPECT_EQ(loaded.IDFiltro, saved.value);
    // This has to stop the test when it fails, because at(i) below must not go past the end of a
    // shorter list.
    ASSERT_EQ(loaded.filas.size(), rows.size());
    const QString page1 = One("SELECT nombre FROM pagddatos WHERE pagid = 1");
    const QString page2 = One("SELECT nombre FROM pagddatos WHERE pagid = 2");
    const QStringList labels = {"Records",      "Date (yyyy-mm-dd)", page1 + " --> Q10", "User ID",
                                "Point Values", page2 + " --> Q30",  page2 + " --> Q40", "Invitation Data"};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = loaded.filas.at(i);
        EXPECT_EQ(row.tipo, labels.at(i));
        EXPECT_EQ(row.clave, rows.at(i).clave);
        EXPECT_EQ(row.condicion, rows.at(i).condicion);
        EXPECT_EQ(row.valor, rows.at(i).valor);
        EXPECT_EQ(row.respuesta, rows.at(i).respuesta);
    }
    // Every operator of a position shows the number typed.
    for (const char* op : {"=", "<", "<=", ">", ">="}) {
        // The operator is part of the name, which keeps the five filters from clashing as
        // duplicates.
        const OutcomeWith<int> one = Draft(QString("P") + op, {Records(op, "5")}).Guardar(&db);
        EXPECT_EQ(FilterDraft::Cargar(&db, one.value).filas.value(0).valor, "5") << op;
    }
    // An id that no filter has opens empty, with that id.
    const FilterDraft none = FilterDraft::Cargar(&db, 77);
    EXPECT_TRUE(none.nombre.isEmpty() && none.filas.isEmpty());
    EXPECT_EQ(none.IDFiltro, 77);
}

// An edit does not keep the filter's id. The new version is built under the next free one and the
// old version is removed: with filters 1 and 2 stored, editing 1 leaves 2 and 3.
TEST_F(FilterDraftOnResults, AnEditReplacesTheFilterUnderItsNameAsOneChange) {
    const OutcomeWith<int> first = Draft("Tea drinkers", {Answer(20, "=", "Tea", 201)}).Guardar(&db);
    ASSERT_TRUE(first.Written());
    const OutcomeWith<int> other = Draft("Others", {UserIds("=", "2")}).Guardar(&db);
    ASSERT_TRUE(other.Written());
    QList<int> steps;
    const OutcomeWith<int> edited =
        Draft("Tea drinkers", {Answer(20, "=", "Coffee", 202)}, first.value)
            .Guardar(&db, [&steps](int step, int steps2) { steps << step * 10 + steps2; });
    ASSERT_TRUE(edited.Written()) << edited.Text().toStdString();
    // Each call is packed as step times ten plus the total, so 12 is step 1 of 2 and 22 is step 2
    // of 2.
    EXPECT_EQ(steps, QList<int>({12, 22}));
    EXPECT_EQ(edited.value, 3);
    EXPECT_EQ(All("SELECT filid || ' ' || nombre FROM filddatos ORDER BY filid"),
              QStringList({"2 Others", "3 Tea drinkers"}));
    // The tables of the old version have to go together with its row in filddatos.
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name IN ('ovanswers_1', 'resdresumen_1')"), "0");
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers_3 ORDER BY susid"), "1,5");

    // A filter whose tables cannot be built is not stored, and the version it would replace stays.
    Sql("ALTER TABLE ovextras RENAME TO ovextras_away");
    // Taken just before the save that fails, to show afterwards that the conditions of filter 3
    // are the same row for row.
    const QStringList before = All("SELECT * FROM fildcondicion ORDER BY filid, rowid");
    // An open text condition needs ovextras, which has just been renamed, so building the tables
    // fails during an edit of filter 3.
    const OutcomeWith<int> failed = Draft("Tea drinkers", {Typed(30, "=", "Hello")}, 3).Guardar(&db);
    EXPECT_FALSE(failed.Written());
    EXPECT_TRUE(failed.Text().startsWith(FilterDraft::kErrorGuardar())) << failed.Text().toStdString();
    EXPECT_EQ(All("SELECT filid || ' ' || nombre FROM filddatos ORDER BY filid"),
              QStringList({"2 Others", "3 Tea drinkers"}));
    EXPECT_EQ(All("SELECT * FROM fildcondicion ORDER BY filid, rowid"), before);
    // The failed version would have had id 4. The underscore is escaped because a bare one in LIKE
    // matches any character.
    EXPECT_EQ(One("SELECT count(*) FROM sqlite_master WHERE name LIKE '%\\_4' ESCAPE '\\'"), "0");
    EXPECT_EQ(Ids("SELECT DISTINCT susid FROM ovanswers_3 ORDER BY susid"), "1,5");
}

// The window's current filter: the stored filters by name in menu form, the current one by id,
// and a filter deleted under it.
TEST_F(FilterDraftOnResults, TheCurrentFilterKeepsItsIdAndFindsItsName) {
    // Only the list of names is read here, so the filters need neither conditions nor tables of
    // their own.
    Sql("INSERT INTO filddatos (filid, nombre) VALUES (1, 'b'), (2, 'R&D'), (3, 'c')");
    clsFiltros filtros([this] { return &db; });
    int rebuilt = 0;
    filtros.ReconstruirMenus = [&rebuilt] { ++rebuilt; };
    EXPECT_EQ(filtros.FiltroID(), 0);
    EXPECT_TRUE(filtros.FiltroNombre().isEmpty());

    EXPECT_TRUE(filtros.Asignar(0));
    // Capitals sort before small letters, so "R&D" comes ahead of "b", and the ids follow in the
    // same order: 2, 1, 3. The ampersand is doubled because a single one in a Qt menu text marks
    // the shortcut letter.
    EXPECT_EQ(filtros.ArrayMenuItems, QStringList({"R&&D", "b", "c"}));
    EXPECT_EQ(filtros.ArrayMenuItemsID, QList<int>({2, 1, 3}));
    // Asignar fills the lists but neither rebuilds the menus nor supplies the "show all" text;
    // ColocarFiltrosExistentes does both.
    EXPECT_TRUE(filtros.FiltroNombre().isEmpty());
    EXPECT_EQ(rebuilt, 0);
    filtros.ColocarFiltrosExistentes();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(filtros.FiltroNombre(), IdiomasMenu::kmnuMostrarTodo());
    EXPECT_EQ(filtros.FiltroIndice(), -1);

    EXPECT_TRUE(filtros.Asignar(2));
    EXPECT_EQ(filtros.FiltroNombre(), "R&&D");
    // The index is the place in the sorted list and not the id: filter 2 is at 0 and filter 1 at
    // 1.
    EXPECT_EQ(filtros.FiltroIndice(), 0);
    EXPECT_TRUE(filtros.Asignar(1));
    EXPECT_EQ(filtros.FiltroIndice(), 1);

    Sql("DELETE FROM filddatos WHERE filid = 1");
    // The result tells whether the filters could be read, not whether this one exists. The id
    // stays 1 with no name and index -1, and it is still 1 after ColocarFiltrosExistentes has put
    // the "show all" text in place of the name.
    EXPECT_TRUE(filtros.Asignar(1));
    EXPECT_EQ(filtros.FiltroID(), 1);
    EXPECT_TRUE(filtros.FiltroNombre().isEmpty());
    EXPECT_EQ(filtros.FiltroIndice(), -1);
    filtros.ColocarFiltrosExistentes();
    EXPECT_EQ(filtros.FiltroNombre(), IdiomasMenu::kmnuMostrarTodo());

    // Filters that cannot be read: the lists are empty and the current filter stays.
    Sql("ALTER TABLE filddatos RENAME TO filddatos_away");
    EXPECT_FALSE(filtros.Asignar(3));
    EXPECT_EQ(filtros.FiltroID(), 1);
    EXPECT_TRUE(filtros.ArrayMenuItems.isEmpty() && filtros.ArrayMenuItemsID.isEmpty());
    // Going back to no filter works even while the table of filters cannot be read.
    filtros.Reiniciar();
    EXPECT_EQ(filtros.FiltroID(), 0);
}

}  // namespace
