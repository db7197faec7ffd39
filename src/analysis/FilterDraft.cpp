/*
 * Turns the filter editor's rows into a stored filter and back, and checks them in between. The
 * row's type key steers the work: it decides the operators, the kind of value cell and, for
 * questions, the stored type code. The intended path is menus, then Comprobar, then Guardar, which
 * does not run the checks itself but converts the rows with Convertir and stores them within one
 * savepoint. Cargar goes the other way and rebuilds labels and keys from the stored codes. The
 * fixed labels are more than display text, because ComprobarFila and BuscarTipoFiltro recognise a
 * row's type by comparing them.
 */
#include "analysis/FilterDraft.h"

#include <QRegularExpression>
#include <cstdlib>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/sql/RecordSet.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/DocumentChange.h"
#include "document/Filtros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "document/SurveyEditingChecks.h"
#include "document/SurveySettings.h"

namespace {

using FilterKinds::Clave;
using FilterKinds::EsClave;
using FilterKinds::NumeroClave;

constexpr int kLargoPagina = 20;
// Limits the answer labels in MenuRespuestas as well as the question names in MenuTipos.
constexpr int kLargoPregunta = 30;
// The message kErrorFormatoNumerico states this limit in words, so the two change together.
constexpr int kMayorNumero = 9999999;

bool Igual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Plain decimal digits, nothing else: what a count, a position or a respondent id is written as.
bool Digitos(const QString& text) {
    static const QRegularExpression kDigitos(QStringLiteral("^[0-9]+$"));
    return kDigitos.match(text).hasMatch();
}

// The dots come on top of the length: a text of 35 characters cut to 30 ends up with 33, while one
// of exactly 30 is left whole.
QString Cortar(const QString& text, int length) {
    return text.size() > length ? text.left(length) + QStringLiteral("...") : text;
}

// A setting missing from the survey counts as false.
// A question's label in the editor's list of rows: the whole page and question names.
QString EtiquetaCompleta(Database* db, int pagid, int preid) {
    return Paginas(db).ObtenerNombre(pagid) + QStringLiteral(" --> ") + Preguntas(db).ObtenerNombre(preid);
}

}  // namespace

// ---- Menus ----

QList<FilterMenuEntry> FilterDraft::MenuTipos(Database* db) {
    QList<FilterMenuEntry> entries;
    const SurveySettings settings = SurveySettings::ReadSurvey(db);
    if (settings.cuestionario) {
        entries << FilterMenuEntry{kPuntaje(), Clave(Filtros::kPuntos)};
    }
    if (settings.invitacion) {
        entries << FilterMenuEntry{kInvitationData(), Clave(Filtros::kInvitationData)};
    }
    entries << FilterMenuEntry{kIDUsuario(), Clave(Filtros::kUsuario)}
            << FilterMenuEntry{kFecha(), Clave(Filtros::kFecha)}
            << FilterMenuEntry{kRegistros(), Clave(Filtros::kRegistros)};
    if (!ModFuncionesOV::VerificarExistenPreguntas(db)) {
        return entries;
    }
    // The separator's value "0" reads as no type, so Operadores returns nothing for it and
    // CeldaValor gives Nada.
    entries << FilterMenuEntry{QStringLiteral("-"), QStringLiteral("0")};
    Paginas paginas(db);
    Preguntas preguntas(db);
    QList<int> pagids;
    paginas.ObtenerPaginasID(pagids);
    for (const int pagid : pagids) {
        const QString pagina = Cortar(
            ModFuncionesGenerales::ColocarAmpersand(paginas.ObtenerNombre(pagid).trimmed()), kLargoPagina);
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        for (const int preid : preids) {
            const QString pregunta =
                Cortar(ModFuncionesGenerales::ColocarAmpersand(preguntas.ObtenerNombre(preid).trimmed()),
                       kLargoPregunta);
            const int tipo = preguntas.ObtenerTipID(preid);
            // The sign and first digit of the key carry the question's kind: question 12 becomes
            // "-612" when it is open text, "-712" when it is a date and plain "12" when its
            // answers are offered. Later code relies on a positive key meaning offered answers.
            const QString clave = QuestionTypes::EsTextoAbierto(tipo) ? Clave(Filtros::kAbierta, preid)
                                  : QuestionTypes::EsFecha(tipo)      ? Clave(Filtros::kAbiertaFecha, preid)
                                                                      : QString::number(preid);
            entries << FilterMenuEntry{pagina + QStringLiteral(" --> ") + pregunta, clave};
        }
    }
    return entries;
}

