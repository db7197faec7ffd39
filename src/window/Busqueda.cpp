/*
 * Finds a text in the survey's stored texts and replaces it hit by hit. A search joins the rows of
 * one UNION statement with the settings that Holds matches in memory, and sorts both into one list
 * of kind, text, id and place. A replacement takes kind, id and place back, reads the value
 * afresh, checks the new one and writes it as a setting, an answer option or a table column.
 * Reemplazar turns the resulting status into an Outcome: 1 is done, a negative code is a refusal,
 * and 0 means there was nothing to replace.
 */
#include "window/Busqueda.h"
#include "document/DocumentChange.h"
#include "document/SurveyDocument.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <tuple>

#include "common/platform/PlatformServices.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "common/text/InputChecks.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"
#include "document/Preguntas.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "document/SurveySettings.h"

namespace {

// The texts of the survey's rows that the search covers, one SELECT of the union each, in the
// statement's order (the settings are searched in the survey's settings record: SettingPlaces).
// `place` is a quoted column name. The question types 9 and 10 in the conditions are the rows of a
// matrix or ranking group (QuestionTypes::EsGrupo), which the search finds under their group.
struct SearchedField {
    // The kind a hit carries. The same string later picks the way a replacement is written, so it
    // has to be a type of RowKinds or kBuscarRespuestas.
    const char* type;
    const char* column;
    const char* theid;
    const char* place;
    const char* from;
    const char* condition;
};

// A column added here for a RowKinds kind also has to be in that kind's places, or
// ReemplazarColumna answers 0 for its hits. In the two-table entry the id and text columns are
// written without a table name, so they must exist in one of the tables only. For a block whose
// row questions are 12, 13 and 14, the options of 12 are searched; OpcionesDelBloque carries a
// replacement to the other rows.
constexpr SearchedField kSearchedFields[] = {
    {"kBuscarPreguntasCruzadas", "nombre", "croid", "'nombre'", "croddatos", nullptr},
    {"kBuscarFiltros", "nombre", "filid", "'nombre'", "filddatos", nullptr},
    {"kBuscarPaginas", "nombre", "pagid", "'nombre'", "pagddatos", nullptr},
    {"kBuscarPaginas", "titulo", "pagid", "'titulo'", "pagddatos", nullptr},
    {"kBuscarPaginas", "mensaje", "pagid", "'mensaje'", "pagddatos", nullptr},
    {"kBuscarPreguntas", "nombre", "preid", "'nombre'", "preddatos", "tipid not in (9, 10)"},
    {"kBuscarPreguntas", "pregunta", "preid", "'pregunta'", "preddatos", "tipid not in (9, 10)"},
    {"kBuscarPreguntas", "mensajevalidacion", "preid", "'mensajevalidacion'", "preddatos",
     "tipid not in (9, 10)"},
    {"kBuscarMatrizPregunta", "pregunta", "preid", "'pregunta'", "preddatos", "tipid in (9, 10)"},
    {"kBuscarMatriz", "nombre", "matid", "'nombre'", "predmatriznombre", nullptr},
    {"kBuscarMatriz", "titulo", "matid", "'titulo'", "predmatriznombre", nullptr},
    {"kBuscarRespuestas", "etiqueta", "resid", "'etiqueta'", "resddatos, preddatos",
     "resddatos.preid = preddatos.preid and tipid not in (9, 10)"},
    // Every row question of a block keeps a copy of the block's scale: search one of them. min()
    // makes the chosen row question the same from one search to the next.
    {"kBuscarRespuestas", "etiqueta", "resid", "'etiqueta'", "resddatos",
     "preid in (select min(predmatriz.preid) from predmatriz, preddatos where predmatriz.preid = "
     "preddatos.preid and preddatos.tipid in (9, 10) group by predmatriz.matid)"},
    {"kBuscarUsuariosDescartados", "nota", "susid", "'nota'", "usuddescartados", nullptr},
};

}  // namespace

namespace BusquedaTablas {

// Kinds whose value is a column of a row with an id; the columns a hit may name.
struct RowKind {
    const char* type;
    const char* table;
    const char* idColumn;
    // The column names ReemplazarColumna accepts. The name becomes part of its SELECT and UPDATE,
    // so nothing but a real column of `table` belongs here.
    QStringList places;
    const char* readCode;
    const char* writeCode;
};

const QList<RowKind>& RowKinds() {
    static const QList<RowKind> kinds{
        {"kBuscarPreguntasCruzadas", "croddatos", "croid", {"nombre"}, "c24m2q5", "c24m2q6"},
        {"kBuscarFiltros", "filddatos", "filid", {"nombre"}, "c24m2q11", "c24m2q12"},
        {"kBuscarPaginas", "pagddatos", "pagid", {"nombre", "titulo", "mensaje"}, "c24m2q15", "c24m2q16"},
        {"kBuscarPreguntas",
         "preddatos",
         "preid",
         {"nombre", "pregunta", "mensajevalidacion"},
         "c24m2q17",
         "c24m2q18"},
        {"kBuscarMatrizPregunta",
         "preddatos",
         "preid",
         {"nombre", "pregunta", "mensajevalidacion"},
         "c24m2q19",
         "c24m2q20"},
        {"kBuscarMatriz", "predmatriznombre", "matid", {"nombre", "titulo"}, "c24m2q21", "c24m2q22"},
        {"kBuscarUsuariosDescartados", "usuddescartados", "susid", {"nota"}, "c24m2q30", "c24m2q31"},
    };
    return kinds;
}

}  // namespace BusquedaTablas

