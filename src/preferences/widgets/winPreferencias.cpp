// winPreferencias: building the window and its seven pages, opening, OK and Cancel. The handlers of
// the pages are in winPreferenciasPaginas.cpp.
#include "preferences/widgets/winPreferencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>

#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/ColourSwatch.h"
#include "preferences/widgets/PreferencesWindowServices.h"

// The guarded pointer turns null by itself when the window is destroyed, so the destructor has
// nothing to reset and Abierta() then gives null.
QPointer<winPreferencias> winPreferencias::abierta_;

namespace {

// The pages lie in the page panel, whose top left corner stands here in the window; the places
// below are given in the window's coordinates, as the rest of the window's controls.
constexpr int kPanelLeft = 142;
constexpr int kPanelTop = 44;

// Turns a place in window coordinates into one relative to the page, the parent of the controls.
// EnPagina(158, 66, 200, 22) gives left 158 - 142 = 16 and top 66 - 44 = 22; the size is
// unchanged.
QRect EnPagina(int left, int top, int width, int height) {
    return {left - kPanelLeft, top - kPanelTop, width, height};
}

// Gives the font at 85 percent, for example 10 points become 8.5. The font must have its size in
// points: pointSizeF() is -1 for a font sized in pixels, such as the window's title font.
QFont SmallFont(const QFont& font) {
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

// Plain text format shows markup characters in a translation as they are. Wrapped text starts at
// the top of its box, while a single line is centred in the height so that it lines up with the
// control beside it.
QLabel* Label(const QString& text, const QRect& place, QWidget* parent, bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

QLabel* RightLabel(const QString& text, const QRect& place, QWidget* parent) {
    auto* label = new clsSuperStaticText(text, parent);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The page list's rows: each page's icon, centred, with its caption under it; the selected row's
// caption in white on the highlight.
class PageRowPainter final : public QStyledItemDelegate {
  public:
    PageRowPainter(QList<QImage> icons, QObject* parent)
        : QStyledItemDelegate(parent), icons_(std::move(icons)) {
        // Every icon stands where the Updates icon stands, so that the column of icons is straight.
        iconWidth_ = icons_.value(winPreferencias::kPaginaActualizaciones).width();
    }

    // Draws the row without calling the base class, so the style adds no background, text or focus
    // frame of its own. A row without an entry in icons_ is left blank.
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row();
        if (row < 0 || row >= icons_.size()) {
            return;
        }
        // The view uses the same painter for the following rows, so the pen, brush, font and
        // antialiasing set here must be undone by the restore() at the end.
        g->save();
        const QRect cell = option.rect;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        if (selected) {
            g->setRenderHint(QPainter::Antialiasing, true);
            g->setPen(Qt::NoPen);
            // The Active colour group is asked for explicitly, so the highlight keeps its full
            // colour when the list loses the focus; the white caption needs that contrast.
            g->setBrush(option.palette.color(QPalette::Active, QPalette::Highlight));
            g->drawRoundedRect(QRectF(cell).adjusted(3, 2, -3, -2), 6, 6);
        }
        const QImage& icon = icons_.at(row);
        const int top = cell.top() + 6;
        if (!icon.isNull()) {
            // Centres by the Updates icon's width, not by this icon's own: with a width of 32 in a
            // cell of 110, every icon starts 39 pixels from the left, and a wider icon only
            // reaches further right.
            g->drawImage(cell.left() + (cell.width() - iconWidth_) / 2, top, icon);
        }
        // The caption is taken from the user role, where CreateControls puts it; the item has no
        // display text.
        const QString caption = index.data(Qt::UserRole).toString();
        g->setFont(SmallFont(option.font));
        const QFontMetrics metrics(g->font());
        g->setPen(selected ? QColor(255, 255, 255) : QColor(0, 0, 0));
        const int x = cell.left() + (cell.width() - metrics.horizontalAdvance(caption)) / 2;
        // drawText takes the baseline, hence the ascent. At least 32 pixels are kept for the icon,
        // so a null image, whose height is 0, still leaves the caption where the other rows have
        // it: 6 + 32 + 4 = 42 pixels below the cell's top, plus the ascent.
        const int baseline = top + std::max(icon.height(), 32) + 4 + metrics.ascent();
        g->drawText(x, baseline, caption);
        g->restore();
    }

  private:
    QList<QImage> icons_;
    int iconWidth_ = 0;
};

}  // namespace

// CreateControls has to come first: Event_Open fills the controls and relies on their handlers
// being connected already. When the constructor returns, the window shows the stored preferences.
winPreferencias::winPreferencias(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kPreferencias());
    // CustomizeWindowHint switches off the default title bar buttons, so the window gets a title
    // and a close button but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls have absolute places and no layout, so the size must not change. The panel and
    // the Cancel button both end at x = 480, which leaves 20 pixels at the right.
    setFixedSize(500, 352);
    abierta_ = this;
    CreateControls();
    Event_Open();
}

winPreferencias::~winPreferencias() = default;

winPreferencias* winPreferencias::Abierta() {
    return abierta_.data();
}

// Keeps one window at a time: a call while one is open brings that one to the front, ignores
// parent and returns at once. Otherwise the call returns after the new window has closed.
void winPreferencias::Mostrar(QWidget* parent) {
    if (winPreferencias* open = Abierta()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // The window is freed when it closes: the next opening reads the preferences again.
    const QPointer<winPreferencias> window = new winPreferencias(parent);
    // exec() runs its own event loop, in which the parent may be destroyed and take this window
    // with it. The guarded pointer is then null and the delete below does nothing.
    window->exec();
    delete window.data();
}

// ---- Building ----------------------------------------------------------------------------------

void winPreferencias::CreateControls() {
    // Builds the list, the heading, the pages and the two buttons, and leaves the values to
    // Event_Open. The selection handler is connected last, when everything on the window exists.
    lbPreferencias_ = new QListWidget(this);
    lbPreferencias_->setGeometry(20, 14, 110, 284);
    lbPreferencias_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPreferencias_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbPreferencias_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbPreferencias_->setUniformItemSizes(true);
    // Entry i of pictures, captions and builders belongs to the same page, and i is also the list
    // row and the index in the stack. A new page therefore needs an entry at the same position in
    // all three, and kPaginas raised with them.
    QImage (*const pictures[kPaginas])() = {&Pictures::General232nsmb, &Pictures::Updates32nsmb,
                                            &Pictures::Fonts32nsmb,    &Pictures::HTML32nsmb,
                                            &Pictures::Charts32nsmb,   &Pictures::DetailsPreferences32nsmb,
                                            &Pictures::Toolbars32nsmb};
    const QString captions[kPaginas] = {kGenerales(), kActualizaciones(), kFamiliaFuentes(), kHTML(),
                                        kGraficos(),  kDetalles(),        kToolbar()};
    QList<QImage> icons;
    for (int row = 0; row < kPaginas; ++row) {
        icons.append(ModFuncionesGenerales::UnificarImagenMascara(pictures[row]()));
        auto* item = new QListWidgetItem(lbPreferencias_);
        item->setData(Qt::UserRole, captions[row]);
        // The item has no display text that a screen reader could find, so the caption is given a
        // second time under the accessible role.
        item->setData(Qt::AccessibleTextRole, captions[row]);
        // The height of 64 holds what PageRowPainter draws: 6 pixels above, 32 for the icon, 4
        // between, and the caption. With uniform item sizes the view may measure one row and use
        // its size for the others, so the rows must agree.
        item->setSizeHint(QSize(100, 64));
    }
    // Made after the loop because the delegate takes the icons as they are now. A view does not
    // own its delegate; the list as parent is what frees it.
    lbPreferencias_->setItemDelegate(new PageRowPainter(icons, lbPreferencias_));

    stPreferencia_ = new QLabel(kGenerales(), this);
    stPreferencia_->setGeometry(142, 14, 338, 22);
    stPreferencia_->setTextFormat(Qt::PlainText);
    QFont title = stPreferencia_->font();
    title.setBold(true);
    // A size in pixels keeps the heading inside its label, which is 22 pixels high, whatever the
    // system's font scale.
    title.setPixelSize(16);
    stPreferencia_->setFont(title);

    ppPreferencias_ = new QStackedWidget(this);
    ppPreferencias_->setGeometry(kPanelLeft, kPanelTop, 338, 254);
    // Pointers to the member functions that fill the pages. addWidget appends, so running through
    // them in order makes the stack index equal to the position in this table.
    void (winPreferencias::*const builders[kPaginas])(QWidget*) = {
        &winPreferencias::CrearGeneral, &winPreferencias::CrearActualizaciones,
        &winPreferencias::CrearFuentes, &winPreferencias::CrearHTML,
        &winPreferencias::CrearGrafico, &winPreferencias::CrearDetalles,
        &winPreferencias::CrearToolbar};
    for (const auto builder : builders) {
        auto* page = new QWidget(ppPreferencias_);
        ppPreferencias_->addWidget(page);
        (this->*builder)(page);
    }

    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setGeometry(390, 310, 90, 26);
    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setGeometry(288, 310, 90, 26);
    pbAceptar_->setDefault(true);
    // Push buttons in a dialog are auto-default, so the one with the focus would answer Enter.
    // Switching that off here and on the buttons of the pages keeps Enter for OK.
    pbCancelar_->setAutoDefault(false);
    connect(pbAceptar_, &QPushButton::clicked, this, &winPreferencias::pbAceptar_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &winPreferencias::pbCancelar_Action);
    connect(lbPreferencias_, &QListWidget::itemSelectionChanged, this, &winPreferencias::SeleccionarLista);
}

void winPreferencias::CrearGeneral(QWidget* page) {
    cbMostrarTips_ = new QCheckBox(LocalText("winPreferencias.kMostrarTips", "Show tips at startup"), page);
    cbMostrarTips_->setGeometry(EnPagina(142, 44, 338, 40));
    cbGuardarScriptAutomatico_ =
        new QCheckBox(LocalText("winPreferencias.kGuardarScript", "Show the script compiler window"), page);
    cbGuardarScriptAutomatico_->setGeometry(EnPagina(142, 96, 338, 40));
    // toggled also fires when the program sets the box, so this handler runs while Event_Open
    // fills the window too; Event_Open replaces draft_ afterwards.
    connect(cbMostrarTips_, &QCheckBox::toggled, this, [this](bool ticked) { draft_.mostrarTips = ticked; });
    connect(cbGuardarScriptAutomatico_, &QCheckBox::toggled, this,
            [this](bool ticked) { draft_.mostrarCompiladorScript = ticked; });
}

void winPreferencias::CrearActualizaciones(QWidget* page) {
    chkActualizarVersionAutomatico_ = new QCheckBox(
        LocalText("winPreferencias.kchkActualizarVersionAutomatico", "Check for updates at startup"), page);
    chkActualizarVersionAutomatico_->setGeometry(EnPagina(142, 44, 338, 20));
    connect(chkActualizarVersionAutomatico_, &QCheckBox::toggled, this,
            [this](bool ticked) { draft_.actualizarVersionAutomatico = ticked; });
    pbActualizarAhora_ = new QPushButton(LocalText("winPreferencias.kpbActualizarAhora", "Check Now"), page);
    pbActualizarAhora_->setGeometry(EnPagina(246, 74, 130, 26));
    pbActualizarAhora_->setAutoDefault(false);

    QLabel* texto1 = Label(kstTexto1(), EnPagina(142, 108, 338, 66), page, true);
    texto1->setFont(SmallFont(texto1->font()));
    stURL_ = Label(QString(), EnPagina(142, 182, 338, 20), page, true);
    stURL_->setFont(SmallFont(stURL_->font()));
    stURL_->setAlignment(Qt::AlignCenter);
    QLabel* texto2 = Label(kstTexto2(), EnPagina(142, 210, 338, 44), page, true);
    texto2->setFont(SmallFont(texto2->font()));

    // The address shown is the address asked: both come from the one setting.
    const QString address = PreferencesWindowServices::Current().DireccionComprobacion();
    // Without an address there is nothing to ask: the button is disabled and its tooltip repeats
    // the reason shown in the label.
    if (address.isEmpty()) {
        stURL_->setText(LocalText("winPreferencias.kSinDireccion",
                                  "This copy was built without an update address: it cannot check."));
        pbActualizarAhora_->setEnabled(false);
        pbActualizarAhora_->setToolTip(stURL_->text());
    } else {
        // Label() made the text plain, which would show the tag itself. The address goes in twice,
        // as target and as visible text, and is escaped so that a character such as & or a quote
        // cannot break the tag: a&b is written as a&amp;b.
        stURL_->setTextFormat(Qt::RichText);
        stURL_->setText(
            QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%1</a>").arg(address.toHtmlEscaped()));
        stURL_->setOpenExternalLinks(true);
        stURL_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    }
    // The services are looked up at the click, so one installed while the window is open gets the
    // request. The address shown is the one read when the page was built.
    connect(pbActualizarAhora_, &QPushButton::clicked, this,
            [this] { PreferencesWindowServices::Current().ComprobarVersion(this); });
}

// Column 0 is a narrow strip, 22 pixels wide, and column 1 holds the family's text. The last row
// is the new-entry row, so with three families ListCount() is 4 and the families are rows 0 to 2.
void winPreferencias::CrearFuentes(QWidget* page) {
    lbFamilia_ = new ConstantsListbox(page);
    lbFamilia_->setGeometry(EnPagina(142, 44, 338, 254));
    lbFamilia_->setColumnCount(2);
    lbFamilia_->setHeaderLabels({QStringLiteral(" "), QStringLiteral(" ")});
    lbFamilia_->header()->setStretchLastSection(true);
    lbFamilia_->setColumnWidth(0, 22);
    lbFamilia_->AlternateRows = false;
    lbFamilia_->DisplayColumnSeparator = false;
    lbFamilia_->DisplayRowSeparator = true;
    lbFamilia_->EnableMouseOver = false;
    lbFamilia_->setAccessibleName(kFamiliaFuentes());
    // A click makes a family's text editable; the new-entry row only takes the plus button.
    connect(lbFamilia_, &ConstantsListbox::CellClick, this, [this](int row, int, int, int) {
        lbFamilia_->SetCellType(
            row, 1, row == lbFamilia_->ListCount() - 1 ? ListboxBase::TypeNormal : ListboxBase::TypeEditable);
    });
    // Opens a row that the user has just added for typing. While Event_Open fills the list, rows
    // are added as well; the flag keeps those from opening an editor.
    connect(lbFamilia_, &ConstantsListbox::RowAdded, this, [this](int row) {
        if (!cargandoDatosListo_) {
            return;
        }
        // The type is set before editItem, because the cell has to be editable when the editor is
        // asked for.
        lbFamilia_->SetCellType(row, 1, ListboxBase::TypeEditable);
        lbFamilia_->editItem(lbFamilia_->RowItem(row), 1);
    });
}

void winPreferencias::CrearHTML(QWidget* page) {
    RightLabel(LocalText("winPreferencias.kstFamiliaFuentes", "Font families:"), EnPagina(142, 44, 139, 20),
               page);
    pmFamilia_ = new QComboBox(page);
    pmFamilia_->setGeometry(EnPagina(293, 42, 187, 24));
    // The index is -1 when the box has no current row, as after it is emptied. Ignoring it keeps
    // the chosen family in draft_ while the rows are being replaced.
    connect(pmFamilia_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            draft_.familiaSeleccionada = pmFamilia_->itemText(index);
        }
    });
    RightLabel(LocalText("winPreferencias.ksttamanoFuente", "Font size:"), EnPagina(142, 76, 212, 20), page);
    RightLabel(LocalText("winPreferencias.kstcolorPagina", "Page text color:"), EnPagina(142, 108, 212, 20),
               page);
    RightLabel(LocalText("winPreferencias.kstColorPregunta", "Question text color:"),
               EnPagina(142, 140, 212, 20), page);
    RightLabel(LocalText("winPreferencias.kstColorRespuesta", "Answer text color:"),
               EnPagina(142, 172, 212, 20), page);
    pmTamanoFuente_ = new QComboBox(page);
    pmTamanoFuente_->setGeometry(EnPagina(366, 74, 70, 24));
    pmTamanoFuente_->addItems(PreferencesDraft::FilasTamanoFuente());
    // Connected after the rows are in: the first row added to an empty box becomes the current
    // one, and that change is not a choice of the user.
    connect(pmTamanoFuente_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { draft_.tamanoFuente = text; });
    swatches_.append(Swatch(&PreferencesDraft::colorPagina, page, EnPagina(366, 108, 40, 20)));
    swatches_.append(Swatch(&PreferencesDraft::colorPregunta, page, EnPagina(366, 140, 40, 20)));
    swatches_.append(Swatch(&PreferencesDraft::colorRespuesta, page, EnPagina(366, 172, 40, 20)));
}

void winPreferencias::CrearGrafico(QWidget* page) {
    RightLabel(LocalText("winPreferencias.kstTipoGrafico", "Chart type:"), EnPagina(142, 44, 163, 20), page);
    pmTipoGrafico_ = new QComboBox(page);
    pmTipoGrafico_->setGeometry(EnPagina(317, 42, 163, 24));
    const std::pair<const char*, const char*> types[] = {{"App.kGraficoBarraHorizontal", "Bar"},
                                                         {"App.kGraficoBarraVertical", "Column"},
                                                         {"App.kGraficoLinea", "Line"},
                                                         {"App.kGraficoTorta", "Pie"}};
    // Row and tag are the same number: the handler below reads the tag, but Event_Open selects by
    // row. The Line type is row 2 with tag 2. Reordering the table changes what a stored number
    // means, and kTiposGrafico must not exceed the table's length.
    for (int tag = 0; tag < PreferencesDraft::kTiposGrafico; ++tag) {
        pmTipoGrafico_->addItem(LocalText(types[tag].first, types[tag].second), tag);
    }
    connect(pmTipoGrafico_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            draft_.tipoGrafico = pmTipoGrafico_->itemData(index).toInt();
        }
    });

    RightLabel(LocalText("winPreferencias.kDecimales", "Decimal:"), EnPagina(142, 75, 163, 20), page);
    pmDecimales_ = new QComboBox(page);
    pmDecimales_->setGeometry(EnPagina(317, 73, 60, 24));
    pmDecimales_->addItems(PreferencesDraft::FilasDecimales());
    // Reads the number from the row's text, not from its index; no current row counts as 0
    // decimals.
    connect(pmDecimales_, &QComboBox::currentIndexChanged, this,
            [this](int index) { draft_.decimales = index >= 0 ? pmDecimales_->itemText(index).toInt() : 0; });

    RightLabel(LocalText("winPreferencias.kstColorGrafico", "Chart color:"), EnPagina(142, 107, 163, 20),
               page);
    swatches_.append(Swatch(&PreferencesDraft::colorGrafico, page, EnPagina(317, 107, 40, 20)));
    RightLabel(LocalText("winPreferencias.kstColorInicioFondo", "Background color from:"),
               EnPagina(142, 139, 163, 20), page);
    swatches_.append(Swatch(&PreferencesDraft::colorFondoInicio, page, EnPagina(317, 139, 40, 20)));
    QLabel* to =
        Label(LocalText("winPreferencias.kstColorFinalFondo", "to"), EnPagina(369, 139, 50, 20), page);
    to->setAlignment(Qt::AlignCenter);
    swatches_.append(Swatch(&PreferencesDraft::colorFondoFin, page, EnPagina(431, 139, 40, 20)));
    RightLabel(LocalText("winPreferencias.kstColorMarco", "Frame color:"), EnPagina(142, 171, 163, 20), page);
    swatches_.append(Swatch(&PreferencesDraft::colorMarco, page, EnPagina(317, 171, 40, 20)));

    // The palette's boxes are children of the page, not of this group. They are created after it,
    // so they lie above it and receive the clicks.
    auto* group = new QGroupBox(LocalText("winPreferencias.kColoresDefecto", "Default colors"), page);
    group->setGeometry(EnPagina(142, 199, 338, 75));
    pbRestaurar_ = new QPushButton(LocalText("winPreferencias.kRestaurar", "Restore"), group);
    // This button is a child of the group, so its place is relative to the group's corner and not
    // to the page: 361 - 142 = 219 and 241 - 199 = 42.
    pbRestaurar_->setGeometry(361 - 142, 241 - 199, 90, 26);
    pbRestaurar_->setAutoDefault(false);
    // Changes the working copy alone; the preferences get the colours at OK. The boxes read their
    // colour when they paint, so they must be told to repaint.
    connect(pbRestaurar_, &QPushButton::clicked, this, [this] {
        draft_.RestaurarColoresDefecto();
        for (ColourSwatch* swatch : cvDefecto_) {
            swatch->update();
        }
    });
    for (int i = 0; i < PreferencesDraft::kColoresPaleta; ++i) {
        // The index is captured by value because the loop variable is gone when the box paints.
        // For a palette shorter than i, value(i) gives an invalid colour, and the box stays blank.
        auto* swatch = new ColourSwatch([this, i] { return draft_.coloresDefecto.value(i); }, page);
        swatch->setGeometry(EnPagina(153 + 22 * (i % 9), 222 + 22 * (i / 9), 20, 20));
        swatch->setAccessibleName(LocalText("winPreferencias.kColoresDefecto", "Default colors") +
                                  QStringLiteral(" %1").arg(i + 1));
        connect(swatch, &ColourSwatch::Clicked, this, [this, i] { cvDefecto_MouseDown(i); });
        cvDefecto_.append(swatch);
    }

    chkSkipped_ = new QCheckBox(LocalText("winPreferencias.kShowSkipped", "Show skipped questions"), page);
    chkSkipped_->setGeometry(EnPagina(142, 277, 338, 20));
    connect(chkSkipped_, &QCheckBox::toggled, this, [this](bool ticked) { draft_.mostrarSkipped = ticked; });
}