QStringList FilterDraft::Operadores(const QString& clave) {
    // Question keys are compared as whole numbers, so "-612" equals none of the fixed keys below
    // and gets the equal and not-equal pair.
    const int key = LeadingInt(clave);
    if (key == 0) {
        return {};
    }
    // Positions, days and points come before or after one another; the rest are equal or not.
    if (key == NumeroClave(Filtros::kRegistros) || key == NumeroClave(Filtros::kFecha) ||
        key == NumeroClave(Filtros::kPuntos)) {
        return {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="),
                QStringLiteral("<=")};
    }
    return {QStringLiteral("="), QStringLiteral("<>")};
}

QList<FilterMenuEntry> FilterDraft::MenuRespuestas(Database* db, int preid) {
    QList<FilterMenuEntry> entries;
    Respuestas respuestas(db);
    QList<int> resids;
    respuestas.ObtenerRespuestasIDs(preid, resids);
    for (const int resid : resids) {
        // The value is the answer's id, which goes into FilterConditionRow::respuesta; the cut
        // label is for display and could not identify the answer.
        entries << FilterMenuEntry{
            Cortar(ModFuncionesGenerales::ColocarAmpersand(respuestas.ObtenerEtiqueta(resid).trimmed()),
                   kLargoPregunta),
            QString::number(resid)};
    }
    return entries;
}

// Fixed kinds and open or date questions are recognised first by EsClave. What remains is a
// question with offered answers if the number is positive, and a row without a type otherwise.
FilterDraft::ValueCell FilterDraft::CeldaValor(const QString& clave) {
    for (const Filtros::Tipo tipo : {Filtros::kPuntos, Filtros::kUsuario, Filtros::kRegistros,
                                     Filtros::kAbierta, Filtros::kInvitationData}) {
        if (EsClave(clave, tipo)) {
            return ValueCell::Texto;
        }
    }
    if (EsClave(clave, Filtros::kFecha) || EsClave(clave, Filtros::kAbiertaFecha)) {
        return ValueCell::Fecha;
    }
    return LeadingInt(clave) > 0 ? ValueCell::Respuestas : ValueCell::Nada;
}

// ---- OK ----

QString FilterDraft::ComprobarFila(const FilterConditionRow& row) {
    // The checks run from general to specific and stop at the first failure, so a row yields one
    // message at most.
    if (row.tipo.isEmpty() || row.condicion.isEmpty()) {
        return kErrorDatosEnBlanco();
    }
    // These three kinds accept an empty value; the others need one.
    const bool puedeVacio = EsClave(row.clave, Filtros::kAbierta) ||
                            EsClave(row.clave, Filtros::kAbiertaFecha) ||
                            EsClave(row.clave, Filtros::kInvitationData);
    if (row.valor.isEmpty() && !puedeVacio) {
        return kErrorDatosEnBlanco();
    }
    // A stored filter may carry an operator its kind does not take: it could never be built.
    if (!Operadores(row.clave).contains(row.condicion)) {
        return Filtros::kErrorOperador().arg(row.condicion);
    }
    // A question's answer is its id, which only the answer menu gives.
    if (CeldaValor(row.clave) == ValueCell::Respuestas && LeadingInt(row.respuesta) < 1) {
        return kErrorDatosEnBlanco();
    }
    // An empty value was accepted above for this kind, so the format is checked only when there is
    // text.
    if (EsClave(row.clave, Filtros::kAbiertaFecha) && !row.valor.isEmpty() && !ComprobarFecha(row.valor)) {
        return kErrorFormatoFecha();
    }
    // From here the fixed kinds are told apart by their label, not by their key, so tipo has to
    // hold the text the label functions return.
    if (Igual(row.tipo, kRegistros()) || Igual(row.tipo, kPuntaje())) {
        if (!ComprobarNumeros(row.valor)) {
            return kErrorFormatoNumerico();
        }
    } else if (Igual(row.tipo, kFecha())) {
        if (!ComprobarFecha(row.valor)) {
            return kErrorFormatoFecha();
        }
    } else if (Igual(row.tipo, kIDUsuario())) {
        if (!ComprobarNumerosConRango(row.valor)) {
            return kErrorFormatoNumericoConRango();
        }
    }
    return {};
}

