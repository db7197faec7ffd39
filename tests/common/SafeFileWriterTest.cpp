#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "common/platform/FilePlacer.h"
#include "common/platform/SafeFileWriter.h"
#include "common/platform/StagedExport.h"
#include "support/TestSupport.h"

TEST(SafeFileWriter, ReplacesTheTargetOnlyWhenComplete) {
    TempFolder folder;
    const QString target = folder.file("export.csv");
    ASSERT_EQ(WriteWholeFile(target, "old contents"), "");

    {  // a full disk in the middle of the write
        FileSizeLimitScope limit(4096);
        EXPECT_NE(WriteWholeFile(target, QByteArray(64 * 1024, 'x')), "");
    }
    EXPECT_EQ(FileBytes(target), "old contents");

    {  // cancelled, or simply abandoned, halfway through
        SafeFileWriter writer(target);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
        writer.Cancel();
    }
    {
        SafeFileWriter writer(target);
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
    }
    EXPECT_EQ(FileBytes(target), "old contents");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"export.csv"}) << "no temporary left";

    EXPECT_EQ(WriteWholeFile(target, "new contents"), "");
    EXPECT_EQ(FileBytes(target), "new contents");
}

TEST(SafeFileWriter, MissingFolderIsReportedNotIgnored) {
    TempFolder folder;
    EXPECT_NE(WriteWholeFile(folder.file("no/such/folder/file.txt"), "x"), "");
}

TEST(SafeFileWriter, ReplacesOnlyARegularFileAndKeepsItsPermissions) {
    TempFolder folder;
    const QString fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = "/dev/null";
    for (const QString& path : {fifo, device, folder.path()}) {
        EXPECT_NE(WriteWholeFile(path, "x"), "") << path.toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << path.toStdString();
    }

    const QString target = folder.file("private.xml");
    ASSERT_EQ(WriteWholeFile(target, "old"), "");
    const auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(target, kOwnerOnly));
    ASSERT_EQ(WriteWholeFile(target, "new"), "");
    EXPECT_EQ(FileBytes(target), "new");
    const auto kEveryone =
        kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(target).permissions() & kEveryone, kOwnerOnly);
}

// A user who is not root writes the program's own files whole, whether or not the system lets them
// read /proc (some close it to everyone but root): a new file with what the umask gives, a replaced
// one keeping its mode, a link at the name left pointing where it did, no temporary file left.
TEST(SafeFileWriter, AUserWhoIsNotRootWritesWholeFiles) {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    TempFolder folder;
    const uid_t user = SpareUid();
    const gid_t group = SpareGid();
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString own = folder.file("own");
    ASSERT_TRUE(QDir().mkdir(own));
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), user, group), 0);
    const AsUserRun run = RunAsUser(user, group, [&] {
        QStringList told;
        told << WriteWholeFile(own + "/new.xml", "new") + "|" << WriteWholeFile(own + "/kept.xml", "old");
        ::chmod(QFile::encodeName(own + "/kept.xml").constData(), 0600);
        told << WriteWholeFile(own + "/kept.xml", "replaced") + "|";
        ::symlink("kept.xml", QFile::encodeName(own + "/link.xml").constData());
        told << WriteWholeFile(own + "/link.xml", "through the link");
        return told.join(QString()).toUtf8();
    });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.answer, "||");
    EXPECT_EQ(FileBytes(own + "/new.xml"), "new");
    const auto modeOf = [](const QString& path) {
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(own + "/new.xml"), 0666U & ~FilePlacer::Umask());
    EXPECT_EQ(modeOf(own + "/kept.xml"), 0600U);
    EXPECT_EQ(FileBytes(own + "/kept.xml"), "through the link");
    EXPECT_TRUE(QFileInfo(own + "/link.xml").isSymLink());
    EXPECT_EQ(QDir(own).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"kept.xml", "link.xml", "new.xml"}));
}

