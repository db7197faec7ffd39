// ccDiseno, adding and editing: the add commands of the Design menu and toolbar, the outline's way
// into the editors, their Edit entries in the context menus, and the refresh after an editor wrote.
#include <QFileInfo>

#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/DatosSeleccion.h"
#include "design/ModAccionesEsquema.h"
#include "design/PagePictureCache.h"
#include "design/PaginaDraft.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/DesignCanvas.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winReglasDinamicas.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "design/widgets/winWizardFecha.h"
#include "design/widgets/winWizardPagina.h"
#include "design/widgets/winWizardSeleccionMultiple.h"
#include "design/widgets/winWizardSeleccionSimple.h"
#include "design/widgets/winWizardTexto.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionHost.h"

// Refuses only a locked survey: a page can be added when none exists yet or when a final page is
// selected, so PuedeAgregarPregunta is not used here. The Batch is declared first so that it
// outlives the modal editor, and what the editor writes is told to the views once, on return.
void ccDiseno::MenuAgregarPagina() {
    const SurveyDocument::Batch lote(Window().DBLite());
    SectionHost& window = Window();
    if (window.BaseDatosLocked()) {
        window.MensajeErrorLocked();
        return;
    }
    winWizardPagina editor(window, ModFuncionesOV::ElementoEditado());
    // The position is asked for through a callback, with the database the editor hands over, so it
    // is worked out when the editor calls and not when it is built.
    editor.PosicionNueva([this](Database* db) { return PosicionNuevaPagina(db); });
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

// The leading :: is needed: without it the name would find this method, which takes one argument,
// and not the free function. With no row selected the tag passed is empty.
int ccDiseno::PosicionNuevaPagina(Database* db) const {
    const int fila = lbEsquema_->ListIndex();
    return ::PosicionNuevaPagina(db, lbEsquema_->Indice(), fila >= 0 ? lbEsquema_->Tag(fila) : QString());
}

// Gathers what an editor is opened with from the current outline and selection, so it is built
// afresh for each opening and not kept. The callback holds this, and through it what an editor
// wrote comes back to MostrarElementoEscrito.
ModFuncionesOV::AperturaEditor ccDiseno::Editores() {
    return {Window(), lbEsquema_->ListCount(), seleccion_.MyclsDatosPagina.PagID,
            [this](int pagid, int preid, int matid) { MostrarElementoEscrito(pagid, preid, matid); }};
}

// Reads seleccion_, not the outline's row, so it describes the element last loaded there. Fields
// not set here keep their defaults.
ModFuncionesOV::ElementoEditado ccDiseno::AgregarEnPagina() const {
    ModFuncionesOV::ElementoEditado elemento;
    elemento.pagid = seleccion_.MyclsDatosPagina.PagID;
    elemento.paginaFinal = seleccion_.MyclsDatosPagina.Fin;
    // The question selected: where a new group's editor shows its written rows from.
    elemento.preid = seleccion_.MyclsDatosPregunta.registro.preid;
    return elemento;
}

// The common gate of the add-question commands. Each refusal shows its own message, so a caller
// just returns on false. The lock is tested first, then the final page, which takes no questions,
// and last whether the outline has a row at all.
bool ccDiseno::PuedeAgregarPregunta() {
    SectionHost& window = Window();
    if (window.BaseDatosLocked()) {
        window.MensajeErrorLocked();
        return false;
    }
    if (seleccion_.MyclsDatosPagina.Fin) {
        ModMensajes::MsgBox2(ModAccionesEsquema::kErrorAccionDragConPaginaFinal(), ModMensajes::kStopIcon,
                             QFileInfo(window.ArchivoSurvey()).fileName(), &window.Ventana());
        return false;
    }
    return VerificarExistePagina();
}

// The pattern of the add-question commands: pass the gate, build the editor for the selected page,
// give it the callback, run it. The callback must be set before exec, which returns only once the
// editor is closed.
void ccDiseno::MenuAgregarPreguntasAbiertas() {
    if (!PuedeAgregarPregunta()) {
        return;
    }
    winWizardTexto editor(Window(), AgregarEnPagina(), false, false, false);
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

void ccDiseno::MenuAgregarPreguntaFecha() {
    if (!PuedeAgregarPregunta()) {
        return;
    }
    winWizardFecha editor(Window(), AgregarEnPagina(), false, false, false);
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

void ccDiseno::MenuAgregarPreguntaSimple() {
    if (!PuedeAgregarPregunta()) {
        return;
    }
    winWizardSeleccionSimple editor(Window(), AgregarEnPagina(), false, false, false);
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

void ccDiseno::MenuAgregarPreguntaMultiple() {
    if (!PuedeAgregarPregunta()) {
        return;
    }
    winWizardSeleccionMultiple editor(Window(), AgregarEnPagina(), false, false, false);
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

void ccDiseno::MenuAgregarPreguntaEvaluacion() {
    if (!PuedeAgregarPregunta()) {
        return;
    }
    winWizardEvaluacion editor(Window(), AgregarEnPagina(), false, false, false);
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

void ccDiseno::MenuAgregarPreguntaClasificacion() {
    if (!PuedeAgregarPregunta()) {
        return;
    }
    winWizardClasificacion editor(Window(), AgregarEnPagina(), false, false, false);
    editor.AlEscribir(Editores().mostrarEscrito);
    editor.exec();
}

// Judges by the outline's rows and not by the database, so the outline has to be up to date when
// this is called.
bool ccDiseno::VerificarExistePagina() {
    if (lbEsquema_->ListCount() >= 1) {
        return true;
    }
    ModMensajes::MsgBox2(kNoExistePaginaCreada(), ModMensajes::kNoteIcon,
                         QFileInfo(Window().ArchivoSurvey()).fileName(), &Window().Ventana());
    return false;
}

// Opens the editor for the outline's row. CargarElemento has to run before the rest: the
// question's id is read from the data it loads, and Editores takes the page's id from the same
// selection.
void ccDiseno::AbrirEditorSeleccionado() {
    const SurveyDocument::Batch lote(Window().DBLite());
    const int row = lbEsquema_->ListIndex();
    if (!finalizoOpen_ || row < 0) {
        return;
    }
    if (RehusarEditarFila()) {
        return;
    }
    const QString tag = lbEsquema_->Tag(row);
    DatosSeleccion& datos = seleccion_;
    // The display data describe the row, whatever the page picture marked since.
    ModAccionesEsquema::CargarElemento(datos, lbEsquema_->Indice(), tag);
    // Stays 0 for a page row, which is how AbrirWizard is told that no question is meant. A group
    // is opened through its first question; value(0) gives 0 on an empty list, where at(0) would
    // be out of range.
    int preid = 0;
    if (OutlineIndex::EsGrupo(tag)) {
        QList<int> preids;
        Preguntas(Window().DBLite()).ObtenerPreguntaIDMatriz(OutlineIndex::GetIDMatriz(tag), preids);
        preid = preids.value(0);
    } else if (OutlineIndex::EsPregunta(tag)) {
        preid = datos.MyclsDatosPregunta.registro.preid;
    }
    ModFuncionesOV::AbrirWizard(preid, {}, Editores());
}

// Returns true when editing was refused, with the reason already shown. No selected row gives
// false, not a refusal, so the caller has to test for the row itself.
bool ccDiseno::RehusarEditarFila() {
    const int row = lbEsquema_->ListIndex();
    const QString rechazo = row < 0 ? QString() : ModAccionesEsquema::RechazoDeEditar(lbEsquema_->Tag(row));
    if (rechazo.isEmpty()) {
        return false;
    }
    ModMensajes::MsgBox2(rechazo, ModMensajes::kStopIcon, QFileInfo(Window().ArchivoSurvey()).fileName(),
                         &Window().Ventana());
    return true;
}

// The submenu's text goes out through the optional pointer, cleared first so that it stays empty
// when no entry has steps. For example, an entry A without steps and an entry B with steps b1 and
// b2 give the list A, b1, b2 and the submenu B.
QStringList ccDiseno::EntradasEditar(QString* submenu) const {
    if (submenu != nullptr) {
        submenu->clear();
    }
    if (!finalizoOpen_) {
        return {};
    }
    // The same entries the picture's context menu offers, flattened: the page's entry, or the
    // steps of the question's editor under their submenu.
    QStringList entradas;
    for (const DesignContextMenus::ItemMenu& item :
         DesignContextMenus::LlenarContextualMenuCanvas(EstadoMenus())) {
        if (item.hijos.isEmpty()) {
            entradas << item.texto;
            continue;
        }
        if (submenu != nullptr) {
            *submenu = item.texto;
        }
        for (const DesignContextMenus::ItemMenu& paso : item.hijos) {
            entradas << paso.texto;
        }
    }
    return entradas;
}

// Brings outline, selection and page picture in line with what an editor wrote. A preid of 0 means
// that the page itself was written; a matid above 0 moves the selection on to the group's row at
// the end. The folder is opened before the outline is rebuilt, so that the question has a row to
// be found.
void ccDiseno::MostrarElementoEscrito(int pagid, int preid, int matid) {
    SectionHost& window = Window();
    DatosSeleccion& datos = seleccion_;
    if (preid > 0) {
        // The picture kept for this question dates from before the write, so it is dropped before
        // DibujarPagina draws the page.
        CalculoPaginaStructure::BorrarPic(window.DiccPictures(), preid);
        // The question is shown in its page's open folder.
        lbEsquema_->SetExpandDiccionario(QString::number(pagid), true);
    }
    estado_.cargolisto = false;
    ReconstruirEsquema();
    // Lowered again so that the selection and drawing below run with the flag down, whatever the
    // rebuild left in it.
    estado_.cargolisto = false;
    int fila = -1;
    const QString pagina = QString::number(pagid);
    for (int row = 0; row < lbEsquema_->ListCount(); ++row) {
        const QString tag = lbEsquema_->Tag(row);
        // A question is matched by its id, a page by its whole tag, which is the id in decimal:
        // page 12 is the row tagged "12". If no row matches, fila stays -1 and the page is still
        // loaded and drawn, without a new selection.
        if (preid > 0 ? lbEsquema_->Indice().GetIDPregunta(tag) == preid : tag == pagina) {
            fila = row;
            break;
        }
    }
    datos.MyclsDatosPagina.BorrarDatos();
    datos.MyclsDatosPagina.LlenarDatos(pagid);
    if (fila >= 0) {
        lbEsquema_->SetListIndex(fila);
        estado_.indiceSeleccionado = fila;
        ModAccionesEsquema::CargarElemento(datos, lbEsquema_->Indice(), lbEsquema_->Tag(fila));
    }
    estado_.idPaginaActual = pagid;
    DibujarPagina(pagid, false);
    estado_.cargolisto = true;
    DibujarMascaraSegunEsquema(false);
    if (matid > 0) {
        SeleccionarGrupoEscrito(preid, matid);
    }
}

// Moves the selection from the question's row, chosen by MostrarElementoEscrito, to the first row
// that carries the group's id. If there is none, the earlier selection stands.
void ccDiseno::SeleccionarGrupoEscrito(int preid, int matid) {
    // The group's own row is the one selected in the outline.
    DatosSeleccion& datos = seleccion_;
    for (int row = 0; row < lbEsquema_->ListCount(); ++row) {
        if (OutlineIndex::GetIDMatriz(lbEsquema_->Tag(row)) == matid) {
            lbEsquema_->SetListIndex(row);
            SetIndiceSeleccionado(row);
            ModAccionesEsquema::CargarElemento(datos, lbEsquema_->Indice(), lbEsquema_->Tag(row));
            // Comes after CargarElemento so that the question's data are those of the row just
            // written, not what was loaded for the group.
            datos.CargarPregunta(preid);
            return;
        }
    }
}

// The two tests count different things. The outline's rows include questions, so a survey with one
// page and five questions can pass the first test, yet it is refused by the second, which counts
// the pages in the database.
void ccDiseno::MenuAgregarReglas() {
    SectionHost& window = Window();
    const auto rehusar = [&window](const QString& texto) {
        ModMensajes::MsgBox2(texto, ModMensajes::kStopIcon, QFileInfo(window.ArchivoSurvey()).fileName(),
                             &window.Ventana());
    };
    if (lbEsquema_->ListCount() < 1) {
        rehusar(kNoExisteNadaMostrarReglas());
        return;
    }
    QList<int> pagids;
    Paginas(window.DBLite()).ObtenerPaginasID(pagids);
    if (pagids.size() < 2) {
        rehusar(kNoCrearReglasMenosDosPaginas());
        return;
    }
    // The rules window is given a way to have the current page redrawn; the callback holds this
    // section.
    winReglasDinamicas::Abrir(window, [this] { RedibujarPagina(); });
}

QString ccDiseno::kNoExisteNadaMostrarReglas() {
    return LocalText("ccDiseno.kNoExisteNadaMostrarReglas",
                     "Error: To show the conditions, at least one page is needed");
}

QString ccDiseno::kNoCrearReglasMenosDosPaginas() {
    return LocalText("ccDiseno.kNoCrearReglasMenosDosPaginas",
                     "Error: You need at least two pages to create conditions.");
}

QString ccDiseno::kNoExistePaginaCreada() {
    return LocalText("ccDiseno.kNoExistePaginaCreada",
                     "Error: The survey needs at least one page for this action.");
}
