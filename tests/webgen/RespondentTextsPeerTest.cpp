// What a respondent types reaches the survey's tables, the page shown again and the results
// download as typed, in pages of any encoding, on SQLite, MariaDB and PostgreSQL: the forms post
// UTF-8 whatever the pages' encoding, and a form written before they did posts the pages' bytes,
// which the class file reads as browsers write them, by the program's own tables. A text holding
// bytes that are no text is told on its page. Every served request must leave PHP's log without a
// warning or notice.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/text/WebText.h"
#include "document/Encuestas.h"
#include "document/SurveyAccessKey.h"
#include "webgen/RespondentPeerFixture.h"

// Named outside the unnamed namespace: the test's classes derive from them.
class RespondentTexts : public RespondentPeerFixture {
  protected:
    void NewSession(WebServer& php) { php.SetCookie(SessionCookie(), {}); }

    // The form's fields posted: a form of this round's pages in UTF-8, naming it as a browser
    // does ("_charset_"); a form written before them (`earlier`) in the pages' bytes, as a browser
    // posts it from such a page, a character the encoding lacks as a reference.
    // Fields in `raw` go as the bytes given.
    static HttpReply Post(WebServer& php, const Form& form, const TextEncoding& pages, bool earlier,
                          const QHash<QString, QByteArray>& raw = {}) {
        QByteArray body = earlier ? QByteArray() : QByteArray("_charset_=UTF-8");
        for (const auto& [field, value] : form) {
            const QByteArray bytes = raw.contains(field) ? raw.value(field)
                                     : earlier && !pages.IsUtf8()
                                         ? pages.Encode(gRutinasGlobales::ConvertirBinarioIso(value, pages))
                                         : value.toUtf8();
            body += (body.isEmpty() ? "" : "&") + field.toUtf8().toPercentEncoding() + '=' +
                    bytes.toPercentEncoding();
        }
        return php.PostEncoded("/survey.php", body);
    }
};

class RespondentTextsOnEachServer : public RespondentTexts, public ::testing::WithParamInterface<int> {};

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A text as a page in another encoding than UTF-8 holds it: in the encoding's bytes, a character
// it lacks as a decimal reference.
QByteArray OnPage(const QString& text, const TextEncoding& encoding) {
    return encoding.Encode(gRutinasGlobales::ConvertirBinarioIso(text, encoding));
}

}  // namespace

