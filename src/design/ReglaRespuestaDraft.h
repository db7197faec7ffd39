// ReglaRespuestaDraft: the answer rule editor's logic (widgets/winReglaDinamicaPorRespuesta): which
// questions and answers a row of the answer list may offer, the checks of OK in their order, and
// the writes of OK and Delete. Every check comes before any write; the questions the rule tests are
// made required only once the rule passes, and together with the rule in one savepoint, so that a
// failure (an edited rule that cannot be written again, say) leaves the old rule and the questions
// as they were.
#pragma once

#include <QList>
#include <QString>

#include "common/platform/Outcome.h"

class Database;

namespace ReglaRespuesta {

// A question or an answer as a value menu offers it: its text as stored and its id.
struct Opcion {
    QString texto;
    int id = 0;
    bool operator==(const Opcion&) const = default;
};

// The questions of the page that a rule can test, in question order: all but open text and date
// questions; every row of a matrix or ranking group is a question of its own.
QList<Opcion> PreguntasElegibles(Database* db, int pagid);
// The question's answers in id order, without those that other rows of the rule hold.
QList<Opcion> RespuestasDisponibles(Database* db, int preid, const QList<int>& usadas);

// One data row of the answer list: the tags of its two cells (0: nothing chosen) and their texts.
struct FilaRespuesta {
    int preid = 0;
    QString pregunta;
    int resid = 0;
    QString respuesta;
};

// The answer ids that the other rows hold (every row but `fila`; -1 spares none).
QList<int> RespuestasUsadas(const QList<FilaRespuesta>& filas, int fila);

// The form when OK is pressed.
struct Borrador {
    QString nombre;
    QList<FilaRespuesta> filas;
    // The Any/All popup's index: 0 "Any" ("or"), anything else "All" ("and").
    int indiceCondicion = 0;
    // The go-to page's tag; -1 when no page is chosen.
    int destino = -1;
};

// How the window was opened.
struct Contexto {
    bool editando = false;
    int regid = 0;
    int pagid = 0;
    // The position of a new rule; 0 puts it at the page's last rule's place (1 on a page without).
    int orden = 0;
    // Opened by the page condition editor for the condition's first rule: OK writes the page's
    // condition row first (editandoCondicion: the existing row is turned into a By Answer one).
    bool desdePagina = false;
    bool editandoCondicion = false;
    // The condition's otherwise page; 0 when none is given.
    int otherwise = 0;
};

// What the checks of OK found.
struct Comprobacion {
    // A stop-box text that refuses OK; empty when the rule passes the checks.
    QString error;
    // The tested questions that are not required, in row order, each once: the user is asked
    // whether to make them required.
    QList<int> noRequeridas;
    // The go-to page is the otherwise page: the user is asked whether to go on.
    bool destinoEsOtherwise = false;
    QList<int> resids;
    QString condicion;
};
Comprobacion Comprobar(Database* db, const Borrador& borrador, const Contexto& contexto);

// Makes the questions required (with every member of a matrix or ranking group), adding the
// required validation only where the question has none and keeping its other validations. Done
// (code 1), or Failed with the Preguntas status that failed in code; the caller words it.
Outcome ActivarRequeridas(Database* db, const QList<int>& preids);

// Writes the rule of a passed check, with the required questions when `activar`, in one savepoint:
// the rule written (value), or the refusal or failure, one stop box for the window to title.
OutcomeWith<int> Guardar(Database* db, const Borrador& borrador, const Contexto& contexto,
                         const Comprobacion& comprobacion, bool activar);

// Delete: the page's last rule goes only with the whole condition.
bool EsUnicaRegla(Database* db, int pagid);
// The Reglas status of the deletion.
int Borrar(Database* db, int regid);

// The rule's stored values for the form.
struct ReglaGuardada {
    QString nombre;
    QString condicion;
    int truepagid = 0;
    QList<FilaRespuesta> filas;
};
ReglaGuardada Leer(Database* db, int regid);

QString kReglaPorRespuesta();
QString kstNombreRegla();
QString klbPreguntas();
QString klbRespuestas();
QString kgbCondiciones();
QString kstIrAPagina();
QString kCondicionTextoIf();
QString kCondicionAndOrSeCumplen();
QString kpbBorrar();
QString kpmOrWizardRegla();
QString kpmAndWizardRegla();
QString kTextoNoHayRespuestaPosible();
QString kVerifiqueEnLaListaLasRespuestasCompletas();
QString kErrorLlenarTodoslosCampos();
QString kUnaOMasPreguntasNoSonRequeridasDeseaPonerlas();
QString kActivate();
QString kErrorPaginaInicialfinalNoPuedeSerLaMisma();
QString kDeseaBorrarRegla();
QString kErrorBorrandoRegla();
QString kErrorUnaSolaReglaNoSePuedeBorrar();
QString kWarPaginaThenYOtherwiseEsLaMisma();
QString kErrorGuardandoRegla();

}  // namespace ReglaRespuesta
