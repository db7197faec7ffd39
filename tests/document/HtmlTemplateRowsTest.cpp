// The survey's HTML template rows: the stored Base64 form, NULL for a file parameter without a
// file, the public and the full reader, refusals that write nothing, and a set stored whole.
#include <QImage>

#include "document/Encuestas.h"
#include "document/SettingsFixture.h"

namespace {

// Works on the document that SettingsTest supplies through db(). Each test writes or plants rows
// in htmdtemplate, then compares what the two readers return with what the table itself holds.
class HtmlTemplateRows : public SettingsTest {
  protected:
    // Gives one string per row, its columns joined by '|' and an SQL NULL shown as the word NULL.
    // Ordering by temid lets a test match rows to parameters by position.
    QStringList StoredRows() {
        return Rows(*db(), "SELECT descripcion, valor, privado FROM htmdtemplate ORDER BY temid");
    }
};

TEST_F(HtmlTemplateRows, EmptyTableReadsAsNothing) {
    Encuestas survey(db());
    ASSERT_EQ(CountRows("htmdtemplate"), 0);
    // The entry put in beforehand shows that a reader answering -1 leaves the caller's dictionary
    // as it was.
    Diccionario parameters{{"kept", 1}};
    EXPECT_EQ(survey.ObtenerParametrosHTMLTemplate(&parameters), -1);
    EXPECT_EQ(survey.ObtenerParametrosHTMLTemplatePublicos(&parameters), -1);
    EXPECT_EQ(parameters, (Diccionario{{"kept", 1}}));
}

TEST_F(HtmlTemplateRows, ValuesRoundTripThroughTheirStoredForm) {
    // In UTF-8 this is 113 bytes, 33 before the run of x, which makes 152 Base64 characters:
    // enough for two lines of 76. The accents, quotes and both styles of line break have to come
    // back unchanged.
    const QString longText =
        QString::fromUtf8("Ünïcödé line one\nline 'two'\r\n") + QString(80, QLatin1Char('x'));
    // The pixels don't matter: a picture given as the value is stored as NULL for a fileselect and
    // as empty text for a colorpicker.
    const QImage picture(2, 2, QImage::Format_RGB32);
    const struct {
        const char* name;
        QVariant value;
        const char* kind;
        bool isPrivate;
        const char* stored;  // nullptr: NULL; "*": any Base64 (checked by the reader)
        // Empty text and NULL differ in the table but read alike: both come back as a null
        // QVariant under the parameter's name.
        QVariant read;       // a null QVariant: nil
    } cases[] = {
        {"title", QString("Default"), "textfield", false, "RGVmYXVsdA==", QString("Default")},
        {"body", longText, "textfield", false, "*", longText},
        {"empty text", QString(""), "textfield", false, "", QVariant()},
        {"logo", QString("/home/ana/logo.png"), "fileselect", false, "*", QString("/home/ana/logo.png")},
        {"no file", QString(""), "fileselect", false, nullptr, QVariant()},
        {"default picture", QVariant(picture), "fileselect", false, nullptr, QVariant()},
        {"default bytes", QVariant(QByteArray("\x89PNG")), "fileselect", false, nullptr, QVariant()},
        {"colour", QString("12,34,56"), "colorpicker", false, "MTIsMzQsNTY=", QString("12,34,56")},
        {"colour picture", QVariant(picture), "colorpicker", false, "", QVariant()},
        {"author's key", QString("secret"), "textfield", true, "c2VjcmV0", QString("secret")},
    };
    QStringList names;
    QVariantList values;
    QStringList kinds;
    QList<bool> flags;
    for (const auto& c : cases) {
        names << c.name;
        values << c.value;
        kinds << c.kind;
        flags << c.isPrivate;
    }
    Encuestas survey(db());
    ASSERT_EQ(survey.InsertarHTMLTemplate(QString::fromUtf8("Blue Sky ☁"), names, values, kinds, flags), 1);

    const QStringList stored = StoredRows();
    // One row more than the parameters, because the template's own name is stored first under
    // "template". Parameter i is therefore row i + 1 below, and stopping here on a wrong count
    // keeps stored.at() in range.
    ASSERT_EQ(stored.size(), int(std::size(cases)) + 1);
    EXPECT_EQ(stored.first(), "template|Qmx1ZSBTa3kg4piB|0");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Splitting on '|' is unambiguous because neither the Base64 alphabet nor the names used
        // here contain it.
        const QStringList fields = stored.at(int(i) + 1).split('|');
        EXPECT_EQ(fields.first(), c.name);
        EXPECT_EQ(fields.last(), c.isPrivate ? "1" : "0") << c.name;
        // nullptr expects an SQL NULL, which is distinct from "" for a stored empty text. "*"
        // skips the comparison and leaves the value to the reader checks below.
        if (c.stored == nullptr) {
            EXPECT_EQ(fields.at(1), "NULL") << c.name;
        } else if (QLatin1String(c.stored) != QLatin1String("*")) {
            EXPECT_EQ(fields.at(1), c.stored) << c.name;
        }
    }
    // Long values are kept in Base64 lines of 76 characters.
    const QString body = Scalar(*db(), "SELECT valor FROM htmdtemplate WHERE descripcion = 'body'");
    const QStringList lines = body.split('\n');
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.first().size(), 76);

    Diccionario all;
    // A successful read adds to the dictionary without clearing it, so this entry must still be
    // there afterwards.
    Diccionario publicOnly{{"kept", 1}};
    ASSERT_EQ(survey.ObtenerParametrosHTMLTemplate(&all), 1);
    ASSERT_EQ(survey.ObtenerParametrosHTMLTemplatePublicos(&publicOnly), 1);
    EXPECT_EQ(all.value("template").toString(), QString::fromUtf8("Blue Sky ☁"));
    EXPECT_EQ(publicOnly.value("template").toString(), QString::fromUtf8("Blue Sky ☁"));
    EXPECT_EQ(publicOnly.value("kept").toInt(), 1);
    for (const auto& c : cases) {
        // Presence is asserted first because value() also returns a null QVariant for a missing
        // key, which would pass for a parameter stored without a value.
        ASSERT_TRUE(all.contains(c.name)) << c.name;
        EXPECT_EQ(all.value(c.name).isNull(), c.read.isNull()) << c.name;
        EXPECT_EQ(all.value(c.name).toString(), c.read.toString()) << c.name;
        EXPECT_EQ(publicOnly.contains(c.name), !c.isPrivate) << c.name;
    }
    EXPECT_EQ(all.size(), int(std::size(cases)) + 1);
}

