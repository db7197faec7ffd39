// How long a 100,000-line invitee file takes to become the three lists the text-file invitation
// window hands over (read as the window reads it: comma separated, a heading line, "|" refused),
// beside Python's csv module reading the same file. Prints the times and their ratio; asserts only
// that every person arrived.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "invitations/InviteeTextFile.h"
#include "support/TestSupport.h"

namespace {

constexpr int kInvitees = 100000;

TEST(InviteeFileBench, ReadsAHundredThousandInvitees) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("people.csv");
    {
        QByteArray text = "E-mail,Name,Extra Data\r\n";
        for (int i = 1; i <= kInvitees; ++i) {
            text += "person" + QByteArray::number(i) + "@example.org,\"Person, " + QByteArray::number(i) +
                    "\",Group " + QByteArray::number(i % 40) + "\r\n";
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }

    QElapsedTimer reference;
    reference.start();
    const ProgramRun python = RunProgram(
        "python3",
        {"-c",
         "import csv, sys\n"
         "names, emails, extra = [], [], []\n"
         "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
         "    rows = csv.reader(f)\n"
         "    next(rows)\n"
         "    for row in rows:\n"
         "        emails.append(row[0].strip()); names.append(row[1].strip() if len(row) > 1 else '')\n"
         "        extra.append(row[2].strip() if len(row) > 2 else '')\n"
         "print(len(emails))\n",
         path});
    const qint64 referenceMs = reference.elapsed();
    ASSERT_EQ(python.exitCode, 0) << python.err.toStdString();
    ASSERT_EQ(python.out.trimmed(), QString::number(kInvitees));

    InviteeTextFile::Format format;
    format.separator = QLatin1Char(',');
    format.heading = InviteeTextFile::Format::Heading::FirstLine;
    format.refuseForbidden = true;
    QElapsedTimer timer;
    timer.start();
    InviteeTextFile::List list;
    QString failure;
    ASSERT_TRUE(InviteeTextFile::Read(path, &list, &failure, TextEncoding::Utf8(), format))
        << failure.toStdString();
    const qint64 readMs = timer.elapsed();
    ASSERT_EQ(list.invitees.size(), kInvitees);
    EXPECT_EQ(list.invitees.last().name, QStringLiteral("Person, %1").arg(kInvitees));

    std::printf("invitee file of %d lines: read into the lists %lld ms; python3 csv %lld ms; ratio %.2f\n",
                kInvitees, static_cast<long long>(readMs), static_cast<long long>(referenceMs),
                static_cast<double>(readMs) / static_cast<double>(qMax<qint64>(1, referenceMs)));
}

}  // namespace