QStringList FilterDraft::Comprobar(const QStringList& nombresGuardados,
                                   const QList<int>& idsGuardados) const {
    QStringList messages;
    for (qsizetype i = 0; i < nombresGuardados.size(); ++i) {
        // Names are compared without regard to case, so "Men" clashes with a stored "men". When
        // filter 7 is edited, its own entry is passed over because the ids match. A new draft has
        // id 0.
        if (Igual(nombre, nombresGuardados.at(i)) && idsGuardados.value(i) != IDFiltro) {
            messages << kErrorNombreFiltroExistente();
            break;
        }
    }
    if (nombre.trimmed().isEmpty()) {
        messages << kErrorNombreFiltroVacio();
    }
    if (nombre.startsWith(QLatin1Char('+'))) {
        messages << kErrorNombreTieneMAS();
    }
    if (filas.isEmpty()) {
        messages << kErrorSinCondicionFiltro();
    }
    // Counting shares the loop that stops at the first failing row, so rows after it are not
    // counted. With User ID in rows 1 and 3 and an error in row 2, only the error of row 2 is
    // told; the repetition shows once that row is corrected.
    int usuarios = 0;
    int registros = 0;
    for (const FilterConditionRow& row : filas) {
        const int key = LeadingInt(row.clave);
        usuarios += key == NumeroClave(Filtros::kUsuario) ? 1 : 0;
        registros += key == NumeroClave(Filtros::kRegistros) ? 1 : 0;
        if (const QString message = ComprobarFila(row); !message.isEmpty()) {
            messages << message;
            break;
        }
    }
    if (usuarios > 1) {
        messages << kErrorSoloUnaPreguntaIDUsuarios();
    }
    if (registros > 1) {
        messages << kErrorSoloUnaPreguntaRegistros();
    }
    return messages;
}

int FilterDraft::BuscarTipoFiltro(const FilterConditionRow& row) {
    // The fixed labels are tried before the key. Cargar and MenuTipos take their labels from the
    // same functions, which is what makes these comparisons succeed.
    if (Igual(row.tipo, kInvitationData())) {
        return Filtros::kInvitationData;
    }
    if (Igual(row.tipo, kPuntaje())) {
        return Filtros::kPuntos;
    }
    if (Igual(row.tipo, kIDUsuario())) {
        return Filtros::kUsuario;
    }
    if (Igual(row.tipo, kRegistros())) {
        return Filtros::kRegistros;
    }
    if (Igual(row.tipo, kFecha())) {
        return Filtros::kFecha;
    }
    // A question's kind and its id, as the key holds them after the "-".
    if (EsClave(row.clave, Filtros::kAbierta) || EsClave(row.clave, Filtros::kAbiertaFecha)) {
        // The key "-612" gives the code 612, which holds both the kind 6 and question 12. Cargar
        // splits it again with TipoDeFitid and PreguntaDeFitid.
        return std::abs(LeadingInt(row.clave));
    }
    return Filtros::kRespuesta;
}

void FilterDraft::Convertir(QList<int>& tipos, QStringList& condiciones, QStringList& valores) const {
    // The lists are cleared first, so whatever the caller left in them cannot shift the alignment
    // of the three.
    tipos.clear();
    condiciones.clear();
    valores.clear();
    for (const FilterConditionRow& row : filas) {
        tipos << BuscarTipoFiltro(row);
        condiciones << row.condicion;
        // A positive key stores the answer's id in place of the label: key "12", valor "Yes" and
        // respuesta "45" store "45". Cargar looks the label up again from that id.
        valores << (LeadingInt(row.clave) > 0 ? QString::number(LeadingInt(row.respuesta)) : row.valor);
    }
}

