// ovstool: a test-support program that runs the program's own document operations from the
// command line, so scripts and peer tests can make and check survey files exactly as the program
// does. One subcommand per capability; each exits 0 on success and otherwise non-zero with one
// line on the error stream.
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "analysis/GetFileJob.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/TablaCruzada.h"
#include "app/AppStartup.h"
#include "common/net/RequestChecks.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/Exceptions.h"
#include "common/platform/FilePlacer.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/platform/StorageFault.h"
#include "common/sql/QueryHelpers.h"
#include "common/text/FolderFileNames.h"
#include "design/CheckResultList.h"
#include "design/PreguntasExportadas.h"
#include "design/SurveyCompiler.h"
#include "design/TemplatePackageServices.h"
#include "document/AgreedDestinations.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/Resultados.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "document/SurveyIdentity.h"
#include "document/SurveySettings.h"
#include "document/clsEstructura.h"
#include "export/ArchivoInforme.h"
#include "export/EncodingsExportar.h"
#include "export/clsExportar.h"
#include "invitations/InvitacionJob.h"
#include "invitations/InviteeListExport.h"
#include "invitations/InviteeTextFile.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/RecordatorioJob.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "webgen/CrearScript.h"
#include "webgen/PHPEngine.h"
#include "webgen/WebSurveyFolder.h"
#include "webgen/cEncuesta.h"

// A process that changed its user (a test's author, dropped to another user) may find /proc/self
// closed to it on some systems, where the leak checker cannot list its threads at exit and fails
// the run: it checks only where it can.
extern "C" int __lsan_is_turned_off() {
    return ::access("/proc/self/status", R_OK) == 0 ? 0 : 1;
}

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

// What the program's operations hand back for the user goes where the boxes go.
void Collect(const UserMessages& messages) {
    for (const UserMessage& message : messages) {
        gMessages->Show(ModMensajes::BuildRequest(message.text, message.flags, message.title));
    }
}

QString OneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

// What a failed command exits with.
constexpr int kFailed = 1;
// The download stopped on the server's passing trouble: what came is saved, and a later run may
// bring the rest.
constexpr int kTryAgainLater = 3;

// A line on the error output about the command `what`, whatever the command then exits with.
void Note(const QString& what, const QString& text) {
    std::fprintf(stderr, "ovstool: %s: %s\n", what.toLocal8Bit().constData(),
                 OneLine(text).toLocal8Bit().constData());
}

int Fail(const QString& what, const QString& why, int exitCode = kFailed) {
    QString reason = why;
    if (reason.isEmpty() && gMessages && !gMessages->texts.isEmpty()) {
        reason = gMessages->texts.join(QStringLiteral(" / "));
    }
    if (reason.isEmpty()) {
        reason = QStringLiteral("failed");
    }
    Note(what, reason);
    return exitCode;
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
    const bool made = structure.NuevoArchivo(file);
    Collect(structure.Messages());
    if (!made) {
        return Fail(QStringLiteral("new ") + file, {});
    }
    return 0;
}

// Opens the file as a document window does, with every check and the upgrade of an older
// structure. 0, or the exit status after the failure line.
int OpenDocument(const QString& command, const QString& file, SurveyDocument& document) {
    const QString what = command + QLatin1Char(' ') + file;
    if (!QFileInfo::exists(file)) {
        return Fail(what, QStringLiteral("no such file"));
    }
    const bool opened = document.Open(file);
    Collect(document.OpenMessages());
    if (!opened) {
        return Fail(what, {});
    }
    if (document.IsHeldElsewhere()) {
        // Said at once: whatever the command goes on to do, it only reads the survey.
        Note(what, SurveyDocument::kAvisoAbiertoEnOtraCopia().arg(Platform::ProductName()));
    }
    return 0;
}

// The options that name where a command may send: "--to URL" (the survey's results or invitation
// address) or "--database SERVER" (the answer server as ServerAddress gives it). The rest of the
// arguments stay in `args`.
struct Named {
    bool given = false;
    QString value;
};

bool TakeOption(QStringList& args, const QString& option, Named* named) {
    const qsizetype at = args.indexOf(option);
    if (at < 0) {
        return true;
    }
    if (at + 1 >= args.size()) {
        return false;
    }
    named->given = true;
    named->value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

// What the command line names is the author's word for it: it must be what the document names,
// and is then agreed for the survey's key. Without it, a destination the author has not agreed
// to stops the command before anything is sent or written. 0, or the exit status.
int AgreeNamed(const QString& what, Database* db, AgreedDestinations::Destination which, const Named& named) {
    using AgreedDestinations::Destination;
    const bool server = which == Destination::AnswerServer;
    const QString shown =
        server ? AgreedDestinations::ServerAddress(db) : AgreedDestinations::Current(db, which);
    // An address that can show one host and send to another is none, named or not.
    if (const QString hidden = server ? QString() : RequestChecks::AddressRefusal(shown); !hidden.isEmpty()) {
        return Fail(what, hidden);
    }
    if (named.given) {
        if (named.value.trimmed() != shown) {
            return Fail(what, QStringLiteral("the survey names %1, not %2").arg(shown, named.value));
        }
        AgreedDestinations::Agree(db, which);
        return 0;
    }
    if (AgreedDestinations::IsAgreed(db, which)) {
        return 0;
    }
    const QString option = server ? QStringLiteral("--database") : QStringLiteral("--to");
    const QString why =
        which == Destination::Results
            ? QStringLiteral(
                  "the results address %1 has not been confirmed for the survey's access key, which "
                  "every download sends there")
        : which == Destination::Invitations
            ? QStringLiteral(
                  "the invitation address %1 has not been confirmed for the survey's access key, "
                  "which the run sends there with every person's name, e-mail address and extra data")
            : QStringLiteral(
                  "the web survey would store every answer on %1: these database settings have not "
                  "been confirmed");
    // A copy keeps the first survey's addresses: said so where the survey's own is known.
    const QString own = server ? QString() : AgreedDestinations::OwnBeside(db, which);
    const QString copied = own.isEmpty()
                               ? QString()
                               : QStringLiteral(
                                     "; it came with the file from the survey this one was copied from, and "
                                     "this survey's own address is ") +
                                     own;
    return Fail(what, why.arg(server ? AgreedDestinations::ServerShown(db) : shown) + copied +
                          QStringLiteral("; if it is your own, name it with %1 %2").arg(option, shown));
}

int OpenSurvey(const QStringList& args) {
    SurveyDocument document;
    return OpenDocument(QStringLiteral("open"), args.at(0), document);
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
    if (const int failed = OpenDocument(QStringLiteral("edit"), args.at(0), document); failed != 0) {
        return failed;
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
        QuestionRecord question;
        question.pagid = pagid;
        question.nombre = name + QStringLiteral(" question");
        question.pregunta = QStringLiteral("What do you think?");
        question.tipid = 1;
        question.atributo = QuestionAttribute::Parse(QStringLiteral("1;40"));
        question.orientacion = 1;
        questions.Insertar(question, 0, QStringLiteral("10,20,30"));
        document.SetModified(true);
        const Outcome saved = document.Save();
        if (!saved.Written()) {
            return Fail(QStringLiteral("edit ") + args.at(0), saved.Text());
        }
        // Saved, with a word on what the disk reported on the way.
        if (!saved.messages.isEmpty()) {
            Note(QStringLiteral("edit ") + args.at(0), saved.Text());
        }
    }
    return 0;
}

// "save-as [--without-results] FILE TARGET": the window's Save As of the document as it stands, the
// copy made beside TARGET and moved over it whole. FILE is left as it was.
int SaveAsSurvey(const QStringList& args) {
    const bool withoutResults = args.size() == 3;
    if (withoutResults && args.at(0) != QLatin1String("--without-results")) {
        return Fail(QStringLiteral("save-as"), QStringLiteral("unknown option ") + args.at(0));
    }
    const QString& file = args.at(args.size() - 2);
    const QString& target = args.last();
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("save-as"), file, document); failed != 0) {
        return failed;
    }
    clsEstructura structure(&document.Connection());
    const clsEstructura::SaveAsResult result = structure.CopiarArchivo(file, target, withoutResults, false);
    Collect(structure.Messages());
    if (result != clsEstructura::SaveAsResult::Copied) {
        return Fail(QStringLiteral("save-as ") + target, {});
    }
    // A copy made, with a word of what the disk reported on the way.
    for (const UserMessage& message : structure.Messages()) {
        Note(QStringLiteral("save-as ") + target, OneLine(message.text));
    }
    return 0;
}

