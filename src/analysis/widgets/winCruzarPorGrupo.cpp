/*
 * Keeps a tree of check boxes and a list of ticked ids in step, then turns them into stored
 * cross-tabulations. The constructor reads pages and questions from the database once; after that
 * the handlers work on the tree alone. Three handlers change ArregloChequeados (a click on a row,
 * Select All and a new first question), and all three keep PreID1 out of it. pbOk_Action reads
 * PreID1 and that list, not the tree, so a change to a check box that leaves the list alone would
 * not be stored. The result travels back through IDFiltro, which LlamarVentana returns once the
 * modal loop ends.
 */
#include "analysis/widgets/winCruzarPorGrupo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "analysis/DefinicionCruzada.h"
#include "analysis/widgets/winCruzar.h"
#include "analysis/widgets/winEscogerPregunta.h"
#include "common/menu/IdiomasMenu.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// Item data role holding the database id, on page rows and question rows alike. A page and a
// question may carry the same number, so code that looks for a question has to search the child
// rows only.
constexpr int kRolId = Qt::UserRole;

}  // namespace

winCruzarPorGrupo::winCruzarPorGrupo(SectionHost& target)
    : QDialog(VentanaPadre(target)),
      target_(target),
      stCruzarDesde_(new QLabel(winCruzar::kCruzarDesde(), this)),
      bbPregunta1_(new QPushButton(winCruzar::kSeleccionar(), this)),
      lbCruzadas_(new QTreeWidget(this)),
      cbSeleccionarTodo_(new QCheckBox(kSeleccionarTodo(), this)),
      pbOk_(new QPushButton(LocalText("App.kpbAceptar", "OK"), this)),
      pbCancelar_(new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this)) {
    setObjectName(QStringLiteral("winCruzarPorGrupo"));
    setWindowTitle(IdiomasMenu::kmnuCruzadas());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(280, 301);
    stCruzarDesde_->setGeometry(20, 14, 239, 20);
    bbPregunta1_->setObjectName(QStringLiteral("bbPregunta1"));
    bbPregunta1_->setGeometry(20, 37, 239, 22);
    bbPregunta1_->setFocusPolicy(Qt::NoFocus);
    bbPregunta1_->setAutoDefault(false);
    bbPregunta1_->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
    auto* con = new QLabel(kCruzarCon(), this);
    con->setGeometry(20, 71, 239, 20);
    lbCruzadas_->setObjectName(QStringLiteral("lbCruzadas"));
    lbCruzadas_->setGeometry(20, 97, 239, 118);
    lbCruzadas_->setHeaderHidden(true);
    lbCruzadas_->setColumnCount(1);
    lbCruzadas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCruzadas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cbSeleccionarTodo_->setObjectName(QStringLiteral("cbSeleccionarTodo"));
    cbSeleccionarTodo_->setGeometry(20, 227, 239, 20);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(67, 259, 90, 22);
    pbOk_->setDefault(true);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(169, 259, 90, 22);
    pbCancelar_->setAutoDefault(false);

    connect(bbPregunta1_, &QPushButton::clicked, this, [this] { bbPregunta1_Action(); });
    connect(lbCruzadas_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { lbCruzadas_CellAction(item); });
    connect(cbSeleccionarTodo_, &QCheckBox::clicked, this, [this] { cbSeleccionarTodo_Action(); });
    connect(pbOk_, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // Event_Open: Cancel on the left, OK 12 pixels to its right; every page listed open with its
    // questions, none ticked.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbOk_, pbCancelar_});
    Database* db = target_.DBLite();
    // itemChanged is already connected here, and each setData, setFlags or setCheckState on a row
    // in the tree would raise it. The blocker keeps the filling from running the click handler.
    const QSignalBlocker quiet(lbCruzadas_);
    for (const DefinicionCruzada::Entrada& page : DefinicionCruzada::PaginasNoFinales(db)) {
        auto* folder = new QTreeWidgetItem(lbCruzadas_, {page.nombre});
        folder->setData(0, kRolId, page.id);
        // Enabled but neither selectable nor checkable: a page is only a heading that can be
        // opened and closed.
        folder->setFlags(Qt::ItemIsEnabled);
        for (const DefinicionCruzada::Entrada& question :
             DefinicionCruzada::PreguntasOfrecidas(db, page.id)) {
            auto* row = new QTreeWidgetItem(folder, {question.nombre});
            row->setData(0, kRolId, question.id);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Unchecked);
        }
        folder->setExpanded(true);
    }
}

// The result of exec is not needed. IDFiltro starts at 0 and pbOk_Action changes it only after a
// successful store, so every other way of closing returns 0, also when the same dialog is shown a
// second time.
int winCruzarPorGrupo::LlamarVentana() {
    IDFiltro = 0;
    exec();
    return IDFiltro;
}