OutcomeWith<int> FilterDraft::Guardar(Database* db, const std::function<void(int, int)>& progress) const {
    // progress is optional, and calling an empty std::function would throw.
    const auto tell = [&progress](int step) {
        if (progress) {
            progress(step, 2);
        }
    };
    OutcomeWith<int> result;
    // Assigning the message list replaces what was there, so a failure carries exactly one
    // message, and the value 0 cannot be taken for a filter id.
    const auto fallo = [&result](const QString& texto) {
        result.value = 0;
        result.state = Outcome::State::Failed;
        result.messages = {{texto, {}, ModMensajes::kStopIcon}};
    };
    try {
        // The new filter, its tables and the end of the version it replaces are one change: a
        // filter whose tables cannot be built is never stored, and an edit never leaves two.
        Savepoint change(db);
        Filtros filtros(db);
        QList<int> tipos;
        QStringList condiciones;
        QStringList valores;
        Convertir(tipos, condiciones, valores);
        // An edit is stored as a new filter too, so its id changes. The method is const and leaves
        // IDFiltro alone; the new id reaches the caller through the result's value.
        const int filid = filtros.Insertar(nombre, tipos, condiciones, valores);
        if (filid < 1) {
            fallo(kErrorGuardar());
            return result;
        }
        tell(1);
        // Only a negative result is a failure; zero goes on. The return leaves change unreleased,
        // so the filter just inserted does not stay.
        if (filtros.LlenarResumenRespuesta(filid) < 0) {
            fallo(kErrorGuardar());
            return result;
        }
        tell(2);
        // The old version goes last, after the new one has its tables.
        if (IDFiltro > 0) {
            // Gone already (-501) is what an edit wants as well.
            filtros.Borrar(IDFiltro);
        }
        // The change is released before the announcement, so that listeners are told of a filter
        // that is already in place.
        change.Release();
        result = DoneWith(filid);
        DocumentChange::AnnounceFilters(db);
    } catch (const RuntimeException& e) {
        // The text handed over as the alternative puts the exception's reason below the general
        // message.
        fallo(StorageFault::TextoO(e, kErrorGuardar() + QStringLiteral("\n\n") + e.Reason()));
    }
    return result;
}

FilterDraft FilterDraft::Cargar(Database* db, int filid) {
    FilterDraft draft;
    // The id is set before anything is read, so a draft for an unknown filter still carries it.
    draft.IDFiltro = filid;
    QList<int> tipos;
    QStringList condiciones;
    QStringList valores;
    Filtros(db).ObtenerDatos(filid, draft.nombre, tipos, condiciones, valores);
    draft.nombre = ModFuncionesGenerales::QuitarAmpersand(draft.nombre);
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        FilterConditionRow row;
        // value gives an empty text where a list is shorter than tipos, so uneven lists do not
        // read out of range.
        row.condicion = condiciones.value(i);
        const QString valor = valores.value(i);
        const int kind = FilterKinds::TipoDeFitid(tipos.at(i));
        switch (kind) {
            case Filtros::kRegistros: {
                row.tipo = kRegistros();
                row.clave = Clave(Filtros::kRegistros);
                // The operators that read the position back one lower show the number typed.
                const bool lower = row.condicion == QLatin1String("=") ||
                                   row.condicion == QLatin1String("<") ||
                                   row.condicion == QLatin1String(">=");
                // With "=" a value read as 4 is shown as 5, while with ">" it stays 4. The
                // addition is done in 64 bits so that the largest int does not overflow.
                row.valor = lower ? QString::number(qint64(LeadingInt(valor)) + 1) : valor;
                break;
            }
            case Filtros::kFecha:
                row.tipo = kFecha();
                row.clave = Clave(Filtros::kFecha);
                row.valor = valor;
                break;
            case Filtros::kRespuesta: {
                // The stored value is the answer's id alone; question, page and label are all
                // found from it. The id is kept in respuesta so that saving again stores the same
                // answer.
                const int resid = LeadingInt(valor);
                Respuestas respuestas(db);
                const int preid = respuestas.ObtenerPreID(resid);
                row.tipo = EtiquetaCompleta(db, respuestas.ObtenerPagID(resid), preid);
                row.clave = QString::number(preid);
                row.valor = respuestas.ObtenerEtiqueta(resid);
                row.respuesta = QString::number(resid);
                break;
            }
            case Filtros::kUsuario:
            case Filtros::kPuntos:
            case Filtros::kInvitationData:
                row.tipo = kind == Filtros::kUsuario  ? kIDUsuario()
                           : kind == Filtros::kPuntos ? kPuntaje()
                                                      : kInvitationData();
                row.clave = Clave(static_cast<Filtros::Tipo>(kind));
                row.valor = valor;
                break;
            case Filtros::kAbierta:
            case Filtros::kAbiertaFecha: {
                // The stored code names the question, so 612 leads to question 12 and the key
                // becomes "-612" again.
                const int preid = FilterKinds::PreguntaDeFitid(tipos.at(i));
                row.tipo = EtiquetaCompleta(db, Preguntas(db).ObtenerPagID(preid), preid);
                row.clave = Clave(static_cast<Filtros::Tipo>(kind), preid);
                row.valor = valor;
                break;
            }
            default:
                // A row of an unknown kind is still added, with tipo and clave empty, so the draft
                // keeps one row per stored condition. ComprobarFila then refuses it as blank until
                // a type is chosen.
                break;
        }
        draft.filas << row;
    }
    return draft;
}

