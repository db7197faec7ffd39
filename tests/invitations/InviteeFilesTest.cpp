// The files of invitees: the export of the document's list (exact bytes, quotes doubled, typed
// texts guarded against spreadsheet formulas, a file written whole or not at all) and the invitee
// lists people keep in text files, old ones with CR line ends too, with the files that are no such
// list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "document/InvitacionesParametros.h"
#include "document/SettingsFixture.h"
#include "invitations/InviteeLines.h"
#include "invitations/InviteeListExport.h"
#include "invitations/InviteeTextFile.h"
#include "invitations/ModuloFuncionesInvitacion.h"

namespace {

const QByteArray kHeader =
    "\"#\",\"Invitation Date\",\"User Name\",\"User E-mail\",\"User Extra Data\",\"Invitation "
    "Code\",\"Status\"\r\n";

class InviteeExport : public SettingsTest {
  protected:
    Outcome Export(const QString& target) {
        InviteeListExport job(db(), target);
        return Job::RunToEnd(job);
    }
};

TEST_F(InviteeExport, OneQuotedLinePerInviteeEndedByCrLf) {
    const QString target = folder.file("Invitations.csv");
    ASSERT_EQ(Export(target).code, 1);
    EXPECT_EQ(FileBytes(target), kHeader);

    scope.texts->translations.insert("ModuloFuncionesInvitacion.kSi", "Sí");
    Platform::SetTexts(scope.texts);
    InvitacionesParametros invitations(db());
    invitations.InsertarInvitado("Ana \"the boss\", Jr.", "ana@example.org", "line 1\nline 2", "c1");
    invitations.InsertarInvitado("", "bo@example.org", "", "c2");
    invitations.InsertarInvitado("O'Brien", "ob@example.org", "\"", "c3");
    // A list from somebody else's text file: a name and extra data that a spreadsheet would run.
    invitations.InsertarInvitado("=HYPERLINK(\"x\")", "@ev@example.org", "-2+3", "c4");
    Run("UPDATE ovinvitations SET invitationdate = '2026-03-0' || sinid || ' 10:11:12'");
    Run("UPDATE ovinvitations SET susid = 4 WHERE email = 'bo@example.org'");
    ASSERT_EQ(Export(target).code, 1);
    EXPECT_EQ(
        FileBytes(target),
        kHeader +
            "\"1\",\"2026-03-01 10:11:12\",\"Ana \"\"the boss\"\", Jr.\",\"ana@example.org\",\"line 1\nline "
            "2\",\"c1\",\"No\"\r\n"
            "\"2\",\"2026-03-02 10:11:12\",\"\",\"bo@example.org\",\"\",\"c2\",\"S\xc3\xad\"\r\n"
            "\"3\",\"2026-03-03 10:11:12\",\"O'Brien\",\"ob@example.org\",\"\"\"\",\"c3\",\"No\"\r\n"
            "\"4\",\"2026-03-04 10:11:12\",\"'=HYPERLINK(\"\"x\"\")\",\"'@ev@example.org\",\"'-2+3\",\"c4\","
            "\"No\"\r\n");
}

// A link at the chosen name is replaced by the list, never written through: the file it points
// to keeps what it held and lends the list none of its permissions (the list gets what the umask
// gives), and a link to a folder is refused.
TEST_F(InviteeExport, ALinkAtTheChosenNameIsReplacedNotWrittenThrough) {
    const QString target = folder.file("Invitations.csv");
    const QString other = folder.file("other.csv");
    const struct {
        const char* name;
        std::function<void()> point;
        bool written;
    } cases[] = {
        {"a link to a file",
         [&] {
             ASSERT_EQ(WriteWholeFile(other, "someone else's"), "");
             ASSERT_TRUE(
                 QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
         },
         true},
        {"a link to nothing", [] {}, true},
        {"a link to a folder", [&] { ASSERT_TRUE(QDir().mkdir(other)); }, false},
    };
    const UmaskScope mask(027);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.point();
        const QByteArray before = FileBytes(other);
        ASSERT_TRUE(QFile::link(other, target));
        const Outcome result = Export(target);
        EXPECT_EQ(result.code == 1, c.written) << result.Text().toStdString();
        EXPECT_EQ(QFileInfo(target).isSymLink(), !c.written);
        if (c.written) {
            EXPECT_EQ(FileBytes(target), kHeader);
            struct stat placed {};
            ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &placed), 0);
            EXPECT_EQ(placed.st_mode & 07777, 0640u);
        }
        EXPECT_EQ(FileBytes(other), before);
        EXPECT_EQ(QDir(folder.path()).entryList({".*.csv*"}, QDir::Files | QDir::Hidden), QStringList());
        QFile::remove(target);
        QFile::remove(other);
        QDir().rmdir(other);
    }
}

