/*
 * Lets the user pick a page in a popup and then one of its questions, and hands the pick back
 * through PreguntaID. The constructor fills the popup, preselects the page of the caller's
 * question and calls pmPaginas_Change once; later page changes reach the same method by signal, so
 * the question list has a single place where it is filled. pbOk_Action copies the pick into MyID
 * and MyNombre before it accepts. Any other way of closing makes PreguntaID fall back on the
 * values saved at construction.
 */
#include "analysis/widgets/winEscogerPregunta.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "analysis/DefinicionCruzada.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "document/Preguntas.h"
#include "section/widgets/VentanaPadre.h"

// The caption is kept as the name to return on Cancel. With no choice yet, preid is 0 and the
// caption is whatever prompt the button shows, so the caller's button keeps that prompt.
winEscogerPregunta::winEscogerPregunta(SectionHost& target, const QPushButton& bevel, int preid)
    : QDialog(VentanaPadre(target)),
      target_(target),
      MyNombreOriginal(ModFuncionesGenerales::QuitarAmpersand(bevel.text())),
      MyIDOriginal(preid),
      pmPaginas_(new QComboBox(this)),
      lbPreguntas_(new QListWidget(this)),
      pbOk_(new QPushButton(LocalText("App.kpbAceptar", "OK"), this)),
      pbCancelar_(new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this)) {
    setObjectName(QStringLiteral("winEscogerPregunta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 268);
    auto* pagina = new QLabel(kPagina(), this);
    pagina->setGeometry(20, 14, 260, 20);
    pmPaginas_->setObjectName(QStringLiteral("pmPaginas"));
    pmPaginas_->setGeometry(20, 40, 260, 26);
    auto* pregunta = new QLabel(kPregunta(), this);
    pregunta->setGeometry(20, 78, 260, 20);
    lbPreguntas_->setObjectName(QStringLiteral("lbPreguntas"));
    lbPreguntas_->setGeometry(20, 104, 260, 106);
    lbPreguntas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPreguntas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(88, 226, 90, 22);
    pbOk_->setDefault(true);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(190, 226, 90, 22);
    pbCancelar_->setAutoDefault(false);

    connect(pmPaginas_, &QComboBox::currentIndexChanged, this, [this] { pmPaginas_Change(); });
    // A double click on a question counts as choosing it and pressing OK.
    connect(lbPreguntas_, &QListWidget::itemDoubleClicked, this, [this] { pbOk_Action(); });
    connect(pbOk_, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // Event_Open: Cancel on the left, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbOk_, pbCancelar_});
    Database* db = target_.DBLite();
    int seleccionada = 0;
    // 0 when the caller has no question yet. No page then matches, unless one had the id 0, and
    // the popup starts on its first row; the same happens when the question's page is not offered.
    const int pagidOriginal = MyIDOriginal > 0 ? Preguntas(db).ObtenerPagID(MyIDOriginal) : 0;
    {
        // Adding the first row to an empty combo box changes its current index and would fill the
        // question list too early. The blocker ends with this block, so the user's own page
        // changes do get through.
        const QSignalBlocker quiet(pmPaginas_);
        for (const DefinicionCruzada::Entrada& page : DefinicionCruzada::PaginasOfrecidas(db)) {
            if (page.id == pagidOriginal) {
                // Taken before addItem, the count is the row this page is about to get: 2 for the
                // third page.
                seleccionada = pmPaginas_->count();
            }
            // A popup row shows an ampersand as it stands.
            pmPaginas_->addItem(page.nombre, page.id);
        }
        // An index of -1 marks an empty popup; pmPaginas_Change then returns at once and the
        // question list stays empty.
        pmPaginas_->setCurrentIndex(pmPaginas_->count() > 0 ? seleccionada : -1);
    }
    pmPaginas_Change();
    lbPreguntas_->setFocus();
}

void winEscogerPregunta::pmPaginas_Change() {
    if (pmPaginas_->currentIndex() < 0) {
        return;
    }
    lbPreguntas_->clear();
    const int pagid = pmPaginas_->currentData().toInt();
    // Row 0 unless the page holds the caller's original question. Going to another page and back
    // selects that original again, not a row clicked in between.
    int seleccionada = 0;
    for (const DefinicionCruzada::Entrada& question :
         DefinicionCruzada::PreguntasOfrecidas(target_.DBLite(), pagid)) {
        if (question.id == MyIDOriginal) {
            seleccionada = lbPreguntas_->count();
        }
        // Given the list as parent, the item is appended to it and belongs to it; the clear above
        // deletes the items of the previous page.
        auto* item = new QListWidgetItem(question.nombre, lbPreguntas_);
        item->setData(Qt::UserRole, question.id);
    }
    if (lbPreguntas_->count() > 0) {
        lbPreguntas_->setCurrentRow(seleccionada);
    }
}

void winEscogerPregunta::pbOk_Action() {
    const QListWidgetItem* item = lbPreguntas_->currentItem();
    // The current item can be unselected, for instance by a Ctrl-click on it, and is then not
    // taken as a choice.
    if (item == nullptr || !item->isSelected()) {
        ModMensajes::MsgBox2(kErrorDebeSeleccionarPregunta(), ModMensajes::kStopIcon,
                             QFileInfo(target_.ArchivoSurvey()).fileName(), this);
        return;
    }
    MyID = item->data(Qt::UserRole).toInt();
    MyNombre = item->text();
    accept();
}

// nombre is written in both cases, so the caller can set its id and caption without asking how the
// dialog closed.
int winEscogerPregunta::PreguntaID(QString& nombre) {
    if (exec() != QDialog::Accepted) {
        // Cancel and the close box leave the caller's choice as it was.
        MyID = MyIDOriginal;
        MyNombre = MyNombreOriginal;
    }
    nombre = MyNombre;
    return MyID;
}

QString winEscogerPregunta::kPagina() {
    return LocalText("winEscogerPregunta.kPagina", "Page:");
}

QString winEscogerPregunta::kPregunta() {
    return LocalText("winEscogerPregunta.kPregunta", "Question:");
}

QString winEscogerPregunta::kErrorDebeSeleccionarPregunta() {
    return LocalText("winEscogerPregunta.kErrorDebeSeleccionarPregunta", "Error: Must select a question");
}