// Runs the survey check as the script window does and prints the lines its list shows, one per
// line: "error:", "warning:" or "ok:" and the message. Exits 0 only when the survey passes; only
// a pass is committed, keeping the refreshed structure fingerprint, as saving does.
int CheckSurvey(const QStringList& args) {
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("check"), args.at(0), document); failed != 0) {
        return failed;
    }
    // The check keeps its fingerprint in the survey: a survey only read is refused up front, as
    // every command that writes refuses it.
    if (document.IsReadOnly()) {
        return Fail(QStringLiteral("check ") + args.at(0), SurveyDocument::kErrorArchivoSoloLectura());
    }
    QList<int> codes;
    QStringList messages;
    const bool passed = SurveyCompiler(&document.Connection()).Compile(codes, messages);
    CheckResultList list;
    list.SetArregloIconos(&codes);
    list.SetArregloMensajes(&messages);
    const int rows = list.Llenar(false);
    for (int row = 0; row < rows; ++row) {
        const CheckResultList::Cell cell = list.Row(row);
        const char* kind = cell.code == SurveyCompiler::kError   ? "error"
                           : cell.code == SurveyCompiler::kAviso ? "warning"
                                                                 : "ok";
        std::printf("%s: %s\n", kind, OneLine(cell.message).toLocal8Bit().constData());
    }
    if (!passed) {
        return 1;
    }
    if (const Outcome saved = document.Save(); !saved.Written()) {
        return Fail(QStringLiteral("check ") + args.at(0), saved.Text());
    }
    return 0;
}

// The survey check that Create Script runs before it writes anything: on a failure its errors
// are the failure line and nothing may be written. A pass refreshes the structure fingerprint in
// the open transaction, which the files written name.
int PassSurveyCheck(const QString& what, SurveyDocument& document) {
    QList<int> codes;
    QStringList messages;
    if (SurveyCompiler(&document.Connection()).Compile(codes, messages)) {
        return 0;
    }
    QStringList errors;
    for (int i = 0; i < codes.size() && i < messages.size(); ++i) {
        if (codes[i] == SurveyCompiler::kError) {
            errors << OneLine(messages[i]);
        }
    }
    return Fail(what, QStringLiteral("the survey does not pass the survey check: ") +
                          errors.join(QStringLiteral(" / ")));
}

// Writes the web survey of the document into DIR as the script window's save command does (after
// the survey check, which writes nothing on a failure), with the named-text store of the build.
// Prints each file written; a complete web survey locks the survey and is committed. Exits
// non-zero naming the first file that is missing, after listing every one of them.
int GenerateWebSurvey(const QStringList& given) {
    QStringList args = given;
    Named server;
    // The author's word that DIR's web survey of another survey may be replaced.
    const bool overOther = args.removeAll(QStringLiteral("--over-other-survey")) > 0;
    if (!TakeOption(args, QStringLiteral("--database"), &server) || args.size() != 2) {
        return Fail(QStringLiteral("generate"),
                    QStringLiteral("expected [--database SERVER] [--over-other-survey] FILE DIR"));
    }
    const QString what = QStringLiteral("generate ") + args.at(0);
    AppStartup::CargaFramework();
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("generate"), args.at(0), document); failed != 0) {
        return failed;
    }
    if (const int failed = PassSurveyCheck(what, document); failed != 0) {
        return failed;
    }
    if (const int failed =
            AgreeNamed(what, &document.Connection(), AgreedDestinations::Destination::AnswerServer, server);
        failed != 0) {
        return failed;
    }
    // As the script window does, the new access key is kept on disk before any file names it: a
    // run killed half-way leaves no file with a key the survey lost.
    const OutcomeWith<CrearScript::Escritura> result =
        CrearScript(&document.Connection())
            .CrearScript_PHP(
                args.at(1), CrearScript::Clave::Nueva, [&document] { return document.Save().Written(); },
                overOther ? CrearScript::Carpeta::SobreOtraEncuesta : CrearScript::Carpeta::SinOtraEncuesta);
    for (const QString& file : result.value.escritos) {
        std::printf("written: %s\n", file.toLocal8Bit().constData());
    }
    // Another survey's folder is told with what this command line does about it.
    const QStringList problems =
        result.value.otraEncuesta
            ? QStringList{QStringLiteral("Nothing was written. ") +
                          WebSurveyFolder::OtherSurvey(&document.Connection(), args.at(1),
                                                       WebSurveyFolder::Advice::CommandLine)}
            : result.value.problemas;
    for (const QString& problem : problems) {
        std::printf("missing: %s\n", OneLine(problem).toLocal8Bit().constData());
    }
    // A key made by this run is kept even when a file is missing: the files written name it.
    if (result.Written() || result.value.claveNueva || result.value.documentoNuevo) {
        if (const Outcome saved = document.Save(); !saved.Written()) {
            return Fail(what, result.Written() ? saved.Text() + QLatin1Char(' ') +
                                                     CrearScript::kEscritaSinGuardar().arg(args.at(1))
                                               : saved.Text());
        }
    }
    if (!result.Written()) {
        return Fail(what, problems.first());
    }
    return 0;
}

