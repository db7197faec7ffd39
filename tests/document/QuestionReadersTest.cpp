// Running numbers in survey order, numbered texts, date formats, and the readers that return a
// question or a group whole.
#include "document/QuestionFixtures.h"
#include "preferences/clsPreferencias.h"
#include "support/QuestionRows.h"

namespace {

// Page 1 holds A and B; page 2 holds group M (members C then D) and then E.
class NumberedSurvey : public QuestionTable {
  protected:
    void SetUp() override {
        QuestionTable::SetUp();
        a = AddQuestion(1, "A");
        b = AddQuestion(1, "B");
        m = AddGroup(2, "M", {"C", "D"});
        // AddGroup returns only the group's id, so the members' ids are written by hand: a new
        // survey has no questions and ids count up from 1, which makes A 1, B 2, C 3 and D 4.
        // Adding a question before the group would break these two lines.
        c = 3;
        d = 4;
        e = AddQuestion(2, "E");
    }
    // The flag tells ObtenerAutoNumero whether the id is a question's (true) or a group's (false),
    // as the two kinds of id come from separate tables and can be equal.
    QList<int> Numbers() {
        return {p->ObtenerAutoNumero(a, true), p->ObtenerAutoNumero(b, true), p->ObtenerAutoNumero(m, false),
                p->ObtenerAutoNumero(c, true), p->ObtenerAutoNumero(d, true), p->ObtenerAutoNumero(e, true)};
    }
    int a = 0, b = 0, m = 0, c = 0, d = 0, e = 0;
};

}  // namespace

TEST_F(NumberedSurvey, ItemsAreNumberedInSurveyOrderAndFollowAPageMove) {
    // A, B, M (through C), C, D, E
    EXPECT_EQ(Numbers(), QList<int>({1, 2, 3, 3, 4, 4}));
    // Pages count by their order, not by their id.
    ASSERT_TRUE(db.Execute("UPDATE pagddatos SET orden = 3 - orden"));
    // 3 - orden swaps the orders 1 and 2, so page 2 comes first: M and C take 1, D and E 2, then A
    // 3 and B 4. D shares E's number because the group takes up one number however many rows it
    // has.
    EXPECT_EQ(Numbers(), QList<int>({3, 4, 1, 1, 2, 2}));
}

TEST_F(NumberedSurvey, AGroupIsNumberedWhereItsFirstRowIsShown) {
    // D shown above C although C was linked first: the group still counts once, before E.
    ASSERT_EQ(p->FijarOrden(d, 2, 1), 1);
    // Both rows hold order 1 until this call, as FijarOrden moves only the question it is given.
    ASSERT_EQ(p->FijarOrden(c, 2, 2), 1);
    EXPECT_EQ(p->ObtenerAutoNumero(m, false), 3);
    EXPECT_EQ(p->ObtenerAutoNumero(e, true), 4);
    DatosGrupo group;
    QList<int> members;
    ASSERT_EQ(p->ObtenerDatosMatriz(m, group, members), 1);
    EXPECT_EQ(group.AutoNumero, 3);
    // Members come in display order, not in link order.
    EXPECT_EQ(members, QList<int>({d, c}));
}

TEST_F(NumberedSurvey, NumberedTextsFollowTheSurveySetting) {
    const struct {
        QString setting;  // a null text: no setting row at all
        QString b, c, m;
    } cases[] = {
        {QString(), "B text", "C text", "M"},
        {"False", "B text", "C text", "M"},
        {"True", "2) B text", "C text", "3) M"},
    };
    // Of these settings only True adds numbers. C stays plain even then because it is a row of M,
    // and passing false leaves the number out whatever the setting is.
    for (const auto& s : cases) {
        SetNumbering(s.setting);
        EXPECT_EQ(p->ObtenerPregunta(b, true), s.b) << s.setting.toStdString();
        EXPECT_EQ(p->ObtenerPregunta(b, false), "B text");
        EXPECT_EQ(p->ObtenerPregunta(c, true), s.c) << s.setting.toStdString();
        EXPECT_EQ(p->ObtenerNombreMatriz(m, true), s.m) << s.setting.toStdString();
        EXPECT_EQ(p->ObtenerNombreMatriz(m, false), "M");
    }
    EXPECT_EQ(p->ObtenerPregunta(0, true), "");
    EXPECT_EQ(p->ObtenerPregunta(99, true), "");
    EXPECT_EQ(p->ObtenerNombreMatriz(0, true), "");
    EXPECT_EQ(p->ObtenerNombreMatriz(99, true), "");
}