// A file written into a folder the user names takes the place of whatever stands there without
// opening it: a link goes and what it points to stays as it was; what is no file to replace is
// refused in words, and a marker's own name takes the place of a pipe too.
TEST(StagedExport, WhatStandsAtThePlaceIsReplacedOrRefusedNeverWrittenThrough) {
    TempFolder folder;
    const QString place = folder.file("export.csv");
    const QString elsewhere = folder.file("kept elsewhere.txt");
    struct Case {
        const char* name;
        std::function<void()> plant;
        QString refusal;      // for a name the user chose; empty: replaced
        bool markerReplaces;  // at a marker's name
    };
    const QString notAFile = "there is something other than a file at that place";
    const Case cases[] = {
        {"a link to a file", [&] { ASSERT_TRUE(QFile::link(elsewhere, place)); }, "", true},
        {"a link to nothing", [&] { ASSERT_TRUE(QFile::link(folder.file("gone"), place)); }, "", true},
        {"a link to a folder", [&] { ASSERT_TRUE(QFile::link(folder.path(), place)); }, notAFile, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(place).constData(), 0600), 0); }, notAFile,
         true},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(place)); }, "there is a folder at that place, not a file",
         false},
    };
    for (const Case& c : cases) {
        for (const bool marker : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (marker ? " at a marker's name" : ""));
            ASSERT_EQ(WriteWholeFile(elsewhere, "the user's own\n"), "");
            c.plant();
            StagedExportOptions options;
            options.anyButAFolder = marker;
            const QString told = WriteWholeExport(place, "new\n", nullptr, options);
            const bool replaced = marker ? c.markerReplaces : c.refusal.isEmpty();
            EXPECT_EQ(told, replaced ? QString() : c.refusal);
            EXPECT_EQ(QFileInfo(place).isFile() && !QFileInfo(place).isSymLink(), replaced);
            if (replaced) {
                EXPECT_EQ(FileBytes(place), "new\n");
            }
            EXPECT_EQ(FileBytes(elsewhere), "the user's own\n") << "never written through";
            EXPECT_EQ(QDir(folder.path())
                          .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                          .filter(".orvenda"),
                      QStringList())
                << "nothing of the write left behind";
            QFile::remove(place);
            QDir().rmdir(place);
        }
    }
}

// Another user's file at the place: a folder every user may write without the sticky bit takes
// nothing of the author's (whoever wrote the file there could replace the export too), and in one
// with the sticky bit only the file's owner may replace it; the author is told which and whose
// (the author is a user who is not root: root may replace anything).
TEST(StagedExport, AnotherUsersFileIsRefusedWithWhoseItIsOrWhatTheFolderLetsOthersDo) {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    TempFolder root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    for (const mode_t mode : {mode_t(0777), mode_t(01777)}) {
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        const QString shared = root.file(QString::number(mode, 8));
        ASSERT_TRUE(QDir().mkdir(shared));
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), mode), 0);
        const QString place = QDir(shared).filePath("export.csv");
        OtherUserProcess planter;
        ASSERT_TRUE(planter.Start([&] {
            const int fd = ::open(QFile::encodeName(place).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && ::write(fd, "nobody's\n", 9) == 9 && ::close(fd) == 0;
        }));
        const AsUserRun run = RunAsUser(SpareUid(), SpareGid(),
                                        [&] { return WriteWholeExport(place, "the author's\n").toUtf8(); });
        ASSERT_TRUE(run.ran);
        EXPECT_EQ(run.answer, mode == 01777
                                  ? "there is a file of another user's (\"nobody\") at that place, and "
                                    "this folder lets only its owner replace it"
                                  : "every user may write the folder \"" + shared.toUtf8() +
                                        "\" (its mode is 0777, without the sticky bit), and so replace "
                                        "whatever is put into it");
        EXPECT_EQ(FileBytes(place), "nobody's\n");
        EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"export.csv"});
    }
}

