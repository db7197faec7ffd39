/*
 * Edits a copy of the chooser's options and hands it back on OK. The constructor takes the copy
 * into rows_, where an entry's index is also its table row, and MostrarFila draws a row's value
 * cell from it. Typed text flows from the table into rows_; a chosen file or colour goes the other
 * way, into rows_ first and then through MostrarFila to the cell. pbAceptar_Action applies rows_
 * to the chooser and then asks the chooser to store the result.
 */
#include "design/widgets/winOpcionesTemplate.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "common/pictures/BundlePictures.h"
#include "common/platform/FileTypes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "design/widgets/winTiposTemplates.h"
#include "section/widgets/ReadOnlyWindow.h"

using TemplateOptions::Row;

namespace {

constexpr int kValueColumn = 1;
constexpr int kButtonColumn = 2;
constexpr int kSwatchWidth = 60;
constexpr int kRowHeight = 22;

// A one-pixel pen draws the right and bottom edges at x + width and y + height, so both sizes are
// reduced by one to keep the frame inside the pixmap: a swatch of 60 by 16 is framed from 0 to 59
// and from 0 to 15.
QPixmap Swatch(const QColor& color, int height) {
    QPixmap swatch(kSwatchWidth, height);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(QColor(195, 195, 195));
    painter.drawRect(0, 0, kSwatchWidth - 1, height - 1);
    return swatch;
}

}  // namespace

winOpcionesTemplate::winOpcionesTemplate(winTiposTemplates& target) : QDialog(&target), target_(target) {
    setObjectName(QStringLiteral("winOpcionesTemplate"));
    setWindowTitle(TemplateOptions::kOpcionesTemplates());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(592, 314);
    // The steps below use the widgets made here, so this comes first. Prepare comes last, when the
    // buttons inside the table rows exist too.
    CreateControls();
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    stNombreTemplate_->setText(target_.Chooser().NombreTemplate);
    LlenarDatosLista();
    ReadOnlyWindow::Prepare(*this, target_.Target(), {pbAceptar_});
}

void winOpcionesTemplate::CreateControls() {
    auto* stTemplate = new QLabel(TemplateOptions::kstTemplate(), this);
    stTemplate->setGeometry(20, 14, 71, 20);
    stNombreTemplate_ = new QLabel(this);
    stNombreTemplate_->setObjectName(QStringLiteral("stNombreTemplate"));
    stNombreTemplate_->setGeometry(103, 14, 469, 20);
    QFont bold = stNombreTemplate_->font();
    bold.setBold(true);
    stNombreTemplate_->setFont(bold);

    lbOpcionesTemplate_ = new QTableWidget(0, 4, this);
    lbOpcionesTemplate_->setObjectName(QStringLiteral("lbOpcionesTemplate"));
    lbOpcionesTemplate_->setGeometry(20, 46, 552, 216);
    lbOpcionesTemplate_->setHorizontalHeaderLabels(
        {TemplateOptions::klbDescripcion(), TemplateOptions::klbValor(), QStringLiteral(" "), QString()});
    lbOpcionesTemplate_->verticalHeader()->hide();
    lbOpcionesTemplate_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbOpcionesTemplate_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    lbOpcionesTemplate_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbOpcionesTemplate_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The visible columns take 290 + 210 + 33 = 533 of the table's 552 pixels, which leaves 19 for
    // the frame and a vertical scroll bar. The horizontal bar is off, so wider columns would be
    // cut.
    lbOpcionesTemplate_->setColumnWidth(0, 290);
    lbOpcionesTemplate_->setColumnWidth(kValueColumn, 210);
    lbOpcionesTemplate_->setColumnWidth(kButtonColumn, 33);
    lbOpcionesTemplate_->setColumnHidden(3, true);
    lbOpcionesTemplate_->setShowGrid(false);
    lbOpcionesTemplate_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbOpcionesTemplate_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbOpcionesTemplate_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbOpcionesTemplate_->setEditTriggers(QAbstractItemView::SelectedClicked |
                                         QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(380, 274, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(482, 274, 90, 22);
    pbCancelar_->setAutoDefault(false);

    // The signal comes for changes in other columns as well, so column, row and kind are tested
    // before the text goes into rows_.
    connect(lbOpcionesTemplate_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == kValueColumn && item->row() < rows_.size() &&
            rows_.at(item->row()).kind == QLatin1String("textfield")) {
            rows_[item->row()].text = item->text();
        }
    });
    connect(lbOpcionesTemplate_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (row >= 0 && row < rows_.size() && column == kValueColumn &&
            rows_.at(row).kind == QLatin1String("colorpicker")) {
            ElegirColor(row);
        }
    });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// rows_ is filled first because MostrarFila reads it, and the row count is set before the cells