void winPreferencias::CrearDetalles(QWidget* page) {
    stDetalles_ = Label(LocalText("winPreferencias.kSeleccioneEncabezado",
                                  "Select the info you want to show in the Survey Details headings."),
                        EnPagina(142, 44, 338, 36), page, true);
    lbDetalles_ = new ListboxBase(page);
    lbDetalles_->setGeometry(EnPagina(142, 86, 338, 160));
    lbDetalles_->setColumnCount(2);
    lbDetalles_->setHeaderHidden(true);
    lbDetalles_->setRootIsDecorated(false);
    lbDetalles_->header()->setStretchLastSection(true);
    lbDetalles_->setColumnWidth(0, 28);
    lbDetalles_->SetColumnType(0, ListboxBase::TypeCheckBox);
    lbDetalles_->setAccessibleName(stDetalles_->text());
    // The row number is the index into the draft's detalles, both when Event_Open ticks the boxes
    // and when the handler below reads them. The order here must therefore stay that of detalles.
    const std::pair<const char*, const char*> rows[] = {
        {"winPreferencias.kIDUsuario", "User ID"},   {"winPreferencias.kIP", "IP Address"},
        {"winPreferencias.kFecha", "Date"},          {"winPreferencias.kPuntos", "Point Values"},
        {"winPreferencias.kNombre", "Name"},         {"winPreferencias.kEmail", "E-mail"},
        {"winPreferencias.kDatoExtra", "Extra Data"}};
    for (const auto& [key, text] : rows) {
        lbDetalles_->AddRow({QString(), LocalText(key, text)});
    }
    // A translation whose heading fits one line gives the list the room.
    if (LocalText("winPreferencias.kIdioma", "2") == QLatin1String("0")) {
        stDetalles_->setGeometry(stDetalles_->x(), stDetalles_->y(), stDetalles_->width(), 20);
        // Moves the top up by 10 and adds 10 to the height, so the lower edge stays where it was:
        // 86 + 160 = 246 and 76 + 170 = 246.
        lbDetalles_->setGeometry(lbDetalles_->x(), lbDetalles_->y() - 10, lbDetalles_->width(),
                                 lbDetalles_->height() + 10);
    }
    // Connected after the rows are added, so that building them does not write into draft_.
    connect(lbDetalles_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        const int row = lbDetalles_->RowOf(item);
        // itemChanged reports a change in either column, and the tick is in column 0. The row
        // check keeps an item that is not in the list, or lies beyond detalles, from being used as
        // an index.
        if (column == 0 && row >= 0 && row < static_cast<int>(draft_.detalles.size())) {
            draft_.detalles[row] = item->checkState(0) == Qt::Checked;
        }
    });
}