namespace {

using BusquedaTablas::RowKinds;

// A setting the search covers: its kind key, its place (the setting's key, or the column of the
// results' row) and its value as the survey's settings record reads it.
struct SettingPlace {
    QString kind;
    QString place;
    QString value;
};

// Every setting the search covers, as the record holds it: the answer server's values of every
// kind and the table prefix, the results' address and login, the invitation page's texts, and the
// invitations' address, login and e-mail.
QList<SettingPlace> SettingPlaces(const SurveySettings& settings) {
    // One list serves both the search and the replacement: Resultados takes kind and place from
    // here, and SettingValue finds the value again by the same pair.
    QList<SettingPlace> places;
    const QString server = QStringLiteral("kBuscarParametrosDataBaseDiseno");
    for (const ServerKinds::Kind& kind : ServerKinds::All()) {
        const SurveySettings::Server values = settings.StoredServer(kind.number);
        for (const auto& [key, field] : SurveySettings::ServerFields(kind)) {
            places.append({server, key, values.*field});
        }
    }
    places.append({server, ServerKinds::PrefixKey(), settings.tablePrefix});
    // With no results settings stored there is nothing to find; SettingValue then gives nullopt
    // for them and the replacement ends as 0.
    if (settings.resultsStored) {
        const QString results = QStringLiteral("kBuscarParametrosDataBaseAnalisis");
        places.append({results, QStringLiteral("url"), settings.resultsUrl});
        places.append({results, QStringLiteral("username"), settings.resultsUser});
        places.append({results, QStringLiteral("password"), settings.resultsPassword});
    }
    const QString page = QStringLiteral("kBuscarParametrosEncuestaInvitacion");
    places.append({page, QStringLiteral("filtroerrorlogininvitacion"), settings.filtroErrorLoginInvitacion});
    places.append(
        {page, QStringLiteral("filtroerrorcontestoinvitacion"), settings.filtroErrorContestoInvitacion});
    places.append({page, QStringLiteral("filtromensajeantescampo"), settings.filtroMensajeAntesCampo});
    places.append({page, QStringLiteral("filtromensajeparainvitar"), settings.filtroMensajeParaInvitar});
    const QString address = QStringLiteral("kBuscarParametrosURLInvitacion");
    places.append({address, QStringLiteral("url"), settings.invitationUrl});
    places.append({address, QStringLiteral("urluser"), settings.invitationUser});
    places.append({address, QStringLiteral("urlpass"), settings.invitationPassword});
    const QString mail = QStringLiteral("kBuscarParametrosInvitacion");
    places.append({mail, QStringLiteral("emailfrom"), settings.emailFrom});
    places.append({mail, QStringLiteral("emailsubject"), settings.emailSubject});
    places.append({mail, QStringLiteral("emailbody"), settings.emailBody});
    return places;
}

// The value of the kind's setting at the place; nullopt for a place the kind has not.
std::optional<QString> SettingValue(const SurveySettings& settings, const QString& kind,
                                    const QString& place) {
    for (const SettingPlace& setting : SettingPlaces(settings)) {
        if (setting.kind == kind && setting.place == place) {
            return setting.value;
        }
    }
    return std::nullopt;
}

// Stores the setting through the settings class that owns it; its answer (0 when the document
// holds no row of it).
int WriteSetting(Database* db, const QString& kind, const QString& place, const QString& value) {
    if (kind == u"kBuscarParametrosDataBaseDiseno") {
        return ParametrosDataBase(db).ActualizarValor(place, value);
    }
    if (kind == u"kBuscarParametrosDataBaseAnalisis") {
        return ParametrosDataBase(db).ActualizarValorHTTP(place, value);
    }
    if (kind == u"kBuscarParametrosEncuestaInvitacion") {
        return Encuestas(db).ActualizarTexto(place, value);
    }
    // Reached by the two kinds left, kBuscarParametrosURLInvitacion and
    // kBuscarParametrosInvitacion. Any other kind would end up here too, so a new setting kind
    // needs its own branch unless this class owns it.
    return InvitacionesParametros(db).ActualizarParametro(place, value);
}

// The texts whose bold, italic and underlined stretches are kept in the row's `estilo`.
bool Styled(const QString& table, const QString& place) {
    // ReemplazarColumna adds `estilo` to its SELECT for these pairs, so the table named must have
    // that column. The other texts, a page's titulo for one, are replaced without touching any
    // style.
    return (table == u"pagddatos" && place == u"mensaje") ||
           (table == u"preddatos" && place == u"pregunta") ||
           (table == u"predmatriznombre" && place == u"titulo");
}

// Spaces alone count as empty, so turning a whole value into " " is refused wherever an empty
// value is.
bool Empty(const QString& value) {
    return value.trimmed().isEmpty();
}

// The refusal of an emptied value, by kind and place; 0 when the value may become empty.
int EmptyRefusal(const QString& kind, const QString& place) {
    static const QHash<QString, int> database{
        {"mysql323host", Busqueda::kHostVacio}, {"mysql41xhost", Busqueda::kHostVacio},
        {"postgrehost", Busqueda::kHostVacio},  {"prefix", Busqueda::kPrefijoVacio},
        {"accessdsn", Busqueda::kDSNVacio},     {"mssqldsn", Busqueda::kDSNVacio},
        {"accesspath", Busqueda::kRutaVacia},   {"sqlitedb", Busqueda::kBaseDatosVacia},
    };
    static const QHash<QString, int> invitation{
        {"filtroerrorlogininvitacion", Busqueda::kCodigoIncorrectoVacio},
        {"filtroerrorcontestoinvitacion", Busqueda::kEncuestaContestadaVacio},
        {"filtromensajeantescampo", Busqueda::kIngresoCodigoVacio},
        {"filtromensajeparainvitar", Busqueda::kMensajeInvitacionVacio},
    };
    static const QHash<QString, int> email{{"emailfrom", Busqueda::kEmailFromVacio},
                                           {"emailsubject", Busqueda::kEmailSubjectVacio},
                                           {"emailbody", Busqueda::kEmailBodyVacio}};
    if (kind == u"kBuscarParametrosDataBaseDiseno") {
        return database.value(place, 0);
    }
    if (kind == u"kBuscarParametrosEncuestaInvitacion") {
        return invitation.value(place, 0);
    }
    if (kind == u"kBuscarParametrosInvitacion") {
        return email.value(place, 0);
    }
    if (kind == u"kBuscarParametrosURLInvitacion") {
        return place == u"url" ? Busqueda::kURLInvitacionVacia : 0;
    }
    if (kind == u"kBuscarPreguntasCruzadas") {
        return place == u"nombre" ? Busqueda::kNombreCruceVacio : 0;
    }
    if (kind == u"kBuscarFiltros") {
        return place == u"nombre" ? Busqueda::kNombreFiltroVacio : 0;
    }
    if (kind == u"kBuscarPaginas") {
        return place == u"nombre" ? Busqueda::kNombrePaginaVacio : 0;
    }
    if (kind == u"kBuscarPreguntas" || kind == u"kBuscarMatrizPregunta" || kind == u"kBuscarMatriz") {
        if (place == u"nombre") {
            return Busqueda::kNombrePreguntaVacio;
        }
        // A block's titulo is refused with the same code as a question's own text.
        // mensajevalidacion falls to 0 and may be emptied.
        return place == u"pregunta" || (kind == u"kBuscarMatriz" && place == u"titulo")
                   ? Busqueda::kPreguntaVacia
                   : 0;
    }
    // Left for here are the results' settings and the notes of kBuscarUsuariosDescartados, which
    // may be emptied. Answer options do not come this way: ReemplazarRespuesta tests for an empty
    // label itself.
    return 0;
}

// Code points in the first `utf16` units of the text.
qsizetype CodePoints(const QString& text, qsizetype utf16) {
    // QString counts UTF-16 units, and a character beyond U+FFFF takes two, a high and a low
    // surrogate. Leaving out the low ones counts each pair once: of a letter, an emoji and a
    // letter, 4 units in all, the first 3 hold 2 code points. A `utf16` past the end counts the
    // whole text.
    qsizetype count = 0;
    for (qsizetype i = 0; i < utf16 && i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate()) {
            ++count;
        }
    }
    return count;
}

}  // namespace