// because setItem needs an existing row.
void winOpcionesTemplate::LlenarDatosLista() {
    rows_ = TemplateOptions::Rows(target_.Chooser());
    lbOpcionesTemplate_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < rows_.size(); ++row) {
        auto* tag = new QTableWidgetItem(rows_.at(row).tag);
        tag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        lbOpcionesTemplate_->setItem(row, 0, tag);
        // The empty item is there for its flags: a cell without an item counts as editable in a
        // QTableWidget, so a double click would open an editor in it.
        auto* button = new QTableWidgetItem();
        button->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        lbOpcionesTemplate_->setItem(row, kButtonColumn, button);
        if (rows_.at(row).kind == QLatin1String("fileselect")) {
            auto* choose = new QToolButton(lbOpcionesTemplate_);
            choose->setObjectName(QStringLiteral("pbArchivo%1").arg(row));
            const QImage picture = Pictures::BotonSeleccionarArchivobmp();
            if (picture.isNull()) {
                choose->setText(QStringLiteral("..."));
            } else {
                choose->setIcon(QPixmap::fromImage(picture));
                choose->setIconSize(picture.size());
            }
            choose->setAutoRaise(true);
            // The row number is captured by value. It stays right because the table is not sorted
            // and its rows keep the order of rows_.
            connect(choose, &QToolButton::clicked, this, [this, row] { ElegirArchivo(row); });
            lbOpcionesTemplate_->setCellWidget(row, kButtonColumn, choose);
        }
        MostrarFila(row);
    }
}

// Builds a new value cell from rows_; setItem deletes the item it replaces. The flags decide how a
// row is edited: file and colour cells lack ItemIsEditable, so the table's edit triggers do not
// open an editor in them.
void winOpcionesTemplate::MostrarFila(int row) {
    const Row& option = rows_.at(row);
    // Without this, setItem would report the new cell through itemChanged as if the user had typed
    // it.
    const QSignalBlocker quiet(lbOpcionesTemplate_);
    auto* value = new QTableWidgetItem();
    if (option.kind == QLatin1String("fileselect")) {
        // The default caption is display only; rows_ keeps the empty path. The tooltip repeats the
        // text because a long path does not fit the column.
        value->setText(option.file.isEmpty() ? TemplateOptions::kArchivoPorDefecto() : option.file);
        value->setToolTip(value->text());
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    } else if (option.kind == QLatin1String("colorpicker")) {
        value->setData(Qt::DecorationRole, Swatch(option.color, kRowHeight - 6));
        value->setData(Qt::UserRole, TemplateOptions::ColorText(option.color));
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    } else {
        value->setText(option.text);
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    lbOpcionesTemplate_->setItem(row, kValueColumn, value);
}

// Can be called from outside with a row number of the caller's, hence the range check. An empty
// result from the dialog leaves the row as it was.
void winOpcionesTemplate::ElegirArchivo(int row) {
    if (row < 0 || row >= rows_.size()) {
        return;
    }
    const QString file = Platform::FileDialogs().OpenFileName(
        TemplateOptions::kOpcionesTemplates(), rows_.at(row).file,
        FileTypes::Join(FileTypes::ImageFiles(), FileTypes::All_Files()));
    if (file.isEmpty()) {
        return;
    }
    rows_[row].file = QFileInfo(file).absoluteFilePath();
    rows_[row].fileChosen = true;
    MostrarFila(row);
}

void winOpcionesTemplate::ElegirColor(int row) {
    if (row < 0 || row >= rows_.size()) {
        return;
    }
    rows_[row].color = ModFuncionesGenerales::ColorDialogo(rows_.at(row).color);
    MostrarFila(row);
}

void winOpcionesTemplate::pbAceptar_Action() {
    // A text still being edited counts as typed.
    if (QWidget* editor = lbOpcionesTemplate_->focusWidget();
        editor != nullptr && editor != lbOpcionesTemplate_) {
        // Taking the focus from the cell editor makes it commit its text. itemChanged then writes
        // it to rows_ at once, before Apply reads them.
        lbOpcionesTemplate_->setFocus();
    }
    TemplateOptions::Apply(rows_, target_.Chooser());
    // When the chooser does not store the data, the window stays open with its rows for another
    // try.
    if (target_.GuardarDatos()) {
        accept();
    }
}