TEST_F(InviteeExport, AFailedOrCancelledExportLeavesThePreviousFile) {
    InvitacionesParametros(db()).InsertarInvitado("Ana", "ana@example.org", "", "c1");
    const QString target = folder.file("Invitations.csv");
    {
        QFile previous(target);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
    }
    InviteeListExport cancelled(db(), target);
    cancelled.Start();
    cancelled.Cancel();
    EXPECT_TRUE(Job::RunToEnd(cancelled).Cancelled());
    EXPECT_EQ(FileBytes(target), "previous");

    const Outcome failed = Export(folder.file("no such folder/Invitations.csv"));
    EXPECT_EQ(failed.code, InviteeListExport::kNoSeEscribio);
    EXPECT_TRUE(failed.Text().startsWith("Error: The invitee list could not be written. "))
        << failed.Text().toStdString();
    EXPECT_EQ(FileBytes(target), "previous");
    EXPECT_EQ(ModuloFuncionesInvitacion::NombreArchivoExportacion(), "Invitations.csv");
}

// The people of a list as "e-mail|name|extra data".
QStringList People(const InviteeTextFile::List& list) {
    QStringList people;
    for (const Invitee& invitee : list.invitees) {
        people << invitee.email + "|" + invitee.name + "|" + invitee.extraData;
    }
    return people;
}

TEST(InviteeTextFiles, PeopleAreReadFromTabOrCommaSeparatedLines) {
    const struct {
        const char* text;
        QStringList people;  // e-mail|name|extra data
        const char* heading;
        QStringList notes = {};
    } cases[] = {
        {"ana@example.org\tAna\troom 4\nbo@example.org\n",
         {"ana@example.org|Ana|room 4", "bo@example.org||"},
         ""},
        {"E-mail,Name,Extra\r\n ana@example.org , Ana Ruiz ,x\r\n\r\nbo@example.org,\"Bo, Jr.\",\"say "
         "\"\"hi\"\"\"\r\n",
         {"ana@example.org|Ana Ruiz|x", "bo@example.org|Bo, Jr.|say \"hi\""},
         "E-mail,Name,Extra"},
        // A TAB file keeps the commas of its fields; a bad address stays for the run to refuse.
        {"\xef\xbb\xbf"
         "ana@example.org\tRuiz, Ana\nnot an address\tX\n",
         {"ana@example.org|Ruiz, Ana|", "not an address|X|"},
         ""},
        // A quoted field runs over its line breaks: one person, whom the run refuses for them,
        // and no stray line.
        {"ana@example.org,\"Ana\r\nRuiz\",x\nbo@example.org,Bo\n",
         {"ana@example.org|Ana\nRuiz|x", "bo@example.org|Bo|"},
         ""},
        {"", {}, ""},
        {"email\n", {}, "email"},
        // Old files end their lines with CR alone; one list may mix all three line ends.
        {"E-mail\tName\ra@b.org\tAna\r\nc@d.org\t\"Cy\rRuiz\"\nd@e.org\r",
         {"a@b.org|Ana|", "c@d.org|Cy\nRuiz|", "d@e.org||"},
         "E-mail\tName"},
        // Unless the user says so, only a line of column names is a heading: a first person whose
        // address is no address stays in the list (the run refuses that one and says so).
        {"bob.example.com,Bob\nana@example.org,Ana\nbo@example.org\n",
         {"bob.example.com|Bob|", "ana@example.org|Ana|", "bo@example.org||"},
         ""},
        {"Address,Name\nana@example.org,Ana\n", {"ana@example.org|Ana|"}, "Address,Name"},
        {"EMAIL;NAME\nana@example.org\n", {"ana@example.org||"}, "EMAIL;NAME"},
        // Fields past the third are not read, and the list says on which lines.
        {"a@b.org,Ana,x,y,z\nc@d.org,Cy\n\nd@e.org,D,e,\"f, g\"\n",
         {"a@b.org|Ana|x", "c@d.org|Cy|", "d@e.org|D|e"},
         "",
         {InviteeTextFile::kNotaCamposDeMas().arg("1, 4").arg(2)}},
    };
    for (const auto& c : cases) {
        InviteeTextFile::List list;
        QString failure;
        ASSERT_TRUE(InviteeTextFile::Parse(QString::fromUtf8(c.text), &list, &failure)) << c.text;
        EXPECT_EQ(People(list), c.people) << c.text;
        EXPECT_EQ(list.heading, c.heading) << c.text;
        EXPECT_EQ(list.notes, c.notes) << c.text;
    }
}

