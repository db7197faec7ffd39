/*
 * Lets the user name a cross tabulation and pick its two questions, then validates and stores it
 * through DefinicionCruzada. LlamarVentana sets up the state, runs the dialog and returns the
 * stored id, or 0 when nothing was stored. Tag holds the definition being edited, PreID1_ and
 * PreID2_ hold the chosen questions, and the two buttons merely show their names. The ids and the
 * captions must therefore change together, as they do in LlamarVentana and Escoger.
 */
#include "analysis/widgets/winCruzar.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/DefinicionCruzada.h"
#include "analysis/widgets/winEscogerPregunta.h"
#include "common/menu/IdiomasMenu.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// A flat button that names a question on one line and takes no keyboard focus.
QPushButton* BotonPregunta(const QString& name, QWidget* parent) {
    // The Select caption stands until a question is chosen or an existing definition is loaded.
    auto* button = new QPushButton(winCruzar::kSeleccionar(), parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
    return button;
}

}  // namespace

// The widgets are created in the initializer list and placed in the body. The question buttons
// take no focus, so the tab order runs through the name, OK and Cancel only.
winCruzar::winCruzar(SectionHost& target)
    : QDialog(VentanaPadre(target)),
      target_(target),
      efNombre_(new QLineEdit(this)),
      stCruzarDesde_(new QLabel(kCruzarDesde(), this)),
      bbPregunta1_(BotonPregunta(QStringLiteral("bbPregunta1"), this)),
      stCruzarCon_(new QLabel(kCruzarCon(), this)),
      bbPregunta2_(BotonPregunta(QStringLiteral("bbPregunta2"), this)),
      pbOk_(new QPushButton(LocalText("App.kpbAceptar", "OK"), this)),
      pbCancelar_(new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this)) {
    setObjectName(QStringLiteral("winCruzar"));
    setWindowTitle(IdiomasMenu::kmnuCruzadas());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(280, 235);
    auto* nombre = new QLabel(kNombre(), this);
    nombre->setGeometry(20, 14, 157, 20);
    efNombre_->setObjectName(QStringLiteral("efNombre"));
    efNombre_->setGeometry(20, 37, 239, 22);
    stCruzarDesde_->setGeometry(20, 71, 239, 20);
    bbPregunta1_->setGeometry(20, 94, 239, 22);
    stCruzarCon_->setGeometry(20, 128, 239, 20);
    bbPregunta2_->setGeometry(20, 150, 239, 22);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(67, 193, 90, 22);
    pbOk_->setDefault(true);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(169, 193, 90, 22);
    pbCancelar_->setAutoDefault(false);
    setTabOrder(efNombre_, pbOk_);
    setTabOrder(pbOk_, pbCancelar_);

    connect(bbPregunta1_, &QPushButton::clicked, this, [this] { bbPregunta1_Action(); });
    connect(bbPregunta2_, &QPushButton::clicked, this, [this] { bbPregunta2_Action(); });
    connect(pbOk_, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    // Event_Open: Cancel on the left, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbOk_, pbCancelar_});
}

// An id above 0 opens that definition for editing; 0 or less leaves the name empty and the buttons
// on Select. The optional field and text serve to mark a passage of the name.
int winCruzar::LlamarVentana(int croid, AnalysisField field, const QString& text) {
    Tag = croid;
    if (Tag > 0) {
        Database* db = target_.DBLite();
        QString nombre;
        // Fills the name and both question ids through its reference parameters; the ids are
        // needed below for the captions.
        PreguntasCruzadas(db).ObtenerDatos(Tag, nombre, PreID1_, PreID2_);
        efNombre_->setText(nombre);
        Preguntas preguntas(db);
        // A button reads a single ampersand as a shortcut mark, so a question's name goes through
        // ColocarAmpersand before it is shown.
        bbPregunta1_->setText(ModFuncionesGenerales::ColocarAmpersand(preguntas.ObtenerNombre(PreID1_)));
        bbPregunta2_->setText(ModFuncionesGenerales::ColocarAmpersand(preguntas.ObtenerNombre(PreID2_)));
    }
    // Must follow the loading of the name, because setting the text would drop the selection.
    if (field == AnalysisField::CrossTabulationName) {
        ModFuncionesGenerales::SelectTextWithin(efNombre_, text);
    }
    // Cleared before the dialog runs; only a successful pbOk_Action sets it, so Cancel and the
    // close box give 0.
    IDFiltro = 0;
    exec();
    return IDFiltro;
}

// Serves both question buttons. preid is the caller's own member: it goes in as the present choice
// and comes back as the picker's answer, with the caption set to match.
void winCruzar::Escoger(QPushButton& bevel, const QLabel& label, int& preid) {
    winEscogerPregunta picker(target_, bevel, preid);
    // Drops the label's last character, so "with question:" becomes the title "with question". A
    // translation of the label has to end in such a mark, or its last letter is lost.
    picker.setWindowTitle(label.text().chopped(1));
    QString nombre;
    // Fills nombre as it returns, so it has to run before the caption is set.
    preid = picker.PreguntaID(nombre);
    bevel.setText(ModFuncionesGenerales::ColocarAmpersand(nombre));
}

void winCruzar::bbPregunta1_Action() {
    Escoger(*bbPregunta1_, *stCruzarDesde_, PreID1_);
}

void winCruzar::bbPregunta2_Action() {
    Escoger(*bbPregunta2_, *stCruzarCon_, PreID2_);
}

// Validates first, then stores, and closes the dialog only when an id of at least 1 came back. On
// every other path the dialog stays open and IDFiltro remains 0.
void winCruzar::pbOk_Action() {
    const QString title = QFileInfo(target_.ArchivoSurvey()).fileName();
    Database* db = target_.DBLite();
    // A read-only document refuses before anything is checked or written.
    if (db == nullptr || !target_.PuedeEscribir()) {
        return;
    }
    try {
        // Gets Tag as well as the input, just as Guardar does, so both work on the same
        // definition. A text that is not empty is the message for the user.
        const QString error = DefinicionCruzada::Validar(db, Tag, efNombre_->text(), PreID1_, PreID2_);
        if (!error.isEmpty()) {
            ModMensajes::MsgBox2(error, ModMensajes::kStopIcon, title, this);
            return;
        }
        const int croid = DefinicionCruzada::Guardar(db, Tag, efNombre_->text(), PreID1_, PreID2_);
        if (croid < 1) {
            return;
        }
        // Set before accept(), since LlamarVentana returns this value once exec ends.
        IDFiltro = croid;
    } catch (const RuntimeException& e) {
        // The dialog stays open with the user's input; the stored definition is as it was.
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon, title, this);
        return;
    }
    accept();
}

QString winCruzar::kNombre() {
    return LocalText("winCruzar.kNombre", "Name:");
}

QString winCruzar::kCruzarDesde() {
    return LocalText("winCruzar.kCruzarDesde", "Cross data from question:");
}

QString winCruzar::kCruzarCon() {
    return LocalText("winCruzar.kCruzarCon", "with question:");
}

QString winCruzar::kSeleccionar() {
    return LocalText("winCruzar.kSeleccionar", "Select...");
}