// The way from the root to the folder a file goes into, the folder the author named and the folders
// below it included: a folder another user owns, one that others may write (every user, a group
// the author is not in, a user or a group an access list names, within the list's mask) takes
// nothing, however far above the file it stands, and the refusal names it; the sticky bit keeps
// each user's entries theirs, a folder of the author's own group may be written by that group, a
// folder this run makes is judged as any other (a umask that leaves it open to all leaves it
// refused), a link the author made at or above the folder they named is followed and the way it
// points to judged in turn, another user's link on the way is theirs, and a link among the
// folders the program names below it is refused. The program's own files are judged alike. The
// test's user is the author here.
TEST(FilePlacer, EveryFolderOnTheWayFromTheRootIsJudged) {
    TempFolder root;
    const struct passwd* nobody = ::getpwnam("nobody");
    const struct group* nogroup = nobody != nullptr ? ::getgrgid(nobody->pw_gid) : nullptr;
    ASSERT_TRUE(nobody != nullptr && nogroup != nullptr) << "the tests need the user nobody and their group";
    const bool lists = RunProgram("setfacl", {"--version"}).exitCode == 0;
    const auto folder = [&](const QString& name, mode_t mode, uid_t owner = 0, gid_t group = 0) {
        const QString path = root.file(name);
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(::chown(QFile::encodeName(path).constData(), owner, group), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    };
    // The author's own folder "named" in a folder made so.
    const auto inside = [&](const QString& name, mode_t mode, uid_t owner = 0) {
        folder(name + "/named", 0755);
        return folder(name, mode, owner) + "/named";
    };
    const auto listed = [&](const QString& path, const QString& entries) {
        EXPECT_EQ(RunProgram("setfacl", {"-m", entries, path}).exitCode, 0) << entries.toStdString();
        return path;
    };
    const QString open =
        "every user may write the folder \"%1\" (its mode is %2, without the sticky bit), "
        "and so replace whatever is put into it";
    const QString theirs =
        "the folder \"%1\" is another user's (\"nobody\"), who may replace whatever is put "
        "into it";
    const QString group = QStringLiteral(
                              "the group \"%1\" may write the folder \"%2\" (its mode is 0775), and so "
                              "replace whatever is put into it")
                              .arg(QString::fromLocal8Bit(nogroup->gr_name), "%1");
    const QString listedUser =
        "the user \"nobody\" may write the folder \"%1\" through its access list, and so replace whatever is "
        "put into it";
    const QString listedGroup = QStringLiteral(
                                    "the group \"%1\" may write the folder \"%2\" through its access "
                                    "list, and so replace whatever is put into it")
                                    .arg(QString::fromLocal8Bit(nogroup->gr_name), "%1");
    struct Case {
        const char* what;
        std::function<QString()> make;  // the folder the author names
        QString below;                  // a folder the program names in it, or none
        QString refusal;
        bool needsLists = false;
    };
    const Case cases[] = {
        {"the author's folder", [&] { return folder("plain", 0755); }, {}, {}},
        {"one every user may write",
         [&] { return folder("open", 0777); },
         {},
         open.arg(root.file("open"), "0777")},
        {"one others may write",
         [&] { return folder("others", 0757); },
         {},
         open.arg(root.file("others"), "0757")},
        {"one with the sticky bit", [&] { return folder("sticky", 01777); }, {}, {}},
        {"another user's",
         [&] { return folder("theirs", 0755, nobody->pw_uid); },
         {},
         theirs.arg(root.file("theirs"))},
        {"one the author's group may write", [&] { return folder("ours", 0775); }, {}, {}},
        {"one another group may write",
         [&] { return folder("group", 0775, 0, nobody->pw_gid); },
         {},
         group.arg(root.file("group"))},
        {"one an access list lets another user write",
         [&] { return listed(folder("listed", 0755), "u:nobody:rwx"); },
         {},
         listedUser.arg(root.file("listed")),
         true},
        {"one an access list lets another group write",
         [&] {
             return listed(folder("grouped", 0755), "g:" + QString::fromLocal8Bit(nogroup->gr_name) + ":rwx");
         },
         {},
         listedGroup.arg(root.file("grouped")),
         true},
        {"one whose default access list lets another user write what is made in it",
         [&] {
             const QString named = folder("defaulted", 0755);
             EXPECT_EQ(RunProgram("setfacl", {"-d", "-m", "u:nobody:rwx", named}).exitCode, 0);
             return named;
         },
         {},
         QStringLiteral(
             "the default access list of the folder \"%1\" lets the user \"nobody\" write whatever "
             "is made in it, and so change what is put into it")
             .arg(root.file("defaulted")),
         true},
        {"one whose access list's mask keeps the user it names from writing",
         [&] { return listed(folder("masked", 0755), "u:nobody:rwx,m::rx"); },
         {},
         {},
         true},
        {"the author's folder in one every user may write",
         [&] { return inside("open above", 0777); },
         {},
         open.arg(root.file("open above"), "0777")},
        {"the author's folder in one others may write",
         [&] { return inside("others above", 0757); },
         {},
         open.arg(root.file("others above"), "0757")},
        {"the author's folder in one with the sticky bit",
         [&] { return inside("sticky above", 01777); },
         {},
         {}},
        {"the author's folder in another user's",
         [&] { return inside("theirs above", 0755, nobody->pw_uid); },
         {},
         theirs.arg(root.file("theirs above"))},
        {"the author's folder in one an access list lets another user write",
         [&] {
             const QString named = inside("listed above", 0755);
             listed(root.file("listed above"), "u:nobody:rwx");
             return named;
         },
         {},
         listedUser.arg(root.file("listed above")),
         true},
        {"the author's folder two folders below one every user may write",
         [&] {
             const QString named = inside("far/a", 0755);
             folder("far", 0777);
             return named;
         },
         {},
         open.arg(root.file("far"), "0777")},
        {"one this run made, open to all by the umask",
         [&] {
             const UmaskScope mask(0);
             QString why;
             EXPECT_FALSE(FilePlacer::MakeFolder(root.file("made/open"), {}, &why));
             EXPECT_EQ(why, open.arg(root.file("made"), "0777"))
                 << "judged as it is made, before the next is made in it";
             EXPECT_FALSE(QFileInfo::exists(root.file("made"))) << "what was made and refused went again";
             // The same folder, as another program leaves it.
             EXPECT_TRUE(QDir().mkdir(root.file("made")));
             EXPECT_EQ(::chmod(QFile::encodeName(root.file("made")).constData(), 0777), 0);
             return root.file("made/open");
         },
         {},
         open.arg(root.file("made"), "0777")},
        {"the author's link to a folder of theirs",
         [&] {
             folder("target", 0755);
             EXPECT_TRUE(QFile::link(root.file("target"), root.file("linked")));
             return root.file("linked");
         },
         {},
         {}},
        {"the author's link to a folder in one every user may write",
         [&] {
             folder("open target/inner", 0755);
             folder("open target", 0777);
             EXPECT_TRUE(QFile::link("open target/inner", root.file("linked open")));
             return root.file("linked open");
         },
         {},
         open.arg(root.file("open target"), "0777")},
        {"another user's link to a folder of the author's",
         [&] {
             folder("their target", 0755);
             EXPECT_TRUE(QFile::link(root.file("their target"), root.file("their link")));
             EXPECT_EQ(::lchown(QFile::encodeName(root.file("their link")).constData(), nobody->pw_uid,
                                static_cast<gid_t>(-1)),
                       0);
             return root.file("their link");
         },
         {},
         theirs.arg(root.file("their link"))},
        {"a link among the program's names",
         [&] {
             const QString named = folder("report", 0755);
             folder("elsewhere", 0755);
             EXPECT_TRUE(QFile::link(root.file("elsewhere"), named + "/report_Images"));
             return named;
         },
         "report_Images",
         "there is a link at the place of the folder \"" + root.file("report/report_Images") + "\""},
        {"an open folder among the program's names",
         [&] {
             const QString named = folder("pictures", 0755);
             folder("pictures/pictures_Images", 0777);
             return named;
         },
         "pictures_Images", open.arg(root.file("pictures/pictures_Images"), "0777")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsLists && !lists) {
            ADD_FAILURE() << "setfacl is not installed (package acl)";
            continue;
        }
        const QString named = c.make();
        const QString into = c.below.isEmpty() ? named : named + "/" + c.below;
        const QString place = into + "/picture.png";
        EXPECT_EQ(FilePlacer::FolderRefusal(into, named), c.refusal);
        EXPECT_EQ(WriteWholeExport(place, "picture\n", nullptr, FilePlacer::Below(named)), c.refusal);
        EXPECT_EQ(QFileInfo(place).isFile(), c.refusal.isEmpty());
        EXPECT_EQ(QDir(root.file("elsewhere")).entryList(QDir::Files), QStringList());
        // The program's own files (SafeFileWriter) go through the same judgement of the way.
        if (c.below.isEmpty()) {
            EXPECT_EQ(WriteWholeFile(into + "/own.xml", "own\n"), c.refusal);
            EXPECT_EQ(QFileInfo(into + "/own.xml").isFile(), c.refusal.isEmpty());
        }
        // A folder made below the named one is judged with it: nothing is made where it is refused.
        QString why;
        EXPECT_EQ(FilePlacer::MakeFolder(into + "/made", named, &why), c.refusal.isEmpty());
        EXPECT_EQ(why, c.refusal);
        EXPECT_EQ(QFileInfo(into + "/made").isDir(), c.refusal.isEmpty());
    }
}

// A placed file gets what the process's umask leaves of 0666, read from the kernel whatever the
// length of its name: a name that leaves no room beside it for a probe of the program's own is
// placed as any other.
TEST(FilePlacer, APlacedFileGetsWhatTheKernelsUmaskGivesWhateverItsNamesLength) {
    TempFolder root;
    for (const mode_t mask : {mode_t(077), mode_t(002), mode_t(022), mode_t(027)}) {
        const UmaskScope scope(mask);
        EXPECT_EQ(FilePlacer::Umask(), mask);
        for (const int length : {10, 244, 246, 248}) {
            SCOPED_TRACE(QStringLiteral("umask %1, a name %2 bytes long")
                             .arg(mask, 3, 8, QChar('0'))
                             .arg(length)
                             .toStdString());
            const QString place = root.file(QString(length - 4, QChar('n')) + ".csv");
            ASSERT_EQ(WriteWholeExport(place, "a,b\n"), "");
            struct stat placed {};
            ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &placed), 0);
            EXPECT_EQ(placed.st_mode & 07777, 0666 & ~mask);
            QFile::remove(place);
        }
    }
}

