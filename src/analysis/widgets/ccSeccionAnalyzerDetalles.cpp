// ccSeccionAnalyzer, the respondent details: the navigator's respondents with the stored detail
// columns in the stored order (EsquemaDetalle), the chosen respondent's answers drawn on the
// details canvas (DibujarDetalle through ModFuncionesOV::DibujarDetalleUsuario), the header
// pictures' build kept for the window (DetallesEncuesta), a heading press that stores the list's
// order, and the Customize window of the columns.
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "analysis/AnalysisWrites.h"
#include "analysis/DetallesEncuesta.h"
#include "analysis/EsquemaDetalle.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winConfigurarEsquemaDetalles.h"
#include "common/platform/Exceptions.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/widgets/PagePictureView.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Resultados.h"
#include "section/SectionHost.h"

QWidget* ccSeccionAnalyzer::CrearPaginaDetalle() {
    detalles_ =
        new DetallesEncuesta([this] { return Window().DBLite(); }, [this] { return FiltroActual(); }, this);
    cvDetalle_ = new PagePictureView(ppChart_);
    cvDetalle_->setObjectName(QStringLiteral("cvDetalle"));
    cvDetalle_->SetEmptyText(kTextoDetalles());
    // A wider or narrower canvas keeps the picture and sets its scroll bars again.
    connect(cvDetalle_, &PagePictureView::CanvasResized, this,
            [this] { cvDetalle_->SetPicture(cvDetalle_->Picture()); });
    cvDetalle_->Canvas()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The canvas offers the export of the details alone, while there are respondents with results.
    connect(cvDetalle_->Canvas(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        MenuContextual items;
        if (lbEsquema_->ListCount() > 0 && HayResultados()) {
            items << ComandoContextual::ExportarDetalle;
        }
        MostrarMenuContextual(items, cvDetalle_->Canvas()->mapToGlobal(point));
    });
    // The respondent shown takes the header pictures of a build that has just ended.
    connect(detalles_, &DetallesEncuesta::EncabezadosPublicados, this, [this] {
        if (TagMenuVista == kVistaDetalles && ppChart_->currentIndex() == kPaginaDetalle) {
            ColocarDetalle();
        }
    });
    connect(lbEsquema_, &SortableListbox::SortColumn, this, &ccSeccionAnalyzer::OrdenarDetalles);
    // The details view orders its rows itself; the other views keep what they ask.
    lbEsquema_->OnDespuesSort = [this, other = lbEsquema_->OnDespuesSort] {
        return TagMenuVista == kVistaDetalles || (other && other());
    };
    return cvDetalle_;
}

DetallesEncuesta& ccSeccionAnalyzer::Detalles() const {
    return *detalles_;
}

ModFuncionesOV::VentanaDetalles* ccSeccionAnalyzer::DetallesDeSeccion() {
    return detalles_;
}

void ccSeccionAnalyzer::IniciarDetalles() {
    detalles_->Reiniciar();
    cvDetalle_->SetPicture({});
    ModFuncionesOV::OrganizarPreguntasDetalle(*detalles_);
}

void ccSeccionAnalyzer::LlenarEsquemaDetalle() {
    {
        const QSignalBlocker blocker(lbEsquema_->selectionModel());
        lbEsquema_->DeleteAllRows();
    }
    if (TagMenuVista != kVistaDetalles) {
        return;
    }
    EsquemaDetalle::Tabla table;
    try {
        table = EsquemaDetalle::Llenar(Window().DBLite(), FiltroActual());
    } catch (const RuntimeException&) {
        // A document whose results cannot be read lists no respondents.
        table.susids.clear();
        table.celdas.clear();
    }
    MostrarTablaDetalle(table);
}