namespace BusquedaTexto {

namespace {

// Only A to Z are folded, as SQLite's LIKE does by default: "É" and "é" stay different.
bool SameLetter(uint a, uint b) {
    const auto lower = [](uint c) { return c >= U'A' && c <= U'Z' ? c + (uint('a') - uint('A')) : c; };
    return a == b || (a < 128 && b < 128 && lower(a) == lower(b));
}

}  // namespace

bool Holds(const QString& value, const QString& text) {
    // The pattern of "value LIKE '%text%'": text between two runs of anything, "%" any run of
    // characters, "_" any one, ASCII letters in either case; a NUL never reaches the pattern.
    constexpr uint kRun = 0xFFFFFFFF;
    // Both marks lie above U+10FFFF, the last code point, so no character of the text can be taken
    // for one.
    constexpr uint kOne = 0xFFFFFFFE;
    QList<uint> pattern{kRun};
    for (const uint c : text.toUcs4()) {
        if (c != 0) {
            pattern << (c == U'%' ? kRun : c == U'_' ? kOne : c);
        }
    }
    pattern << kRun;
    const QList<uint> chars = value.toUcs4();
    // Each run takes as few characters as it can; on a mismatch the last run takes one more.
    qsizetype i = 0;
    // Trace for "b_d" in "abcd": the pattern is run, b, one, d, run. The first run ends up taking
    // the "a", so b is tried again at position 1; b, any one and d then match up to the end of the
    // value, and the loop at the end passes the closing run: true.
    qsizetype j = 0;
    qsizetype runAt = -1;
    qsizetype runFrom = 0;
    while (i < chars.size()) {
        if (j < pattern.size() && pattern.at(j) != kRun &&
            (pattern.at(j) == kOne || SameLetter(pattern.at(j), chars.at(i)))) {
            ++i;
            ++j;
        } else if (j < pattern.size() && pattern.at(j) == kRun) {
            runAt = j++;
            runFrom = i;
        } else if (runAt >= 0) {
            // Goes back to just after the last run and starts one character later. Earlier runs
            // need no second try: they took the least they could, which leaves the most text for
            // what follows.
            j = runAt + 1;
            i = ++runFrom;
        } else {
            return false;
        }
    }
    // The value is used up; what is left of the pattern can match only if it is runs, since a run
    // may be empty.
    while (j < pattern.size() && pattern.at(j) == kRun) {
        ++j;
    }
    return j == pattern.size();
}

// The search steps on by one unit, so overlapping places count: "aa" in "aaa" gives 0 and 1.
// ReplaceAll moves past the whole match and finds only 0 there.
QList<qsizetype> Occurrences(const QString& text, const QString& find) {
    QList<qsizetype> found;
    if (find.isEmpty()) {
        return found;
    }
    for (qsizetype p = text.indexOf(find, 0, Qt::CaseInsensitive); p >= 0;
         p = text.indexOf(find, p + 1, Qt::CaseInsensitive)) {
        found << p;
    }
    return found;
}

// The positions are UTF-16 offsets in the old value, in ascending order, which ShiftStyle relies
// on. The search goes on in `value` and not in `out`, so a replacement that holds the searched
// text is not replaced again: "a" by "aa" in "aba" gives "aabaa" and positions 0 and 2.
QString ReplaceAll(const QString& value, const QString& buscar, const QString& reemplazo,
                   QList<qsizetype>* positions) {
    if (positions != nullptr) {
        positions->clear();
    }
    if (buscar.isEmpty()) {
        return value;
    }
    QString out;
    qsizetype from = 0;
    for (qsizetype p = value.indexOf(buscar, 0, Qt::CaseInsensitive); p >= 0;
         p = value.indexOf(buscar, from, Qt::CaseInsensitive)) {
        out += QStringView(value).mid(from, p - from);
        out += reemplazo;
        if (positions != nullptr) {
            *positions << p;
        }
        from = p + buscar.size();
    }
    out += QStringView(value).mid(from);
    return out;
}

// `style` is a list of name=start;length entries joined by ":", counted in code points, while
// `positions` and `oldLength` are UTF-16 units of the old text. Replacing "one" by "three" in "one
// two" gives one stretch at 0 of length 3 and a growth of 2, so x=4;3, which covers "two", becomes
// x=6;3.
QString ShiftStyle(const QString& style, const QString& oldText, const QList<qsizetype>& positions,
                   qsizetype oldLength, const QString& replacement) {
    if (style.isEmpty() || positions.isEmpty()) {
        return style;
    }
    struct Stretch {
        qsizetype start;
        qsizetype length;
    };
    QList<Stretch> stretches;
    for (const qsizetype p : positions) {
        const qsizetype start = CodePoints(oldText, p);
        stretches.append({start, CodePoints(oldText, p + oldLength) - start});
    }
    const qsizetype added = CodePoints(replacement, replacement.size());
    // Where a boundary of a run lands in the new text; one inside a replaced stretch goes to its edge
    // so that the run keeps none of the stretch.
    const auto moved = [&](qsizetype x, bool isStart) {
        // The growth of the stretches that end at or before x, negative when the replacement is
        // shorter. The early exit below needs the stretches in ascending order.
        qsizetype delta = 0;
        for (const Stretch& s : stretches) {
            if (x >= s.start + s.length) {
                delta += added - s.length;
                continue;
            }
            if (x <= s.start) {
                break;
            }
            // Strictly inside a stretch, a start goes past the replacement and an end goes back
            // before it. With "one" replaced by "three" in "one two", x=1;4 starts at 5 and ends
            // at 7, so it becomes x=5;2. A run over exactly the stretch, x=0;3, has neither end
            // inside and grows to x=0;5.
            return isStart ? s.start + delta + added : s.start + delta;
        }
        return x + delta;
    };
    static const QRegularExpression entry(QStringLiteral("^([A-Za-z]+)=(\\d+);(\\d+)$"));
    QStringList out;
    for (const QString& item : style.split(QLatin1Char(':'))) {
        const QRegularExpressionMatch m = entry.match(item);
        bool okStart = false;
        bool okLength = false;
        const qsizetype start = m.hasMatch() ? m.captured(2).toLongLong(&okStart) : 0;
        const qsizetype length = m.hasMatch() ? m.captured(3).toLongLong(&okLength) : 0;
        // An entry of another form, or with a number too large to read, is kept as it is.
        if (!okStart || !okLength) {
            out << item;
            continue;
        }
        const qsizetype newStart = moved(start, true);
        const qsizetype newEnd = moved(start + length, false);
        // A run that lay inside one replaced stretch now ends at or before its start and is left
        // out, as is a run of no length.
        if (newEnd > newStart) {
            out << m.captured(1) + QLatin1Char('=') + QString::number(newStart) + QLatin1Char(';') +
                       QString::number(newEnd - newStart);
        }
    }
    return out.join(QLatin1Char(':'));
}

}  // namespace BusquedaTexto