// The way is judged once and held: a folder of it that is moved aside after the judgement, and a
// link to another folder put at its name, take the file into the folder judged, wherever it now
// stands, never through the link.
TEST(FilePlacer, AFolderSwappedAfterTheJudgementTakesTheFileWhereItWasJudged) {
    TempFolder root;
    static QString named;
    static QString elsewhere;
    named = root.file("named");
    elsewhere = root.file("elsewhere");
    ASSERT_TRUE(QDir().mkpath(named + "/pictures"));
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/pictures"));
    for (const QString& swapped : {named, named + "/pictures"}) {
        SCOPED_TRACE(swapped.toStdString());
        static QString swap;
        swap = swapped;
        FilePlacer::afterJudging = [](const QString&) {
            ASSERT_EQ(
                ::rename(QFile::encodeName(swap).constData(), QFile::encodeName(swap + ".moved").constData()),
                0);
            ASSERT_TRUE(QFile::link(swap == named ? elsewhere : elsewhere + "/pictures", swap));
        };
        const QString place = named + "/pictures/picture.png";
        EXPECT_EQ(WriteWholeExport(place, "picture\n", nullptr, FilePlacer::Below(named)), "");
        FilePlacer::afterJudging = nullptr;
        EXPECT_EQ(
            FileBytes(swapped + ".moved" + (swapped == named ? "/pictures/picture.png" : "/picture.png")),
            "picture\n");
        const auto entries = [](const QString& folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        EXPECT_EQ(entries(elsewhere), QStringList{"pictures"}) << "nothing through the link";
        EXPECT_EQ(entries(elsewhere + "/pictures"), QStringList()) << "nothing through the link";
        ASSERT_TRUE(QFile::remove(swapped));
        ASSERT_EQ(::rename(QFile::encodeName(swapped + ".moved").constData(),
                           QFile::encodeName(swapped).constData()),
                  0);
        QFile::remove(place);
    }
}