// The class file reads and writes the bytes of each page encoding as the program does, by the
// same table where the encoding has one byte a character: every character of the table, and a
// sample of each other encoding, read from the program's bytes, written back into bytes the program
// reads as the text, with a character the encoding lacks as a browser's reference; a byte the
// table leaves undefined is no text (strictly) or U+FFFD.
TEST_F(RespondentTexts, TheClassFileReadsAndWritesEachPageEncodingAsTheProgramDoes) {
    const QHash<int, const char*> samples{{5, "日本語のテキスト①ソ表～ｶﾅ"}, {6, "日本語のテキスト"},
                                          {7, "日本語のテキスト①～ｶﾅ"},     {8, "繁體中文測試 € ／"},
                                          {10, "简体中文测试 ￥ €"},        {13, "한국어 텍스트 똠"}};
    const QString outside = QString::fromUtf8(" 〜😀 &#12316; &#26085; &#1046; &#9999999;");
    const QString script = R"PHP(
require $argv[1];
[$bytes, $text] = array_map('base64_decode', array_slice($argv, 2, 2));
$undefined = array();
foreach (str_split(base64_decode($argv[4])) as $byte) {
    if ($byte !== '') {
        $undefined[] = ZuzidarIvedud::FromPageBytes("a" . $byte, true) === null
            && ZuzidarIvedud::FromPageBytes("a" . $byte, false) === "a\u{FFFD}";
    }
}
echo json_encode(array(base64_encode((string) ZuzidarIvedud::FromPageBytes($bytes, true)),
    base64_encode(ZuzidarIvedud::ToPageBytes($text)), $undefined));
)PHP";
    UseKind(8);
    int tables = 0;
    for (int endid = 0; endid <= 35; ++endid) {
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, endid), 1);
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(endid);
        SCOPED_TRACE(encoding.Name().toStdString());
        QString text;
        QByteArray undefined;
        if (const SingleByteTable* table = encoding.Table()) {
            ++tables;
            for (int b = 0; b < 128; ++b) {
                const QString character = encoding.Decode(QByteArray(1, char(0x80 + b)));
                character == QChar(QChar::ReplacementCharacter) ? undefined.append(char(0x80 + b))
                                                                : text.append(character);
            }
            ASSERT_EQ(encoding.Encode(text).size(), text.size()) << table->name;
        } else if (!encoding.IsUtf8()) {
            ASSERT_TRUE(samples.contains(endid));
            text = QString::fromUtf8(samples.value(endid));
        } else {
            text = QString::fromUtf8("Año Ω 日本 😀");
        }
        ASSERT_EQ(encoding.Decode(encoding.Encode(text)), text);
        const QString klass = Publish(false) + "/resources/ZuzidarIvedud.class.php";
        // As a browser posts it from a page in the encoding.
        const QByteArray posted =
            encoding.IsUtf8()
                ? (text + outside).toUtf8()
                : encoding.Encode(gRutinasGlobales::ConvertirBinarioIso(text + outside, encoding));
        const CommandResult run = Php({"-r", script, klass, QString::fromLatin1(posted.toBase64()),
                                       QString::fromLatin1((text + outside).toUtf8().toBase64()),
                                       QString::fromLatin1(undefined.toBase64())});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QJsonArray found = QJsonDocument::fromJson(run.output.toUtf8()).array();
        ASSERT_EQ(found.size(), 3) << run.output.toStdString();
        // A reference to a character the encoding lacks reads as the character, on both sides.
        const QString read = gRutinasGlobales::ReadBrowserReferences(text + outside, encoding);
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(found[0].toString().toLatin1())), read);
        const QByteArray written = QByteArray::fromBase64(found[1].toString().toLatin1());
        EXPECT_EQ(gRutinasGlobales::ReadBrowserReferences(encoding.Decode(written), encoding), read);
        EXPECT_EQ(found[2].toArray().size(), undefined.size());
        for (const QJsonValue& refused : found[2].toArray()) {
            EXPECT_TRUE(refused.toBool());
        }
    }
    EXPECT_EQ(tables, 18);

    // Without PHP's iconv a Japanese page's texts go into SQLite as references, and come back.
    ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, 5), 1);
    const QString text = QString::fromUtf8(samples.value(5)) + outside;
    const CommandResult bare =
        Php({"-d", "disable_functions=iconv", "-r",
             "require $argv[1]; $t = base64_decode($argv[2]); $b = ZuzidarIvedud::ToPageBytes($t);"
             " echo json_encode(array($b, base64_encode(ZuzidarIvedud::FromPageBytes($b, true))));",
             Publish(false) + "/resources/ZuzidarIvedud.class.php",
             QString::fromLatin1(text.toUtf8().toBase64())});
    ASSERT_EQ(bare.exitCode, 0) << bare.output.toStdString();
    const QJsonArray back = QJsonDocument::fromJson(bare.output.toUtf8()).array();
    ASSERT_EQ(back.size(), 2) << bare.output.toStdString();
    EXPECT_EQ(back[0].toString(),
              gRutinasGlobales::TextoHaciaWeb(QString::fromUtf8(samples.value(5)), 1, 0) +
                  QString::fromUtf8(" &#12316;&#128512; &#12316; &#26085; &#1046; &#9999999;"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(back[1].toString().toLatin1())),
              gRutinasGlobales::ReadBrowserReferences(text, TextEncoding::Named("US-ASCII")));
}

// A visit begun before the forms posted UTF-8 has its session's texts in the pages' bytes: the
// next request of it puts them into UTF-8 once, whatever that request posts, and leaves the lists
// of options and a later visit's texts alone.
TEST_F(RespondentTexts, AVisitBegunBeforeTheFormsPostedUtf8HasItsTextsReadOnce) {
    ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, 5), 1);
    UseKind(8);
    const TextEncoding pages = gRutinasGlobales::BuscarEncoding(5);
    const QString klass = Publish(false) + "/resources/ZuzidarIvedud.class.php";
    const CommandResult run =
        Php({"-r", R"PHP(
require $argv[1];
$_POST['_charset_'] = 'UTF-8';
$_SESSION = array('ovadmitted' => true, 'q1' => base64_decode($argv[2]), 'q3_extra' => base64_decode($argv[3]),
    'q6' => array('12', '13'), 'ovpage' => 2);
ZuzidarIvedud::SessionTextsInUtf8();
$first = $_SESSION;
$_SESSION['q1'] = "\u{540D}";
ZuzidarIvedud::SessionTextsInUtf8();
echo json_encode(array($first, $_SESSION['q1']));
)PHP",
             klass, QString::fromLatin1(pages.Encode(QString::fromUtf8("名古屋栄")).toBase64()),
             QString::fromLatin1((pages.Encode(QString::fromUtf8("緑")) + "&#12316;").toBase64())});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QJsonArray read = QJsonDocument::fromJson(run.output.toUtf8()).array();
    EXPECT_EQ(read[0].toObject(), (QJsonObject{{"ovadmitted", true},
                                               {"q1", U("名古屋栄")},
                                               {"q3_extra", U("緑〜")},
                                               {"q6", QJsonArray{"12", "13"}},
                                               {"ovpage", 2},
                                               {"ovutf8", true}}))
        << run.output.toStdString();
    EXPECT_EQ(read[1].toString(), U("名"));
}