// The text goes between the quotes as it comes, so it must be escaped already; Resultados passes
// it through AddSlashesLite. UNION drops equal rows, and the names type, results, theid and place
// are the ones Resultados reads.
QString Busqueda::SearchStatement(const QString& escapedText) {
    QString sql;
    bool first = true;
    for (const SearchedField& f : kSearchedFields) {
        if (!first) {
            sql += QStringLiteral("union ");
        }
        first = false;
        sql += QStringLiteral("select '") + QLatin1String(f.type) + QStringLiteral("' as type, ") +
               QLatin1String(f.column) + QStringLiteral(" as results, ") + QLatin1String(f.theid) +
               QStringLiteral(" as theid, ") + QLatin1String(f.place) + QStringLiteral(" as place from ") +
               QLatin1String(f.from) + QStringLiteral(" where ");
        if (f.condition != nullptr) {
            sql += QLatin1String(f.condition) + QStringLiteral(" and ");
        }
        sql += QLatin1String(f.column) + QStringLiteral(" like '%") + escapedText + QStringLiteral("%' ");
    }
    return sql;
}

bool Busqueda::TextoAdmitido(const QString& text) const {
    if (DBLite == nullptr || DBLite->Handle() == nullptr) {
        return true;  // no search runs; the caller's check of the connection speaks
    }
    // The pattern is the text between two "%".
    const qint64 pattern = text.toUtf8().size() + 2;
    // The -1 asks for the limit without changing it. SQLite measures the pattern in bytes: a text
    // of ten "ñ" is 20 bytes in UTF-8, 22 with the two "%". A longer pattern makes the LIKE fail,
    // so Resultados asks here before it runs the statement.
    return pattern <= sqlite3_limit(DBLite->Handle(), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
}

QString Busqueda::kErrorTextoDemasiadoLargo() {
    return LocalText("winSearch.kErrorTextoDemasiadoLargo",
                     "Error: The text to find is too long. Search for a shorter part of it.");
}

int Busqueda::Resultados(const QString& text, QStringList& kinds, QStringList& texts, QList<int>& ids,
                         QStringList& places) {
    // The four lists run in parallel, one entry per hit. They are emptied before the checks, so a
    // refused search leaves no earlier hits behind; its return value is then a code and not a
    // count.
    kinds.clear();
    texts.clear();
    ids.clear();
    places.clear();
    if (text.isEmpty()) {
        return kSinTexto;
    }
    if (!TextoAdmitido(text)) {
        return kTextoNoAdmitido;
    }
    query_ = SearchStatement(AddSlashesLite(text));
    QList<SearchHit> hits;
    for (auto rs = Seleccionar(query_, QStringLiteral("c24m1q1")); !rs->EndOfFile(); rs->MoveNext()) {
        hits.append({rs->Field(QStringLiteral("type")).StringValue(),
                     rs->Field(QStringLiteral("results")).StringValue(),
                     rs->Field(QStringLiteral("theid")).IntegerValue(),
                     rs->Field(QStringLiteral("place")).StringValue()});
    }
    // The settings as every reader reads them; an empty one holds no text to find.
    for (const SettingPlace& setting : SettingPlaces(SurveySettings::Read(DBLite))) {
        if (!setting.value.isEmpty() && BusquedaTexto::Holds(setting.value, text)) {
            // A setting has no row id; the 0 keeps the lists in step, and kind and place are
            // enough to find the setting again.
            hits.append({setting.kind, setting.value, 0, setting.place});
        }
    }
    // In the order of the union's rows, as the list has always shown them.
    std::sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
        return std::tie(a.type, a.results, a.theid, a.place) < std::tie(b.type, b.results, b.theid, b.place);
    });
    for (const SearchHit& hit : hits) {
        kinds << hit.type;
        texts << hit.results;
        ids << hit.theid;
        places << hit.place;
    }
    return static_cast<int>(kinds.size());
}