// The folders of the way to `folder` that are not there yet, the nearest to it first.
QStringList FoldersMissing(const QString& folder) {
    QStringList missing;
    for (QString at = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(at);
         at = QFileInfo(at).absolutePath()) {
        missing << at;
        if (QFileInfo(at).absolutePath() == at) {
            break;
        }
    }
    return missing;
}

// Writes the PHP files of the document's web survey into DIR: the survey script under the
// survey's script file name, the class file in DIR's resources folder and install.php, made in
// the order the web generator makes them. The rest of the web survey is the web generator's. A DIR
// that holds another survey's web survey is refused as `generate` refuses it, saying what is there,
// unless --over-other-survey is given; so is a DIR that others may change. The three files are
// written whole before any goes into place; a run that places none takes back the folders it made.
int GeneratePhp(const QStringList& given) {
    QStringList args = given;
    Named server;
    const bool overOther = args.removeAll(QStringLiteral("--over-other-survey")) > 0;
    if (!TakeOption(args, QStringLiteral("--database"), &server) || args.size() != 2) {
        return Fail(QStringLiteral("generate-php"),
                    QStringLiteral("expected [--database SERVER] [--over-other-survey] FILE DIR"));
    }
    const QString what = QStringLiteral("generate-php ") + args.join(QLatin1Char(' '));
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("generate-php"), args.at(0), document); failed != 0) {
        return failed;
    }
    AppStartup::CargaFramework();
    if (const int failed = PassSurveyCheck(what, document); failed != 0) {
        return failed;
    }
    Database* db = &document.Connection();
    if (const int failed = AgreeNamed(what, db, AgreedDestinations::Destination::AnswerServer, server);
        failed != 0) {
        return failed;
    }
    const QString script = cEncuesta(db).NombreArchivo();
    // One file name, nothing that leads elsewhere.
    if (script.isEmpty() || script.contains(QLatin1Char('/')) || script.contains(QLatin1Char('\\')) ||
        script.startsWith(QLatin1Char('.')) || !script.endsWith(QLatin1String(".php"), Qt::CaseInsensitive)) {
        return Fail(
            what,
            QStringLiteral("the survey's script file name is not a file name ending in .php: ") + script);
    }
    // Judged, as `generate` judges it, by the key the survey holds before this run.
    const QString dir = args.at(1);
    if (!overOther) {
        if (const QString there = WebSurveyFolder::OtherSurvey(db, dir, WebSurveyFolder::Advice::CommandLine);
            !there.isEmpty()) {
            return Fail(what, QStringLiteral("Nothing was written. ") + there);
        }
    }
    // In the words of generate's refusal.
    if (const QString why = FilePlacer::FolderRefusal(dir); !why.isEmpty()) {
        return Fail(what, QStringLiteral("Nothing was written: ") + why + QLatin1Char('.'));
    }
    // The survey gets its access key (and a document of an earlier version its secret) before the
    // files name them, and keeps a stored key, so that the files compare with the generator's own
    // (Create Script, `generate`, makes a new one).
    bool madeKey = false;
    SurveyAccessKey::Ensure(db, &madeKey);
    bool madeId = false;
    SurveyIdentity::Ensure(db, &madeId);
    if (madeKey || madeId) {
        if (const Outcome saved = document.Save(); !saved.Written()) {
            return Fail(what, saved.Text());
        }
    }
    PHPEngine engine(db);
    const QString survey = engine.CrearPHPSurvey();
    const QString classFile = engine.CrearPHPClass();
    const QString install = engine.CrearPHPInstall();
    const QDir folder(dir);
    const QString resources = folder.filePath(gFoldersFilesNames::kFolderName_Resources());
    const QStringList made = FoldersMissing(resources);
    // What this run made of the way goes again when none of the files went into place.
    const auto takeBack = [&made](const QString& why) {
        for (const QString& madeFolder : made) {
            QDir().rmdir(madeFolder);
        }
        return why;
    };
    QString refusal;
    errno = 0;
    if (!FilePlacer::MakeFolder(resources, {}, &refusal)) {
        const int code = errno;
        // A full or failing disk in generate's words.
        const StorageFault::Tipo fault = StorageFault::DeEscritura(code, QFileInfo(resources).absolutePath());
        return Fail(what,
                    takeBack(!refusal.isEmpty() ? refusal
                             : fault != StorageFault::Tipo::Ninguno
                                 ? StorageFault::TextoArchivo(fault, QFileInfo(dir).fileName())
                                 : QStringLiteral("cannot make the folder ") + resources +
                                       QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code))));
    }
    const QList<std::pair<QString, QString>> files = {
        {folder.filePath(script), survey},
        {QDir(resources).filePath(PHPEngine::kClassFileName()), classFile},
        {folder.filePath(gFoldersFilesNames::kFileName_InstallPHP()), install},
    };
    std::vector<std::unique_ptr<StagedExport>> staged;
    for (const auto& [path, text] : files) {
        auto file = std::make_unique<StagedExport>(path);
        if (!file->Open() || !file->Write(text.toUtf8())) {
            const QString why = file->Told(QFileInfo(path).fileName(), path + QStringLiteral(": "));
            // The files staged go before the folders they stand beside.
            file.reset();
            staged.clear();
            return Fail(what, takeBack(why));
        }
        staged.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!staged[i]->Place()) {
            const QString& path = files.at(static_cast<qsizetype>(i)).first;
            const QString why = staged[i]->Told(QFileInfo(path).fileName(), path + QStringLiteral(": "));
            staged.clear();
            return Fail(what, i == 0 ? takeBack(why) : why);
        }
    }
    return 0;
}