// A list with many lines of too many fields names the first twenty of them.
TEST(InviteeTextFiles, FieldsPastTheThirdAreToldByTheirLines) {
    QString many;
    for (int i = 0; i < 25; ++i) {
        many += "a@b.org,A,x,y\n";
    }
    InviteeTextFile::List list;
    QString failure;
    ASSERT_TRUE(InviteeTextFile::Parse(many, &list, &failure));
    EXPECT_EQ(list.invitees.size(), 25);
    EXPECT_EQ(list.notes,
              QStringList{InviteeTextFile::kNotaCamposDeMas()
                              .arg("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, …")
                              .arg(25)});
}

// Files that are no list of people are refused whole, at once, with the reason; a list in another
// encoding is read in the one the user picks.
TEST(InviteeTextFiles, FilesThatAreNoListAreRefusedWhole) {
    TempFolder folder;
    const auto file = [&folder](const char* name, const QByteArray& bytes) {
        const QString path = folder.file(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const QString fifo = folder.file("list.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = file("large.txt", "ana@example.org\n");
    ASSERT_TRUE(QFile::resize(large, InviteeTextFile::kMostBytes + 1));
    const QString latin1 = file("latin1.txt", "ana@example.org,Ana\njose@example.org,Jos\xe9\n");
    const struct {
        const char* name;
        QString path;
        QString failure;
    } cases[] = {
        {"a pipe nobody writes into", fifo, InviteeTextFile::kErrorNoEsArchivo()},
        {"a device without end", "/dev/zero", InviteeTextFile::kErrorNoEsArchivo()},
        {"a folder", folder.path(), InviteeTextFile::kErrorNoEsArchivo()},
        {"larger than any list", large,
         "Error: The file is larger than 64 MB, more than a list of invitees can be; it was not read."},
        {"Latin-1 read as UTF-8", latin1,
         "Error: Line 2 of the invitee list is not text in the encoding UTF-8. Choose the file's encoding "
         "and "
         "read it again."},
        {"binary", file("list.bin", QByteArray("ana@example.org\n\x00\x01\x02\xff\xfe", 21)),
         "Error: Line 2 of the invitee list holds a control character (code 0): the file is not a text "
         "file."},
        {"a quote that never closes",
         file("open.txt", "ana@example.org,Ana\nbo@example.org,\"Bo\nzoe@x.org\n"),
         "Error: The quoted field that begins on line 2 of the invitee list never ends."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InviteeTextFile::List list;
        QString failure;
        EXPECT_FALSE(InviteeTextFile::Read(c.path, &list, &failure));
        EXPECT_EQ(failure, c.failure);
        EXPECT_TRUE(list.invitees.isEmpty());
    }
    InviteeTextFile::List list;
    QString failure;
    EXPECT_FALSE(InviteeTextFile::Read("/no/such/list.txt", &list, &failure));
    EXPECT_FALSE(failure.isEmpty());

    // The encoding the user picks.
    ASSERT_TRUE(InviteeTextFile::Read(latin1, &list, &failure, TextEncoding::Named("ISO-8859-1")))
        << failure.toStdString();
    EXPECT_EQ(People(list),
              (QStringList{"ana@example.org|Ana|", QString::fromUtf8("jose@example.org|José|")}));
}

}  // namespace

namespace {

// Lines typed by hand: line ends of every kind, fields trimmed, over-long lines left out, and the
// first line refused named in the message (nothing handed over then).
TEST(InviteeTypedLines, PeopleOrTheFirstRefusedLine) {
    const QString invalid = InviteeLines::kError() + " \" %1 \" " + InviteeLines::kErrorNoEsEmailValido();
    const struct {
        const char* text;
        QStringList people;  // e-mail|name|extra data
        QString failure;
    } cases[] = {
        {"ana@example.org\rbo@example.org , Bo O'Hara\r\ncy@example.org,,room 4\n",
         {"ana@example.org||", "bo@example.org|Bo O'Hara|", "cy@example.org||room 4"},
         ""},
        {"ana@example.org\n\n a@b.org , x , y \n", {"ana@example.org||", "a@b.org|x|y"}, ""},
        // Three commas: left out without notice, even when nothing is left.
        {"a@b.org,x,y,z\n", {}, ""},
        {"ana@example.org\n   \nbo@example.org", {}, invalid.arg("")},
        {"ana@example.org\nbo@example.org\nAna ana@example.org\n", {}, invalid.arg("Ana ana@example.org")},
        // The survey script's list cannot carry "|": refused naming the line as the user counts.
        {"ana@example.org\r\n\r\nbo@example.org,Bo|Jr\n", {}, InviteeLines::kErrorCaracteresEnLinea().arg(3)},
        {"ana@example.org,,room|4\n", {}, InviteeLines::kErrorCaracteresEnLinea().arg(1)},
    };
    for (const auto& c : cases) {
        QList<Invitee> people;
        QString failure;
        EXPECT_EQ(InviteeLines::Parse(QString::fromUtf8(c.text), &people, &failure), c.failure.isEmpty())
            << c.text;
        EXPECT_EQ(failure, c.failure) << c.text;
        QStringList shown;
        for (const Invitee& person : people) {
            shown << person.email + '|' + person.name + '|' + person.extraData;
        }
        EXPECT_EQ(shown, c.people) << c.text;
    }
}

}  // namespace

namespace {

// A list read as the user said: the separator and the heading as chosen, and a "|" or a line break
// in someone's texts refused with its line, before anything is sent.
TEST(InviteeTextFiles, TheUsersSeparatorAndHeadingAndTheRefusedLine) {
    using Heading = InviteeTextFile::Format::Heading;
    const QChar comma(','), tab('\t');
    const struct {
        const char* text;
        QChar separator;
        Heading heading;
        QStringList people;  // e-mail|name|extra data
        int refusedLine;     // 0: read
    } cases[] = {
        // LF, CR and CR LF give the same people.
        {"a@b.org,Ana,x\nc@d.org,Cy\n", comma, Heading::None, {"a@b.org|Ana|x", "c@d.org|Cy|"}, 0},
        {"a@b.org,Ana,x\rc@d.org,Cy\r", comma, Heading::None, {"a@b.org|Ana|x", "c@d.org|Cy|"}, 0},
        {"a@b.org,Ana,x\r\nc@d.org,Cy\r\n", comma, Heading::None, {"a@b.org|Ana|x", "c@d.org|Cy|"}, 0},
        // The heading as the user says: a first line left out whatever it holds, or kept.
        {"a@b.org,Ana\nc@d.org\n", comma, Heading::FirstLine, {"c@d.org||"}, 0},
        {"E-mail,Name\nc@d.org\n", comma, Heading::None, {"E-mail|Name|", "c@d.org||"}, 0},
        // TAB chosen: commas stay in the fields; comma chosen: a TAB stays in the field.
        {"a@b.org\tRuiz, Ana\tx\n", tab, Heading::None, {"a@b.org|Ruiz, Ana|x"}, 0},
        {"a@b.org\tAna\n", comma, Heading::None, {"a@b.org\tAna||"}, 0},
        // Quoted fields, a short line, a blank line.
        {"\"a@b.org\",\"Ruiz, Ana\",\"say \"\"hi\"\"\"\n\nc@d.org\n",
         comma,
         Heading::None,
         {"a@b.org|Ruiz, Ana|say \"hi\"", "c@d.org||"},
         0},
        // Texts an invitation cannot carry: the line the person starts on.
        {"a@b.org,Ana\nc@d.org,Cy|Jr\n", comma, Heading::None, {}, 2},
        {"h\na@b.org\n\nc@d.org,\"Cy\nJr\"\n", comma, Heading::FirstLine, {}, 4},
    };
    for (const auto& c : cases) {
        InviteeTextFile::Format format;
        format.separator = c.separator;
        format.heading = c.heading;
        format.refuseForbidden = true;
        InviteeTextFile::List list;
        QString failure;
        const bool read = InviteeTextFile::Parse(QString::fromUtf8(c.text), format, &list, &failure);
        EXPECT_EQ(read, c.refusedLine == 0) << c.text;
        EXPECT_EQ(failure, c.refusedLine == 0 ? QString()
                                              : InviteeTextFile::kErrorCaracteresEnLinea().arg(c.refusedLine))
            << c.text;
        EXPECT_EQ(People(list), c.people) << c.text;
    }
}

}  // namespace