// The caller gets an empty list both when nothing was found and when the text was refused; only
// the other overload tells the two apart.
QList<SearchHit> Busqueda::Resultados(const QString& text) {
    QStringList kinds;
    QStringList texts;
    QList<int> ids;
    QStringList places;
    Resultados(text, kinds, texts, ids, places);
    QList<SearchHit> hits;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        hits.append({kinds.at(i), texts.at(i), ids.at(i), places.at(i)});
    }
    return hits;
}

// The statement is kept in query_ before it runs, as in Escribir, so it can still be read there if
// it fails.
std::unique_ptr<RecordSet> Busqueda::Leer(const QString& sql, const QString& code) {
    query_ = sql;
    return Seleccionar(sql, code);
}

void Busqueda::Escribir(const QString& sql, const QString& code) {
    query_ = sql;
    Ejecutar(sql, code);
}

bool Busqueda::NombreUsado(const QString& sql, const QString& code) {
    auto rs = Leer(sql, code);
    return !rs->EndOfFile() && rs->Field(QStringLiteral("cnt")).IntegerValue() >= 1;
}

namespace {

// What a replaced hit changed, for the document's views.
DocumentChange::Change CambioDeHallazgo(const QString& kind, int id) {
    if (kind == u"kBuscarPaginas") {
        return {DocumentChange::Changed, DocumentChange::Element::Page, id};
    }
    if (kind == u"kBuscarPreguntas" || kind == u"kBuscarMatrizPregunta") {
        return {DocumentChange::Changed, DocumentChange::Element::Question, id};
    }
    if (kind == u"kBuscarMatriz") {
        return {DocumentChange::Changed, DocumentChange::Element::Group, id};
    }
    if (kind == u"kBuscarRespuestas") {
        return {DocumentChange::Changed, DocumentChange::Element::Answer, id};
    }
    if (kind == u"kBuscarFiltros") {
        return {DocumentChange::Changed, DocumentChange::Element::Filter, id};
    }
    if (kind == u"kBuscarPreguntasCruzadas") {
        return {DocumentChange::Changed, DocumentChange::Element::CrossTab, id};
    }
    // The setting kinds end here, and so does kBuscarUsuariosDescartados, which has no branch
    // above; the id is dropped for 0.
    return {DocumentChange::Changed, DocumentChange::Element::Settings, 0};
}

}  // namespace

