#include "window/widgets/DesignSectionPlaceholder.h"

#include <QHBoxLayout>
#include <QSplitter>

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"
#include "controls/DWPictureExt.h"
#include "document/Paginas.h"
#include "window/widgets/EmptyStatePanel.h"
#include "window/widgets/PagePictureView.h"
#include "window/widgets/winPrincipal.h"

DesignSectionPlaceholder::DesignSectionPlaceholder(winPrincipal& window)
    : SectionContainer(window, DocumentWindowRules::kDiseno), view_(new PagePictureView(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    auto* outline = new EmptyStatePanel(DWPictureExt::CompositePictureAndMaskImage(Pictures::Page32nsmb()),
                                        kTituloEsquema(), kTextoEsquema(), splitter);
    outline->setMinimumWidth(200);
    splitter->addWidget(outline);
    splitter->addWidget(view_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 520});
    layout->addWidget(splitter);
    view_->SetEmptyText(kSinPaginas());
    connect(view_, &PagePictureView::CanvasResized, this, [this] {
        if (isVisible()) {
            Dibujar();
        }
    });
}

void DesignSectionPlaceholder::DocumentoAbierto() {
    QList<int> ids;
    pageId_ = 0;
    if (Paginas(Window().DBLite()).ObtenerPaginasID(ids) > 0) {
        pageId_ = ids.first();
    }
    // Mostrarme draws it, now when the section is in front, else when it comes to the front.
}

void DesignSectionPlaceholder::Mostrarme() {
    Window().MensajeStatusBar(TextoEstado());
    Dibujar();
}

void DesignSectionPlaceholder::RedibujarPagina() {
    Dibujar();
}

void DesignSectionPlaceholder::Imprimir(QPrinter& printer) {
    Window().ImprimirPaginas(printer);
}

void DesignSectionPlaceholder::EstadoMenus(MenuEnablingState& state) const {
    if (pageId_ > 0) {
        state.outlineRows = 1;
        state.SeleccionarFila(QString::number(pageId_));
    }
}

void DesignSectionPlaceholder::Dibujar() {
    if (pageId_ <= 0) {
        view_->SetPicture({});
        return;
    }
    QList<int> ids;
    QList<int> heights;
    const QSize size = view_->Canvas()->size();
    view_->SetPicture(Window().DibujarPagina(pageId_, size.width(), size.height(), ids, heights));
}

QString DesignSectionPlaceholder::kTituloEsquema() {
    return LocalText("DesignSectionPlaceholder.kTituloEsquema", "Pages and questions");
}
QString DesignSectionPlaceholder::kTextoEsquema() {
    return LocalText("DesignSectionPlaceholder.kTextoEsquema",
                     "The outline of the survey's pages and questions will appear here, to choose the page "
                     "to show and to add, move and edit its questions.");
}
QString DesignSectionPlaceholder::kSinPaginas() {
    return LocalText("DesignSectionPlaceholder.kSinPaginas", "This survey has no pages yet.");
}