void winPreferencias::CrearToolbar(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral("Main"), page);
    group->setGeometry(EnPagina(142, 44, 338, 100));
    // Inside the group's frame, on the page.
    cbOcultarPrincipal_ = new QCheckBox(QStringLiteral("Hide"), page);
    cbOcultarPrincipal_->setGeometry(EnPagina(158, 66, 200, 22));
    pbEditarPrincipal_ = new QPushButton(QStringLiteral("Customize..."), page);
    pbEditarPrincipal_->setGeometry(EnPagina(158, 98, 120, 26));
    pbEditarPrincipal_->setAutoDefault(false);
    // Setting this box in Event_Open runs its handler as well when the toolbar is hidden;
    // cargandoDatosListo_ is not yet set at that time.
    connect(cbOcultarPrincipal_, &QCheckBox::toggled, this, &winPreferencias::cbOcultarPrincipal_Action);
    connect(pbEditarPrincipal_, &QPushButton::clicked, this,
            [this] { AbrirConfigurarToolbar(QStringLiteral("principal")); });
}

// Makes the box for one single colour of the draft, named by a pointer to member, so the same code
// serves the seven colours of the HTML and Chart pages. Painting and clicking both go to draft_ at
// that moment, so the boxes show the stored colours once Event_Open has replaced draft_.
ColourSwatch* winPreferencias::Swatch(QColor PreferencesDraft::*colour, QWidget* page, const QRect& place) {
    auto* swatch = new ColourSwatch([this, colour] { return draft_.*colour; }, page);
    swatch->setGeometry(place);
    connect(swatch, &ColourSwatch::Clicked, this, [this, colour, swatch] {
        // A cancelled picker gives the colour back unchanged.
        draft_.*colour = PreferencesWindowServices::Current().ElegirColor(draft_.*colour, this);
        swatch->update();
    });
    return swatch;
}

