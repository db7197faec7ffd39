/*
 * Builds the tree of page conditions shown as rows, and reads back what is needed to open one of
 * its rules. CargaDatosPagina makes one top row per condition and hangs the rule rows from
 * FilaDeRegla below it, their details being leaves made by Hoja. Each tag starts with three
 * letters followed by an id where there is one; IdDeTag recovers that id, and LeerRegla takes a
 * rule's id to find its page and position. Nothing here writes to the document.
 */
#include "design/ReglasDinamicasLista.h"

#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"

namespace ReglasDinamicasLista {

namespace {

int Entero(const Diccionario& datos, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toInt();
}

QString Texto(const Diccionario& datos, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toString();
}

// A row without children; rows that stand for no id of their own keep the empty tag.
Fila Hoja(Fila::Clase clase, const QString& texto, const QString& tag = {}) {
    return {clase, texto, tag, {}};
}

Fila FilaDeRegla(Database* db, int regid) {
    Reglas reglas(db);
    Paginas paginas(db);
    Diccionario datos;
    QList<int> resids;
    reglas.ObtenerDatosReglas(regid, datos, resids);
    // Rule 12 gets the tag "reg12", from which IdDeTag reads 12 again.
    Fila regla{Fila::Clase::Regla,
               kTextoRegla() + QLatin1Char(' ') + Texto(datos, "nombre"),
               QStringLiteral("reg") + QString::number(regid),
               {}};
    // The children have a fixed order: the page to go to, how the options combine, then one row
    // per answer in the order the ids were read.
    regla.hijos << Hoja(Fila::Clase::IrA,
                        kTextoIrA() + QLatin1Char(' ') + paginas.ObtenerNombre(Entero(datos, "truepagid")));
    // Any stored value other than "and" is shown as the "any" wording.
    regla.hijos << Hoja(Fila::Clase::Combinacion, Texto(datos, "condicion") == QLatin1String("and")
                                                      ? kTodasSeCumplen()
                                                      : kAlgunasSeCumplen());
    Respuestas respuestas(db);
    Preguntas preguntas(db);
    for (const int resid : std::as_const(resids)) {
        const int preid = respuestas.ObtenerPreID(resid);
        // An answer whose question is not found still gets a row, with nothing before the equals
        // sign.
        const QString pregunta = preid > 0 ? preguntas.ObtenerNombre(preid) : QString();
        // A question "Colour" with the answer "Red" and id 45 reads "Option: Colour = Red" in
        // English and is tagged "cod45".
        regla.hijos << Hoja(Fila::Clase::Opcion,
                            kTextoCondicion() + QLatin1Char(' ') + pregunta + QStringLiteral(" = ") +
                                respuestas.ObtenerEtiqueta(resid),
                            QStringLiteral("cod") + QString::number(resid));
    }
    return regla;
}

}  // namespace

QList<Fila> CargaDatosPagina(Database* db) {
    QList<Fila> filas;
    Reglas reglas(db);
    Paginas paginas(db);
    QList<int> conids;
    // A negative status gives an empty list, the same as a document without conditions.
    if (reglas.ObtenerTodos(conids) < 0) {
        return filas;
    }
    for (const int conid : std::as_const(conids)) {
        Diccionario condicion;
        reglas.ObtenerDatosCondicion(conid, condicion);
        const int pagid = Entero(condicion, "pagid");
        Fila pagina{Fila::Clase::Pagina,
                    paginas.ObtenerNombre(pagid),
                    QStringLiteral("pag") + QString::number(pagid),
                    {}};
        const int truepagid = Entero(condicion, "truepagid");
        // A page id on the condition itself means an unconditional jump. Such a page shows that
        // single row, and its rules and otherwise page are not read.
        if (truepagid != 0) {
            pagina.hijos << Hoja(Fila::Clase::SiempreSaltar,
                                 kTextoSiempreSaltarA() + QLatin1Char(' ') + paginas.ObtenerNombre(truepagid),
                                 QStringLiteral("cod"));
        } else {
            QList<int> regids;
            reglas.ObtenerReglasPagina(pagid, regids);
            for (const int regid : std::as_const(regids)) {
                pagina.hijos << FilaDeRegla(db, regid);
            }
            // Added after the rules, so the otherwise page closes the list. Its tag carries no
            // number, because the row belongs to the condition and not to an answer.
            pagina.hijos << Hoja(Fila::Clase::CasoFalso,
                                 kTextoCasoFalsoRegla() + QLatin1Char(' ') +
                                     paginas.ObtenerNombre(Entero(condicion, "falsepagid")),
                                 QStringLiteral("cod"));
        }
        filas << pagina;
    }
    return filas;
}

int IdDeTag(const QString& tag) {
    // Relies on each prefix being three characters long. "pag7" gives 7, while a bare "cod" or an
    // empty tag gives 0; a longer prefix would break the reading. The prefix itself is not
    // checked, so the caller must know which kind of row it has.
    return tag.mid(3).toInt();
}

// Goes from the rule to its condition through conid, since the page and the otherwise page are
// taken from the condition. The result is filled in only after both reads succeed, so a failure
// returns it untouched, never half filled.
DatosRegla LeerRegla(Database* db, int regid) {
    DatosRegla leida;
    Reglas reglas(db);
    Diccionario regla;
    QList<int> resids;
    if (reglas.ObtenerDatosReglas(regid, regla, resids) < 1) {
        return leida;
    }
    Diccionario condicion;
    if (reglas.ObtenerDatosCondicion(Entero(regla, "conid"), condicion) < 1) {
        return leida;
    }
    leida.pagid = Entero(condicion, "pagid");
    leida.regid = regid;
    leida.orden = Entero(regla, "orden");
    leida.falsepagid = Entero(condicion, "falsepagid");
    return leida;
}

QString kReglasDinamicas() {
    return LocalText("winReglasDinamicas.kReglasDinamicas", "Conditions");
}
// Same English wording as the function above but its own key, so the two can be translated apart.
QString kstReglasDinamicas() {
    return LocalText("winReglasDinamicas.kstReglasDinamicas", "Conditions");
}
QString kpbAgregar() {
    return LocalText("winReglasDinamicas.kpbAgregar", "Add...");
}
QString kpbCerrar() {
    return LocalText("winReglasDinamicas.kpbCerrar", "Close");
}
// Captions that are joined to a name carry no trailing space; the code building the row adds it,
// and translations should leave it out too.
QString kTextoSiempreSaltarA() {
    return LocalText("winReglasDinamicas.kTextoSiempreSaltarA", "Always skip to:");
}
QString kTextoRegla() {
    return LocalText("winReglasDinamicas.kTextoRegla", "Condition:");
}
QString kTextoIrA() {
    return LocalText("winReglasDinamicas.kTextoIrA", "Go to:");
}
QString kTodasSeCumplen() {
    return LocalText("winReglasDinamicas.kTodasSeCumplen", "If all the answer options are met");
}
QString kAlgunasSeCumplen() {
    return LocalText("winReglasDinamicas.kAlgunasSeCumplen", "If any of the answer options is met");
}
QString kTextoCondicion() {
    return LocalText("winReglasDinamicas.kTextoCondicion", "Option:");
}
QString kTextoCasoFalsoRegla() {
    return LocalText("winReglasDinamicas.kTextoCasoFalsoRegla", "Otherwise, go to:");
}
QString kErrorTodasPaginasTienenReglas() {
    return LocalText(
        "winReglasDinamicas.kErrorTodasPaginasTienenReglas",
        "Error: You cannot create new conditions. All pages are already linked to one condition.");
}

}  // namespace ReglasDinamicasLista