TEST_F(HtmlTemplateRows, RefusalsWriteNothing) {
    const QStringList one{"a"};
    const QVariantList value{QString("v")};
    const QStringList kind{"textfield"};
    const QList<bool> flag{false};
    // The three results tell the refusals apart: -1 for an empty template name, -2 for no
    // parameters, -3 when the lists differ in length. With every list empty the lengths agree, yet
    // the answer is -2.
    const struct {
        const char* why;
        QString name;
        QStringList names;
        QVariantList values;
        QStringList kinds;
        QList<bool> flags;
        int result;
    } cases[] = {
        {"no template name", "", one, value, kind, flag, -1},
        {"no parameter", "T", {}, {}, {}, {}, -2},
        {"fewer values", "T", {"a", "b"}, value, {"textfield", "textfield"}, {false, false}, -3},
        {"more values", "T", one, {QString("v"), QString("w")}, kind, flag, -3},
        {"fewer kinds", "T", {"a", "b"}, {QString("v"), QString("w")}, kind, {false, false}, -3},
        {"fewer flags", "T", {"a", "b"}, {QString("v"), QString("w")}, {"textfield", "textfield"}, flag, -3},
    };
    Encuestas survey(db());
    for (const auto& c : cases) {
        EXPECT_EQ(survey.InsertarHTMLTemplate(c.name, c.names, c.values, c.kinds, c.flags), c.result)
            << c.why;
        // Checked after each case, since the cases share one table and a row left by one would
        // spoil the next.
        EXPECT_EQ(CountRows("htmdtemplate"), 0) << c.why;
    }
}

TEST_F(HtmlTemplateRows, ReadersFollowTheRowsAsStored) {
    Encuestas survey(db());
    // Only private rows: nothing public to read, though the table is not empty.
    Run("INSERT INTO htmdtemplate (descripcion, valor, privado) VALUES ('key', 'a2V5', 1)");
    Diccionario publicOnly;
    Diccionario all;
    // -1 means that no public row was found, not that the table is empty: the full reader finds
    // the same row and decodes 'a2V5' to "key".
    EXPECT_EQ(survey.ObtenerParametrosHTMLTemplatePublicos(&publicOnly), -1);
    EXPECT_TRUE(publicOnly.isEmpty());
    ASSERT_EQ(survey.ObtenerParametrosHTMLTemplate(&all), 1);
    EXPECT_EQ(all, (Diccionario{{"key", "key"}}));

    // Line breaks of any kind inside the Base64 text; a later row of the same name wins.
    Run("INSERT INTO htmdtemplate (descripcion, valor, privado) VALUES ('template', 'RGVm' || char(13, 10) "
        "|| "
        "'YXVsdA==', 0)");
    Run("INSERT INTO htmdtemplate (descripcion, valor, privado) VALUES ('template', 'T3RoZXI=', 0)");
    ASSERT_EQ(survey.ObtenerParametrosHTMLTemplatePublicos(&publicOnly), 1);
    EXPECT_EQ(publicOnly.value("template").toString(), "Other");
    // Removing the later row uncovers the earlier one, whose Base64 is broken by CR LF after
    // 'RGVm'. It still decodes to "Default" and replaces the "Other" left in the reused
    // dictionary.
    Run("DELETE FROM htmdtemplate WHERE valor = 'T3RoZXI='");
    ASSERT_EQ(survey.ObtenerParametrosHTMLTemplatePublicos(&publicOnly), 1);
    EXPECT_EQ(publicOnly.value("template").toString(), "Default");

    ASSERT_EQ(survey.BorrarHTMLTemplate(), 1);
    EXPECT_EQ(CountRows("htmdtemplate"), 0);
}

TEST_F(HtmlTemplateRows, RefusedRowLeavesNoPartialSet) {
    Run("INSERT INTO htmdtemplate (descripcion, valor, privado) VALUES ('template', 'T2xk', 0)");
    // The trigger refuses the second of three parameters, after the template name and 'a' have
    // been accepted. RAISE(ABORT) backs out only the statement that failed, so rows from earlier
    // statements go only if the insertion undoes them itself. Being TEMP, the trigger exists only
    // for the connection that created it.
    Run("CREATE TEMP TRIGGER refuse BEFORE INSERT ON htmdtemplate WHEN new.descripcion = 'b' "
        "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    Encuestas survey(db());
    try {
        survey.InsertarHTMLTemplate("T", {"a", "b", "c"}, {QString("1"), QString("2"), QString("3")},
                                    {"textfield", "textfield", "textfield"}, {false, false, false});
        FAIL() << "no failure";
    } catch (const DBStructureException& failure) {
        EXPECT_TRUE(failure.Message().startsWith("c1m18q3: ")) << failure.Message().toStdString();
    }
    // Neither the new name nor 'a' remains, and the row that was there before the attempt is still
    // in place.
    EXPECT_EQ(StoredRows(), QStringList{"template|T2xk|0"});
}

}  // namespace