// ---- Opening, OK and Cancel ----------------------------------------------------------------------

void winPreferencias::Event_Open() {
    // Cancel to the left of OK.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    // The preferences must have been loaded before the window opens, because the toolbar layouts
    // do not exist until then.
    const clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
    const PreferencesDraft stored = PreferencesDraft::Cargar(preferences);

    for (const QString& family : stored.familias) {
        // Text in the new-entry row makes it a family row and puts a new one below; an empty
        // family needs a text first to become a row of its own.
        const int row = lbFamilia_->ListCount() - 1;
        lbFamilia_->SetCell(row, 1, family.isEmpty() ? QStringLiteral(" ") : family);
        // For an empty family the blank written above made the row, and this takes the blank out
        // again; for other families the same text is written twice. row still points at the
        // family, since the new-entry row was added below it.
        lbFamilia_->SetCell(row, 1, family);
        // Done here because the RowAdded handler returns early during loading.
        lbFamilia_->SetCellType(row, 1, ListboxBase::TypeEditable);
    }
    // This selects the row with that text. If no row has it, the box stays on its first row, while
    // the draft keeps the stored size until the user picks another.
    pmTamanoFuente_->setCurrentText(stored.tamanoFuente);
    chkActualizarVersionAutomatico_->setChecked(stored.actualizarVersionAutomatico);
    pmTipoGrafico_->setCurrentIndex(stored.tipoGrafico);
    chkSkipped_->setChecked(stored.mostrarSkipped);
    // The number of decimals serves as the row index, while the handler reads the row's text, so
    // row n has to read n.
    pmDecimales_->setCurrentIndex(stored.decimales);
    cbMostrarTips_->setChecked(stored.mostrarTips);
    cbGuardarScriptAutomatico_->setChecked(stored.mostrarCompiladorScript);
    for (size_t row = 0; row < stored.detalles.size(); ++row) {
        lbDetalles_->SetCellCheck(static_cast<int>(row), 0, stored.detalles[row]);
    }
    const bool hidden = preferences.ConsultarOcultoToolbarPrincipal();
    cbOcultarPrincipal_->setChecked(hidden);
    // Set directly and not left to the box's handler: unticking a box that is already unticked
    // emits nothing.
    pbEditarPrincipal_->setEnabled(!hidden);

    // The handlers above wrote into the working copy; from here on it is the stored one, whole.
    draft_ = stored;
    LlenarFamilias();
    // From here on a row added to the family list comes from the user, and RowAdded opens it for
    // typing.
    cargandoDatosListo_ = true;
    // Selecting the row runs SeleccionarLista, so this comes last, when the controls are filled
    // and draft_ is complete.
    lbPreferencias_->setCurrentRow(kPaginaGeneral);
}

