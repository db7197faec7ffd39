#include "app/widgets/winNuevoArchivo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/TemplateSurveys.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"

namespace {

constexpr int kAncho = 511;
constexpr int kAlto = 195;

QString TemplatesFolder() {
    return Platform::Paths().SurveyTemplatesFolder();
}

}  // namespace

winNuevoArchivo::winNuevoArchivo(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kNuevoArchivo());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kAncho, kAlto);
    CreateControls();
    // Event_Open: the first category shows, greyed, with its templates unselected.
    BuscarTemplates();
}

void winNuevoArchivo::CreateControls() {
    rbNuevoTemplates_ = new QRadioButton(krbNuevoDesdeTemplate(), this);
    rbNuevoTemplates_->setGeometry(20, 14, 262, 20);
    rbNuevoVacio_ = new QRadioButton(krbNuevaEncuestaVacia(), this);
    rbNuevoVacio_->setGeometry(20, 46, 262, 20);
    rbNuevoVacio_->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(rbNuevoTemplates_);
    group->addButton(rbNuevoVacio_);

    pmTemplates_ = new QComboBox(this);
    pmTemplates_->setGeometry(294, 14, 197, 20);
    pmTemplates_->setEnabled(false);

    lbArchivos_ = new QListWidget(this);
    lbArchivos_->setGeometry(294, 46, 197, 95);
    lbArchivos_->setEnabled(false);
    lbArchivos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbArchivos_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbArchivos_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbArchivos_->setDragEnabled(false);
    // Greyed rows while the list is off, as the start window draws them.
    QPalette cells = lbArchivos_->palette();
    cells.setColor(QPalette::Disabled, QPalette::Base, QColor(237, 237, 237));
    lbArchivos_->setPalette(cells);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setGeometry(299, 153, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setGeometry(401, 153, 90, 22);
    pbCancelar_->setAutoDefault(false);

    setTabOrder(rbNuevoTemplates_, rbNuevoVacio_);
    setTabOrder(rbNuevoVacio_, pmTemplates_);
    setTabOrder(pmTemplates_, lbArchivos_);
    setTabOrder(lbArchivos_, pbCancelar_);
    setTabOrder(pbCancelar_, pbAceptar_);

    connect(rbNuevoTemplates_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            HabilitarTemplates();
        }
    });
    connect(rbNuevoVacio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            DeshabilitarTemplates();
        }
    });
    connect(pmTemplates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            BuscarArchivosTemplates(pmTemplates_->itemData(index).toString());
        }
    });
    connect(lbArchivos_, &QListWidget::itemDoubleClicked, this, [this] { lbArchivos_DoubleClick(); });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    // Escape and the close box reject the dialog as Cancel does.
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winNuevoArchivo::HabilitarTemplates() {
    pmTemplates_->setEnabled(true);
    lbArchivos_->setEnabled(true);
    BuscarTemplates();
}

void winNuevoArchivo::DeshabilitarTemplates() {
    pmTemplates_->setEnabled(false);
    lbArchivos_->setEnabled(false);
    BuscarTemplates();
}

void winNuevoArchivo::BuscarTemplates() {
    lbArchivos_->clear();
    const QStringList categories = TemplateSurveys::Categories(TemplatesFolder());
    {
        // Selecting the first row below fills the list once.
        const QSignalBlocker quiet(pmTemplates_);
        pmTemplates_->clear();
        for (const QString& category : categories) {
            pmTemplates_->addItem(category, category);
        }
        pmTemplates_->setCurrentIndex(-1);
    }
    if (!categories.isEmpty()) {
        pmTemplates_->setCurrentIndex(0);
    }
}

void winNuevoArchivo::BuscarArchivosTemplates(const QString& category) {
    lbArchivos_->clear();
    for (const TemplateSurveys::Template& entry : TemplateSurveys::Templates(TemplatesFolder(), category)) {
        auto* row = new QListWidgetItem(entry.shownName, lbArchivos_);
        row->setData(Qt::UserRole, entry.fileName);
    }
}

bool winNuevoArchivo::TemplateChosen() const {
    return pmTemplates_->currentIndex() >= 0 && lbArchivos_->currentItem() != nullptr &&
           lbArchivos_->currentItem()->isSelected();
}

QString winNuevoArchivo::ChosenTemplate() const {
    if (!TemplateChosen()) {
        return {};
    }
    return TemplateSurveys::TemplateFile(TemplatesFolder(), pmTemplates_->currentData().toString(),
                                         lbArchivos_->currentItem()->data(Qt::UserRole).toString());
}

void winNuevoArchivo::pbAceptar_Action() {
    if (rbNuevoVacio_->isChecked()) {
        if (ModAccionesArchivo::NuevoArchivo()) {
            accept();
        }
        return;
    }
    if (!TemplateChosen()) {
        ModMensajes::MsgBox2(kErrorSeleccionarTemplate(), this);
        return;
    }
    // A template that has gone since the list was read: the dialog stays as it is.
    if (const QString file = ChosenTemplate(); !file.isEmpty() && ModAccionesArchivo::NuevoArchivo(file)) {
        accept();
    }
}

void winNuevoArchivo::lbArchivos_DoubleClick() {
    // The dialog stays open, so the user may make several surveys from one list.
    if (const QString file = ChosenTemplate(); !file.isEmpty()) {
        ModAccionesArchivo::NuevoArchivo(file);
    }
}

QString winNuevoArchivo::kNuevoArchivo() {
    return LocalText("winNuevoArchivo.kNuevoArchivo", "New File");
}
QString winNuevoArchivo::krbNuevoDesdeTemplate() {
    return LocalText("winNuevoArchivo.krbNuevoDesdeTemplate", "Create a new survey using a template:");
}
QString winNuevoArchivo::krbNuevaEncuestaVacia() {
    return LocalText("winNuevoArchivo.krbNuevaEncuestaVacia", "Create a new empty survey");
}
QString winNuevoArchivo::kErrorSeleccionarTemplate() {
    return LocalText("winNuevoArchivo.kErrorSeleccionarTemplate", "Error: You must select a template");
}
