// Deleting the element of an outline row, and the order renumbering that deletes and moves share.
#include <QList>
#include <QSet>

#include "common/platform/ModFuncionesOV.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "common/sql/Statement.h"
#include "design/ModAccionesEsquema.h"
#include "design/OutlineIndex.h"
#include "design/PagePictureCache.h"
#include "document/DocumentChange.h"
#include "document/Filtros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "document/Reglas.h"
#include "document/Resultados.h"
#include "document/SurveyEditingChecks.h"

namespace ModAccionesEsquema {

namespace {

// The refusals come in pairs, one worded for a page and one for a question. RechazosDeBorrar picks
// between them, and a group takes the question wording.
QString kErrorBorrarPaginaConRegla() {
    return LocalText("ccDiseno.kErrorBorrarPaginaConRegla",
                     "Error: You cannot delete this page because it is linked to a condition.");
}
QString kErrorBorrarPaginaConCruzada() {
    return LocalText(
        "ccDiseno.kErrorBorrarPaginaConCruzada",
        "Error: You cannot delete this page. Some questions are linked to a cross-tabulation question.");
}
QString kErrorBorrarPaginaConFiltro() {
    return LocalText("ccDiseno.kErrorBorrarPaginaConFiltro",
                     "Error: You cannot delete this page because it is linked to a filter.");
}
QString kErrorBorrarPreguntaConRegla() {
    return LocalText("ccDiseno.kErrorBorrarPreguntaConRegla",
                     "Error: You cannot delete this question because it is linked to a condition.");
}
QString kErrorBorrarPreguntaConCruzada() {
    return LocalText(
        "ccDiseno.kErrorBorrarPreguntaConCruzada",
        "Error: You cannot delete this question because it is linked to a cross-tabulation question.");
}
QString kErrorBorrarPreguntaConFiltro() {
    return LocalText("ccDiseno.kErrorBorrarPreguntaConFiltro",
                     "Error: You cannot delete this question because it is linked to a filter.");
}
// Serves two cases: a failed delete of a group, and a group row whose number cannot be used.
QString kBorrarMatriz() {
    return LocalText("ModAccionesEsquema.kBorrarMatriz", "Error: Matrix Question could not be deleted.");
}
QString kErrorBorrandoPagina() {
    return LocalText("ModAccionesEsquema.kErrorBorrandoPagina", "Error: The page could not be deleted.");
}
QString kErrorBorrandoPregunta() {
    return LocalText("ModAccionesEsquema.kErrorBorrandoPregunta",
                     "Error: The question could not be deleted.");
}
// The %1 is filled by the callers with Platform::ProductName(), so a translation has to keep it.
QString kErrorNumeroAjeno() {
    return LocalText("ModAccionesEsquema.kErrorNumeroAjeno",
                     "The survey file numbers it 0 or below, which %1 never does: another program made or "
                     "changed the file.");
}

// The refusal of a row whose element the program cannot name: the file numbers it 0 or below (a
// received file), and the tables' deletes take no such number.
QString kErrorSinNumero(const QString& tag) {
    // The row's kind is read from the form of its tag alone, because the number in it is unusable.
    // A tag that is neither group nor question counts as a page.
    const QString what = OutlineIndex::EsGrupo(tag)      ? kBorrarMatriz()
                         : OutlineIndex::EsPregunta(tag) ? kErrorBorrandoPregunta()
                                                         : kErrorBorrandoPagina();
    return what + QLatin1Char(' ') + kErrorNumeroAjeno().arg(Platform::ProductName());
}

QString kErrorEditandoPagina() {
    return LocalText("ModAccionesEsquema.kErrorEditandoPagina", "Error: The page cannot be edited.");
}
QString kErrorEditandoPregunta() {
    return LocalText("ModAccionesEsquema.kErrorEditandoPregunta", "Error: The question cannot be edited.");
}

// Stops at the first question that has a filter, a filter number above 0. An empty list gives
// false, so a page or group without questions is never held back by a filter.
bool AlgunoEnFiltro(Filtros& filtros, const QList<int>& preids) {
    for (const int preid : preids) {
        if (filtros.ObtenerID(preid) > 0) {
            return true;
        }
    }
    return false;
}

// A null cache means there are no pictures to forget. Borrar calls this only after its savepoint
// is released, so a delete that fails leaves the pictures in place along with the questions they
// show.
void OlvidarDibujos(PagePictureCache* cache, const QList<int>& preids) {
    if (cache == nullptr) {
        return;
    }
    for (const int preid : preids) {
        CalculoPaginaStructure::BorrarPic(*cache, preid);
    }
}

// A negative result from the table is turned into an error here. The suffix tells which path
// failed: escb1 for a group row or the last member of a group, escb3 for a group deleted with its
// page.
void BorrarGrupo(Preguntas& preguntas, int matid, const QString& sufijo) {
    if (preguntas.BorrarMatriz(matid) < 0) {
        ModFuncionesOV::RaiseErr(kBorrarMatriz() + sufijo);
    }
}

// For a question outside any group. The error text carries both the table's result code and the
// question's number, as in "... -2 ID 15".
void BorrarPreguntaSuelta(Preguntas& preguntas, int preid) {
    const int codigo = preguntas.Borrar(preid);
    if (codigo < 0) {
        ModFuncionesOV::RaiseErr(kErrorBorrandoPregunta() + QLatin1Char(' ') + QString::number(codigo) +
                                 QStringLiteral(" ID ") + QString::number(preid));
    }
}

}  // namespace

// Reads the kind and number out of a row tag. "matriz7" is group 7, "12-3" is question 12 on page
// 3, and a bare "5" is page 5. Whatever gives no number above 0 comes back as a default Elemento,
// which the callers recognise as Ninguno.
Elemento ElementoDeFila(const QString& tag) {
    Elemento elemento;
    bool ok = false;
    if (OutlineIndex::EsGrupo(tag)) {
        elemento.id = OutlineIndex::GetIDMatriz(tag);
        elemento.clase = Elemento::Clase::Grupo;
        // GetIDMatriz reports no success flag, so the number itself decides.
        ok = elemento.id > 0;
    } else if (OutlineIndex::EsPregunta(tag)) {
        // Only the part before the first dash is the question; the page after it is not needed
        // here. A negative number fails too: "-4-2" has an empty first part, so toInt clears ok.
        elemento.id = tag.section(QLatin1Char('-'), 0, 0).toInt(&ok);
        elemento.clase = Elemento::Clase::Pregunta;
    } else {
        elemento.id = tag.toInt(&ok);
        elemento.clase = Elemento::Clase::Pagina;
    }
    // One test covers text that is not a number and numbers of 0 or below, so code past this point
    // can rely on a positive id.
    if (!ok || elemento.id <= 0) {
        return {};
    }
    return elemento;
}

// An empty string means the row can be edited. Otherwise it is the full text to show, built on the
// same number rule that ComandoBorrar applies before a delete.
QString RechazoDeEditar(const QString& tag) {
    if (ElementoDeFila(tag).clase != Elemento::Clase::Ninguno) {
        return {};
    }
    const QString what = OutlineIndex::EsGrupo(tag) || OutlineIndex::EsPregunta(tag)
                             ? kErrorEditandoPregunta()
                             : kErrorEditandoPagina();
    return what + QLatin1Char(' ') + kErrorNumeroAjeno().arg(Platform::ProductName());
}

// Only reads. It gathers the three kinds of use that block a delete, and RechazosDeBorrar turns
// them into messages. Ninguno leaves the flags as UsoElemento sets them by default.
UsoElemento UsosDeElemento(Database* db, const Elemento& elemento) {
    Preguntas preguntas(db);
    Reglas reglas(db);
    PreguntasCruzadas cruzadas(db);
    Filtros filtros(db);
    UsoElemento uso;
    QList<int> preids;
    // Shared by a group row and by a question that belongs to a group. It fills uso and preids
    // through its captures, so it must run at most once per call.
    auto grupo = [&](int matid) {
        uso.regla = reglas.PoseeReglaMatriz(matid) > 0;
        uso.cruzada = cruzadas.PoseeCruzadaMatriz(matid) > 0;
        // Conditions and cross-tabulations are asked about the group as a whole, but filters are
        // looked up by question, so the members are listed first.
        preguntas.ObtenerPreguntaIDMatriz(matid, preids);
        uso.filtro = AlgunoEnFiltro(filtros, preids);
    };
    switch (elemento.clase) {
        case Elemento::Clase::Pagina:
            uso.regla = reglas.PoseeReglaPagina(elemento.id) > 0;
            uso.cruzada = cruzadas.PoseeCruzadaPagina(elemento.id) > 0;
            // As with a group, a page is held back by a filter on any one of its questions.
            preguntas.ObtenerPreguntaID(elemento.id, preids);
            uso.filtro = AlgunoEnFiltro(filtros, preids);
            break;
        case Elemento::Clase::Pregunta:
            // A member is checked as its whole group. With members 11, 12 and 13 and a filter on
            // 13, deleting 11 is refused as well.
            if (QuestionTypes::EsGrupo(preguntas.ObtenerTipID(elemento.id))) {
                grupo(preguntas.ObtenerMatrizID(elemento.id));
            } else {
                uso.regla = reglas.PoseeReglaPregunta(elemento.id) > 0;
                uso.cruzada = cruzadas.PoseeCruzadaPregunta(elemento.id) > 0;
                uso.filtro = filtros.ObtenerID(elemento.id) > 0;
            }
            break;
        case Elemento::Clase::Grupo:
            grupo(elemento.id);
            break;
        case Elemento::Clase::Ninguno:
            break;
    }
    return uso;
}

// Adds one message per use found, in the order condition, cross-tabulation, filter, so there are
// at most three. An empty list means nothing blocks the delete.
UserMessages RechazosDeBorrar(const Elemento& elemento, const UsoElemento& uso, const QString& titulo) {
    const bool pagina = elemento.clase == Elemento::Clase::Pagina;
    UserMessages mensajes;
    auto add = [&](const QString& texto) { mensajes.append({texto, titulo, ModMensajes::kStopIcon}); };
    if (uso.regla) {
        add(pagina ? kErrorBorrarPaginaConRegla() : kErrorBorrarPreguntaConRegla());
    }
    if (uso.cruzada) {
        add(pagina ? kErrorBorrarPaginaConCruzada() : kErrorBorrarPreguntaConCruzada());
    }
    if (uso.filtro) {
        add(pagina ? kErrorBorrarPaginaConFiltro() : kErrorBorrarPreguntaConFiltro());
    }
    return mensajes;
}

// Returns the page the element was on, or the deleted page's own number; 0 when there was no
// element or the group had no members. It does not check uses or ask anything itself: the caller
// must have gone through UsosDeElemento and the confirmations first.
int Borrar(Database* db, const Elemento& elemento, PagePictureCache* cache, bool borrarResultados) {
    if (elemento.clase == Elemento::Clase::Ninguno) {
        return 0;
    }
    Paginas paginas(db);
    Preguntas preguntas(db);
    // Every statement of the delete and of the renumbering is one unit: a failure part-way leaves
    // the document as it was, results included.
    Savepoint savepoint(db);
    // Done inside the savepoint, so the results come back if a later step fails.
    if (borrarResultados) {
        Resultados(db).Borrar();
    }
    QList<int> borradas;
    int pagid = 0;
    switch (elemento.clase) {
        case Elemento::Clase::Grupo: {
            preguntas.ObtenerPreguntaIDMatriz(elemento.id, borradas);
            // The page is found through a member, so a group without members has no page to
            // renumber and pagid stays 0.
            if (borradas.isEmpty()) {
                break;
            }
            // Read before the delete, since afterwards there is no member left to ask for its
            // page.
            pagid = preguntas.ObtenerPagID(borradas.first());
            BorrarGrupo(preguntas, elemento.id, QStringLiteral(" (escb1)"));
            ReorganizarIndicesPreguntas(db, pagid);
            break;
        }
        case Elemento::Clase::Pregunta: {
            // Page, type and group are looked up while the question still exists.
            pagid = preguntas.ObtenerPagID(elemento.id);
            if (QuestionTypes::EsGrupo(preguntas.ObtenerTipID(elemento.id))) {
                const int matid = preguntas.ObtenerMatrizID(elemento.id);
                QList<int> miembros;
                preguntas.ObtenerPreguntaIDMatriz(matid, miembros);
                // The group's picture is kept under its first member: it changes either way.
                borradas = {miembros.value(0), elemento.id};
                // A member goes alone only while others remain. Deleting one of three leaves a
                // group of two; deleting the last one takes the group with it, so no empty group
                // is left behind.
                if (miembros.size() > 1) {
                    if (preguntas.BorrarPreguntaMatriz(elemento.id) < 0) {
                        ModFuncionesOV::RaiseErr(kErrorBorrandoPregunta() + QStringLiteral(" (escb5)"));
                    }
                } else {
                    BorrarGrupo(preguntas, matid, QStringLiteral(" (escb1)"));
                }
            } else {
                borradas = {elemento.id};
                BorrarPreguntaSuelta(preguntas, elemento.id);
            }
            // Closes the gap: with orders 1, 2, 3 and the second question gone, the third becomes
            // 2.
            ReorganizarIndicesPreguntas(db, pagid);
            break;
        }
        case Elemento::Clase::Pagina: {
            pagid = elemento.id;
            preguntas.ObtenerPreguntaID(pagid, borradas);
            // Groups are read before anything goes: a group takes all its members at once.
            QList<int> grupos;
            for (const int preid : std::as_const(borradas)) {
                // Kept in step with borradas: the same index gives a question and its group, with
                // a value below 1 for a question outside any group.
                grupos.append(preguntas.ObtenerMatrizID(preid));
            }
            QSet<int> gruposBorrados;
            for (qsizetype i = 0; i < borradas.size(); ++i) {
                const int preid = borradas.at(i);
                const int matid = grupos.at(i);
                if (matid >= 1) {
                    // The first member met deletes the whole group and the rest are skipped. For
                    // questions 4, 5, 6, 7 where 5 and 6 are in group 9, the deletes are 4, group
                    // 9, then 7; a second delete of group 9 would be reported as an error if it
                    // returned a negative code.
                    if (!gruposBorrados.contains(matid)) {
                        gruposBorrados.insert(matid);
                        BorrarGrupo(preguntas, matid, QStringLiteral(" (escb3)"));
                    }
                } else if (preguntas.Borrar(preid) < 0) {
                    ModFuncionesOV::RaiseErr(kErrorBorrandoPregunta() + QStringLiteral(" (escb3)"));
                }
            }
            // The page goes after its questions, whose list was read through it.
            if (paginas.Borrar(pagid) < 0) {
                ModFuncionesOV::RaiseErr(kErrorBorrandoPagina() + QStringLiteral(" (escb4)"));
            }
            // The page's questions went with it, so only the page orders have a gap to close.
            ReorganizarIndicesPaginas(db);
            break;
        }
        case Elemento::Clase::Ninguno:
            break;
    }
    // Pictures and the announcement wait for this point, so neither speaks of a delete that was
    // undone.
    savepoint.Release();
    OlvidarDibujos(cache, borradas);
    const DocumentChange::Element borrado =
        elemento.clase == Elemento::Clase::Pagina  ? DocumentChange::Element::Page
        : elemento.clase == Elemento::Clase::Grupo ? DocumentChange::Element::Group
                                                   : DocumentChange::Element::Question;
    // The last argument tells the listeners whether the results were cleared too.
    DocumentChange::Announce(db, {DocumentChange::Deleted, borrado, elemento.id}, borrarResultados);
    return pagid;
}

// Ends without a question mark because ComandoBorrar adds the quoted name and the mark: page Intro
// gives ... the page "Intro"?
QString kDeseaBorrarPagina() {
    return LocalText("ccDiseno.kDeseaBorrarPagina", "Are you sure you want to delete the page");
}
QString kDeseaBorrarPregunta() {
    return LocalText("ccDiseno.kDeseaBorrarPregunta", "Are you sure you want to delete the question");
}

// The checks run from those that refuse outright to those that ask the user, and nothing is
// written before the last one passes. The page number is handed back only with Borrado; on the
// other results *pagina keeps its old value.
ResultadoBorrar ComandoBorrar(const PeticionBorrar& peticion, MessageBoxService& boxes, int* pagina) {
    // BuildRequest fills set, the button set that ResultCode needs to translate the answer, so the
    // two calls must share it. Refusals use the same path and ignore the answer.
    auto ask = [&](const QString& text, int flags) {
        int set = 0;
        MessageBoxRequest request = ModMensajes::BuildRequest(text, flags, peticion.titulo, &set);
        request.parent = peticion.parent;
        return ModMensajes::ResultCode(set, boxes.Show(request));
    };
    const Elemento elemento = ElementoDeFila(peticion.tag);
    if (elemento.clase == Elemento::Clase::Ninguno) {
        ask(kErrorSinNumero(peticion.tag), ModMensajes::kStopIcon);
        return ResultadoBorrar::Rechazado;
    }
    const UserMessages rechazos =
        RechazosDeBorrar(elemento, UsosDeElemento(peticion.db, elemento), peticion.titulo);
    // The refusals are shown one after another, so the user learns of every link to remove in a
    // single attempt.
    if (!rechazos.isEmpty()) {
        for (const UserMessage& rechazo : rechazos) {
            ask(rechazo.text, rechazo.flags);
        }
        return ResultadoBorrar::Rechazado;
    }
    const QString pregunta =
        (elemento.clase == Elemento::Clase::Pagina ? kDeseaBorrarPagina() : kDeseaBorrarPregunta()) +
        QStringLiteral(" \"") + peticion.nombre + QStringLiteral("\"?");
    // Any answer other than Yes, closing the box included, leaves the document alone.
    if (ask(pregunta, ModMensajes::kCautionIcon + ModMensajes::kYesNo) != ModMensajes::kYes) {
        return ResultadoBorrar::Cancelado;
    }
    // Losing the downloaded results is asked last, when nothing else can refuse the delete.
    const bool resultados = ModFuncionesOV::HayResultados(peticion.db);
    // Asked only if there are results; without them the delete goes straight on.
    if (resultados && !ModFuncionesOV::ConfirmarPerderResultados(peticion.db, boxes, peticion.parent)) {
        return ResultadoBorrar::Cancelado;
    }
    // Here resultados is true only when results exist and the user agreed to lose them, so it can
    // serve directly as the order to clear them.
    const int pagid = Borrar(peticion.db, elemento, peticion.cache, resultados);
    if (pagina != nullptr) {
        *pagina = pagid;
    }
    return ResultadoBorrar::Borrado;
}

QString kBorrarPagina() {
    return LocalText("ccDiseno.kBorrarPagina", "Delete Page");
}
QString kBorrarPregunta() {
    return LocalText("ccDiseno.kBorrarPregunta", "Delete Question");
}
QString kExpandirTodo() {
    return LocalText("ccDiseno.kExpandirTodo", "Expand All");
}
QString kColapsarTodo() {
    return LocalText("ccDiseno.kColapsarTodo", "Collapse All");
}

// The orders are written directly, one prepared statement for all rows and only where a number
// changes: renumbering page by page through the table's own order setter renumbers every page
// again for each one, which made a move in a survey of hundreds of pages take minutes.
void ReorganizarIndicesPaginas(Database* db) {
    QList<int> pagids;
    Paginas(db).ObtenerPaginasID(pagids);
    if (pagids.isEmpty()) {
        return;
    }
    // IS NOT also matches a row whose orden is NULL, which <> would skip and leave without a
    // number.
    Statement fijar(db,
                    QStringLiteral("UPDATE pagddatos SET orden = ?1 WHERE pagid = ?2 AND orden IS NOT ?1"),
                    QStringLiteral("escr1"));
    qint64 orden = 1;
    // The list's sequence becomes the numbering: pages at 1, 3, 4 end at 1, 2, 3, and the first
    // row is not written.
    for (const int pagid : std::as_const(pagids)) {
        fijar.BindInt64(1, orden++);
        fijar.BindInt64(2, pagid);
        fijar.Run();
    }
}

namespace {

// Renumbers one page's questions: their records read in their order, and a number written where
// it changes.
void NumerarPreguntas(QuestionRecords& leer, Statement& fijar, int pagid) {
    qint64 orden = 1;
    // The counter advances for each record, written or not, so the numbers run from 1 without
    // gaps.
    for (const QuestionRecord& pregunta : leer.OfPage(pagid)) {
        fijar.BindInt64(1, orden++);
        fijar.BindInt64(2, pregunta.preid);
        fijar.Run();
    }
}

// Kept apart from NumerarPreguntas so that one prepared statement can serve a single page or a
// whole run of pages.
Statement FijarOrdenPregunta(Database* db) {
    return Statement(db,
                     QStringLiteral("UPDATE preddatos SET orden = ?1 WHERE preid = ?2 AND orden IS NOT ?1"),
                     QStringLiteral("escr2"));
}

}  // namespace

// For changes confined to one page. A number of 0 or below means no page, and nothing is done.
void ReorganizarIndicesPreguntas(Database* db, int pagid) {
    if (pagid <= 0) {
        return;
    }
    QuestionRecords leer(db);
    Statement fijar = FijarOrdenPregunta(db);
    NumerarPreguntas(leer, fijar, pagid);
}

// Compacts the whole document: pages first, then the questions of each page. The moves call it
// after writing orders that only have to rise, such as 1, 4, 5, which become 1, 2, 3.
void ReestructurarOrdenes(Database* db) {
    ReorganizarIndicesPaginas(db);
    QList<int> pagids;
    // A negative result means the pages could not be listed, so the questions keep their orders.
    if (Paginas(db).ObtenerPaginasID(pagids) < 0) {
        return;
    }
    // Prepared once for all pages.
    QuestionRecords leer(db);
    Statement fijar = FijarOrdenPregunta(db);
    for (const int pagid : std::as_const(pagids)) {
        NumerarPreguntas(leer, fijar, pagid);
    }
}

}  // namespace ModAccionesEsquema
