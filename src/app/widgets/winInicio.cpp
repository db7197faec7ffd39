/*
 * Shows the start window, where the user picks one of three choices and OK carries it out through
 * ModAccionesArchivo. The radio buttons switch the template controls on or off, and each switch
 * refills them: the categories fill the drop-down, and selecting a category fills the list of
 * files. OK, a double click and NuevaEncuesta all take the template from ChosenTemplate, and an
 * empty answer there means that none is chosen. The window keeps no copy of the choice; the
 * controls themselves are the state.
 */
#include "app/widgets/winInicio.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/SilentUpdateCheck.h"
#include "app/TemplateSurveys.h"
#include "app/VersionLabels.h"
#include "app/widgets/App.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "app/widgets/winNuevaVersion.h"
#include "common/pictures/BundlePictures.h"
#include "common/platform/MakerSite.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/MenuBarSistema.h"
#include "preferences/AppState.h"

namespace {

// The splash picture with a one-pixel black outline along its edges.
QPixmap SplashWithOutline() {
    QImage splash = Pictures::ZuzidarIvedudSplash();
    // The same size as the label that shows it. Without a picture, the result is a white box with
    // its outline.
    QImage canvas(QSize(473, 171), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    if (!splash.isNull()) {
        painter.drawImage(QPoint(0, 0), splash);
    }
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size.
    // Taking 1 off puts them on column 472 and row 170, the last ones of a 473 by 171 canvas.
    painter.drawRect(canvas.rect().adjusted(0, 0, -1, -1));
    // The painter has to finish with the canvas before the pixmap is made from it.
    painter.end();
    return QPixmap::fromImage(canvas);
}

}  // namespace

winInicio::winInicio(MenuBarSistema* menuBar, const QString& updateAddress) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Platform::ProductName());
    // Without a menu bar object the window simply has no menus.
    if (menuBar != nullptr) {
        setMenuBar(menuBar->CreateMenuBar(this));
    }
    // Must come before the lines below, which use the label and the radio buttons made here.
    CreateControls();

    // The automatic version check; its notice opens after the reply handler has returned.
    auto* check = new SilentUpdateCheck(updateAddress, AppState::Get().VersionPrograma, this);
    connect(
        check, &SilentUpdateCheck::NewVersion, this,
        [this](const QString& shown) { gRutinasGlobales::MensajeExisteNuevaVersion(shown, this); },
        Qt::QueuedConnection);
    // Started only after the connection is made, so that no answer can be missed.
    check->Run();

    stVersion_->setText(VersionLabels::StartWindow(kVersionZuzidarIvedud(), Platform::Application()));
    rbAbrirArchivo_->setChecked(true);
    SetTemplatesEnabled(false);
}

void winInicio::CreateControls() {
    auto* content = new QWidget(this);
    setCentralWidget(content);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(20, 14, 20, 18);
    page->setSpacing(0);
    // Holds the content at the size its controls ask for, so that it does not stretch.
    page->setSizeConstraint(QLayout::SetFixedSize);

    cvInicio_ = new QLabel(content);
    cvInicio_->setPixmap(SplashWithOutline());
    cvInicio_->setFixedSize(473, 171);
    page->addWidget(cvInicio_);

    stVersion_ = new QLabel(content);
    stVersion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stVersion_->setTextFormat(Qt::PlainText);
    QFont small = stVersion_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    stVersion_->setFont(small);
    QPalette grey = stVersion_->palette();
    grey.setColor(QPalette::WindowText, QColor(50, 50, 50));
    stVersion_->setPalette(grey);
    page->addSpacing(4);
    page->addWidget(stVersion_);
    page->addSpacing(18);

    page->addLayout(CreateChoices(content));
    page->addSpacing(12);

    // Exit stands to the left of OK.
    pbCancelar_ = new QPushButton(kpbSalir(), content);
    pbAceptar_ = new QPushButton(kpbAceptar(), content);
    for (QPushButton* button : {pbCancelar_, pbAceptar_}) {
        button->setMinimumWidth(90);
        button->setAutoDefault(false);
    }
    // Outside a QDialog a default button does not receive Return from other controls;
    // keyPressEvent does that work.
    pbAceptar_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(pbCancelar_);
    buttons->addWidget(pbAceptar_);
    page->addLayout(buttons);

    ConnectControls();
}