// Prints each person of an invitation or reminder run as the run reports them: what became of
// them, the address, the invitation code and the script's message when there are.
class PrintedReports final : public InvitationRunListener {
  public:
    void InviteeReported(const InviteeReport& report) override {
        using K = InviteeReport::Kind;
        static const QHash<K, const char*> kLabels = {{K::Invited, "invited"},
                                                      {K::Reminded, "reminded"},
                                                      {K::AlreadyInvited, "already invited"},
                                                      {K::AlreadyAnswered, "already answered"},
                                                      {K::Refused, "refused"},
                                                      {K::InvalidAddress, "invalid address"},
                                                      {K::ForbiddenCharacters, "forbidden characters"},
                                                      {K::LostConnection, "no answer"},
                                                      {K::NotStored, "not stored"},
                                                      {K::InvalidCode, "invalid code"},
                                                      {K::Recovered, "kept again"},
                                                      {K::AlreadyReminded, "already reminded"}};
        QString line = QString::fromLatin1(kLabels.value(report.kind)) + QStringLiteral(": ") +
                       OneLine(report.invitee.email);
        if (!report.code.isEmpty()) {
            line += QLatin1Char(' ') + report.code;
        }
        if (!report.message.isEmpty()) {
            line += QStringLiteral(": ") + OneLine(report.message);
        }
        if (report.mailUnsure) {
            line += QStringLiteral(" (the invitation e-mail may not have gone)");
        }
        std::printf("%s\n", line.toLocal8Bit().constData());
        // Whoever watches a long run sees each person as the run goes.
        std::fflush(stdout);
    }
};

// The author's word on the e-mail body, from the command line: "--without-address" that the
// e-mails may go although their body names no address of the survey, "--other-address" although
// it names other addresses and not the survey's own. Each anywhere among the arguments, taken out.
struct BodyConsent {
    bool withoutAddress = false;
    bool otherAddress = false;
};

BodyConsent TakeBodyConsent(QStringList& args) {
    BodyConsent consent;
    consent.withoutAddress = args.removeAll(QStringLiteral("--without-address")) > 0;
    consent.otherAddress = args.removeAll(QStringLiteral("--other-address")) > 0;
    return consent;
}

// Why the body may not go as it is, with the option that sends it all the same; empty when it may.
QString BodyRefusal(const InvitationSettings& settings, const BodyConsent& consent) {
    const QString asTheyAre = QStringLiteral(" sends the e-mails as they are.");
    if (const QString unaddressed = settings.UnaddressedBodyMessage();
        !unaddressed.isEmpty() && !consent.withoutAddress) {
        return unaddressed + QStringLiteral(" --without-address") + asTheyAre;
    }
    if (const QString other = settings.OtherAddressBodyMessage(); !other.isEmpty() && !consent.otherAddress) {
        return other + QStringLiteral(" --other-address") + asTheyAre;
    }
    return {};
}

// Opens the document for a run: the file, a survey by invitation, the settings filled in, an
// e-mail body that tells the invitee where this survey answers unless the author's word says to
// send it as it is, and the address agreed. 0, or the exit status after the failure line.
int OpenForRun(const QString& command, const QString& file, SurveyDocument& document, const Named& address,
               const BodyConsent& consent) {
    if (const int failed = OpenDocument(command, file, document); failed != 0) {
        return failed;
    }
    Database* db = &document.Connection();
    if (!cEncuesta(db).FiltroInvitaciones()) {
        return Fail(
            command + QLatin1Char(' ') + file,
            LocalText("ccSeccionInvitaciones.kEncuestaNoAdmiteInvitacion",
                      "This survey is not addressed to specific users. To turn it into an invitation, "
                      "go to Design -> Survey Settings -> Invitations"));
    }
    const InvitationSettings settings = InvitationSettings::FromDocument(db);
    if (const QString missing = settings.MissingSettingMessage(); !missing.isEmpty()) {
        return Fail(command + QLatin1Char(' ') + file, missing);
    }
    // A run refused for its body agrees to no address: the body is judged first.
    if (const QString refusal = BodyRefusal(settings, consent); !refusal.isEmpty()) {
        return Fail(command + QLatin1Char(' ') + file, refusal);
    }
    return AgreeNamed(command + QLatin1Char(' ') + file, db, AgreedDestinations::Destination::Invitations,
                      address);
}

// Runs the round to its end against the survey's stored script address, prints each person and
// the summary, and saves what the run stored whatever its end (the program saves the document
// after every run), each accepted invitee at once, as the survey window's run does: a run
// interrupted or killed keeps everyone the script accepted. Exits 0 only when the document now
// holds every person as the script does: invited or kept, by this run or an earlier one
// (reminded in the round, for reminders).
int RunRound(const QString& what, SurveyDocument& document, InvitationRun& run) {
    PrintedReports printed;
    run.SetListener(&printed);
    run.SetKeeper([&document] { return document.Save(); });
    const Outcome result = Job::RunToEnd(run);
    std::printf("summary: %s\n", run.Summary().Text().toLocal8Bit().constData());
    // The run's saves that landed although the disk reported a failure, as the run tells them.
    for (const UserMessage& caution : run.SaveCautions()) {
        Note(what, caution.text);
    }
    const Outcome saved = document.Save();
    if (!saved.Written()) {
        return Fail(what, saved.Text());
    }
    if (!saved.messages.isEmpty()) {
        Note(what, saved.Text());
    }
    if (result.code != InvitationRun::kCompletado) {
        return Fail(what, result.Text());
    }
    return run.Summary().EveryoneKept() ? 0 : 1;
}

// Invites the people of LIST (TAB- or comma-separated: e-mail address, name, extra data), read
// in UTF-8 or in the encoding given with --encoding. A heading line left out is said first.
int InviteUsers(const QStringList& given) {
    QStringList args = given;
    const BodyConsent consent = TakeBodyConsent(args);
    Named address;
    if (!TakeOption(args, QStringLiteral("--to"), &address) || args.isEmpty()) {
        return Fail(QStringLiteral("invite"),
                    QStringLiteral("expected [--to URL] [--encoding NAME] FILE LIST"));
    }
    TextEncoding encoding = TextEncoding::Utf8();
    if (args.at(0) == QLatin1String("--encoding")) {
        if (args.size() != 4) {
            return Fail(QStringLiteral("invite"), QStringLiteral("--encoding needs a name, then FILE LIST"));
        }
        encoding = TextEncoding::Named(args.at(1).toLatin1().constData());
        if (!encoding.IsValid()) {
            return Fail(QStringLiteral("invite"), QStringLiteral("unknown encoding ") + args.at(1));
        }
        args = args.mid(2);
    } else if (args.size() != 2) {
        return Fail(QStringLiteral("invite"), QStringLiteral("unknown option ") + args.at(0));
    }
    const QString what = QStringLiteral("invite ") + args.at(0);
    InviteeTextFile::List list;
    QString failure;
    if (!InviteeTextFile::Read(args.at(1), &list, &failure, encoding)) {
        return Fail(what, args.at(1) + QStringLiteral(": ") + failure);
    }
    SurveyDocument document;
    if (const int failed = OpenForRun(QStringLiteral("invite"), args.at(0), document, address, consent);
        failed != 0) {
        return failed;
    }
    if (!list.heading.isEmpty()) {
        std::printf("heading left out: %s\n", list.heading.toLocal8Bit().constData());
    }
    for (const QString& note : list.notes) {
        std::fprintf(stderr, "ovstool: %s: %s\n", what.toLocal8Bit().constData(),
                     note.toLocal8Bit().constData());
    }
    Database* db = &document.Connection();
    InvitacionJob run(db, InvitationSettings::FromDocument(db), list.invitees);
    return RunRound(what, document, run);
}