void ccSeccionAnalyzer::MostrarTablaDetalle(const EsquemaDetalle::Tabla& table) {
    const QSignalBlocker blocker(lbEsquema_->selectionModel());
    lbEsquema_->DeleteAllRows();
    const int columns = static_cast<int>(table.columnas.size());
    lbEsquema_->setColumnCount(std::max(columns, 1));
    lbEsquema_->setHeaderLabels(columns > 0 ? table.encabezados : QStringList{QString()});
    lbEsquema_->ColumnTagPositions(std::max(columns, 1) - 1);
    for (int column = 0; column < columns; ++column) {
        // Tags left by an earlier fill on a column that now shows no date question go.
        lbEsquema_->SetColumnTag(column, table.etiquetas.at(column));
    }
    for (qsizetype row = 0; row < table.susids.size(); ++row) {
        lbEsquema_->AddRow(table.celdas.at(row));
        lbEsquema_->SetCellTag(static_cast<int>(row), 0, table.susids.at(row));
    }
    if (table.columnaOrden >= 0) {
        lbEsquema_->header()->setSortIndicatorShown(true);
        lbEsquema_->header()->setSortIndicator(table.columnaOrden,
                                               table.ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else {
        lbEsquema_->header()->setSortIndicatorShown(false);
    }
    const int count = lbEsquema_->ListCount();
    if (count > 0) {
        if (UltimoIndiceDetalle < 0 || UltimoIndiceDetalle >= count) {
            UltimoIndiceDetalle = 0;
        }
        Seleccionar(UltimoIndiceDetalle);
    }
}

void ccSeccionAnalyzer::ColocarDetalle() {
    const int row = UltimoIndiceDetalle;
    if (row < 0 || row >= lbEsquema_->ListCount()) {
        cvDetalle_->SetPicture({});
        return;
    }
    const int susid = lbEsquema_->CellTag(row, 0).toInt();
    QImage picture;
    try {
        picture = ModFuncionesOV::DibujarDetalleUsuario(susid, *detalles_);
    } catch (const RuntimeException&) {
        // A respondent whose answers cannot be read shows nothing.
        picture = QImage();
    }
    if (picture.isNull() || picture.size() != cvDetalle_->Picture().size()) {
        cvDetalle_->VerticalBar()->setValue(0);
        cvDetalle_->HorizontalBar()->setValue(0);
    }
    cvDetalle_->SetPicture(picture);
}

void ccSeccionAnalyzer::OrdenarDetalles(int column) {
    if (TagMenuVista != kVistaDetalles) {
        return;
    }
    Database* db = Window().DBLite();
    QList<int> stored;
    try {
        Resultados(db).ObtenerColumnasDetalles(stored);
    } catch (const RuntimeException&) {
        // Columns that cannot be read name nothing to sort by: the list keeps the order it has.
        return;
    }
    if (column < 0 || column >= stored.size()) {
        return;
    }
    const bool ascending = lbEsquema_->header()->sortIndicatorOrder() == Qt::AscendingOrder;
    const int susid = UltimoIndiceDetalle >= 0 && UltimoIndiceDetalle < lbEsquema_->ListCount()
                          ? lbEsquema_->CellTag(UltimoIndiceDetalle, 0).toInt()
                          : 0;
    // The order is the document's, so that printing and exports list the respondents alike; a
    // read-only document sorts the list without keeping the order.
    if (Window().ArchivoEscribible()) {
        // A full disk is told; the list stays in the order it had.
        if (const Outcome kept = AnalysisWrites::GuardarOrdenDetalles(db, stored.at(column), ascending);
            !kept.Written()) {
            ModMensajes::ShowOutcome(kept, &Window().Ventana(), Window().NombreEncuesta());
            return;
        }
        LlenarEsquemaDetalle();
    } else {
        try {
            EsquemaDetalle::Tabla table = EsquemaDetalle::Llenar(db, FiltroActual());
            EsquemaDetalle::Ordenar(table, column, ascending);
            MostrarTablaDetalle(table);
        } catch (const RuntimeException&) {
            // Nothing is kept of a read-only sort: respondents that cannot be read again stay as listed.
            return;
        }
    }
    // The respondent shown stays selected in its new place.
    for (int row = 0; row < lbEsquema_->ListCount(); ++row) {
        if (lbEsquema_->CellTag(row, 0).toInt() == susid) {
            UltimoIndiceDetalle = row;
            Seleccionar(row);
            break;
        }
    }
}

void ccSeccionAnalyzer::Personalizar() {
    if (Window().DBLite() == nullptr || !Window().PuedeEscribir()) {
        return;
    }
    winConfigurarEsquemaDetalles columns(Window());
    if (columns.AbrirVentana() != 1) {
        return;
    }
    LlenarEsquemaDetalle();
    ColocarResultados();
}
