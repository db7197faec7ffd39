/*
 * Turns search hits and replacement results into the texts of the find window. A hit's type, place
 * and id go into Location, which picks a field caption through FieldConstant, reads the element's
 * name from the database and joins the parts. Captions travel as constant names without their
 * prefix until Text looks them up in kConstants and passes key and English text to LocalText. An
 * unknown name becomes an empty string at each of these steps instead of an error. RefusalMessage
 * and ReplaceReport use the same lookup, while SectionOf maps a hit's type to a section number.
 */
#include "window/SearchCaptions.h"

#include <QHash>

#include "common/platform/PlatformServices.h"
#include "document/Filtros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"

namespace SearchCaptions {

namespace {

// One text: key is the full name with the "winSearch." prefix, which Text adds before comparing,
// and english is the wording handed to LocalText along with it.
struct Constant {
    const char* key;
    const char* english;
};

// Every text of the window, by the constant's key.
constexpr Constant kConstants[] = {
    {"winSearch.kTitle", "Find and Replace"},
    {"winSearch.kLocation", "Location"},
    {"winSearch.kResults", "Results"},
    {"winSearch.kFind", "Find"},
    {"winSearch.kReplaceBy", "Replace By:"},
    {"winSearch.kReplace", "Replace"},
    {"winSearch.kBuscarParametrosDataBaseDiseno", "Database Settings (Design)"},
    {"winSearch.kBuscarParametrosDataBaseAnalisis", "Database Settings (Analysis)"},
    {"winSearch.kBuscarPreguntasCruzadas", "Cross-Tabulation Questions"},
    {"winSearch.kBuscarFiltros", "Filters"},
    {"winSearch.kBuscarParametrosEncuestaInvitacion", "Survey Settings - Invitations"},
    {"winSearch.kBuscarPaginas", "Page"},
    {"winSearch.kBuscarUsuariosDescartados", "Discard Users"},
    {"winSearch.kBuscarParametrosInvitacion", "E-mail Set Up"},
    {"winSearch.kBuscarParametrosURLInvitacion", "Survey File URL"},
    {"winSearch.kBuscarPregunta", "Question"},
    {"winSearch.kBuscarRespuestas", "Answers"},
    {"winSearch.kBuscarHostDataBase", "Hostname"},
    {"winSearch.kBuscarUsuario", "Username"},
    {"winSearch.kBuscarClave", "Password"},
    {"winSearch.kBuscarPuertoDataBase", "Port"},
    {"winSearch.kBuscarDataBase", "Database"},
    {"winSearch.kBuscarNombreDSN", "DSN Name"},
    {"winSearch.kBuscarPrefijoTablas", "Tables Prefix"},
    {"winSearch.kBuscarURL", "URL"},
    {"winSearch.kBuscarNombre", "Name"},
    {"winSearch.kBuscarTitulo", "Title"},
    {"winSearch.kBuscarMensaje", "Message"},
    {"winSearch.kBuscarMensajeInvitacion", "Invitation message"},
    {"winSearch.kBuscarCampoInvitacion", "Invitation code text"},
    {"winSearch.kBuscarLoginEquivocado", "Wrong code"},
    {"winSearch.kBuscarInvitadoContesto", "Survey already taken"},
    {"winSearch.kBuscarFrom", "From"},
    {"winSearch.kBuscarSubject", "Subject"},
    {"winSearch.kBuscarBody", "Body"},
    {"winSearch.kNoHuboReemplazos", "There were no replacements."},
    {"winSearch.kHuboUnReemplazo", "There was 1 success replacement."},
    {"winSearch.kHuboXXXReemplazos", "There were XXX success replacements."},
    {"winSearch.kHuboErroresAlReemplazar", "There were some errors during the replacement:"},
    {"winSearch.kErrorHostNoPuedeSerVacioText", "Error: Hostname cannot be empty."},
    {"winSearch.kErrorPrefijoNoPuedeSerVacioText", "Error: Prefix cannot be empty."},
    {"winSearch.kErrorNombreDSNNoPuedeSerVacioText", "Error: DSN cannot be empty."},
    {"winSearch.kErrorNombrePathNoPuedeSerVacioText", "Error: Path cannot be empty."},
    {"winSearch.kErrorNombreBDNoPuedeSerVacioText", "Error: Database cannot be empty."},
    {"winSearch.kErrorNombreCTQExistente", "Error: Name for a cross-tabulation question already exists."},
    {"winSearch.kErrorNombreCTQNoPuedeSerVacioText",
     "Error: Cross-tabulation question name cannot be empty."},
    {"winSearch.kErrorURLInvitacionNoPuedeSerVacioText", "Error: Invitation URL cannot be empty."},
    {"winSearch.kErrorCodigoIncorrectoInvitacionNoPuedeSerVacioTexto",
     "Error: Wrong code invitation message cannot be empty."},
    {"winSearch.kErrorEncuestaContestadaInvitacionNoPuedeSerVacioTexto",
     "Error: Survey already taken invitation message cannot be empty."},
    {"winSearch.kErrorIngresoCodigoInvitacionNoPuedeSerVacioTexto",
     "Error: Code invitation text cannot be empty."},
    {"winSearch.kErrorMensajeInvitacionNoPuedeSerVacioTexto", "Error: Invitation message cannot be empty."},
    {"winSearch.kErrorNombreDelFiltroNoPuedeSerVacio", "Error: Filter name cannot be empty."},
    {"winSearch.kErrorNombreFiltroExistente", "Error: Filter name already exists."},
    {"winSearch.kErrorEmailFromInvitacionNoPuedeSerVacioTexto",
     "Error: Invitation email from cannot be empty."},
    {"winSearch.kErrorEmailSubjectInvitacionNoPuedeSerVacioText",
     "Error: Invitation subject cannot be empty."},
    {"winSearch.kErrorEmailBodyInvitacionNoPuedeSerVacioTexto", "Error: Invitation body cannot be empty."},
    {"winSearch.kErrorEmailFromNoEsUnEmailValidoTexto", "Error: Invalid invitation email address."},
    {"winSearch.kErrorNombrePaginaNoPuedeSerVacioText", "Error: Page name cannot be empty."},
    {"winSearch.kErrorMensajePaginaFinalNoPuedeSerVacioText", "Error: Page message cannot be empty."},
    {"winSearch.kErrorNombrePaginaExistenteTexto", "Error: Page name already exists."},
    {"winSearch.kErrorNombrePreguntaNoPuedeSerVacioText", "Error: Question name cannot be empty."},
    {"winSearch.kErrorPreguntaNoPuedeSerVacioText", "Error: Question cannot be empty."},
    {"winSearch.kErrorNombrePreguntaExistenteTexto", "Error: Question name already exists."},
    {"winSearch.kErrorEtiquetaNoPuedeSerVacioText", "Error: Answer cannot be empty."},
};

// The field caption of each place, by kind (the settings keys and the column names).
QString FieldConstant(const QString& kind, const QString& place) {
    // The tables are built on the first call and only read afterwards. This one folds the settings
    // of several database kinds into shared captions: mysql323host, mysql41xhost and postgrehost
    // all end as kBuscarHostDataBase. A new setting needs its own entry, since a place that is
    // absent gives an empty name.
    static const QHash<QString, QString> database{
        {"mysql323host", "kBuscarHostDataBase"},   {"mysql41xhost", "kBuscarHostDataBase"},
        {"postgrehost", "kBuscarHostDataBase"},    {"mysql323user", "kBuscarUsuario"},
        {"mysql41xuser", "kBuscarUsuario"},        {"postgreuser", "kBuscarUsuario"},
        {"mysql323pass", "kBuscarClave"},          {"mysql41xpass", "kBuscarClave"},
        {"postgrepass", "kBuscarClave"},           {"accessdsnpass", "kBuscarClave"},
        {"accesspathpass", "kBuscarClave"},        {"mysql323port", "kBuscarPuertoDataBase"},
        {"mysql41xport", "kBuscarPuertoDataBase"}, {"postgreport", "kBuscarPuertoDataBase"},
        {"mysql323db", "kBuscarDataBase"},         {"mysql41xdb", "kBuscarDataBase"},
        {"postgredb", "kBuscarDataBase"},          {"sqlitedb", "kBuscarDataBase"},
        {"accessdsn", "kBuscarNombreDSN"},         {"accesspath", "kBuscarNombreDSN"},
        {"mssqldsn", "kBuscarNombreDSN"},          {"prefix", "kBuscarPrefijoTablas"},
    };
    // Shared by two kinds of hit that use different names for the user and the password, which is
    // why the lookups below each exclude the other kind's names.
    static const QHash<QString, QString> login{{"url", "kBuscarURL"},
                                               {"username", "kBuscarUsuario"},
                                               {"password", "kBuscarClave"},
                                               {"urluser", "kBuscarUsuario"},
                                               {"urlpass", "kBuscarClave"}};
    static const QHash<QString, QString> email{
        {"emailfrom", "kBuscarFrom"}, {"emailsubject", "kBuscarSubject"}, {"emailbody", "kBuscarBody"}};
    // The four messages that invited respondents see, each with a caption of its own; the kind
    // that uses this table belongs to section 0 in SectionOf, not to the invitations section.
    static const QHash<QString, QString> invitation{
        {"filtromensajeparainvitar", "kBuscarMensajeInvitacion"},
        {"filtromensajeantescampo", "kBuscarCampoInvitacion"},
        {"filtroerrorlogininvitacion", "kBuscarLoginEquivocado"},
        {"filtroerrorcontestoinvitacion", "kBuscarInvitadoContesto"}};
    // Shared by pages, questions and matrices. No kind accepts all of these columns, so each
    // branch below filters the place before or instead of trusting the table. Both message columns
    // of a question share one caption.
    static const QHash<QString, QString> columns{{"nombre", "kBuscarNombre"},
                                                 {"titulo", "kBuscarTitulo"},
                                                 {"mensaje", "kBuscarMensaje"},
                                                 {"mensajevalidacion", "kBuscarMensaje"},
                                                 {"pregunta", "kBuscarPregunta"}};
    if (kind == u"kBuscarParametrosDataBaseDiseno") {
        return database.value(place);
    }
    if (kind == u"kBuscarParametrosDataBaseAnalisis") {
        // The analysis settings know username and password; urluser is in the table but gives an
        // empty name here, and kBuscarUsuario under kBuscarParametrosURLInvitacion.
        return place == u"urluser" || place == u"urlpass" ? QString() : login.value(place);
    }
    if (kind == u"kBuscarParametrosURLInvitacion") {
        // The reverse of the analysis case: url, urluser and urlpass are accepted, username and
        // password are not.
        return place == u"username" || place == u"password" ? QString() : login.value(place);
    }
    if (kind == u"kBuscarParametrosInvitacion") {
        return email.value(place);
    }
    if (kind == u"kBuscarParametrosEncuestaInvitacion") {
        return invitation.value(place);
    }
    if (kind == u"kBuscarPreguntasCruzadas") {
        return place == u"nombre" ? QStringLiteral("kBuscarNombre") : QString();
    }
    if (kind == u"kBuscarPaginas") {
        // The filter matters for pregunta and mensajevalidacion, which the table holds but which
        // are no places of a page.
        return place == u"nombre" || place == u"titulo" || place == u"mensaje" ? columns.value(place)
                                                                               : QString();
    }
    if (kind == u"kBuscarPreguntas") {
        // Everything in the table except titulo: nombre, mensaje, mensajevalidacion and pregunta.
        return place == u"titulo" ? QString() : columns.value(place);
    }
    if (kind == u"kBuscarMatrizPregunta") {
        // A hit on a question inside a matrix has a caption for its question text only; the
        // matrix's name and title are covered by kBuscarMatriz.
        return place == u"pregunta" ? QStringLiteral("kBuscarPregunta") : QString();
    }
    if (kind == u"kBuscarMatriz") {
        return place == u"nombre" || place == u"titulo" ? columns.value(place) : QString();
    }
    if (kind == u"kBuscarRespuestas") {
        // The caption of an answer's label is the same constant as the kind itself, so the place
        // reads "Answers" in English.
        return place == u"etiqueta" ? QStringLiteral("kBuscarRespuestas") : QString();
    }
    // Filters and discarded users end here. Location leaves the field out of their text, so the
    // empty name does not show.
    return {};
}

QString Joined(const QStringList& parts) {
    // Empty parts are not dropped and still get their separator, so a caller leaves out a part
    // that does not apply instead of passing it empty. Three parts give, for example, "Page -
    // Intro - Title".
    return parts.join(QStringLiteral(" - "));
}

// Takes the id of a question, not of a matrix: it first finds the matrix that the question belongs
// to and then reads that matrix's name.
QString BlockName(Preguntas& preguntas, int preid) {
    return preguntas.ObtenerNombreMatriz(preguntas.ObtenerMatrizID(preid), false);
}

}  // namespace

// Expects the name without its prefix: "kBuscarPaginas" is compared as "winSearch.kBuscarPaginas"
// and gives "Page" in English. An empty name matches no key and gives an empty text, which is how
// an unknown place passes from FieldConstant to Location without a special case.
QString Text(const QString& constant) {
    const QString key = QStringLiteral("winSearch.") + constant;
    for (const Constant& c : kConstants) {
        if (key == QLatin1String(c.key)) {
            return LocalText(c.key, c.english);
        }
    }
    return {};
}

QString Location(Database* db, const SearchHit& hit) {
    const QString& k = hit.type;
    // Worked out once for all kinds, before the branches, because it needs only the type and place
    // and no database.
    const QString field = Text(FieldConstant(k, hit.place));
    // What this id identifies depends on the type: a cross-tabulation, filter, page, question,
    // matrix, answer or discarded user. The settings kinds do not use it.
    const int n = hit.theid;
    // Settings exist once per survey, so the kind and the field are enough to locate them and the
    // database is not read.
    if (k == u"kBuscarParametrosDataBaseDiseno" || k == u"kBuscarParametrosDataBaseAnalisis" ||
        k == u"kBuscarParametrosURLInvitacion" || k == u"kBuscarParametrosInvitacion" ||
        k == u"kBuscarParametrosEncuestaInvitacion") {
        return Joined({Text(k), field});
    }
    if (k == u"kBuscarPreguntasCruzadas") {
        QString name;
        int first = 0;
        int second = 0;
        // The name comes back through the reference argument. The two numbers are filled by the
        // same call and are not part of the text.
        PreguntasCruzadas(db).ObtenerDatos(n, name, first, second);
        return Joined({Text(k), field, name});
    }
    if (k == u"kBuscarFiltros") {
        QString name;
        QList<int> types;
        QStringList operators;
        QStringList values;
        // Only the name is used; the lists are there because the call delivers the whole filter.
        // There is no field part, so the text is the kind followed by the filter's name.
        Filtros(db).ObtenerDatos(n, name, types, operators, values);
        return Joined({Text(k), name});
    }
    if (k == u"kBuscarPaginas") {
        return Joined({Text(k), Paginas(db).ObtenerNombre(n), field});
    }
    // Created only after the kinds that do not need it have returned, and shared by the question,
    // matrix and answer branches below.
    Preguntas preguntas(db);
    if (k == u"kBuscarPreguntas") {
        // The caption is the singular kBuscarPregunta because kConstants has no entry for
        // kBuscarPreguntas; Text(k) would be empty here. The two matrix kinds are in the same
        // position.
        return Joined({Text(QStringLiteral("kBuscarPregunta")), preguntas.ObtenerNombre(n), field});
    }
    if (k == u"kBuscarMatrizPregunta") {
        // Here n is the id of a question within the matrix, so BlockName is needed to get from it
        // to the matrix.
        return Joined({Text(QStringLiteral("kBuscarPregunta")), BlockName(preguntas, n), field});
    }
    // Here n is already the matrix id and goes straight to the name lookup; passing it to
    // BlockName would treat it as a question id.
    if (k == u"kBuscarMatriz") {
        return Joined(
            {Text(QStringLiteral("kBuscarPregunta")), preguntas.ObtenerNombreMatriz(n, false), field});
    }
    if (k == u"kBuscarRespuestas") {
        // An answer is located by the question that owns it, so the path runs from answer id to
        // question id to question type. A question of a group type is shown under its matrix's
        // name, another one under its own. In English the result reads like "Question - name -
        // Answers".
        const int preid = Respuestas(db).ObtenerPreID(n);
        const int tipid = preguntas.ObtenerTipID(preid);
        const QString name =
            QuestionTypes::EsGrupo(tipid) ? BlockName(preguntas, preid) : preguntas.ObtenerNombre(preid);
        return Joined({Text(QStringLiteral("kBuscarPregunta")), name, field});
    }
    if (k == u"kBuscarUsuariosDescartados") {
        // No name is read for a discarded user; the id itself is shown.
        return Joined({Text(k), QString::number(n)});
    }
    return {};
}

bool IsPasswordPlace(const QString& place) {
    // These are exactly the places that FieldConstant captions as kBuscarClave, five database
    // settings and two login ones. A password place added there must be added here too, or it will
    // not be recognised as one. The comparison is case-sensitive.
    static const QStringList places{"password",    "urlpass",       "mysql323pass",  "mysql41xpass",
                                    "postgrepass", "accessdsnpass", "accesspathpass"};
    return places.contains(place);
}

QString PasswordMask() {
    // Eight bullet characters whatever the password, so the mask does not give away its length or
    // whether it is empty.
    return QString(8, QChar(0x2022));
}

QString RefusalMessage(int code) {
    // Leads from a refusal code to the name of its text, again without the prefix. Each name here
    // must also stand in kConstants, otherwise the message comes out empty.
    static const QHash<int, QString> constants{
        {Busqueda::kHostVacio, "kErrorHostNoPuedeSerVacioText"},
        {Busqueda::kPrefijoVacio, "kErrorPrefijoNoPuedeSerVacioText"},
        {Busqueda::kDSNVacio, "kErrorNombreDSNNoPuedeSerVacioText"},
        {Busqueda::kRutaVacia, "kErrorNombrePathNoPuedeSerVacioText"},
        {Busqueda::kBaseDatosVacia, "kErrorNombreBDNoPuedeSerVacioText"},
        {Busqueda::kNombreCruceExistente, "kErrorNombreCTQExistente"},
        {Busqueda::kNombreCruceVacio, "kErrorNombreCTQNoPuedeSerVacioText"},
        {Busqueda::kURLInvitacionVacia, "kErrorURLInvitacionNoPuedeSerVacioText"},
        {Busqueda::kCodigoIncorrectoVacio, "kErrorCodigoIncorrectoInvitacionNoPuedeSerVacioTexto"},
        {Busqueda::kEncuestaContestadaVacio, "kErrorEncuestaContestadaInvitacionNoPuedeSerVacioTexto"},
        {Busqueda::kIngresoCodigoVacio, "kErrorIngresoCodigoInvitacionNoPuedeSerVacioTexto"},
        {Busqueda::kMensajeInvitacionVacio, "kErrorMensajeInvitacionNoPuedeSerVacioTexto"},
        {Busqueda::kNombreFiltroVacio, "kErrorNombreDelFiltroNoPuedeSerVacio"},
        {Busqueda::kNombreFiltroExistente, "kErrorNombreFiltroExistente"},
        {Busqueda::kEmailFromVacio, "kErrorEmailFromInvitacionNoPuedeSerVacioTexto"},
        {Busqueda::kEmailSubjectVacio, "kErrorEmailSubjectInvitacionNoPuedeSerVacioText"},
        {Busqueda::kEmailBodyVacio, "kErrorEmailBodyInvitacionNoPuedeSerVacioTexto"},
        {Busqueda::kEmailFromNoValido, "kErrorEmailFromNoEsUnEmailValidoTexto"},
        {Busqueda::kNombrePaginaVacio, "kErrorNombrePaginaNoPuedeSerVacioText"},
        {Busqueda::kMensajePaginaFinalVacio, "kErrorMensajePaginaFinalNoPuedeSerVacioText"},
        {Busqueda::kNombrePaginaExistente, "kErrorNombrePaginaExistenteTexto"},
        {Busqueda::kNombrePreguntaVacio, "kErrorNombrePreguntaNoPuedeSerVacioText"},
        {Busqueda::kPreguntaVacia, "kErrorPreguntaNoPuedeSerVacioText"},
        {Busqueda::kNombrePreguntaExistente, "kErrorNombrePreguntaExistenteTexto"},
        {Busqueda::kEtiquetaVacia, "kErrorEtiquetaNoPuedeSerVacioText"},
    };
    const auto found = constants.constFind(code);
    // A code without an entry gives an empty string, so a caller can tell that there is no
    // message. The iterator may only be dereferenced after this comparison with the end.
    return found == constants.constEnd() ? QString() : Text(*found);
}

// flags is written on both paths and must not be null: 64 when there are no error lines, 48 when
// there is at least one. The number of successes has no influence on it.
QString ReplaceReport(int successes, const QStringList& errorLines, int* flags) {
    QString summary;
    // Zero and one have sentences of their own; the text with the XXX placeholder serves the other
    // counts.
    if (successes == 0) {
        summary = Text(QStringLiteral("kNoHuboReemplazos"));
    } else if (successes == 1) {
        summary = Text(QStringLiteral("kHuboUnReemplazo"));
    } else {
        // The number is put into the copy that Text returns, after translation, so a translated
        // text must keep the XXX literally. With 3 successes the English text becomes "There were
        // 3 success replacements."
        summary = Text(QStringLiteral("kHuboXXXReemplazos"))
                      .replace(QStringLiteral("XXX"), QString::number(successes));
    }
    if (errorLines.isEmpty()) {
        *flags = 64;
        return summary;
    }
    *flags = 48;
    // The summary stays in front of the errors even when nothing was replaced, since some
    // replacements may succeed while others are refused. The layout is an empty first line, the
    // summary, a blank line, the heading and then one line per error.
    return QStringLiteral("\n") + summary + QStringLiteral("\n\n") +
           Text(QStringLiteral("kHuboErroresAlReemplazar")) + QStringLiteral("\n") +
           errorLines.join(QLatin1Char('\n'));
}

int SectionOf(const SearchHit& hit) {
    // The numbers agree with the positions of the bar names in DocumentWindowRules: 0 for
    // "diseno", 1 for "analisis" and 2 for "invitacion". Types that look related can differ: the
    // invitation messages of the survey are in 0, while the survey file's URL and the e-mail
    // settings are in 2.
    static const QHash<QString, int> sections{
        {"kBuscarParametrosDataBaseDiseno", 0},
        {"kBuscarParametrosEncuestaInvitacion", 0},
        {"kBuscarPaginas", 0},
        {"kBuscarPreguntas", 0},
        {"kBuscarMatrizPregunta", 0},
        {"kBuscarMatriz", 0},
        {"kBuscarRespuestas", 0},
        {"kBuscarParametrosDataBaseAnalisis", 1},
        {"kBuscarPreguntasCruzadas", 1},
        {"kBuscarFiltros", 1},
        {"kBuscarUsuariosDescartados", 1},
        {"kBuscarParametrosURLInvitacion", 2},
        {"kBuscarParametrosInvitacion", 2},
    };
    // An unlisted type gives -1 rather than the hash's default of 0, which would be mistaken for
    // the first section.
    return sections.value(hit.type, -1);
}

}  // namespace SearchCaptions
