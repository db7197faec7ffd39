// orvenda-build-survey-templates <sources folder> <output folder> <data folder>: builds the
// template surveys at build time. Each <category>/<name>.json of the sources becomes
// <output>/<category>/<name>.ovs, a survey document made as the program makes one: a new empty
// survey through clsEstructura (with the default HTML template of the data folder's packages),
// then its pages, questions, answer options and validations through the table classes. The format of
// the sources is told in resources/survey-templates/README.md. A source that cannot be read or
// used stops the build with a message naming it; nothing half-built is left behind.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <stdexcept>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "design/TemplatePackageServices.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyIdentity.h"
#include "document/clsEstructura.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

// The welcome and thank-you pages that every new survey starts with.
constexpr int kWelcomePage = 1;
constexpr int kThanksPage = 2;

// What the table classes report as a failure becomes the build's failure.
class Failure : public std::runtime_error {
  public:
    explicit Failure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

int Checked(int status, const QString& what) {
    if (status < 0) {
        throw Failure(QStringLiteral("%1 refused (status %2)").arg(what).arg(status));
    }
    return status;
}

// The build's data folder holds the template packages; the default package is written into a
// folder of the build's own instead of the user's.
class BuildFolders final : public AppPaths {
  public:
    BuildFolders(QString data, QString user) : data_(std::move(data)), user_(std::move(user)) {}
    QString DataFolder() const override { return data_; }
    QString UserDataFolder() const override { return user_; }

  private:
    QString data_;
    QString user_;
};

// Message boxes have nobody to answer them here: their texts become the failure.
class FailingMessages final : public MessageBoxService {
  public:
    MessageBoxOutcome Show(const MessageBoxRequest& request) override { throw Failure(request.text); }
};

using QuestionTypes::Tipo;

struct QuestionKind {
    const char* name;
    Tipo tipo;
    int Tipid() const { return QuestionTypes::Numero(tipo); }
};

const QuestionKind kKinds[] = {
    {"open", Tipo::Abierta}, {"radio", Tipo::SimpleColumna},      {"radio-across", Tipo::SimpleFila},
    {"popup", Tipo::Menu},   {"checkbox", Tipo::MultipleColumna}, {"checkbox-across", Tipo::MultipleFila},
    {"list", Tipo::Lista},   {"matrix", Tipo::FilaMatriz},        {"ranking", Tipo::FilaClasificacion},
    {"date", Tipo::Fecha},
};

const QuestionKind& KindOf(const QString& type) {
    for (const QuestionKind& kind : kKinds) {
        if (type == QLatin1String(kind.name)) {
            return kind;
        }
    }
    throw Failure(QStringLiteral("unknown question type \"%1\"").arg(type));
}

QStringList Texts(const QJsonObject& object, const char* key) {
    QStringList texts;
    for (const QJsonValue& value : object.value(QLatin1String(key)).toArray()) {
        texts << value.toString();
    }
    if (texts.isEmpty() || texts.contains(QString())) {
        throw Failure(QStringLiteral("\"%1\" needs a list of texts").arg(QLatin1String(key)));
    }
    return texts;
}

class TemplateBuilder {
  public:
    explicit TemplateBuilder(Database* db) : pages_(db), questions_(db), answers_(db) {}

    void Build(const QJsonArray& pages) {
        if (pages.size() < 2 || !pages.last().toObject().value(QLatin1String("final")).toBool()) {
            throw Failure(QStringLiteral("a survey needs a first page and a final last page"));
        }
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QJsonObject page = pages.at(i).toObject();
            const int pagid = i == 0 ? kWelcomePage : i == pages.size() - 1 ? kThanksPage : 0;
            AddPage(page, pagid, static_cast<int>(i) + 1);
        }
    }

  private:
    void AddPage(const QJsonObject& page, int pagid, int orden) {
        const QString name = page.value(QLatin1String("name")).toString();
        const QString title = page.value(QLatin1String("title")).toString();
        const QString message = page.value(QLatin1String("message")).toString();
        const bool final = page.value(QLatin1String("final")).toBool();
        if (pagid == 0) {
            pagid = Checked(pages_.Insertar(name, title, message, QString(), final, QString(), false, orden),
                            QStringLiteral("page ") + name);
        } else {
            Checked(pages_.Actualizar(pagid, name, title, message, QString(), final, QString(), false),
                    QStringLiteral("page ") + name);
        }
        for (const QJsonValue& question : page.value(QLatin1String("questions")).toArray()) {
            AddQuestion(pagid, question.toObject());
        }
    }