Outcome Busqueda::Reemplazar(const QString& buscar, const QString& reemplazo, const QString& kind, int id,
                             const QString& place) {
    // An empty searched text is refused before any change is opened. The announcements below wait
    // until AsOneChange has returned 1, so the views do not hear of a refused replacement.
    const int status = buscar.isEmpty() ? kBuscadoVacio : AsOneChange([&] {
        return ReemplazarEnCambio(buscar, reemplazo, kind, id, place);
    });
    if (status == 1) {
        const DocumentChange::Change cambio = CambioDeHallazgo(kind, id);
        DocumentChange::Announce(DBLite, cambio);
        if (cambio.element == DocumentChange::Element::Filter) {
            DocumentChange::AnnounceFilters(DBLite);
        }
    }
    Outcome outcome;
    outcome.state = status == 1  ? Outcome::State::Done
                    : status < 0 ? Outcome::State::Refused
                                 : Outcome::State::Nothing;
    outcome.code = status;
    return outcome;
}

OutcomeWith<Reemplazos> Busqueda::ReemplazarHits(const QString& buscar, const QString& reemplazo,
                                                 const QList<SearchHit>& hits) {
    OutcomeWith<Reemplazos> outcome;
    // The hits' changes reach the views together, once the whole Replace is kept.
    const SurveyDocument::Batch lote(DBLite);
    // One savepoint spans all the hits, and each Reemplazar makes its own change within it. It is
    // released before `lote` is destroyed at the end of the function.
    Savepoint savepoint = BeginChange();
    for (qsizetype i = 0; i < hits.size(); ++i) {
        const SearchHit& hit = hits.at(i);
        // A refused hit neither stops the loop nor undoes the others. For three hits with the
        // statuses 1, 0 and a refusal, hechos is 1 and rechazos has one entry with index 2, the
        // hit's place in `hits`.
        const int status = Reemplazar(buscar, reemplazo, hit.type, hit.theid, hit.place).code;
        if (status == 1) {
            ++outcome.value.hechos;
        } else if (status < 0) {
            outcome.value.rechazos.append({static_cast<int>(i), status});
        }
    }
    savepoint.Release();
    // Done wins as soon as one hit was replaced, so the refusals have to be read from rechazos
    // even then. When each status was 0, the state stays as it was constructed.
    if (outcome.value.hechos > 0) {
        outcome.state = Outcome::State::Done;
    } else if (!outcome.value.rechazos.isEmpty()) {
        outcome.state = Outcome::State::Refused;
    }
    return outcome;
}

// Picks the way to write by kind. Settings go through their own classes and an answer option may
// reach several rows; the kinds in RowKinds are one column of one row.
int Busqueda::ReemplazarEnCambio(const QString& buscar, const QString& reemplazo, const QString& kind, int id,
                                 const QString& place) {
    const Pedido pedido{buscar, reemplazo, kind, id, place};
    static const QStringList settingKinds{QStringLiteral("kBuscarParametrosDataBaseDiseno"),
                                          QStringLiteral("kBuscarParametrosDataBaseAnalisis"),
                                          QStringLiteral("kBuscarParametrosEncuestaInvitacion"),
                                          QStringLiteral("kBuscarParametrosURLInvitacion"),
                                          QStringLiteral("kBuscarParametrosInvitacion")};
    if (settingKinds.contains(kind)) {
        return ReemplazarAjuste(pedido);
    }
    if (kind == u"kBuscarRespuestas") {
        return ReemplazarRespuesta(pedido);
    }
    for (const BusquedaTablas::RowKind& k : RowKinds()) {
        if (kind == QLatin1String(k.type)) {
            return ReemplazarColumna(pedido, k);
        }
    }
    return 1;
}

