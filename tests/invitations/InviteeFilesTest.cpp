// The files of invitees: the export of the document's list (exact bytes, quotes doubled, a file
// written whole or not at all) and the invitee lists people keep in text files.
#include <gtest/gtest.h>

#include <QFile>

#include "common/platform/PlatformServices.h"
#include "document/InvitacionesParametros.h"
#include "document/SettingsFixture.h"
#include "invitations/InviteeListExport.h"
#include "invitations/InviteeTextFile.h"
#include "invitations/ModuloFuncionesInvitacion.h"

namespace {

const QByteArray kHeader =
    "\"#\",\"Invitation Date\",\"User Name\",\"User E-mail\",\"User Extra Data\",\"Invitation "
    "Code\",\"Status\"\r";

class InviteeExport : public SettingsTest {
  protected:
    JobResult Export(const QString& target) {
        InviteeListExport job(db(), target);
        return Job::RunToEnd(job);
    }
};

TEST_F(InviteeExport, OneQuotedLinePerInviteeEndedByACarriageReturn) {
    const QString target = folder.file("Invitations.csv");
    ASSERT_EQ(Export(target).status, 1);
    EXPECT_EQ(FileBytes(target), kHeader);

    scope.texts->translations.insert("ModuloFuncionesInvitacion.kSi", "Sí");
    Platform::SetTexts(scope.texts);
    InvitacionesParametros invitations(db());
    invitations.InsertarInvitado("Ana \"the boss\", Jr.", "ana@example.org", "line 1\nline 2", "c1");
    invitations.InsertarInvitado("", "bo@example.org", "", "c2");
    invitations.InsertarInvitado("O'Brien", "ob@example.org", "\"", "c3");
    Run("UPDATE ovinvitations SET invitationdate = '2026-03-0' || sinid || ' 10:11:12'");
    Run("UPDATE ovinvitations SET susid = 4 WHERE email = 'bo@example.org'");
    ASSERT_EQ(Export(target).status, 1);
    EXPECT_EQ(
        FileBytes(target),
        kHeader +
            "\"1\",\"2026-03-01 10:11:12\",\"Ana \"\"the boss\"\", Jr.\",\"ana@example.org\",\"line 1\nline "
            "2\",\"c1\",\"No\"\r"
            "\"2\",\"2026-03-02 10:11:12\",\"\",\"bo@example.org\",\"\",\"c2\",\"S\xc3\xad\"\r"
            "\"3\",\"2026-03-03 10:11:12\",\"O'Brien\",\"ob@example.org\",\"\"\"\",\"c3\",\"No\"\r");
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
    EXPECT_TRUE(Job::RunToEnd(cancelled).cancelled);
    EXPECT_EQ(FileBytes(target), "previous");

    const JobResult failed = Export(folder.file("no such folder/Invitations.csv"));
    EXPECT_EQ(failed.status, InviteeListExport::kNoSeEscribio);
    EXPECT_TRUE(failed.message.startsWith("Error: The invitee list could not be written. "))
        << failed.message.toStdString();
    EXPECT_EQ(FileBytes(target), "previous");
    EXPECT_EQ(ModuloFuncionesInvitacion::NombreArchivoExportacion(), "Invitations.csv");
}

TEST(InviteeTextFiles, PeopleAreReadFromTabOrCommaSeparatedLines) {
    const struct {
        const char* text;
        QStringList people;  // e-mail|name|extra data
    } cases[] = {
        {"ana@example.org\tAna\troom 4\nbo@example.org\n",
         {"ana@example.org|Ana|room 4", "bo@example.org||"}},
        {"E-mail,Name,Extra\r\n ana@example.org , Ana Ruiz ,x\r\n\r\nbo@example.org,\"Bo, Jr.\",\"say "
         "\"\"hi\"\"\"\r\n",
         {"ana@example.org|Ana Ruiz|x", "bo@example.org|Bo, Jr.|say \"hi\""}},
        // A TAB file keeps the commas of its fields; a bad address stays for the run to refuse.
        {"\xef\xbb\xbf"
         "ana@example.org\tRuiz, Ana\nnot an address\tX\n",
         {"ana@example.org|Ruiz, Ana|", "not an address|X|"}},
        {"", {}},
        {"email\n", {}},
    };
    for (const auto& c : cases) {
        QStringList people;
        for (const Invitee& invitee : InviteeTextFile::Parse(QString::fromUtf8(c.text))) {
            people << invitee.email + "|" + invitee.name + "|" + invitee.extraData;
        }
        EXPECT_EQ(people, c.people) << c.text;
    }
    QList<Invitee> read;
    QString failure;
    EXPECT_FALSE(InviteeTextFile::Read("/no/such/list.txt", &read, &failure));
    EXPECT_FALSE(failure.isEmpty());
}

}  // namespace
