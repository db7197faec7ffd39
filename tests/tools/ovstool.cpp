// ovstool: a test-support program that runs the program's own document operations from the
// command line, so scripts and peer tests can make and check survey files exactly as the program
// does. One subcommand per capability; each exits 0 on success and otherwise non-zero with one
// line on the error stream.
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "common/Database.h"
#include "common/Exceptions.h"
#include "common/PlatformServices.h"
#include "document/clsEstructura.h"
#include "document/clsVersiones.h"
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

int NewSurvey(const QStringList& args) {
    clsEstructura structure;
    if (!structure.NuevoArchivo(args.at(0))) {
        return Fail(QStringLiteral("new ") + args.at(0), {});
    }
    return 0;
}

int OpenSurvey(const QStringList& args) {
    if (!QFileInfo::exists(args.at(0))) {
        return Fail(QStringLiteral("open ") + args.at(0), QStringLiteral("no such file"));
    }
    // The open command checks that the file reads as a database before anything else.
    if (!clsVersiones().VerificarArchivoBueno(args.at(0))) {
        return Fail(QStringLiteral("open ") + args.at(0), clsEstructura::kErrorArchivoCorrupto());
    }
    clsEstructura structure;
    if (!structure.AbrirArchivo(args.at(0))) {
        return Fail(QStringLiteral("open ") + args.at(0), {});
    }
    Database* db = structure.DBLite();
    if (db != nullptr && db->InTransaction() && !db->Commit()) {
        return Fail(QStringLiteral("open ") + args.at(0), db->ErrorMessage());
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
    int argumentCount;
    int (*run)(const QStringList& args);
    const char* help;
};

const Subcommand kSubcommands[] = {
    {"new", "FILE", 1, NewSurvey, "create an empty survey document"},
    {"open", "FILE", 1, OpenSurvey, "run the opening checks (and upgrade) and commit"},
    {"prefs", "FILE", 1, RoundTripPreferences, "load FILE as the preferences file and write it back"},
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
    const QStringList arguments = app.arguments().mid(1);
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
        if (rest.size() != command.argumentCount) {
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