// Reminds every invitee of the document who has not answered yet.
int RemindInvitees(const QStringList& given) {
    QStringList args = given;
    const BodyConsent consent = TakeBodyConsent(args);
    Named address;
    if (!TakeOption(args, QStringLiteral("--to"), &address) || args.size() != 1) {
        return Fail(QStringLiteral("remind"), QStringLiteral("expected [--to URL] FILE"));
    }
    const QString what = QStringLiteral("remind ") + args.at(0);
    SurveyDocument document;
    if (const int failed = OpenForRun(QStringLiteral("remind"), args.at(0), document, address, consent);
        failed != 0) {
        return failed;
    }
    Database* db = &document.Connection();
    QString message;
    const QList<Invitee> invitees = ModuloFuncionesInvitacion::InvitadosParaRecordar(db, &message);
    if (invitees.isEmpty()) {
        return Fail(what, message);
    }
    RecordatorioJob run(db, InvitationSettings::FromDocument(db), invitees);
    return RunRound(what, document, run);
}

// The rows of the local results, to tell what a download brought.
struct ResultRows {
    qint64 respondents = 0;
    qint64 answers = 0;
    qint64 openAnswers = 0;
    qint64 invitations = 0;
};

ResultRows CountResults(Database* db) {
    const auto count = [db](const char* table) {
        return QueryHelpers::Int64Of(db, QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table),
                                     QStringLiteral("ovstool-download"));
    };
    return {count("ovusers"), count("ovanswers"), count("ovextras"), count("ovinvitations")};
}

// Downloads the new results from the survey's stored script address, prints each step as it
// begins and the summary, and saves what the run brought, also the slices of a run that failed
// later. Exits 0 when the document holds what the server held (nothing new, or no results on the
// server, included), kTryAgainLater when the server's passing trouble stopped it, 1 otherwise.
int DownloadResults(const QStringList& given) {
    QStringList args = given;
    Named address;
    if (!TakeOption(args, QStringLiteral("--to"), &address) || args.size() != 1) {
        return Fail(QStringLiteral("download"), QStringLiteral("expected [--to URL] FILE"));
    }
    const QString what = QStringLiteral("download ") + args.at(0);
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("download"), args.at(0), document); failed != 0) {
        return failed;
    }
    Database* db = &document.Connection();
    // A login that cannot go out as stored is told before the address is agreed to.
    if (const QString refusal = RequestChecks::LoginRefusal(SurveySettings::Read(db).resultsUser);
        !refusal.isEmpty()) {
        return Fail(what, refusal);
    }
    if (const int failed = AgreeNamed(what, db, AgreedDestinations::Destination::Results, address);
        failed != 0) {
        return failed;
    }
    const ResultRows before = CountResults(db);
    GetFileJob run(db);
    QString step;
    QObject::connect(&run, &Job::Progress, [&step](qint64, qint64, const QString& text) {
        if (text != step) {
            step = text;
            std::printf("%s\n", text.toLocal8Bit().constData());
        }
    });
    QObject::connect(&run, &GetFileJob::Warning, [](const QString& text) {
        std::printf("warning: %s\n", OneLine(text).toLocal8Bit().constData());
    });
    const Outcome result = Job::RunToEnd(run);
    // A run that failed after some slices keeps them: saved, the next download goes on from there.
    if (run.DocumentChanged()) {
        document.SetModified(true);
        if (const Outcome saved = document.Save(); !saved.Written()) {
            return Fail(what, saved.Text());
        }
    }
    if (result.code < GetFileJob::kActualizado) {
        return Fail(what, result.Text(), GetFileJob::PassingTrouble(result.code) ? kTryAgainLater : kFailed);
    }
    const ResultRows after = CountResults(db);
    std::printf("summary: %s: %lld new respondents, %lld answers, %lld open answers; %lld invitations.\n",
                OneLine(result.Text()).toLocal8Bit().constData(), after.respondents - before.respondents,
                after.answers - before.answers, after.openAnswers - before.openAnswers, after.invitations);
    return 0;
}

// "results FILE [--filter ID]": per closed question, in page and question order, a heading line
// "question ID: TEXT" and one line per answer as the answer table shows it (stored value order,
// percentages with the preferred decimals): answer id, count, percentage and label, TAB-separated.
// Reads only: nothing is saved.
int PrintResults(const QStringList& args) {
    int filid = 0;
    if (args.size() == 3) {
        bool number = false;
        filid = args.at(2).toInt(&number);
        if (args.at(1) != QLatin1String("--filter") || !number) {
            return Fail(QStringLiteral("results"), QStringLiteral("expected --filter ID"));
        }
    } else if (args.size() != 1) {
        return Fail(QStringLiteral("results"), QStringLiteral("expected FILE [--filter ID]"));
    }
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("results"), args.at(0), document); failed != 0) {
        return failed;
    }
    Database* db = &document.Connection();
    const QString formato =
        AppState::FormatoParaDecimales(ModFuncionesOV::PreferenciasVigentes()->ConsultarEspaciosDecimales());
    const QStringList preids = QueryHelpers::TextColumn(
        db,
        QStringLiteral("SELECT q.preid FROM preddatos q JOIN pagddatos p ON p.pagid = q.pagid WHERE q.tipid "
                       "BETWEEN 3 AND 10 ORDER BY p.orden, q.orden, q.preid"),
        QStringLiteral("ovstool-results"));
    // The filter's respondents are counted once for all its questions.
    const ResultadosPregunta::Contexto contexto = ResultadosPregunta::LeerContexto(db, filid, false);
    for (const QString& preid : preids) {
        const clsDatosPregunta pregunta = ResultadosPregunta::CargarPregunta(db, preid.toInt());
        clsDatosRespuesta datos;
        ResultadosPregunta::LlenarDatosRespuesta(db, pregunta, contexto, datos);
        ResultadosPregunta::OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, datos);
        std::printf("question %s: %s\n", preid.toLocal8Bit().constData(),
                    OneLine(pregunta.Pregunta).toLocal8Bit().constData());
        for (const ResultadosPregunta::Fila& fila :
             ResultadosPregunta::LlenarLista(pregunta, datos, formato, false, 0)) {
            std::printf("%s\t%s\t%s\t%s\n", fila.id.toLocal8Bit().constData(),
                        fila.cantidad.toLocal8Bit().constData(), fila.porcentaje.toLocal8Bit().constData(),
                        OneLine(fila.texto).toLocal8Bit().constData());
        }
    }
    return 0;
}