    void AddQuestion(int pagid, const QJsonObject& question) {
        const QuestionKind& kind = KindOf(question.value(QLatin1String("type")).toString());
        const QString name = question.value(QLatin1String("name")).toString();
        const QString text = question.value(QLatin1String("text")).toString();
        const bool required = question.value(QLatin1String("required")).toBool();
        if (QuestionTypes::EsGrupo(kind.Tipid())) {
            const int matid =
                Checked(questions_.InsertarMatriz(name, text, QString()), QStringLiteral("group ") + name);
            const QStringList scale = Texts(question, "answers");
            QList<int> rows;
            for (const QString& row : Texts(question, "rows")) {
                rows << Insert(pagid, kind.Tipid(), row, row, QStringLiteral("0"), required);
                AddAnswers(rows.last(), scale);
            }
            Checked(questions_.InsertarPreguntaMatriz(matid, rows, TipoGrafico()),
                    QStringLiteral("group ") + name);
            return;
        }
        QString atributo = QStringLiteral("0");
        if (kind.tipo == Tipo::Abierta) {
            atributo = QStringLiteral("%1;%2")
                           .arg(question.value(QLatin1String("lines")).toInt(1))
                           .arg(question.value(QLatin1String("width")).toInt(40));
        } else if (kind.tipo == Tipo::Fecha) {
            atributo = QString::number(question.value(QLatin1String("format")).toInt(1));
        }
        const int preid = Insert(pagid, kind.Tipid(), name, text, atributo, required);
        if (QuestionTypes::EsSeleccion(kind.Tipid())) {
            AddAnswers(preid, Texts(question, "answers"));
        }
        if (question.value(QLatin1String("email")).toBool()) {
            // 4: a valid e-mail address.
            Checked(questions_.InsertarValidacion(preid, 4, QString(), QString()),
                    QStringLiteral("e-mail check"));
        }
    }

    int Insert(int pagid, int tipid, const QString& name, const QString& text, const QString& atributo,
               bool required) {
        QuestionRecord question;
        question.pagid = pagid;
        question.nombre = name;
        question.pregunta = text;
        question.tipid = tipid;
        question.atributo = QuestionAttribute::Parse(atributo);
        question.obligatorio = required;
        // Answers below the question text, as the editors place them by default.
        question.orientacion = 1;
        return Checked(
            questions_.Insertar(question, TipoGrafico(), Preferences().ConsultarColorGraficoPreferencia()),
            QStringLiteral("question ") + name);
    }

    void AddAnswers(int preid, const QStringList& labels) {
        for (const QString& label : labels) {
            Checked(answers_.Insertar(preid, label), QStringLiteral("answer ") + label);
        }
    }

    static const clsPreferencias& Preferences() { return *ModFuncionesOV::PreferenciasVigentes(); }
    static int TipoGrafico() { return Preferences().ConsultarTipoGraficoPreferencia(); }

    Paginas pages_;
    Preguntas questions_;
    Respuestas answers_;
};

QJsonArray ReadPages(const QString& source) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(file.errorString());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        throw Failure(QStringLiteral("offset %1: %2").arg(error.offset).arg(error.errorString()));
    }
    return document.object().value(QLatin1String("pages")).toArray();
}

// True when the new survey holds the default HTML template's rows.
bool HasDefaultTemplate(Database& db) {
    const auto rows = db.Select(QStringLiteral("SELECT count(*) FROM htmdtemplate"));
    return rows && !rows->EndOfFile() && rows->Column(0).IntegerValue() > 0;
}

// Builds one template; on failure no file is left at target.
void BuildTemplate(const QString& source, const QString& target) {
    const QJsonArray pages = ReadPages(source);
    QFile::remove(target);
    try {
        // Whatever the program would tell its user is a failure here: nobody reads it.
        {
            clsEstructura structure;
            const bool created = structure.NuevoArchivo(target);
            if (!structure.Messages().isEmpty()) {
                throw Failure(structure.Messages().constFirst().text);
            }
            if (!created) {
                throw Failure(QStringLiteral("the survey could not be created"));
            }
        }
        // Opened and saved as a survey window does: the pages are written inside the document's
        // transaction and reach the file only with the save.
        SurveyDocument document;
        const bool opened = document.Open(target);
        if (!document.OpenMessages().isEmpty()) {
            throw Failure(document.OpenMessages().constFirst().text);
        }
        if (!opened) {
            throw Failure(QStringLiteral("the new survey could not be opened"));
        }
        Database& db = document.Connection();
        if (!HasDefaultTemplate(db)) {
            throw Failure(QStringLiteral("the default HTML template package could not be used"));
        }
        TemplateBuilder(&db).Build(pages);
        // A template is no survey of anyone's: each survey made from it gets an id of its own.
        SurveyIdentity::Forget(&db);
        if (const Outcome saved = document.Save(); !saved.Written()) {
            throw Failure(saved.Text());
        }
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        err << "usage: orvenda-build-survey-templates <sources folder> <output folder> <data folder>\n";
        return 2;
    }
    Platform::SetMessageBoxes(std::make_shared<FailingMessages>());
    const QTemporaryDir user;
    Platform::SetPaths(std::make_shared<BuildFolders>(args[3], user.path()));
    TemplatePackageServices::Install();
    const QDir sources(args[1]);
    const QDir output(args[2]);
    int built = 0;
    for (const QString& category : sources.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(sources.filePath(category));
        if (!output.mkpath(category)) {
            err << output.filePath(category) << ": cannot create the folder\n";
            return 1;
        }
        for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            const QString source = folder.filePath(name);
            const QString target = QDir(output.filePath(category))
                                       .filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".ovs"));
            try {
                BuildTemplate(source, target);
            } catch (const Failure& failure) {
                err << source << ": " << failure.what() << "\n";
                return 1;
            } catch (const RuntimeException& failure) {
                err << source << ": " << failure.Message() << "\n";
                return 1;
            }
            ++built;
        }
    }
    if (built == 0) {
        err << args[1] << ": no template sources\n";
        return 1;
    }
    return 0;
}