// The controls belong to the content widget at once; the layout has no parent until CreateControls
// adds it to the page.
QGridLayout* winInicio::CreateChoices(QWidget* content) {
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(12);
    choices->setVerticalSpacing(12);
    rbNuevoTemplates_ = new QRadioButton(krbNuevoDesdeTemplate(), content);
    rbNuevoVacio_ = new QRadioButton(krbNuevaEncuestaVacia(), content);
    rbAbrirArchivo_ = new QRadioButton(krbAbrirEncuesta(), content);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* choice : {rbNuevoTemplates_, rbNuevoVacio_, rbAbrirArchivo_}) {
        group->addButton(choice);
    }
    pmTemplates_ = new QComboBox(content);
    pmTemplates_->setFixedWidth(192);
    lbArchivos_ = new QListWidget(content);
    lbArchivos_->setFixedSize(192, 134);
    lbArchivos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbArchivos_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbArchivos_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbArchivos_->setDragEnabled(false);
    lbArchivos_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 2px 4px; }"));
    QPalette cells = lbArchivos_->palette();
    // Grey paper while disabled, so the list looks as unavailable as its choice.
    cells.setColor(QPalette::Disabled, QPalette::Base, QColor(237, 237, 237));
    lbArchivos_->setPalette(cells);
    choices->addWidget(rbNuevoTemplates_, 0, 0);
    choices->addWidget(rbNuevoVacio_, 1, 0);
    choices->addWidget(rbAbrirArchivo_, 2, 0);
    choices->addWidget(pmTemplates_, 0, 1);
    // The list covers rows 1 to 3. Row 3 holds nothing else and takes the spare height, which
    // keeps the radio buttons together at the top instead of spreading them along the list.
    choices->addWidget(lbArchivos_, 1, 1, 3, 1);
    choices->setRowStretch(3, 1);
    // 269 + 12 of spacing + 192 for the drop-down gives 473, the width of the splash picture.
    choices->setColumnMinimumWidth(0, 269);
    return choices;
}

void winInicio::ConnectControls() {
    setTabOrder(rbNuevoTemplates_, rbNuevoVacio_);
    setTabOrder(rbNuevoVacio_, rbAbrirArchivo_);
    setTabOrder(rbAbrirArchivo_, pmTemplates_);
    setTabOrder(pmTemplates_, lbArchivos_);
    setTabOrder(lbArchivos_, pbCancelar_);
    setTabOrder(pbCancelar_, pbAceptar_);

    connect(rbNuevoTemplates_, &QRadioButton::toggled, this, [this](bool on) {
        // A change of choice makes two buttons emit toggled, one going off and one going on. Only
        // the one going on acts, so the lists are rebuilt once.
        if (on) {
            SetTemplatesEnabled(true);
        }
    });
    for (QRadioButton* choice : {rbNuevoVacio_, rbAbrirArchivo_}) {
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                SetTemplatesEnabled(false);
            }
        });
    }
    connect(pmTemplates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Clearing the drop-down or setting it to -1 reports a negative index, for which there is
        // no category to look up.
        if (index >= 0) {
            BuscarArchivosTemplates(pmTemplates_->itemData(index).toString());
        }
    });
    connect(lbArchivos_, &QListWidget::itemDoubleClicked, this, [this] { lbArchivos_DoubleClick(); });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, [this] { pbCancelar_Action(); });
}

// Return chooses OK and Escape Exit wherever the focus is, but only once the focused control has
// let the key pass: an open drop-down takes its keys first (Escape closes it, Return picks its
// row), which a window-wide shortcut would take from it.
void winInicio::keyPressEvent(QKeyEvent* event) {
    // The Enter key of the number pad carries KeypadModifier and must still count as a plain key.
    // Any other modifier, as in Ctrl+Return, leaves the key to the main window.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            pbAceptar_Action();
            break;
        case Qt::Key_Escape:
            event->accept();
            pbCancelar_Action();
            break;
        default:
            QMainWindow::keyPressEvent(event);
            break;
    }
}

// The templates are read again even when the controls are being disabled, so the user sees them
// greyed out instead of an empty box. An earlier category or file selection is lost with each
// call.
void winInicio::SetTemplatesEnabled(bool enabled) {
    pmTemplates_->clear();
    pmTemplates_->setEnabled(enabled);
    // Needed here because, with no categories, BuscarTemplates never reaches
    // BuscarArchivosTemplates and old rows would stay.
    lbArchivos_->clear();
    lbArchivos_->setEnabled(enabled);
    BuscarTemplates();
}

void winInicio::BuscarTemplates() {
    pmTemplates_->clear();
    const QStringList categories = TemplateSurveys::Categories(Platform::Paths().SurveyTemplatesFolder());
    {
        // Selecting the first row below fills the list once.
        const QSignalBlocker quiet(pmTemplates_);
        for (const QString& category : categories) {
            pmTemplates_->addItem(category, category);
        }
        // Adding the first item to an empty drop-down makes it current by itself. Without going
        // back to -1, choosing row 0 below would be no change, no signal would come and the file
        // list would stay empty.
        pmTemplates_->setCurrentIndex(-1);
    }
    // Outside the block, so signals flow again and this selection fills the file list. With no
    // categories the index stays at -1 and TemplateChosen answers false.
    if (!categories.isEmpty()) {
        pmTemplates_->setCurrentIndex(0);
    }
}