// "export pdf|pdf-details FILE OUT [--filter ID]": the results report, or the details of every
// respondent of the filter (in one document, or one per respondent when OUT is a folder), with
// the decimal places and chart colours of the user's preferences file.
int ExportPdf(const QString& what, const QStringList& args) {
    int filid = 0;
    if (args.size() == 5 && args.at(3) == QLatin1String("--filter")) {
        bool number = false;
        filid = args.at(4).toInt(&number);
        if (!number) {
            return Fail(what, QStringLiteral("expected --filter ID"));
        }
    } else if (args.size() != 3) {
        return Fail(what, QStringLiteral("expected --filter ID"));
    }
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("export"), args.at(1), document); failed != 0) {
        return failed;
    }
    const bool detalles = args.at(0) == QLatin1String("pdf-details");
    const bool carpeta = QFileInfo(args.at(2)).isDir();
    // The percentages' decimals and the chart colours of the user's preferences, as the program
    // starts with them; read only, the file is never written here.
    auto preferences = std::make_shared<clsPreferencias>();
    preferences->LoadFile(preferences->FilePath());
    ModFuncionesOV::SetMyclsPreferencias(preferences);
    AppState::Get().AsignarFormatoDecimales();
    using ExportKinds::Tipo;
    OpcionesExportar opciones;
    opciones.filtroActual = filid;
    opciones.myFile = args.at(2);
    if (detalles) {
        if (modImagenes::pEsqRadio.isNull()) {
            modImagenes::CrearEsquema();
        }
        Resultados(&document.Connection()).Usuarios(opciones.arregloSusID, filid);
    }
    clsExportar job(&document.Connection(),
                    !detalles ? Tipo::Pdf : (carpeta ? Tipo::PdfDetalleVarios : Tipo::PdfDetalle), opciones);
    const Outcome result = Job::RunToEnd(job);
    if (result.code != clsExportar::kTerminado) {
        return Fail(what, result.Text());
    }
    return 0;
}

// "export csv|txt FILE OUT [--filter ID] [--encoding NAME]": the survey's results as delimited
// text, as the results export window writes them (question names heading the columns; UTF-8
// unless NAME, a name of the encoding catalogue, says otherwise). Reads only: nothing is saved.
int ExportHtml(const QStringList& args);

int ExportResults(const QStringList& args) {
    const QString what = QStringLiteral("export ") + args.mid(0, 3).join(QLatin1Char(' '));
    if (args.at(0) == QLatin1String("pdf") || args.at(0) == QLatin1String("pdf-details")) {
        return ExportPdf(what, args);
    }
    if (args.at(0).startsWith(QLatin1String("html"))) {
        return ExportHtml(args);
    }
    const bool csv = args.at(0) == QLatin1String("csv");
    if (!csv && args.at(0) != QLatin1String("txt")) {
        return Fail(what, QStringLiteral("expected csv or txt"));
    }
    int filid = 0;
    int endid = 1;
    QString encodingName = QStringLiteral("UTF-8");
    for (qsizetype i = 3; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            return Fail(what, QStringLiteral("expected --filter ID or --encoding NAME"));
        }
        bool number = true;
        if (args.at(i) == QLatin1String("--filter")) {
            filid = args.at(i + 1).toInt(&number);
        } else if (args.at(i) == QLatin1String("--encoding")) {
            endid = EncodingsExportar::EncodingPorNombre(args.at(i + 1));
            encodingName = args.at(i + 1);
            number = endid > 0;
        } else {
            number = false;
        }
        if (!number) {
            return Fail(what, QStringLiteral("expected --filter ID or --encoding NAME"));
        }
    }
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("export"), args.at(1), document); failed != 0) {
        return failed;
    }
    OpcionesExportar opciones;
    opciones.filtroActual = filid;
    opciones.separadorCampo = csv ? QStringLiteral(",") : QStringLiteral("\t");
    opciones.separadorTexto = csv ? QStringLiteral("\"") : QString();
    opciones.campoPregunta = CampoPregunta::Nombre;
    opciones.myFile = args.at(2);
    opciones.myEncoding = EncodingsExportar::BuscarEncodingExportacion(endid);
    opciones.nombreEncoding = encodingName;
    clsExportar job(&document.Connection(), ExportKinds::Tipo::Texto, opciones);
    const Outcome result = Job::RunToEnd(job);
    if (result.code != clsExportar::kTerminado) {
        return Fail(what, result.Text());
    }
    return 0;
}

// "export html|html-pages|html-details|html-details-pages FILE OUT [--filter ID] [--images
// png|jpeg] [--heading TEXT]": the survey's results, or every respondent's answers, as HTML with the
// pictures folder beside it, as the export windows write them: one file, or an index file with a
// file per question ("_Pages"), or a folder OUT with a file per respondent. Reads only.
int ExportHtml(const QStringList& args) {
    const QString what = QStringLiteral("export ") + args.mid(0, 3).join(QLatin1Char(' '));
    const QString kind = args.at(0);
    using ExportKinds::Tipo;
    Tipo tipo = Tipo::HtmlResultados;
    if (kind == QLatin1String("html")) {
        tipo = Tipo::HtmlResultados;
    } else if (kind == QLatin1String("html-details")) {
        tipo = Tipo::HtmlDetalle;
    } else if (kind == QLatin1String("html-pages")) {
        tipo = Tipo::HtmlResultadosVarios;
    } else if (kind == QLatin1String("html-details-pages")) {
        tipo = Tipo::HtmlDetalleVarios;
    } else {
        return Fail(what, QStringLiteral("expected html, html-pages, html-details or html-details-pages"));
    }
    int filid = 0;
    QString images = QStringLiteral("png");
    QString heading;
    for (qsizetype i = 3; i < args.size(); i += 2) {
        bool ok = i + 1 < args.size();
        if (ok && args.at(i) == QLatin1String("--filter")) {
            filid = args.at(i + 1).toInt(&ok);
        } else if (ok && args.at(i) == QLatin1String("--images")) {
            images = args.at(i + 1).toLower();
            ok = images == QLatin1String("png") || images == QLatin1String("jpeg");
        } else if (ok && args.at(i) == QLatin1String("--heading")) {
            heading = args.at(i + 1);
        } else {
            ok = false;
        }
        if (!ok) {
            return Fail(what, QStringLiteral("expected --filter ID, --images png|jpeg or --heading TEXT"));
        }
    }
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("export"), args.at(1), document); failed != 0) {
        return failed;
    }
    OpcionesExportar opciones;
    opciones.filtroActual = filid;
    opciones.myFile = args.at(2);
    opciones.extencionImagen = images;
    opciones.encabezado = heading;
    if (ExportKinds::EsDetalle(tipo)) {
        // Every respondent of the filter, in id order, as the details view lists them.
        opciones.arregloSusID = clsExportar::Respondentes(&document.Connection(), filid);
    }
    clsExportar job(&document.Connection(), tipo, opciones);
    const Outcome result = Job::RunToEnd(job);
    if (result.code != clsExportar::kTerminado) {
        return Fail(what, result.Text());
    }
    return 0;
}

