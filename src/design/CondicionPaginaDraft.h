// CondicionPaginaDraft: the page condition editor's logic (widgets/winAgregarReglaDinamica): which
// pages it offers, whether a page has a question that an answer rule can test, what the OK button
// says ("OK" saves, "Continue" goes on to the first answer rule), the checks of OK and the writes of
// OK and Delete. A changed Always skip condition is deleted and written anew inside one savepoint,
// so that a failed insert leaves the old condition in place.
#pragma once

#include <QList>
#include <QString>

#include "common/platform/Outcome.h"

class Database;

namespace CondicionPagina {

// A page as the popups offer it: its name as stored (the window shows it literally) and its id.
struct PaginaMenu {
    QString nombre;
    int pagid = 0;
    bool operator==(const PaginaMenu&) const = default;
};

// True when the page holds a question of a type that an answer rule can test (anything but open
// text and date questions; each row of a matrix or ranking group counts).
bool TienePreguntas(Database* db, int pagid);

// The pages that can take the condition: for a new one the pages without a condition, when
// editing every page; final pages left out; in survey order.
QList<PaginaMenu> PaginasACondicionar(Database* db, bool editando);
// Every page in survey order, final pages included: the targets.
QList<PaginaMenu> TodasLasPaginas(Database* db);
// The row a go-to popup of the targets starts on: the page that follows the conditioned page in
// survey order, so that accepting the popup as it stands never sends respondents back to an
// earlier page (the Welcome page above all). -1, no row, when no page follows it or it is not
// among the targets: OK then asks for a choice.
int DestinoInicial(const QList<PaginaMenu>& destinos, int pagid);

// The stored condition of a page.
struct CondicionGuardada {
    bool existe = false;
    // Always skip (truepagid not 0); otherwise By Answer.
    bool siempre = false;
    int truepagid = 0;
    int falsepagid = 0;
};
CondicionGuardada LeerCondicion(Database* db, int pagid);

// Whether OK reads "Continue": a By Answer choice for a new condition, or for an edited page whose
// first rule tests no answer (or that has no rule).
bool AceptarContinua(Database* db, bool editando, bool siempreSaltar, int pagid);

// The window's choices when OK is pressed; a popup without a chosen row gives -1.
struct Eleccion {
    bool editando = false;
    // The page whose condition is edited (editing only).
    int idPagina = 0;
    bool siempreSaltar = true;
    int pagina = -1;
    int siguiente = -1;
    int contrario = -1;
};

// The first refusal of OK as a stop box (Refused); no message when the choices pass.
Outcome VerificarEleccion(const Eleccion& eleccion);

// Saves an Always skip condition, or an edited By Answer condition's otherwise page (whose rules
// stay). Done, else the stop box to show; a failure writes nothing.
Outcome Guardar(Database* db, const Eleccion& eleccion);

// Deletes the page's condition whole, with its rules: the Reglas status.
int Borrar(Database* db, int pagid);

QString kReglaDinamica();
QString kstSeleccionePagina();
QString krbSiempre();
QString krbPorRespuesta();
QString kstSaltoIrA();
QString kstSaltoOtherwise();
QString kpbBorrar();
QString kpbContinuar();
QString kErrorLlenarTodosCamposIrA();
QString kErrorPaginaInicialfinalNoPuedeSerLaMisma();
QString kDeseaBorrarReglaDinamica();
QString kErrorGuardandoCondicion();

}  // namespace CondicionPagina