int Busqueda::ReemplazarAjuste(const Pedido& p) {
    // The value as the survey's settings record reads it, written back through its settings class.
    // An empty setting is no hit: the one found has gone since the search.
    const std::optional<QString> viejo = SettingValue(SurveySettings::Read(DBLite), p.kind, p.place);
    if (!viejo || viejo->isEmpty()) {
        return 0;
    }
    const QString nuevo = BusquedaTexto::ReplaceAll(*viejo, p.buscar, p.reemplazo);
    // The empty test comes before the address test, so an emptied emailfrom gives kEmailFromVacio
    // and not kEmailFromNoValido.
    if (const int refusal = EmptyRefusal(p.kind, p.place); refusal != 0 && Empty(nuevo)) {
        return refusal;
    }
    if (p.kind == u"kBuscarParametrosInvitacion" && p.place == u"emailfrom" &&
        !ModFuncionesGenerales::ValidarTextoEmail(nuevo.trimmed())) {
        return kEmailFromNoValido;
    }
    return WriteSetting(DBLite, p.kind, p.place, nuevo);
}

int Busqueda::ReemplazarRespuesta(const Pedido& p) {
    if (p.place != u"etiqueta") {
        return 0;
    }
    const QString idText = QString::number(p.id);
    auto rs = Leer(QStringLiteral("select preid, etiqueta from resddatos where resid = ") + idText,
                   QStringLiteral("c24m2q25"));
    if (rs->EndOfFile()) {
        return 0;
    }
    const int preid = rs->Field(QStringLiteral("preid")).IntegerValue();
    const QString nuevo =
        BusquedaTexto::ReplaceAll(rs->Field(QStringLiteral("etiqueta")).StringValue(), p.buscar, p.reemplazo);
    rs.reset();
    if (Empty(nuevo)) {
        return kEtiquetaVacia;
    }
    const QString valor = QueryHelpers::QuotedLiteral(nuevo);
    const std::optional<QuestionRecord> pregunta = QuestionRecords(DBLite).One(preid);
    // An option whose question is not found is written like an ordinary one, by its own id.
    if (!pregunta || !QuestionTypes::EsGrupo(pregunta->tipid)) {
        Escribir(QStringLiteral("update resddatos set etiqueta = ") + valor +
                     QStringLiteral(" where resid = ") + idText,
                 QStringLiteral("c24m2q29"));
        return 1;
    }
    // An option of a block's scale changes in every row question of the block.
    for (const int resid : OpcionesDelBloque(preid, p.id)) {
        Escribir(QStringLiteral("update resddatos set etiqueta = ") + valor +
                     QStringLiteral(" where resid = ") + QString::number(resid),
                 QStringLiteral("c24m2q28"));
    }
    return 1;
}

// Finds the same option in all row questions of the block by its rank in resid order. If question
// 12 has the options 40, 41, 42 and question 13 has 43, 44, 45, then 44 has one lower id in its
// question, so its position is 1 and the second statement returns 41 and 44. This needs the copies
// of the scale to keep their options in the same order.
QList<int> Busqueda::OpcionesDelBloque(int preid, int resid) {
    const QString idText = QString::number(resid);
    auto rank = Leer(QStringLiteral("select count(*) as cnt from resddatos where preid = ") +
                         QString::number(preid) + QStringLiteral(" and resid < ") + idText,
                     QStringLiteral("c24m2q27"));
    const int position = rank->EndOfFile() ? 0 : rank->Field(QStringLiteral("cnt")).IntegerValue();
    rank.reset();
    // The ids are collected here and written by the caller afterwards, so the rows are not changed
    // while they are being read.
    QList<int> options;
    for (auto rows = Leer(
             QStringLiteral("select r.resid as resid, r.preid as preid from resddatos r where r.preid in "
                            "(select preid from predmatriz where matid in (select matid from "
                            "predmatriz where preid = ") +
                 QString::number(preid) +
                 QStringLiteral(")) and (select count(*) from resddatos o where o.preid = r.preid "
                                "and o.resid < r.resid) = ") +
                 QString::number(position),
             QStringLiteral("c24m2q27"));
         !rows->EndOfFile(); rows->MoveNext()) {
        options << rows->Field(QStringLiteral("resid")).IntegerValue();
    }
    if (!options.contains(resid)) {
        options << resid;  // a row question that lost its block link still gets its own option
    }
    return options;
}

