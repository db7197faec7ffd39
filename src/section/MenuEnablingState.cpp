/*
 * Fills in the facts the menu rules read: the kind of row selected in the outline, and what the
 * survey document answers for the section shown. Document queries made by the member functions go
 * through Known, so a RuntimeException costs one fact and the remaining reads still run. The two
 * free functions at the end let such an exception through, and the members wrap their calls to
 * them.
 */
#include "section/MenuEnablingState.h"

#include "common/platform/Exceptions.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Resultados.h"
#include "document/SurveySettings.h"

using namespace Secciones;

namespace {

// The answer of a query, or none when it failed.
template <class Read>
auto Known(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const RuntimeException&) {
        return std::nullopt;
    }
}

std::optional<int> CountPages(Database* db) {
    return Known([db] {
        QList<int> ids;
        Paginas(db).ObtenerPaginasID(ids);
        return static_cast<int>(ids.size());
    });
}

}  // namespace

// The dash is tested first, so a tag with both a dash and "matriz" is a question. "12" gives
// Row::Page with id 12; the other kinds leave the id at 0, so no earlier page's id lingers.
void MenuEnablingState::SeleccionarFila(const QString& tag) {
    selectedPageId = 0;
    if (tag.contains(QLatin1Char('-'))) {
        selected = Row::Question;
    } else if (tag.contains(QLatin1String("matriz"))) {
        selected = Row::Matrix;
    } else {
        selected = Row::Page;
        selectedPageId = LeadingInt(tag);
    }
}

// Needs section, outlineRows, selected, selectedPageId and filterId set beforehand, since they
// decide which queries run. Facts not queried keep their previous value.
void MenuEnablingState::LeerDocumento(Database* db) {
    switch (section) {
        case kDiseno:
            if (outlineRows > 0) {
                if (selected == Row::Page) {
                    selectedPageFinal = Known([&] { return Paginas(db).EsFinal(selectedPageId); });
                }
                pages = CountPages(db);
            }
            break;
        case kAnalisis:
            respondents = Known([db] { return Resultados(db).HayUsuarios(); });
            answers = Known([db] { return Resultados(db).HayResultados(-1); });
            // With no filter in force the first result is reused, unknown included, without a
            // second query.
            filteredAnswers =
                filterId > 0 ? Known([&] { return Resultados(db).HayResultados(filterId); }) : answers;
            crossTabPossible = Known([db] { return PuedeCrearPreguntasCruzadas(db); });
            pages = CountPages(db);
            break;
        case kInvitaciones:
            storedInvitees = Known([db] { return InvitacionesParametros(db).HayInvitados(); });
            pages = CountPages(db);
            break;
        default:
            break;
    }
}

void MenuEnablingState::LeerInvitaciones(Database* db) {
    invitationOnly = Known([db] { return EncuestaPorInvitacion(db); }).value_or(false);
    const bool stored =
        invitationOnly && Known([db] { return InvitacionesParametros(db).HayInvitados(); }).value_or(false);
    // 1 means "at least one", not the number of invitees.
    listedInvitees = stored ? 1 : 0;
}

bool PuedeCrearPreguntasCruzadas(Database* db) {
    QList<int> pages;
    Paginas(db).ObtenerPaginasID(pages);
    Preguntas questions(db);
    int closed = 0;
    for (const int pagid : pages) {
        QList<int> preids;
        questions.ObtenerPreguntaID(pagid, preids);
        for (const int preid : preids) {
            const int type = questions.ObtenerTipID(preid);
            // The count runs across pages and rises only for closed questions: one on each of two
            // pages is enough, and the second ends the search.
            if (QuestionTypes::EsCerrada(type) && ++closed >= 2) {
                return true;
            }
        }
    }
    return false;
}

bool EncuestaPorInvitacion(Database* db) {
    return SurveySettings::ReadSurvey(db).invitacion;
}