// The family texts are read from the list at the moment of asking, whereas values such as ticks
// and colours are already in draft_ through their handlers. The result is a copy, and draft_ stays
// as it is.
PreferencesDraft winPreferencias::Borrador() const {
    PreferencesDraft draft = draft_;
    draft.familias = FamiliasDeLista();
    return draft;
}

// Checks first and stores afterwards: on a refusal the message is shown, nothing has been stored,
// and the window stays open with the user's entries.
void winPreferencias::pbAceptar_Action() {
    const PreferencesDraft draft = Borrador();
    if (const std::optional<PreferencesRefusal> refusal = draft.Rechazo()) {
        ModMensajes::MsgBox2(refusal->text, refusal->flags, refusal->title, this);
        return;
    }
    // Stores into the preferences in memory; the file is written at quit. PreferenciasAplicadas
    // must follow, because it rebuilds the open windows from the stored values, and accept() then
    // ends the exec() in Mostrar.
    draft.Guardar(*ModFuncionesOV::PreferenciasVigentes(), Platform::Application().VersionText());
    PreferencesWindowServices::Current().PreferenciasAplicadas();
    accept();
}

// The draft is dropped with the window, so the values it holds do not reach the preferences.
void winPreferencias::pbCancelar_Action() {
    reject();
}