int Busqueda::ReemplazarColumna(const Pedido& p, const BusquedaTablas::RowKind& k) {
    if (!k.places.contains(p.place)) {
        return 0;
    }
    const QString idText = QString::number(p.id);
    const QString table = QLatin1String(k.table);
    const QString where =
        QStringLiteral(" where ") + QLatin1String(k.idColumn) + QStringLiteral(" = ") + idText;
    const bool styled = Styled(table, p.place);
    auto rs = Leer(QStringLiteral("select ") + p.place + (styled ? QStringLiteral(", estilo") : QString()) +
                       QStringLiteral(" from ") + table + where,
                   QLatin1String(k.readCode));
    if (rs->EndOfFile()) {
        return 0;
    }
    // Column 0 is the searched column because the SELECT names it first; `estilo`, when asked for,
    // follows it.
    const QString viejo = rs->Column(0).StringValue();
    const QString estilo = styled ? rs->Field(QStringLiteral("estilo")).StringValue() : QString();
    rs.reset();
    QList<qsizetype> positions;
    const QString nuevo = BusquedaTexto::ReplaceAll(viejo, p.buscar, p.reemplazo, &positions);
    const QString literal = QueryHelpers::QuotedLiteral(nuevo);
    const bool empty = Empty(nuevo);

    if (const int refusal = EmptyRefusal(p.kind, p.place); refusal != 0 && empty) {
        return refusal;
    }
    // EmptyRefusal lets a page's mensaje become empty, because the answer depends on the page's
    // row: it is refused only where fin is 1 and irurl is 0.
    if (p.kind == u"kBuscarPaginas" && p.place == u"mensaje" && empty) {
        auto page = Leer(QStringLiteral("SELECT irurl, fin FROM pagddatos WHERE pagid = ") + idText,
                         QStringLiteral("c24m2q34"));
        if (!page->EndOfFile() && page->Field(QStringLiteral("fin")).IntegerValue() == 1 &&
            page->Field(QStringLiteral("irurl")).IntegerValue() == 0) {
            return kMensajePaginaFinalVacio;
        }
    }
    // Runs after the empty test, so an emptied name is refused as empty and is not compared with
    // other names.
    if (p.place == u"nombre") {
        if (const int refusal = NombreRepetido(p, nuevo, literal); refusal != 0) {
            return refusal;
        }
    }
    // Text and style go into one UPDATE, so the row does not hold a new text with the old offsets.
    // ShiftStyle gets the old text because the positions are offsets in it; without a match the
    // style is left out.
    QString set = p.place + QStringLiteral(" = ") + literal;
    if (styled && !estilo.isEmpty() && !positions.isEmpty()) {
        set += QStringLiteral(", estilo = ") + QueryHelpers::QuotedLiteral(BusquedaTexto::ShiftStyle(
                                                   estilo, viejo, positions, p.buscar.size(), p.reemplazo));
    }
    Escribir(QStringLiteral("update ") + table + QStringLiteral(" set ") + set + where,
             QLatin1String(k.writeCode));
    return 1;
}

// Each count leaves out the row's own id, so a name may stay the same or change only its letter
// case. `literal` is the quoted form for the SQL, `nuevo` the plain one for Preguntas. NOCASE
// folds ASCII letters only: "Edad" and "EDAD" clash, "Año" and "AÑO" do not.
int Busqueda::NombreRepetido(const Pedido& p, const QString& nuevo, const QString& literal) {
    const QString idText = QString::number(p.id);
    // Names are compared whole, ASCII letters in either case alike: "%" and "_" are characters.
    const QString same = QStringLiteral(" nombre = ") + literal + QStringLiteral(" COLLATE NOCASE");
    if (p.kind == u"kBuscarPreguntasCruzadas" &&
        NombreUsado(QStringLiteral("SELECT COUNT(*) AS cnt FROM croddatos WHERE croid <> ") + idText +
                        QStringLiteral(" AND") + same,
                    QStringLiteral("c24m2q32"))) {
        return kNombreCruceExistente;
    }
    if (p.kind == u"kBuscarFiltros" &&
        NombreUsado(QStringLiteral("SELECT COUNT(*) AS cnt FROM filddatos WHERE filid <> ") + idText +
                        QStringLiteral(" AND") + same,
                    QStringLiteral("c24m2q33"))) {
        return kNombreFiltroExistente;
    }
    if (p.kind == u"kBuscarPaginas" &&
        NombreUsado(QStringLiteral("SELECT COUNT(*) AS cnt FROM pagddatos WHERE pagid <> ") + idText +
                        QStringLiteral(" AND") + same,
                    QStringLiteral("c24m2q35"))) {
        return kNombrePaginaExistente;
    }
    // The question table's own test: any other question (group rows aside) or any group.
    if (p.kind == u"kBuscarPreguntas" && Preguntas(DBLite).ExistenNombresIguales(nuevo, p.id) == -1) {
        return kNombrePreguntaExistente;
    }
    // A block's name must differ from the other blocks' names and from the questions' names; the
    // second test runs only when the first finds nothing.
    if (p.kind == u"kBuscarMatriz" &&
        (NombreUsado(QStringLiteral("SELECT COUNT(*) AS cnt FROM predmatriznombre WHERE matid <> ") + idText +
                         QStringLiteral(" AND") + same,
                     QStringLiteral("c24m2q37")) ||
         Preguntas(DBLite).NombreDeAlgunaPregunta(nuevo))) {
        return kNombrePreguntaExistente;
    }
    return 0;
}
