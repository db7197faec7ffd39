// MenuEnablingState: what the survey window's menus depend on, gathered afresh for each enabling
// pass: the window's own marks, the shown section's controls (filled by the section) and the
// survey's content (read from the document). MenuEnablingRules turns it into the menus' states.
// A fact read from the document is unknown when its query failed (a table missing from a damaged
// or foreign file): the rules then withhold the commands that the fact guards, and the pass goes on.
#pragma once

#include <QString>
#include <optional>

#include "section/SectionIds.h"

class Database;

struct MenuEnablingState {
    // The kind of the design outline's selected row.
    enum class Row { None, Page, Question, Matrix };

    // The views of the Analysis section's results panel.
    enum Panel {
        kPanelPregunta = 0,
        kPanelAbiertas = 1,
        kPanelPagina = 2,
        kPanelMatriz = 3,
        kPanelCruzada = 4,
        kPanelDetalle = 5,
        kPanelNada = 6,
    };

    // ---- The window ----
    int section = Secciones::kDiseno;
    bool modified = false;
    bool locked = false;
    bool flowchartOpen = false;

    // ---- The Design section's outline ----
    int outlineRows = 0;
    Row selected = Row::None;
    // The page of a selected page row; 0 or less for a tag that names none.
    int selectedPageId = 0;

    // ---- The Analysis section ----
    // The view chosen in the Views menu (0 questions, 1 details, 2 cross-tabulations).
    int analysisView = 0;
    // What the results panel shows; a section that shows nothing says so.
    int resultsPanel = kPanelNada;
    int navigatorRows = 0;
    // The window's filter keeper holds stored filters.
    bool storedFilters = false;
    // The current filter; 0 when none is in force.
    int filterId = 0;

    // ---- The Invitations section ----
    // The survey is addressed to invited users only.
    bool invitationOnly = false;
    // Rows of the section's invitee list.
    int listedInvitees = 0;

    // ---- Read from the document; none when the query failed ----
    std::optional<int> pages;
    // For a selected page row.
    std::optional<bool> selectedPageFinal;
    std::optional<bool> respondents;
    std::optional<bool> answers;
    std::optional<bool> filteredAnswers;
    std::optional<bool> crossTabPossible;
    std::optional<bool> storedInvitees;

    // The selected row from the tag of its first column: "-" in it marks a question, else
    // "matriz" a matrix group, else it is a page whose id is the tag's number.
    void SeleccionarFila(const QString& tag);
    // Reads what the shown section's rules use, and nothing else; never throws.
    void LeerDocumento(Database* db);
    // The Invitations section's facts as the document gives them, for a section that keeps no list
    // of its own: whether the survey is by invitation, and the rows its invitee list shows (every
    // stored invitee of a survey by invitation, none otherwise). A fact that cannot be read counts
    // as false. Never throws.
    void LeerInvitaciones(Database* db);
};

// At least two questions other than open texts and dates, on the survey's pages.
bool PuedeCrearPreguntasCruzadas(Database* db);
// Whether the survey is addressed to invited users only, as the survey's settings record reads it
// (a missing value gives false).
bool EncuestaPorInvitacion(Database* db);