// "crosstab FILE ID [--filter ID]": the cross-tabulation's table as the window shows it under the
// filter: "columns: NAME", "rows: NAME", then the headings and each row, cells TAB-separated, a
// bold cell between asterisks. Reads only: nothing is saved.
int PrintCrosstab(const QStringList& args) {
    bool number = false;
    const int croid = args.value(1).toInt(&number);
    if (!number) {
        return Fail(QStringLiteral("crosstab"), QStringLiteral("expected FILE ID [--filter ID]"));
    }
    int filid = 0;
    if (args.size() == 4) {
        filid = args.at(3).toInt(&number);
        if (args.at(2) != QLatin1String("--filter") || !number) {
            return Fail(QStringLiteral("crosstab"), QStringLiteral("expected --filter ID"));
        }
    } else if (args.size() != 2) {
        return Fail(QStringLiteral("crosstab"), QStringLiteral("expected FILE ID [--filter ID]"));
    }
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("crosstab"), args.at(0), document); failed != 0) {
        return failed;
    }
    Database* db = &document.Connection();
    QString nombre;
    int pre1 = 0;
    int pre2 = 0;
    if (PreguntasCruzadas(db).ObtenerDatos(croid, nombre, pre1, pre2) != 1) {
        return Fail(QStringLiteral("crosstab"), QStringLiteral("no cross-tabulation %1").arg(croid));
    }
    const QString formato =
        AppState::FormatoParaDecimales(ModFuncionesOV::PreferenciasVigentes()->ConsultarEspaciosDecimales());
    const TablaCruzada::Tabla tabla = TablaCruzada::Calcular(db, pre1, pre2, filid);
    std::printf("columns: %s\nrows: %s\n", OneLine(tabla.columnas).toLocal8Bit().constData(),
                OneLine(tabla.filas).toLocal8Bit().constData());
    std::printf("%s\n", TablaCruzada::Encabezados(tabla).join(QLatin1Char('\t')).toLocal8Bit().constData());
    for (const QList<TablaCruzada::Texto>& fila : TablaCruzada::Filas(tabla, formato)) {
        QStringList cells;
        for (const TablaCruzada::Texto& cell : fila) {
            cells << (cell.negrita ? QLatin1Char('*') + OneLine(cell.texto) + QLatin1Char('*')
                                   : OneLine(cell.texto));
        }
        std::printf("%s\n", cells.join(QLatin1Char('\t')).toLocal8Bit().constData());
    }
    return 0;
}

// "export-question FILE PREID OUT": the question (or the whole group it is a row of) as a question
// file, as Design > Export Question writes it.
int ExportQuestion(const QStringList& args) {
    const QString what = QStringLiteral("export-question ") + args.join(QLatin1Char(' '));
    bool number = false;
    const int preid = args.at(1).toInt(&number);
    if (!number) {
        return Fail(what, QStringLiteral("PREID must be a question's id"));
    }
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("export-question"), args.at(0), document);
        failed != 0) {
        return failed;
    }
    PreguntasExportadas::Contenido contenido;
    Outcome result = PreguntasExportadas::LeerDeEncuesta(&document.Connection(), preid, contenido);
    if (result.Written()) {
        result = PreguntasExportadas::Escribir(contenido, args.at(2));
    }
    return result.Written() ? 0 : Fail(what, result.Text());
}

// "export-invitees FILE OUT": the survey's invitee list as the Invitations section saves it.
int ExportInvitees(const QStringList& args) {
    const QString what = QStringLiteral("export-invitees ") + args.join(QLatin1Char(' '));
    SurveyDocument document;
    if (const int failed = OpenDocument(QStringLiteral("export-invitees"), args.at(0), document);
        failed != 0) {
        return failed;
    }
    InviteeListExport job(&document.Connection(), args.at(1));
    const Outcome result = Job::RunToEnd(job);
    return result.code == 1 ? 0 : Fail(what, result.Text());
}