// ---- Value checks ----

bool FilterDraft::ComprobarNumeros(const QString& text) {
    // Digitos rules out signs, decimal points and exponents before the conversion. Converting to
    // double lets a long run of digits compare as too large where an int conversion would fail.
    return Digitos(text) && text.toDouble() <= kMayorNumero;
}

bool FilterDraft::ComprobarFecha(const QString& text) {
    if (text.size() != 10) {
        return false;
    }
    // Positions count from 0: "2024-03-15" gives month 3 and day 15, and "2024-13-05" fails on
    // month 13.
    const int month = LeadingInt(text.mid(5, 2));
    const int day = LeadingInt(text.mid(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool FilterDraft::ComprobarNumerosConRango(const QString& text) {
    // split keeps empty pieces, and Digitos refuses them, so an empty text, "1,,3" and "1,3," all
    // fail.
    for (const QString& piece : text.split(QLatin1Char(','))) {
        if (!piece.contains(QLatin1Char('-'))) {
            if (!Digitos(piece.trimmed())) {
                return false;
            }
            continue;
        }
        const QStringList ends = piece.split(QLatin1Char('-'));
        // Exactly two ends are needed: "5-9" passes, while "5-" and "-5" have an empty end and
        // "1-2-3" has three.
        if (ends.size() != 2 || !Digitos(ends.at(0).trimmed()) || !Digitos(ends.at(1).trimmed())) {
            return false;
        }
    }
    return true;
}

// ---- Texts ----

#define OV_TEXTO(name, text)                        \
    QString FilterDraft::name() {                   \
        return LocalText("winFiltro." #name, text); \
    }

// The macro makes the lookup key from the method's name, here "winFiltro.kFiltro", so renaming a
// method also changes the key under which its text is looked up. The second argument is the
// English text passed along with the key.
OV_TEXTO(kFiltro, "Filter")
OV_TEXTO(kNombreFiltro, "Filter Name:")
OV_TEXTO(kBorrar, "Delete")
OV_TEXTO(kBorrarFiltro, "Do you want to delete this filter?")
OV_TEXTO(kTipo, "Type")
OV_TEXTO(kCondicion, "Condition")
OV_TEXTO(kValor, "Value")
OV_TEXTO(kRegistros, "Records")
OV_TEXTO(kFecha, "Date (yyyy-mm-dd)")
OV_TEXTO(kIDUsuario, "User ID")
OV_TEXTO(kPuntaje, "Point Values")
OV_TEXTO(kInvitationData, "Invitation Data")
OV_TEXTO(kErrorNombreFiltroExistente, "Error: This Filter Name already exists.")
OV_TEXTO(kErrorNombreFiltroVacio, "Error: Enter a Filter Name.")
OV_TEXTO(kErrorNombreTieneMAS, "Error: Filter Name should not start with \"+\"")
OV_TEXTO(kErrorSinCondicionFiltro, "Error: There are no conditions for this filter")
OV_TEXTO(kErrorDatosEnBlanco, "Error: All fields must be filled")
OV_TEXTO(kErrorFormatoFecha, "Error: \"Date\" format must be \"yyyy-mm-dd\"")
OV_TEXTO(kErrorFormatoNumerico, "Error: It must be a numeric value (0 - 9999999)")
OV_TEXTO(kErrorFormatoNumericoConRango,
         "Error: \"User ID\" format must be numeric. Use only the following delimiters:  \",\" or \"-\"")
OV_TEXTO(kErrorSoloUnaPreguntaIDUsuarios,
         "Error: The \"User ID\" type can only be included once in a filter.")
OV_TEXTO(kErrorSoloUnaPreguntaRegistros, "Error: The \"Records\" type can only be included once in a filter.")
OV_TEXTO(kErrorGuardar, "Error: The filter could not be saved; the survey is as it was.")

#undef OV_TEXTO