// A respondent whose pages 1 and 2 came before the survey's forms posted UTF-8 (in the pages'
// bytes, without "_charset_") goes on in this round's forms, saves, comes back and types on page 1
// what the pages' encoding lacks, an emoji and a reference by hand. The server's tables hold every
// text as typed, MariaDB's and PostgreSQL's in UTF-8, an SQLite file in the pages' bytes (a
// character they lack as a reference, as browsers write it); the invitee finds the saved texts in
// the page again; the results download sends them in UTF-8 and says so. SQLite's bytes cannot
// tell a reference typed by hand from a character the encoding lacks: it comes back as the
// character. Among the texts characters of Shift_JIS whose second byte is a backslash's (ソ, 表)
// and one of its Windows extension (①), and those of windows-1252 that an ISO-8859-1 page holds.
TEST_P(RespondentTextsOnEachServer, TextsOfEarlierAndCurrentFormsAreStoredSavedAndDownloadedAsTyped) {
    const int serverKind = GetParam();
    struct Typed {
        int endid;
        const char* name;
        const char* comments;
        const char* other;
    };
    ByInvitation();
    ASSERT_EQ(Encuestas(&db).ActualizarBotonBack(true), 1);
    const QString added = U(" 〜😀 &#12316;");
    for (const Typed& typed : {Typed{5, "日本語①テキスト", "一行目\r\nソ表\\の二行目", "緑色"},
                               Typed{25, "Привет, мир", "Строка\r\nвторая", "Бирюзовый"},
                               Typed{2, "Grüße, Ærø ½ € Œ", "première\r\n“seconde” … ™", "Türkis"}}) {
        SCOPED_TRACE(typed.endid);
        const QString name = U(typed.name);
        const QString comments = U(typed.comments);
        const QString other = U(typed.other);
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(typed.endid);
        for (const QString& text : {name, comments, other}) {
            ASSERT_EQ(encoding.Decode(encoding.Encode(text)), text) << encoding.Name().toStdString();
        }
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, typed.endid), 1);
        UseKind(serverKind);
        const QString survey = Publish();
        Invite(survey, "c0de-ANA");
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        const auto post = [&](Form form, bool earlier, const QString& typedName) {
            for (auto& [field, value] : form) {
                value = field == "q1"         ? typedName
                        : field == "q2"       ? comments
                        : field == "q3_extra" ? other
                                              : value;
            }
            return Post(php, form, encoding, earlier);
        };
        // As the server's tables hold them.
        const auto stored = [&](const QStringList& texts) {
            QStringList bytes;
            for (const QString& text : texts) {
                bytes << QString::fromLatin1((serverKind == 8
                                                  ? encoding.Encode(gRutinasGlobales::ConvertirBinarioIso(
                                                        QString(text).replace("&#", "&#x26;#"), encoding))
                                                  : text.toUtf8())
                                                 .toHex());
            }
            return bytes;
        };

        EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 1);
        EXPECT_EQ(PageOf(post(PageOne(), true, name)), 2);
        EXPECT_EQ(PageOf(post(PageTwo(), true, name)), 3);
        Form save = PageThree();
        save[1] = {"guardar", "Save & Continue Later"};
        EXPECT_TRUE(post(save, false, name).body.contains("Saved for later"));
        EXPECT_EQ(StoredBytes(1, true).mid(0, 3), stored({name, comments, other}));
        NewSession(php);
        EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 3);
        // Page 1 shows the saved name again as it was typed.
        Form back = PageThree();
        back[1] = {"volver", "Back"};
        ASSERT_EQ(PageOf(post(back, false, name)), 2);
        back = PageTwo();
        back[1] = {"volver", "Back"};
        const HttpReply first = post(back, false, name);
        ASSERT_EQ(PageOf(first), 1);
        EXPECT_TRUE(first.body.contains(OnPage(name, encoding))) << first.body.toStdString();
        EXPECT_EQ(PageOf(post(PageOne(), false, name + added)), 2);
        EXPECT_EQ(PageOf(post(PageTwo(), false, name)), 3);
        EXPECT_EQ(post(PageThree(), false, name).status, 302);
        EXPECT_EQ(StoredBytes(1).mid(0, 3), stored({name + added, comments, other}));

        const HttpReply downloaded = php.Get("/survey.php?ova=1&ovacmd=getovextras&at1=1&at2=1000&hash=" +
                                             SurveyAccessKey::Stored(&db));
        ASSERT_TRUE(downloaded.body.startsWith("OVA=")) << downloaded.body.toStdString();
        EXPECT_TRUE(downloaded.body.left(downloaded.body.indexOf('\n')).endsWith(";R=1"));
        const QString records = QString::fromUtf8(downloaded.body);
        for (const QString& text : {name + added, QString(comments).replace("\r\n", "\v"), other}) {
            EXPECT_TRUE(records.contains("|" + text + "\n")) << records.toStdString();
        }
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
    // MariaDB's text column holds 65,535 bytes of UTF-8: 40,000 Cyrillic letters take 80,000 there,
    // and are refused on their page with their first words as typed.
    if (serverKind == 2) {
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, 25), 1);
        UseKind(serverKind);
        const QString survey = Publish();
        Invite(survey, "c0de-ANA");
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_EQ(PageOf(php.Get("/survey.php?ic=c0de-ANA")), 1);
        const HttpReply typed =
            Post(php, {{"frompage", "1"}, {"avanzar", "Next"}, {"q2", QString(40000, QChar(0x436))}},
                 gRutinasGlobales::BuscarEncoding(25), false);
        EXPECT_EQ(PageOf(typed), 1);
        EXPECT_TRUE(
            typed.body.contains("The answer that begins &quot;" +
                                OnPage(QString(40, QChar(0x436)), gRutinasGlobales::BuscarEncoding(25))));
        EXPECT_TRUE(typed.body.contains("is too long to be saved: it may have 65,535 bytes at most"));
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}