TEST_F(NumberedSurvey, ItemsOutsideTheSurveyOrderHaveNoNumber) {
    SetNumbering("True");
    const int lost = AddQuestion(1, "Lost");
    // Insertar refuses a page that does not exist, so the question is created on page 1 and then
    // moved by SQL.
    ASSERT_TRUE(db.Execute("UPDATE preddatos SET pagid = 77 WHERE preid = " + QString::number(lost)));
    const int empty = p->InsertarMatriz("Empty", "", "");
    const struct {
        int id;
        bool question;
        int expected;
    } cases[] = {{lost, true, 0}, {0, true, -203}, {-3, true, -203}, {empty, false, -203}, {0, false, -203}};
    for (const auto& c : cases) {
        EXPECT_EQ(p->ObtenerAutoNumero(c.id, c.question), c.expected) << c.id;
    }
    // Results that are not a real number stay out of the texts: no "0) " for the lost question and
    // no "-203) " for the empty group.
    EXPECT_EQ(p->ObtenerPregunta(lost, true), "Lost text");
    EXPECT_EQ(p->ObtenerNombreMatriz(empty, true), "Empty");
}

TEST_F(QuestionTable, DateFormatsOfferSixAndNameAllEight) {
    scope.texts->translations.insert("Preguntas.kFechaddmmyy", "JJ/MM/AA");
    QList<int> ids{42};
    EXPECT_EQ(p->ObtenerFormatoID(ids), 6);
    EXPECT_EQ(ids, QList<int>({1, 2, 3, 4, 5, 6}));
    // The index is the format id: 1 to 8 have names, though only 1 to 6 are offered above, and 0
    // and 9 show that the ids on either side give an empty text.
    const QStringList captions{"",           "MM/DD/YYYY", "MM/DD/YY",   "DD/MM/YYYY", "JJ/MM/AA",
                               "YYYY/MM/DD", "YY/MM/DD",   "YYYY/DD/MM", "YY/DD/MM",   ""};
    for (int forid = 0; forid < captions.size(); ++forid) {
        EXPECT_EQ(p->ObtenerFormatoFecha(forid), captions.at(forid)) << forid;
    }
    ASSERT_TRUE(db.Execute("DELETE FROM forcfecha"));
    // The offered ids depend on the table forcfecha, so an empty table gives -1 and a cleared
    // list.
    EXPECT_EQ(p->ObtenerFormatoID(ids), -1);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(NumberedSurvey, QuestionReaderReturnsEveryField) {
    SetNumbering("True");
    ASSERT_EQ(p->Actualizar(QuestionRow(1, "B", "B's text", "0=b;", 3, "1;10", true, 2, "Pick one", b)), 1);
    clsDatosPregunta data;
    ASSERT_EQ(p->ObtenerDatos(b, data), 1);
    clsDatosPregunta expected;
    expected.registro = QuestionRow(1, "B", "B's text", "0=b;", 3, "1;10", true, 2, "Pick one", b);
    // Actualizar keeps the stored order, and B was second on page 1. The chart values below are
    // those written when AddQuestion inserted B with kind 0 and colour 10,20,30, because the
    // update leaves the chart row alone.
    expected.registro.orden = 2;
    expected.Pregunta = "2) B's text";
    expected.AutoNumero = 2;
    expected.Matid = 0;
    expected.TipoGrafico = "barrahorizontal";
    expected.ColorGrafico = QColor(10, 20, 30);
    expected.OrdenValores = "original";
    expected.FormatoValores = "porcentaje";
    expected.MostrarBorde = true;
    expected.Mostrar3D = true;
    expected.MostrarEtiqueta = true;
    expected.AreaEtiqueta = 25;
    expected.MostrarValores = true;
    expected.CantidadEjeX = 5;
    expected.CantidadEjeY = 5;
    expected.TipoConexion = "cuadrado";
    expected.TamanoConexion = 10;
    // Whole records are compared, so a field not set above must read back as its default.
    EXPECT_EQ(data, expected);

    // A matrix row is never numbered itself and names its group; a plain question with a stray
    // link names none.
    clsDatosPregunta row;
    ASSERT_EQ(p->ObtenerDatos(d, row), 1);
    EXPECT_EQ(row.Pregunta, row.registro.pregunta);
    EXPECT_EQ(row.Matid, m);
    ASSERT_TRUE(db.Execute("INSERT INTO predmatriz (preid, matid) VALUES (" + QString::number(a) + ", 1)"));
    clsDatosPregunta plain;
    ASSERT_EQ(p->ObtenerDatos(a, plain), 1);
    EXPECT_EQ(plain.Matid, 0);
    EXPECT_EQ(plain.Pregunta, "1) A text");
}

TEST_F(QuestionTable, QuestionReaderWritesAMissingChartRowExactlyOnce) {
    const struct {
        QString kind;
        QString colour;
        QString tipo;
        QString stored;
    } cases[] = {
        {"2", "121,188,255", "lineavertical", "121,188,255"},
        {"7", "1,2,3", "barrahorizontal", "1,2,3"},
        {"3", "9,9,9'); DELETE FROM preddatos; --", "torta", "9,9,9"},
    };
    for (const auto& c : cases) {
        prefs->AsignarPreferenciasGraficas(c.colour, c.kind, "", "", "");
        const int q = AddQuestion(1, "Q" + c.kind);
        // AddQuestion has already caused a chart row to be written, so it is removed to make the
        // reader build one from the preferences. Kinds 2 and 3 give their own chart types, while 7
        // falls back to barrahorizontal.
        ASSERT_TRUE(db.Execute("DELETE FROM predgrafico WHERE preid = " + QString::number(q)));
        clsDatosPregunta data;
        ASSERT_EQ(p->ObtenerDatos(q, data), 1);
        EXPECT_EQ(data.TipoGrafico, c.tipo);
        EXPECT_EQ(ModFuncionesGenerales::ColorToString(data.ColorGrafico), c.stored);
        // Later calls read the same row back, whatever the preferences say by then.
        prefs->AsignarPreferenciasGraficas("5,5,5", "0", "", "", "");
        clsDatosPregunta again;
        ASSERT_EQ(p->ObtenerDatos(q, again), 1);
        EXPECT_EQ(again, data);
        EXPECT_EQ(One("SELECT count(*) FROM predgrafico WHERE preid = " + QString::number(q)), "1");
    }
    // One question per case: had the text behind the third colour been run as SQL, the table would
    // be empty.
    EXPECT_EQ(One("SELECT count(*) FROM preddatos"), "3");
}

TEST_F(QuestionTable, QuestionReaderRefusalsWriteNothing) {
    const int q = AddQuestion(1, "Q");
    ASSERT_TRUE(db.Execute("DELETE FROM predgrafico"));
    for (const int bad : {0, -5, 99}) {
        clsDatosPregunta data;
        data.Pregunta = "kept";
        EXPECT_EQ(p->ObtenerDatos(bad, data), bad == 99 ? -201 : -203) << bad;
        EXPECT_EQ(data.Pregunta, "kept") << "untouched";
    }
    EXPECT_EQ(One("SELECT count(*) FROM predgrafico"), "0");

    // A bare chart row reads as empty texts, zeros and no.
    p->ExisteDatoGrafico(q);
    clsDatosPregunta data;
    ASSERT_EQ(p->ObtenerDatos(q, data), 1);
    // ObtenerDatos would fill in a missing chart row from the preferences, as the test before
    // shows, so empty settings here mean that ExisteDatoGrafico had left a bare row and that such
    // a row is not completed.
    EXPECT_EQ(static_cast<const StoredChartSettings&>(data), StoredChartSettings());
}

TEST_F(NumberedSurvey, GroupReaderReturnsTheGroupItsMembersAndItsChart) {
    SetNumbering("True");
    ASSERT_EQ(p->ActualizarMatriz(m, "M", "Rate these", "0=i;"), 1);
    DatosGrupo data;
    QList<int> members{42};
    ASSERT_EQ(p->ObtenerDatosMatriz(m, data, members), 1);
    EXPECT_EQ(members, QList<int>({c, d}));
    EXPECT_EQ(data.MatID, m);
    EXPECT_EQ(data.Nombre, "M");
    EXPECT_EQ(data.Titulo, "3) Rate these");
    EXPECT_EQ(data.TituloSinNumero, "Rate these");
    EXPECT_EQ(data.AutoNumero, 3);
    EXPECT_EQ(data.Estilo, "0=i;");
    EXPECT_EQ(data.TipoGrafico, "pilahorizontal");
    EXPECT_EQ(data.ColorGrafico, QColor(255, 0, 0));
    EXPECT_TRUE(data.Mostrar3D);
    EXPECT_EQ(data.CantidadEjeY, 5);

    // Without a chart row: the group's own values only, and nothing written.
    ASSERT_TRUE(db.Execute("DELETE FROM predgraficomatriz"));
    // This differs from ObtenerDatos, which writes the missing row.
    DatosGrupo header;
    ASSERT_EQ(p->ObtenerDatosMatriz(m, header, members), 1);
    EXPECT_EQ(header.TituloSinNumero, "Rate these");
    EXPECT_EQ(static_cast<const StoredChartSettings&>(header), StoredChartSettings());
    EXPECT_EQ(One("SELECT count(*) FROM predgraficomatriz"), "0");

    const int empty = p->InsertarMatriz("Empty", "", "");
    ASSERT_TRUE(db.Execute("INSERT INTO predmatriz (preid, matid) VALUES (1, 50)"));
    const int gone = p->InsertarMatriz("Gone", "", "");
    ASSERT_TRUE(
        db.Execute("INSERT INTO predmatriz (preid, matid) VALUES (88, " + QString::number(gone) + ")"));
    // Id 0 and id 50, which has a link but no row in predmatriznombre, count as no group and give
    // -213. The group without links and the one whose only link names the absent question 88 do
    // exist but have no members, which gives -203.
    const struct { int matid, expected; } refused[] = {{0, -213}, {50, -213}, {empty, -203}, {gone, -203}};
    for (const auto& r : refused) {
        DatosGrupo untouched;
        untouched.Nombre = "kept";
        // Refused calls still clear the list, so it is refilled for each case, while the group
        // record stays untouched.
        members = {42};
        EXPECT_EQ(p->ObtenerDatosMatriz(r.matid, untouched, members), r.expected) << r.matid;
        EXPECT_EQ(untouched.Nombre, "kept");
        EXPECT_TRUE(members.isEmpty());
    }
}