// Walks the pages in order and returns the first question row with that id. The result is null for
// an id that is not listed, such as the 0 of a first question not chosen yet, so callers must test
// it.
QTreeWidgetItem* winCruzarPorGrupo::FilaPregunta(int preid) const {
    for (int page = 0; page < lbCruzadas_->topLevelItemCount(); ++page) {
        QTreeWidgetItem* folder = lbCruzadas_->topLevelItem(page);
        for (int row = 0; row < folder->childCount(); ++row) {
            if (folder->child(row)->data(0, kRolId).toInt() == preid) {
                return folder->child(row);
            }
        }
    }
    return nullptr;
}

// Blocking the tree's signals stops lbCruzadas_CellAction from running, so ArregloChequeados is
// not touched here. The caller has to bring the list into line itself.
void winCruzarPorGrupo::Marcar(QTreeWidgetItem* item, bool checked) {
    const QSignalBlocker quiet(lbCruzadas_);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

// Runs for any change to a row, not just a tick. The id is taken out first and appended again only
// if the row is ticked, so it never stands in the list twice and the order follows the latest
// tick: with 4, 7, 9 ticked, unticking and reticking 7 gives 4, 9, 7.
void winCruzarPorGrupo::lbCruzadas_CellAction(QTreeWidgetItem* item) {
    if (item->parent() == nullptr) {
        return;
    }
    const int preid = item->data(0, kRolId).toInt();
    ArregloChequeados.removeAll(preid);
    if (item->checkState(0) != Qt::Checked) {
        return;
    }
    // A question cannot be crossed with itself. Its id has already left the list above, so after
    // the message only the check mark has to be taken back.
    if (preid == PreID1) {
        ModMensajes::MsgBox2(DefinicionCruzada::kPreguntasIguales(), ModMensajes::kStopIcon,
                             QFileInfo(target_.ArchivoSurvey()).fileName(), this);
        Marcar(item, false);
        return;
    }
    ArregloChequeados << preid;
}

// Rebuilds the list from nothing, so any earlier ticking order gives way to the order of the tree.
// The row of the first question is left unticked without a message, unlike a direct click on it.
void winCruzarPorGrupo::cbSeleccionarTodo_Action() {
    const bool todo = cbSeleccionarTodo_->isChecked();
    ArregloChequeados.clear();
    for (int page = 0; page < lbCruzadas_->topLevelItemCount(); ++page) {
        QTreeWidgetItem* folder = lbCruzadas_->topLevelItem(page);
        for (int row = 0; row < folder->childCount(); ++row) {
            QTreeWidgetItem* item = folder->child(row);
            const int preid = item->data(0, kRolId).toInt();
            const bool tick = todo && preid != PreID1;
            Marcar(item, tick);
            if (tick) {
                ArregloChequeados << preid;
            }
        }
    }
}

void winCruzarPorGrupo::bbPregunta1_Action() {
    winEscogerPregunta picker(target_, *bbPregunta1_, PreID1);
    // Drops the label's last character, its colon, so that "Cross data from question:" becomes the
    // title "Cross data from question".
    picker.setWindowTitle(stCruzarDesde_->text().chopped(1));
    QString nombre;
    // After Cancel the picker returns the id and caption it was given, so the lines below then
    // simply set the same choice again.
    PreID1 = picker.PreguntaID(nombre);
    // Qt takes a lone ampersand in a button's text as a shortcut mark, so the name goes through
    // ColocarAmpersand; the picker runs QuitarAmpersand when it reads the caption back.
    bbPregunta1_->setText(ModFuncionesGenerales::ColocarAmpersand(nombre));
    // The new first question may have been ticked earlier. List and check box are both cleared,
    // because Marcar changes the box alone.
    ArregloChequeados.removeAll(PreID1);
    if (QTreeWidgetItem* item = FilaPregunta(PreID1)) {
        Marcar(item, false);
    }
}

void winCruzarPorGrupo::pbOk_Action() {
    const QString title = QFileInfo(target_.ArchivoSurvey()).fileName();
    Database* db = target_.DBLite();
    if (PreID1 == 0 || ArregloChequeados.isEmpty()) {
        ModMensajes::MsgBox2(DefinicionCruzada::kSeleccionarAmbasPreguntas(), ModMensajes::kStopIcon, title,
                             this);
        return;
    }
    // A read-only document refuses before anything is written.
    if (db == nullptr || !target_.PuedeEscribir()) {
        return;
    }
    QList<int> croids;
    // The whole group goes over in one call, in ticking order. A RuntimeException leaves IDFiltro
    // at 0 and the dialog open for another try.
    try {
        croids = DefinicionCruzada::GuardarGrupo(db, PreID1, ArregloChequeados);
    } catch (const RuntimeException& e) {
        // Nothing of this OK is stored; the dialog keeps the user's choice.
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon, title, this);
        return;
    }
    IDFiltro = croids.isEmpty() ? 0 : croids.last();
    accept();
}

QString winCruzarPorGrupo::kCruzarCon() {
    return LocalText("winCruzarPorGrupo.kCruzarCon", "with questions:");
}

QString winCruzarPorGrupo::kSeleccionarTodo() {
    return LocalText("winCruzarPorGrupo.kSeleccionarTodo", "Select All");
}