// A text holding bytes that are no text of the encoding it came in is told on its page, naming
// the answer by its first words (where those bytes show as U+FFFD), as a text too long is, and
// nothing is stored of it; the respondent types it again and the survey goes on. Invalid UTF-8
// from the form of a page in UTF-8 and of one in Shift_JIS (the bytes with which a quote once
// ended MariaDB's string), and Shift_JIS's undefined 85 40 from a form written before the forms
// posted UTF-8. The byte 98, which Windows' own windows-1251 leaves undefined, is a control
// character to browsers, and stored as that.
TEST_P(RespondentTextsOnEachServer, ATextWithBytesThatAreNoTextIsToldOnItsPageAndTheSurveyGoesOn) {
    const int serverKind = GetParam();
    const struct Case {
        const char* name;
        int endid;
        bool earlier;
        QByteArray bytes;
        QByteArray shown;  // its first words on the page; empty where it is taken
        const char* stored;
    } cases[] = {
        {"invalid UTF-8 on a page in UTF-8", 0, false, "ok \xC3\x28 x", "ok \xEF\xBF\xBD( x", "ok ( x"},
        {"invalid UTF-8 on a page in Shift_JIS", 5, false, "\xBF' x", "&#65533;&#039; x", "' x"},
        {"Shift_JIS's 85 40 from an earlier form", 5, true, "\x85\x40 x", "&#65533;@ x", "@ x"},
        {"windows-1251's 98 from an earlier form", 25, true, "\x98 x", "", "\xC2\x98 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextEncoding encoding = gRutinasGlobales::BuscarEncoding(c.endid);
        ASSERT_EQ(Encuestas(&db).ActualizarEncodings(true, c.endid), 1);
        UseKind(serverKind);
        const QString survey = Publish();
        PhpServer php(survey);
        ASSERT_TRUE(php.Started()) << php.Failure().toStdString();
        EXPECT_EQ(PageOf(php.Get("/survey.php")), 1);
        const HttpReply told = Post(php, PageOne(), encoding, c.earlier, {{"q1", c.bytes}});
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(told.status, 200);
            EXPECT_EQ(PageOf(told), 1);
            EXPECT_TRUE(told.body.contains("The answer that begins &quot;" + c.shown +
                                           "&quot; holds something that is not text"))
                << told.body.toStdString();
            // Typed again without what was no text.
            Form again = PageOne();
            again[2].second = U(c.stored);
            EXPECT_EQ(PageOf(Post(php, again, encoding, false)), 2);
        } else {
            EXPECT_EQ(PageOf(told), 2);
        }
        EXPECT_EQ(PageOf(Post(php, PageTwo(), encoding, false)), 3);
        EXPECT_EQ(Post(php, PageThree(), encoding, false).status, 302);
        const QString name = U(c.stored);
        const QByteArray bytes =
            serverKind == 8 && !encoding.IsUtf8() ? encoding.Encode(name) : name.toUtf8();
        // The survey's only respondent, on a database of its own.
        EXPECT_EQ(StoredBytes(1).value(0), QString::fromLatin1(bytes.toHex()));
        EXPECT_TRUE(php.Problems().isEmpty()) << php.ErrorLog().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, RespondentTextsOnEachServer, kServerKinds, ServerKindName);
