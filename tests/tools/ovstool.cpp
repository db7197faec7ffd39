// ovstool: a test-support program that runs the program's own document operations from the
// command line, so scripts and peer tests can make and check survey files exactly as the program
// does. One subcommand per capability; each exits 0 on success and otherwise non-zero with one
// line on the error stream.
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "common/Exceptions.h"
#include "common/PlatformServices.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "document/clsEstructura.h"
#include "preferences/clsPreferencias.h"

namespace {

// Message boxes have nobody to answer them here: their texts become the failure line.
class CollectedMessages final : public MessageBoxService {
  public:
    MessageBoxOutcome Show(const MessageBoxRequest& request) override {
        texts << request.text;
        return MessageBoxOutcome::Other;
    }
    QStringList texts;
};

std::shared_ptr<CollectedMessages> gMessages;

QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

int Fail(const QString& what, const QString& why) {
    QString reason = why;
    if (reason.isEmpty() && gMessages && !gMessages->texts.isEmpty()) {
        reason = gMessages->texts.join(QStringLiteral(" / "));
    }
    if (reason.isEmpty()) {
        reason = QStringLiteral("failed");
    }
    std::fprintf(stderr, "ovstool: %s: %s\n", what.toLocal8Bit().constData(),
                 OneLine(reason).toLocal8Bit().constData());
    return 1;
}

// "new [--force] FILE": an existing file is replaced only when asked.
int NewSurvey(const QStringList& args) {
    const bool force = args.size() == 2;
    if (force && args.at(0) != QLatin1String("--force")) {
        return Fail(QStringLiteral("new"), QStringLiteral("unknown option ") + args.at(0));
    }
    const QString& file = args.last();
    if (!force && QFileInfo::exists(file)) {
        return Fail(QStringLiteral("new ") + file, QStringLiteral("the file exists; --force replaces it"));
    }
    clsEstructura structure;
    if (!structure.NuevoArchivo(file)) {
        return Fail(QStringLiteral("new ") + file, {});
    }
    return 0;
}

// Opens FILE as a document window does, with every check and the upgrade of an older structure.
int OpenSurvey(const QStringList& args) {
    if (!QFileInfo::exists(args.at(0))) {
        return Fail(QStringLiteral("open ") + args.at(0), QStringLiteral("no such file"));
    }
    SurveyDocument document;
    if (!document.Open(args.at(0))) {
        return Fail(QStringLiteral("open ") + args.at(0), {});
    }
    return 0;
}

// Opens FILE and saves it ROUNDS times, each after adding a page with a question: the writes and
// saves of a document window, for tests that interrupt them.
int EditSurvey(const QStringList& args) {
    bool number = false;
    const int rounds = args.at(1).toInt(&number);
    if (!number || rounds < 0) {
        return Fail(QStringLiteral("edit"), QStringLiteral("ROUNDS must be a count"));
    }
    SurveyDocument document;
    if (!document.Open(args.at(0))) {
        return Fail(QStringLiteral("edit ") + args.at(0), {});
    }
    Database* db = &document.Connection();
    for (int round = 1; round <= rounds; ++round) {
        Paginas pages(db);
        QList<int> ids;
        pages.ObtenerPaginasID(ids);
        const QString name = QStringLiteral("Page %1").arg(ids.size() + 1);
        const int pagid = pages.Insertar(name, name, QStringLiteral("Added by ovstool"), QString(), false,
                                         QString(), false, 0);
        Preguntas questions(db);
        questions.Insertar(pagid, name + QStringLiteral(" question"), QStringLiteral("What do you think?"),
                           QString(), 1, QStringLiteral("1;40"), false, 1, QString(), 0,
                           QStringLiteral("10,20,30"));
        document.SetModified(true);
        const SurveyDocument::SaveResult saved = document.Save();
        if (!saved.saved) {
            return Fail(QStringLiteral("edit ") + args.at(0), saved.message);
        }
    }
    return 0;
}

// Loads FILE as the preferences file (the defaults when it is missing or damaged) and writes the
// preferences back to it, as the program does at start and quit.
int RoundTripPreferences(const QStringList& args) {
    try {
        clsPreferencias::RoundTripFile(args.at(0));
    } catch (const RuntimeException& e) {
        return Fail(QStringLiteral("prefs ") + args.at(0), e.Message());
    }
    return 0;
}

struct Subcommand {
    const char* name;
    const char* arguments;
    int fewest;
    int most;
    int (*run)(const QStringList& args);
    const char* help;
};

const Subcommand kSubcommands[] = {
    {"new", "[--force] FILE", 1, 2, NewSurvey, "create an empty survey document"},
    {"open", "FILE", 1, 1, OpenSurvey, "open as a document window does (checks, upgrade)"},
    {"edit", "FILE ROUNDS", 2, 2, EditSurvey, "add a page with a question and save, ROUNDS times"},
    {"prefs", "FILE", 1, 1, RoundTripPreferences, "load FILE as the preferences file and write it back"},
};

int Usage() {
    std::fprintf(stderr, "usage: ovstool COMMAND ARGUMENTS\n");
    for (const Subcommand& command : kSubcommands) {
        std::fprintf(stderr, "  %s %s\t%s\n", command.name, command.arguments, command.help);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // File names travel as the bytes given. One that is not UTF-8 could not reach the file system
    // unchanged (it would name another file): it is refused.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString text = QString::fromUtf8(bytes);
        if (text.toUtf8() != bytes) {
            return Fail(QStringLiteral("arguments"), QStringLiteral("argument %1 is not valid UTF-8").arg(i));
        }
        arguments << text;
    }
    if (arguments.isEmpty()) {
        return Usage();
    }
    gMessages = std::make_shared<CollectedMessages>();
    Platform::SetMessageBoxes(gMessages);
    for (const Subcommand& command : kSubcommands) {
        if (arguments.at(0) != QLatin1String(command.name)) {
            continue;
        }
        const QStringList rest = arguments.mid(1);
        if (rest.size() < command.fewest || rest.size() > command.most) {
            return Usage();
        }
        try {
            return command.run(rest);
        } catch (const RuntimeException& failure) {
            return Fail(arguments.join(QLatin1Char(' ')), failure.Message());
        }
    }
    return Usage();
}