// Loads FILE as the preferences file (the defaults when it is missing or damaged) and writes the
// preferences back to it, as the program does at start and quit.
int RoundTripPreferences(const QStringList& args) {
    try {
        clsPreferencias::RoundTripFile(args.at(0));
    } catch (const RuntimeException& e) {
        return Fail(QStringLiteral("prefs ") + args.at(0), StorageFault::TextoParaUsuario(e));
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
    {"save-as", "[--without-results] FILE TARGET", 2, 3, SaveAsSurvey,
     "copy the document as the window's Save As does, into TARGET"},
    {"check", "FILE", 1, 1, CheckSurvey,
     "run the survey check; exit 0 and keep its fingerprint only on a pass"},
    {"download", "[--to URL] FILE", 1, 3, DownloadResults,
     "download the new results from the survey's script into FILE and save it, also the whole slices of a "
     "download that stopped early; exit 0 only when FILE holds what the server holds, 3 when the server's "
     "passing trouble (a database or web server that did not answer or stopped) stopped it: try again later; "
     "1 for any other failure; an address not confirmed for the survey's key is refused unless --to names "
     "it"},
    {"results", "FILE [--filter ID]", 1, 3, PrintResults,
     "print each closed question's answers as the answer table shows them: id, count, percentage, label"},
    {"crosstab", "FILE ID [--filter ID]", 2, 4, PrintCrosstab,
     "print the cross-tabulation's table as the window shows it: headings, then each row; bold cells between "
     "asterisks"},
    // The first "export" row's counts admit every form; each form checks its own options.
    {"export", "csv|txt FILE OUT [--filter ID] [--encoding NAME]", 3, 9, ExportResults,
     "write the results as delimited text into OUT (comma and quotes, or TAB), UTF-8 unless NAME names "
     "another encoding of the catalogue; a character that encoding cannot hold fails the export"},
    {"export", "pdf|pdf-details FILE OUT [--filter ID]", 3, 5, ExportResults,
     "write the results report, or every respondent's details (one file per respondent when OUT is a "
     "folder), as PDF into OUT"},
    {"export",
     "html|html-pages|html-details|html-details-pages FILE OUT [--filter ID] [--images png|jpeg] "
     "[--heading TEXT]",
     3, 9, ExportResults,
     "write the results report or every respondent's details as HTML with its pictures folder: one file, an "
     "index with a file per question and block, one file, or a folder OUT with a file per respondent"},
    {"export-question", "FILE PREID OUT", 3, 3, ExportQuestion,
     "write the question PREID (or the group it is a row of) as a question file into OUT"},
    {"export-invitees", "FILE OUT", 2, 2, ExportInvitees, "write the survey's invitee list into OUT"},
    {"prefs", "FILE", 1, 1, RoundTripPreferences, "load FILE as the preferences file and write it back"},
    {"generate", "[--database SERVER] [--over-other-survey] FILE DIR", 2, 5, GenerateWebSurvey,
     "after the survey check, write the web survey into DIR; exit 0 and lock the survey only when every file "
     "was written; database settings not confirmed are refused unless --database names their server, and a "
     "DIR that holds the web survey of another survey (one that another survey file wrote, such as the "
     "survey this file was saved from with Save As, whatever access key and database the two share, or one "
     "that answers to another access key or stores on another database) is refused, saying what is there, "
     "unless --over-other-survey is given"},
    {"generate-php", "[--database SERVER] [--over-other-survey] FILE DIR", 2, 5, GeneratePhp,
     "after the survey check, write the survey script, class file and install.php into DIR (database "
     "settings, and a DIR that holds another survey's web survey, as for generate)"},
    {"invite", "[--to URL] [--without-address] [--other-address] [--encoding NAME] FILE LIST", 2, 8,
     InviteUsers,
     "invite the people of LIST (e-mail, name, extra data; TAB- or comma-separated; UTF-8 unless NAME says "
     "otherwise) through the survey's script; exit 0 only when the file then holds every one as invited, "
     "by this run or an earlier one; an address not confirmed for the survey's key is refused unless --to "
     "names it, an e-mail body that still holds \"Your URL HERE\" or names no web address unless "
     "--without-address is given, and a body whose web addresses are all other than the survey's script "
     "address unless --other-address is given"},
    {"remind", "[--to URL] [--without-address] [--other-address] FILE", 1, 5, RemindInvitees,
     "remind every invitee who has not answered through the survey's script; exit 0 only when every one was "
     "reminded in the round (by this run or an earlier one cut short; the address and the e-mail body as "
     "for invite)"},
};

int Usage() {
    std::fprintf(stderr, "usage: ovstool COMMAND ARGUMENTS\n");
    for (const Subcommand& command : kSubcommands) {
        std::fprintf(stderr, "  %s %s\t%s\n", command.name, command.arguments, command.help);
    }
    return 2;
}

}  // namespace

// The PDF and HTML exports draw text and pictures, which takes the GUI side of Qt; off-screen, so that
// no display is needed.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]) == "export" &&
        (QByteArray(argv[2]).startsWith("pdf") || QByteArray(argv[2]).startsWith("html"))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    // The program's names, so that ovstool finds the user's template folder where the program does.
    QCoreApplication::setApplicationName(QStringLiteral("Orvenda Survey"));
    QCoreApplication::setOrganizationName(QStringLiteral("Caldrane"));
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
    // For the tests of a run killed while it places a report's files: with ORVENDA_OVSTOOL_KILL_AT_PLACED
    // set to N, the process ends at once (no unwinding, no cleanup) right after the N-th file went
    // into place in view (files waiting in a hidden staging folder do not count).
    if (const int killAt = qEnvironmentVariableIntValue("ORVENDA_OVSTOOL_KILL_AT_PLACED"); killAt > 0) {
        ArchivoInforme::AlColocar([killAt, placed = 0](const QString& destino) mutable {
            if (destino.contains(QLatin1String("/."))) {
                return;
            }
            if (++placed == killAt) {
                ::_exit(9);
            }
        });
    }
    // For the tests of a run killed at a set point of its placing: with
    // ORVENDA_OVSTOOL_KILL_BEFORE_PLACING set to N, the process ends at once (no unwinding, no
    // cleanup) as the N-th finished file or folder is about to go into place in view (places in
    // hidden folders, a staging folder's or the program's own, do not count); at 1, with every
    // file of a set made and none placed.
    static int killBeforePlacing = 0;
    if (killBeforePlacing = qEnvironmentVariableIntValue("ORVENDA_OVSTOOL_KILL_BEFORE_PLACING");
        killBeforePlacing > 0) {
        FilePlacer::beforePlacing = [](const QString& place) {
            static int placing = 0;
            if (!place.contains(QLatin1String("/.")) && ++placing == killBeforePlacing) {
                ::_exit(9);
            }
        };
    }
    // For the tests of what another user puts at a name after a writer's checks: with
    // ORVENDA_OVSTOOL_HOLD_BEFORE_PLACING set, each finished file or folder about to be placed is
    // named on the output ("placing PATH"), and the run waits for a line on its input first.
    if (!qEnvironmentVariableIsEmpty("ORVENDA_OVSTOOL_HOLD_BEFORE_PLACING")) {
        FilePlacer::beforePlacing = [](const QString& place) {
            std::printf("placing %s\n", place.toLocal8Bit().constData());
            std::fflush(stdout);
            char line[16];
            (void)!std::fgets(line, sizeof(line), stdin);
        };
    }
    gMessages = std::make_shared<CollectedMessages>();
    Platform::SetMessageBoxes(gMessages);
    TemplatePackageServices::Install();
    // The number format of the results' percentages, as the program's start-up sets it from the
    // preferences, so that the reports print what the results print.
    AppState::Get().AsignarFormatoDecimales();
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
            // What the open had to say comes first: a survey that opened read only for a full
            // disk refuses its first write for that reason. The copy that holds a survey was
            // named on a line of its own already.
            QStringList why = gMessages->texts;
            why.removeAll(SurveyDocument::kAvisoAbiertoEnOtraCopia().arg(Platform::ProductName()));
            why << StorageFault::TextoParaUsuario(failure);
            return Fail(arguments.join(QLatin1Char(' ')), why.join(QStringLiteral(" / ")));
        }
    }
    return Usage();
}
