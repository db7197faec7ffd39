// DesignSectionPlaceholder: the Design section until its own container (with the outline of pages
// and questions and the design commands) comes: beside a panel that says what the outline will
// hold, it shows the survey's first page as respondents will see it, redrawn for the canvas's
// size. Its menu items and toolbar buttons run the window's command table. File > Print prints
// every page of the survey (winPrincipal::ImprimirPaginas). For the menus, the page shown is the
// outline's one row, selected.
#pragma once

#include "window/widgets/SectionContainer.h"

class PagePictureView;

class DesignSectionPlaceholder final : public SectionContainer {
    Q_OBJECT

  public:
    explicit DesignSectionPlaceholder(winPrincipal& window);

    void DocumentoAbierto() override;
    void Mostrarme() override;
    void RedibujarPagina() override;
    void Imprimir(QPrinter& printer) override;
    // The page shown stands for the outline's selected page row.
    void EstadoMenus(MenuEnablingState& state) const override;
    int PaginaSeleccionada() const override { return pageId_; }

    PagePictureView& Vista() const { return *view_; }
    // The page shown: the survey's first page; 0 for a survey without pages.
    int PaginaMostrada() const { return pageId_; }

    static QString kTituloEsquema();
    static QString kTextoEsquema();
    static QString kSinPaginas();

  private:
    void Dibujar();

    PagePictureView* view_;
    int pageId_ = 0;
};