// ---- Texts ---------------------------------------------------------------------------------------

QString winPreferencias::kPreferencias() {
    // The captions are functions and not constants, so a text is looked up when the window is
    // built and not when the program is loaded.
    return LocalText("winPreferencias.kPreferencias", "Preferences");
}
// Serves both as the first row's caption and as the initial heading, which therefore agrees with
// the page selected at opening.
QString winPreferencias::kGenerales() {
    return LocalText("winPreferencias.kGenerales", "General");
}
QString winPreferencias::kActualizaciones() {
    return LocalText("winPreferencias.kActualizaciones", "Updates");
}
// Also the accessible name of the family list, which has no visible caption of its own on its
// page.
QString winPreferencias::kFamiliaFuentes() {
    return LocalText("winPreferencias.kFamiliaFuentes", "Fonts");
}
QString winPreferencias::kHTML() {
    return LocalText("winPreferencias.kHTML", "HTML");
}
QString winPreferencias::kGraficos() {
    return LocalText("winPreferencias.kGraficos", "Chart");
}
QString winPreferencias::kDetalles() {
    return LocalText("winPreferencias.kDetalles", "Details");
}
QString winPreferencias::kToolbar() {
    // A fixed text, without a key for translations, as are the captions inside this page.
    return QStringLiteral("Toolbar");
}
QString winPreferencias::kstTexto1() {
    // Ends with a colon because the label with the address stands directly below it.
    return LocalText(
        "winPreferencias.kstTexto1",
        "Checking the version used in Orvenda Survey protects your privacy. It works by requesting "
        "information about the most recent version from Caldrane web server at the following URL:");
}
QString winPreferencias::kstTexto2() {
    return LocalText(
        "winPreferencias.kstTexto2",
        "The web server will log the date, time and originating IP address of the request. This data "
        "will be neither used nor disclosed.");
}