void winInicio::BuscarArchivosTemplates(const QString& category) {
    lbArchivos_->clear();
    for (const TemplateSurveys::Template& entry :
         TemplateSurveys::Templates(Platform::Paths().SurveyTemplatesFolder(), category)) {
        // Giving the list as parent both appends the row and makes the list its owner, so clear()
        // deletes it.
        auto* row = new QListWidgetItem(entry.shownName, lbArchivos_);
        // The row shows one name and carries the file's own name beside it; ChosenTemplate builds
        // the path from the latter, so the shown name may change freely.
        row->setData(Qt::UserRole, entry.fileName);
    }
}

// A list can have a current row that is not selected, so the current row alone does not prove a
// choice.
bool winInicio::TemplateChosen() const {
    return pmTemplates_->currentIndex() >= 0 && lbArchivos_->currentItem() != nullptr &&
           lbArchivos_->currentItem()->isSelected();
}

// Gives an empty string when nothing is chosen. Callers test for that before going on, because
// NuevoArchivo takes an empty name to mean a new empty survey.
QString winInicio::ChosenTemplate() const {
    if (!TemplateChosen()) {
        return {};
    }
    return TemplateSurveys::TemplateFile(Platform::Paths().SurveyTemplatesFolder(),
                                         pmTemplates_->currentData().toString(),
                                         lbArchivos_->currentItem()->data(Qt::UserRole).toString());
}

void winInicio::pbAceptar_Action() {
    if (rbNuevoTemplates_->isChecked()) {
        // Tells a missing choice apart from the rest: the user gets a message here and the window
        // stays for another try. If the path still comes back empty afterwards, nothing is
        // created.
        if (!TemplateChosen()) {
            ModMensajes::MsgBox2(kErrorSeleccionarTemplate(), ModMensajes::kStopIcon,
                                 Platform::ProductName());
            return;
        }
        if (const QString file = ChosenTemplate(); !file.isEmpty()) {
            ModAccionesArchivo::NuevoArchivo(file);
        }
    } else if (rbNuevoVacio_->isChecked()) {
        ModAccionesArchivo::NuevoArchivo();
    } else {
        ModAccionesArchivo::AbrirArchivo();
    }
}

// Unlike OK, this shows no message when the template choice is on but no template is selected: it
// goes on to create an empty survey.
void winInicio::NuevaEncuesta() {
    if (rbNuevoTemplates_->isChecked()) {
        if (const QString file = ChosenTemplate(); !file.isEmpty()) {
            ModAccionesArchivo::NuevoArchivo(file);
            return;
        }
    }
    ModAccionesArchivo::NuevoArchivo();
}

// Does not look at the radio buttons, as the list is enabled only under the template choice and a
// disabled list receives no double clicks.
void winInicio::lbArchivos_DoubleClick() {
    if (const QString file = ChosenTemplate(); !file.isEmpty()) {
        ModAccionesArchivo::NuevoArchivo(file);
    }
}

void winInicio::pbCancelar_Action() {
    // With an application, Exit asks the whole program to quit; without one, only this window
    // closes.
    if (App* app = App::Instance()) {
        app->Salir();
    } else {
        close();
    }
}

QString winInicio::DefaultUpdateAddress() {
    return MakerSite::UpdateAddress();
}

QString winInicio::krbNuevoDesdeTemplate() {
    return LocalText("winInicio.krbNuevoDesdeTemplate", "Create a new survey using a template:");
}
QString winInicio::krbNuevaEncuestaVacia() {
    return LocalText("winInicio.krbNuevaEncuestaVacia", "Create a new empty survey");
}
QString winInicio::krbAbrirEncuesta() {
    return LocalText("winInicio.krbAbrirEncuesta", "Open an existing survey");
}
QString winInicio::kVersionZuzidarIvedud() {
    return LocalText("winInicio.kVersionZuzidarIvedud", "Version: ");
}
QString winInicio::kErrorSeleccionarTemplate() {
    return LocalText("winInicio.kErrorSeleccionarTemplate", "Error: You must select a template");
}
QString winInicio::kpbSalir() {
    return LocalText("winInicio.kpbSalir", "Exit");
}
// The text is looked up under an App key, not a winInicio one as for the other labels here, so a
// changed translation there also changes this button.
QString winInicio::kpbAceptar() {
    return LocalText("App.kpbAceptar", "OK");
}
