/*
 * Turns one EstadoMenus snapshot into menu lists and keeps nothing between calls. Entrada gives
 * each entry its command and asks Disponible whether it is active; the selection, the lock and the
 * row count decide which entries are there at all. LlenarContextualMenuCanvas makes the edit
 * entries that open both the outline's menu and the picture's. EntradasCopiarPegar is joined on by
 * MenuCanvas, but LlenarContextualMenuEsquema leaves it out, so whoever shows the outline's menu
 * appends it.
 */
#include "design/DesignContextMenus.h"

#include <QStringList>

#include "common/menu/IdiomasMenu.h"
#include "common/menu/MenuItem.h"
#include "common/platform/PlatformServices.h"
#include "design/ModAccionesEsquema.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/OutlineIndex.h"
#include "document/QuestionTypes.h"

namespace DesignContextMenus {

namespace {

QString Paso(const QString& step) {
    return ModIdiomasPasosWizard::EntradaPaso(step);
}

ItemMenu Separador() {
    return {QStringLiteral("-"), true, {}, std::nullopt};
}

ItemMenu Entrada(const QString& texto, Comando comando) {
    return {texto, Disponible(comando), {}, comando};
}

// The title is active when at least one child is, so a submenu whose entries are all disabled, or
// that has none, is disabled as a whole.
ItemMenu Submenu(const QString& titulo, const Menu& hijos) {
    bool activo = false;
    for (const ItemMenu& hijo : hijos) {
        activo = activo || hijo.activo;
    }
    return {titulo, activo, hijos, std::nullopt};
}

// The tag alone decides: one without "-" for which GetIDMatriz answers -1 is a page, and whatever
// else is selected takes the question branch of the outline's menu.
bool EsPagina(const QString& tag) {
    return !tag.contains(QLatin1Char('-')) && OutlineIndex::GetIDMatriz(tag) == -1;
}

}  // namespace

QString kImportarPregunta() {
    return LocalText("ccDiseno.kImportarPregunta", "Import Question...");
}
QString kExportarPregunta() {
    return LocalText("ccDiseno.kExportarPregunta", "Export Question...");
}
QString kWizModificar() {
    return ModIdiomasPasosWizard::kWizModificar();
}
QString kEditarPagina() {
    return ModIdiomasPasosWizard::EntradaPagina();
}

// Each present value of Comando has its case here, so the default is reached only by a value added
// to the enum later: its entries show disabled until it is listed.
bool Disponible(Comando comando) {
    switch (comando) {
        case Comando::ExpandirTodo:
        case Comando::ColapsarTodo:
        case Comando::Borrar:
        case Comando::AgregarPagina:
        case Comando::AgregarAbierta:
        case Comando::AgregarFecha:
        case Comando::AgregarSimple:
        case Comando::AgregarMultiple:
        case Comando::AgregarEvaluacion:
        case Comando::AgregarClasificacion:
        case Comando::EditarPaso:
        case Comando::Copiar:
        case Comando::Pegar:
        case Comando::ExportarPregunta:
        case Comando::ImportarPregunta:
            return true;
        default:
            // A command listed before its work is built is shown, not offered.
            return false;
    }
}

// Only the seven add commands have an item here. Import and export give nullopt too, although
// DesignMenuRows has rows for File menu items of that kind, so the caller must carry them out by
// the command itself.
std::optional<MenuItem> ItemDeMenu(Comando comando) {
    switch (comando) {
        case Comando::AgregarPagina:
            return MenuItem::DisenoEncuestaAgregarPagina;
        case Comando::AgregarAbierta:
            return MenuItem::AgregarPreguntaAbierta;
        case Comando::AgregarFecha:
            return MenuItem::AgregarPreguntaFecha;
        case Comando::AgregarClasificacion:
            return MenuItem::AgregarPreguntaClasificacion;
        case Comando::AgregarEvaluacion:
            return MenuItem::AgregarPreguntaEvaluacion;
        case Comando::AgregarMultiple:
            return MenuItem::AgregarPreguntaMultiple;
        case Comando::AgregarSimple:
            return MenuItem::AgregarPreguntaSimple;
        default:
            return std::nullopt;
    }
}

// idWizard picks the branch: below 1 the page is meant and tipID is not looked at; from 1 on the
// steps come from tipID, which must therefore belong to the marked question.
Menu LlenarContextualMenuCanvas(const EstadoMenus& estado) {
    Menu menu;
    if (estado.idWizard < 1) {
        if (estado.filas > 0) {
            menu << Entrada(kEditarPagina(), Comando::EditarPaso);
        }
        return menu;
    }
    const QStringList pasos = ModIdiomasPasosWizard::PasosDeTipo(estado.tipID);
    if (pasos.isEmpty()) {
        return menu;
    }
    // Every stored type has its editor; the other types' steps are shown, not offered.
    const bool editor = QuestionTypes::EsTipoGuardado(estado.tipID);
    Menu hijos;
    for (qsizetype i = 0; i < pasos.size(); ++i) {
        ItemMenu entrada = Entrada(Paso(pasos.at(i)), Comando::EditarPaso);
        // Steps count from 1 because 0 is the value of entries that open no step: the entry at
        // index 0 carries paso 1, the one at index 2 carries paso 3.
        entrada.paso = static_cast<int>(i) + 1;
        // Cleared before Submenu reads the children, so that for a type without an editor the
        // "Edit" title is disabled along with its steps.
        entrada.activo = entrada.activo && editor;
        hijos << entrada;
    }
    menu << Submenu(kWizModificar(), hijos);
    return menu;
}

ItemMenu AgregarPreguntasMenuItem() {
    return Submenu(IdiomasMenu::kmnuAgregarPregunta(),
                   {Entrada(IdiomasMenu::kmnuTexto(), Comando::AgregarAbierta),
                    Entrada(IdiomasMenu::kmnuSeleccionSimple(), Comando::AgregarSimple),
                    Entrada(IdiomasMenu::kmnuSeleccionMultiple(), Comando::AgregarMultiple),
                    Entrada(IdiomasMenu::kmnuEvaluacion(), Comando::AgregarEvaluacion),
                    Entrada(IdiomasMenu::kmnuClasificacion(), Comando::AgregarClasificacion),
                    Entrada(IdiomasMenu::kmnuFecha(), Comando::AgregarFecha)});
}

// Built in three parts: edit entries, what can be done with the selected element, and expand and
// collapse. For an unlocked page that is not final, in a survey with questions, the result is Edit
// Page..., separator, Add Page, Add Question, separator, Delete Page, Import Question...,
// separator, Expand, Collapse.
Menu LlenarContextualMenuEsquema(const EstadoMenus& estado) {
    Menu menu;
    if (!estado.cargolisto) {
        return menu;
    }
    const bool locked = estado.bloqueado;
    // Tells whether the part for the selected element ended in an entry, which decides if a
    // separator must come before Expand and Collapse.
    bool added = false;
    const ItemMenu agregarPagina = Entrada(IdiomasMenu::kmnuAgregarPagina(), Comando::AgregarPagina);
    if (!estado.tag.isEmpty()) {
        menu << LlenarContextualMenuCanvas(estado) << Separador();
        if (EsPagina(estado.tag)) {
            if (!locked) {
                menu << agregarPagina;
                // A final page takes no questions, so both Add Question and, further down, Import
                // Question are left out for it; adding a page and deleting this one remain.
                if (!estado.paginaFinal) {
                    menu << AgregarPreguntasMenuItem();
                }
                menu << Separador() << Entrada(ModAccionesEsquema::kBorrarPagina(), Comando::Borrar);
                if (!estado.paginaFinal) {
                    menu << Entrada(kImportarPregunta(), Comando::ImportarPregunta);
                }
                added = true;
            }
        } else {
            if (!locked) {
                menu << agregarPagina << AgregarPreguntasMenuItem() << Separador()
                     << Entrada(ModAccionesEsquema::kBorrarPregunta(), Comando::Borrar);
            }
            // Stands outside the lock check because exporting leaves the survey as it is; a locked
            // survey still offers it.
            menu << Entrada(kExportarPregunta(), Comando::ExportarPregunta);
            added = true;
        }
    }
    // An outline without rows has no selected row either, so tag is empty and Add Page is the
    // whole menu, or nothing at all when the survey is locked.
    if (estado.filas < 1) {
        if (!locked) {
            menu << agregarPagina;
        }
    } else if (estado.hayPreguntas) {
        // A locked page has so far given Edit Page... and a separator, with added still false:
        // another separator here would stand right after the first. With nothing selected the menu
        // is still empty and starts with Expand.
        if (added) {
            menu << Separador();
        }
        menu << Entrada(ModAccionesEsquema::kExpandirTodo(), Comando::ExpandirTodo)
             << Entrada(ModAccionesEsquema::kColapsarTodo(), Comando::ColapsarTodo);
    }
    return menu;
}

Menu EntradasCopiarPegar(const EstadoMenus& estado) {
    Menu menu;
    if (!estado.cargolisto || estado.tag.isEmpty()) {
        return menu;
    }
    // The separator comes first so that the list can be appended as it is to a menu that ends in
    // an entry; MenuCanvas takes it off where the menu already ends in one.
    menu << Separador() << Entrada(IdiomasMenu::kmnuCopiar(), Comando::Copiar);
    if (!estado.bloqueado && estado.pegable) {
        menu << Entrada(IdiomasMenu::kmnuPegar(), Comando::Pegar);
    }
    return menu;
}

// Only the row count empties this menu. While the section is loading the edit, delete and export
// entries still come, and just Copy and Paste are held back, by EntradasCopiarPegar.
Menu MenuCanvas(const EstadoMenus& estado) {
    Menu menu;
    if (estado.filas < 1) {
        return menu;
    }
    menu << LlenarContextualMenuCanvas(estado) << Separador();
    if (estado.idWizard > 0) {
        if (!estado.bloqueado) {
            menu << Entrada(ModAccionesEsquema::kBorrarPregunta(), Comando::Borrar);
        }
        menu << Entrada(kExportarPregunta(), Comando::ExportarPregunta);
    } else if (!estado.bloqueado) {
        menu << Entrada(ModAccionesEsquema::kBorrarPagina(), Comando::Borrar);
    }
    // The picture marks the outline's element, so the outline's Copy and Paste serve it too.
    Menu copiarPegar = EntradasCopiarPegar(estado);
    // The menu holds at least the separator added above, so last() has an element. A locked page
    // gives Edit Page... and a separator; dropping the first of the separator and Copy leaves Edit
    // Page..., separator, Copy.
    if (!copiarPegar.isEmpty() && menu.last().EsSeparador()) {
        copiarPegar.removeFirst();
    }
    menu << copiarPegar;
    return menu;
}

}  // namespace DesignContextMenus
