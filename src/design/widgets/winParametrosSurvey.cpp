/*
 * Edits the survey's settings on four tabs and writes them together on OK. The constructor builds
 * the controls, connects the handlers and then loads a SurveySettingsForm into them; Formulario
 * reads them back into a new form, which is checked and saved. Two things are kept outside the
 * controls: the start and end date-times, each edited by a date and a time control, and the point
 * values, keyed by the tag of their list row. Check boxes govern which groups of controls are
 * enabled, and their handlers are also called directly after loading, because a box that does not
 * change sends no signal.
 */
#include "design/widgets/winParametrosSurvey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include "common/pictures/modImagenes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/DateField.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/widgets/clsListBoxSuper.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

namespace {

// The controls' places are given in the window's coordinates; a tab's page begins here.
constexpr int kPageLeft = 22;
constexpr int kPageTop = 40;

// Both roles are stored on column 0 of a points row, also when they are needed for the points cell
// in column 1. The tag is the row's key in the store of point values and in the list's record of
// open folders.
constexpr int kTagRole = Qt::UserRole + 20;
constexpr int kEditableRole = Qt::UserRole + 21;

// The joined name is a temporary that lives until the call has returned, so its constData can be
// passed on. For "ktpFiltros" the key is "winParametrosSurvey.ktpFiltros".
QString Text(const char* name, const char* english) {
    return LocalText((QByteArray("winParametrosSurvey.") + name).constData(), english);
}

// Converts window coordinates to page coordinates: a control given at 41, 56 lands at 19, 16 on
// its page. It returns the pointer with its own type, so that a control can be made, placed and
// assigned in one expression.
template <class Control>
Control* Place(Control* control, int left, int top, int width, int height) {
    control->setGeometry(left - kPageLeft, top - kPageTop, width, height);
    return control;
}

QPlainTextEdit* TextArea(QWidget* page, const char* name) {
    auto* area = new QPlainTextEdit(page);
    area->setObjectName(QString::fromLatin1(name));
    // Tab leaves the area instead of typing a tab character, so the keyboard can walk through the
    // fields.
    area->setTabChangesFocus(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

QLineEdit* LineField(QWidget* page, const char* name) {
    auto* field = new QLineEdit(page);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// The program's one-line text field, with its one-step undo.
QLineEdit* UndoableLineField(QWidget* page, const char* name) {
    QLineEdit* field = LineField(page, name);
    SuperLineUndo::Attach(field);
    return field;
}

QCheckBox* CheckBox(QWidget* page, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// An icon kind without a picture here, or with an empty one, gives an empty QIcon, and the row is
// then shown without a picture.
QIcon Icon(OutlineRow::Icono icono) {
    const QImage* image = nullptr;
    switch (icono) {
        case OutlineRow::Icono::Pagina:
            image = &modImagenes::pEsqPagina;
            break;
        case OutlineRow::Icono::Texto:
            image = &modImagenes::pEsqTexto;
            break;
        case OutlineRow::Icono::Radio:
            image = &modImagenes::pEsqRadio;
            break;
        case OutlineRow::Icono::PopUp:
            image = &modImagenes::pEsqPopUp;
            break;
        case OutlineRow::Icono::Check:
            image = &modImagenes::pEsqCheck;
            break;
        case OutlineRow::Icono::Lista:
            image = &modImagenes::pEsqLista;
            break;
        case OutlineRow::Icono::Fecha:
            image = &modImagenes::pEsqFecha;
            break;
        case OutlineRow::Icono::Matriz:
            image = &modImagenes::pEsqMatriz;
            break;
        case OutlineRow::Icono::Clasificacion:
            image = &modImagenes::pEsqClasificacion;
            break;
        default:
            break;
    }
    return image != nullptr && !image->isNull() ? QIcon(QPixmap::fromImage(*image)) : QIcon();
}

// The points list's backgrounds: page rows tinted, points cells that take no points hatched, and
// a rule on the left of the cells that do.
class PointsDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The background is painted first and the base class then draws text and icon over it. The
    // list is reached through the delegate's parent; while it is disabled, no background is added.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* list = qobject_cast<const QWidget*>(parent());
        if (list != nullptr && list->isEnabled()) {
            const QRect cell = option.rect;
            // Tag and editable flag are read from column 0 of the same row whichever cell is being
            // painted, because they are stored there alone.
            const QString tag = index.siblingAtColumn(0).data(kTagRole).toString();
            const bool editable = index.siblingAtColumn(0).data(kEditableRole).toBool();
            const bool page = tag.startsWith(QLatin1String("pag"));
            // Save and restore keep the grey pen from reaching the base class and the cells
            // painted after this one.
            painter->save();
            if (page) {
                painter->fillRect(cell, QColor(237, 243, 254));
            } else if (index.column() == 1) {
                painter->setPen(QColor(220, 220, 220));
                painter->drawLine(cell.topLeft(), cell.bottomLeft());
                if (!editable) {
                    for (int x = 10; x <= cell.width(); x += 10) {
                        painter->drawLine(cell.left() + x, cell.top(), cell.left() + x - 10, cell.bottom());
                    }
                }
            }
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

}  // namespace

QString winParametrosSurvey::kTituloSurveyParametros() {
    return Text("kTituloSurveyParametros", "Survey Settings");
}

// The handlers are connected before the values are loaded, so boxes that loading switches on run
// their actions. The date and time handlers hold back until gCargoListo is set at the end of
// loading.
winParametrosSurvey::winParametrosSurvey(SectionHost& target) : QDialog(target.Window()), target_(target) {
    setObjectName(QStringLiteral("winParametrosSurvey"));
    setWindowTitle(kTituloSurveyParametros());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(558, 626);
    CreateControls();
    ConnectHandlers();
    // Cancel where OK was laid out, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    InicializarValoresObjetos();
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_});
}

// The tabs are numbered 0 to 3 in the order they are added here. Abrir and a refusal from Check
// select a tab by that number, so a new order has to be carried through to both.
void winParametrosSurvey::CreateControls() {
    tpParametrosEncuesta_ = new QTabWidget(this);
    tpParametrosEncuesta_->setObjectName(QStringLiteral("tpParametrosEncuesta"));
    tpParametrosEncuesta_->setGeometry(20, 14, 518, 558);
    const QString titles[] = {Text("ktpFiltros", "Filter"), Text("ktpInvitaciones", "Invitations"),
                              Text("ktpAtributos", "Attributes"), Text("ktpPuntajes", "Point Values")};
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget(tpParametrosEncuesta_);
        tpParametrosEncuesta_->addTab(pages[i], titles[i]);
    }
    CreateFilterTab(pages[0]);
    CreateInvitationsTab(pages[1]);
    CreateAttributesTab(pages[2]);
    CreatePointsTab(pages[3]);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(346, 584, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(448, 584, 90, 22);
    pbCancelar_->setAutoDefault(false);
    tpParametrosEncuesta_->setCurrentIndex(0);
}

// The controls are children of the page, not of the group boxes, which only draw a frame.
// Disabling a group box would therefore not reach them, and the handlers switch them one by one.
// Each group box is made before the controls inside its frame, as later siblings lie on top.
void winParametrosSurvey::CreateFilterTab(QWidget* page) {
    chkFiltroFecha_ = Place(CheckBox(page, "chkFiltroFecha", Text("kchkFiltroPorFecha", "Filter by date")),
                            41, 56, 181, 20);
    Place(new QGroupBox(page), 41, 76, 474, 137)->setObjectName(QStringLiteral("gbFecha"));
    const auto label = [page](const char* name, const QString& text, int left, int top, int width) {
        auto* st = Place(new clsSuperStaticText(text, page), left, top, width, 20);
        st->setObjectName(QString::fromLatin1(name));
        st->setEnabled(false);
        return st;
    };
    const auto date = [page](const char* name, int left, int top) {
        // The date is just a starting value; loading puts the form's own in its place. The same
        // goes for the time control below.
        auto* control = Place(new QDateEdit(QDate(2006, 4, 24), page), left, top, 113, 23);
        control->setObjectName(QString::fromLatin1(name));
        control->setCalendarPopup(true);
        DateField::TypedDigitsReplaceTheClickedPart(control);
        return control;
    };
    const auto time = [page](const char* name, int left, int top) {
        auto* control = Place(new QTimeEdit(QTime(10, 0, 0), page), left, top, 113, 23);
        control->setObjectName(QString::fromLatin1(name));
        control->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        DateField::TypedDigitsReplaceTheClickedPart(control);
        return control;
    };
    QLabel* stFechaInicio = label("stFechaInicio", Text("kstDesdeFecha", "Start:"), 61, 107, 69);
    dcFechaDesde_ = date("dcFechaDesde", 142, 107);
    QLabel* stHoraInicio = label("stHoraInicio", Text("kstTiempo", "Time:"), 267, 107, 60);
    tcHoraDesde_ = time("tcHoraDesde", 335, 107);
    QLabel* stFechaFin = label("stFechaFin", Text("kstHastaFecha", "End:"), 61, 139, 69);
    dcFechaHasta_ = date("dcFechaHasta", 142, 139);
    QLabel* stHoraFin = label("stHoraFin", Text("kstTiempo", "Time:"), 267, 139, 60);
    tcHoraHasta_ = time("tcHoraHasta", 335, 139);
    QLabel* stMensajeErrorFecha =
        label("stMensajeErrorFecha", Text("kstMensajeError", "Error Message:"), 61, 171, 118);
    efMensajeErrorFiltroFecha_ =
        Place(UndoableLineField(page, "efMensajeErrorFiltroFecha"), 187, 171, 261, 22);
    // Holds what chkFiltroFecha_Action switches, labels included. The box itself must stay out of
    // the list, or it would disable itself and could not be turned on again.
    dateControls_ = {dcFechaDesde_, dcFechaHasta_, tcHoraDesde_, tcHoraHasta_, efMensajeErrorFiltroFecha_,
                     stFechaInicio, stFechaFin,    stHoraInicio, stHoraFin,    stMensajeErrorFecha};

    chkFiltroUsuarios_ =
        Place(CheckBox(page, "chkFiltroUsuarios", Text("kchkFiltroPorUsuario", "Filter by IP / Cookie")), 41,
              225, 181, 20);
    Place(new QGroupBox(page), 41, 245, 475, 132)->setObjectName(QStringLiteral("gbUsuario"));
    chkFiltroIP_ = Place(CheckBox(page, "chkFiltroIP", Text("kchkFiltroPorIP", "Filter by IP address")), 61,
                         273, 253, 20);
    chkFiltroCookie_ =
        Place(CheckBox(page, "chkFiltroCookie", Text("kchkFiltroPorCookies", "Filter by cookie")), 61, 305,
              253, 20);
    stMensajeErrorIpCookie_ =
        label("stMensajeErrorIpCookie", Text("kstMensajeError", "Error Message:"), 58, 337, 118);
    efMensajeErrorFiltroIPCookie_ =
        Place(UndoableLineField(page, "efMensajeErrorFiltroIPCookie"), 188, 337, 260, 22);
}

void winParametrosSurvey::CreateInvitationsTab(QWidget* page) {
    chkPorInvitacion_ =
        Place(CheckBox(page, "chkPorInvitacion", Text("kchkPorInvitacion", "Survey by invitation")), 41, 50,
              181, 20);
    auto* main =
        Place(new QGroupBox(Text("kgbInvitacionLogin", "Invitation Main Page"), page), 41, 82, 476, 243);
    main->setObjectName(QStringLiteral("gbInvitacionPaginaPrincipal"));
    const auto label = [page](const char* name, const QString& text, int left, int top, int width) {
        auto* st = Place(new QLabel(text, page), left, top, width, 20);
        st->setObjectName(QString::fromLatin1(name));
        return st;
    };
    QLabel* stMensajeInvitacion =
        label("stMensajeInvitacion", Text("kstMensajeInvitacion", "Invitation message:"), 56, 107, 438);
    QLabel* stCodigoInvitacion =
        label("stCodigoInvitacion", Text("kstCampoInvitacion", "Invitation code text:"), 56, 193, 129);
    efCampoInvitacion_ = Place(LineField(page, "efCampoInvitacion"), 197, 192, 297, 22);
    efMensajeInvitacion_ = Place(TextArea(page, "efMensajeInvitacion"), 56, 132, 438, 50);
    efMensajeContinueDespues_ = Place(TextArea(page, "efMensajeContinueDespues"), 56, 263, 438, 50);
    QLabel* stMensajeInvitacion1 = label(
        "stMensajeInvitacion1",
        Text("kstMensajeContinueDespues", "\"Survey Saved. You can continue later\" message:"), 56, 232, 438);
    auto* errors = Place(new QGroupBox(Text("kgbMensajesError", "Error Messages"), page), 41, 337, 476, 206);
    errors->setObjectName(QStringLiteral("gbInvitacionMensajeError"));
    QLabel* stCodigoMaloInvitacion =
        label("stCodigoMaloInvitacion", Text("kstLoginEquivocado", "Wrong code:"), 56, 361, 438);
    efMensajeErrorLogin_ = Place(TextArea(page, "efMensajeErrorLogin"), 56, 393, 442, 50);
    QLabel* stMensajeContestoInvitacion = label(
        "stMensajeContestoInvitacion", Text("kstInvitadoContesto", "Survey already taken:"), 56, 455, 438);
    efMensajeInvitadoConesto_ = Place(TextArea(page, "efMensajeInvitadoConesto"), 56, 485, 442, 50);
    // Follows chkPorInvitacion_ in the same way as dateControls_ follows its box. A field added to
    // this tab stays enabled without invitations unless it is listed here.
    invitationControls_ = {efCampoInvitacion_,        efMensajeInvitacion_,        efMensajeErrorLogin_,
                           efMensajeInvitadoConesto_, stMensajeInvitacion,         stCodigoInvitacion,
                           stCodigoMaloInvitacion,    stMensajeContestoInvitacion, stMensajeInvitacion1,
                           efMensajeContinueDespues_};
    // Top to bottom, as the fields stand.
    setTabOrder(chkPorInvitacion_, efMensajeInvitacion_);
    // Without these links Tab would follow the order of creation, in which efCampoInvitacion_
    // comes before the message that stands above it.
    setTabOrder(efMensajeInvitacion_, efCampoInvitacion_);
    setTabOrder(efCampoInvitacion_, efMensajeContinueDespues_);
    setTabOrder(efMensajeContinueDespues_, efMensajeErrorLogin_);
    setTabOrder(efMensajeErrorLogin_, efMensajeInvitadoConesto_);
}

void winParametrosSurvey::CreateAttributesTab(QWidget* page) {
    Place(new clsSuperStaticText(Text("kstnombreArchivo", "Survey Script Name:"), page), 41, 50, 221, 20)
        ->setObjectName(QStringLiteral("stNombreArchivo"));
    efNombreArchivo_ = Place(UndoableLineField(page, "efNombreArchivo"), 274, 50, 220, 22);
    Place(new QGroupBox(Text("kgbEncodingTexto", "Text Encoding"), page), 41, 84, 468, 85)
        ->setObjectName(QStringLiteral("GroupBox1"));
    // Both radio buttons have the page as parent, and that is what makes them exclude each other.
    // Another radio button placed directly on this page would join the same choice.
    rbUsarEncoding_ =
        Place(new QRadioButton(Text("krbUsarEncoding", "Use encoding"), page), 57, 106, 205, 20);
    rbUsarEncoding_->setObjectName(QStringLiteral("rbUsarEncoding"));
    pmTiposEncodings_ = Place(new QComboBox(page), 274, 106, 220, 20);
    pmTiposEncodings_->setObjectName(QStringLiteral("pmTiposEncodings"));
    rbEquivalenteNumerico_ =
        Place(new QRadioButton(Text("krbUsarEquivalenteNumerico", "Use numeric equivalents"), page), 57, 138,
              205, 20);
    rbEquivalenteNumerico_->setObjectName(QStringLiteral("rbEquivalenteNumerico"));
    chkProgreso_ =
        Place(CheckBox(page, "chkProgreso", Text("kchkProgreso", "Include progress bar in the survey")), 41,
              181, 393, 20);
    cbContinuarEncuesta_ =
        Place(CheckBox(page, "cbContinuarEncuesta",
                       Text("kAllowUserContinueSurveyLater",
                            "Allow the user to continue the survey later (only by Invitation)")),
              41, 213, 468, 20);
    cbPreguntasEnumeradas_ = Place(CheckBox(page, "cbPreguntasEnumeradas",
                                            Text("kMostrarPreguntasEnumeradas",
                                                 "Include automatic numbering of questions in the survey")),
                                   41, 245, 468, 20);
    cbBotonBack_ = Place(CheckBox(page, "cbBotonBack", Text("kBackButton", "Display \"Back\" button")), 41,
                         277, 468, 20);
}

void winParametrosSurvey::CreatePointsTab(QWidget* page) {
    chkTipoEvaluacion_ =
        Place(CheckBox(page, "chkTipoEvaluacion",
                       Text("kchkTipoEvaluacion", "Activate point values for the questions")),
              44, 50, 394, 20);
    lbCuestionario_ = Place(new clsListBoxSuper(page), 44, 82, 470, 462);
    lbCuestionario_->setObjectName(QStringLiteral("lbCuestionario"));
    lbCuestionario_->setColumnCount(2);
    lbCuestionario_->setHeaderLabels(
        {Text("klbPreguntaRespuesta", "Questions / Answers"), Text("klbValor", "Points")});
    // The last column would otherwise stretch and ignore the width set below. Column 0 takes the
    // remaining space instead, and the points column begins at 470 * 15 / 100 = 70 pixels.
    lbCuestionario_->header()->setStretchLastSection(false);
    lbCuestionario_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lbCuestionario_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    lbCuestionario_->setColumnWidth(1, 470 * 15 / 100);
    lbCuestionario_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCuestionario_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Folders open and close by their arrows; a double click does nothing of its own here.
    lbCuestionario_->setExpandsOnDoubleClick(false);
    // The parent serves two ends: the view does not own its delegate, so the parent deletes it,
    // and paint reads the list's enabled state through it.
    lbCuestionario_->setItemDelegate(new PointsDelegate(lbCuestionario_));
    // A click on a heading orders nothing: the rows keep the survey's order.
    lbCuestionario_->OnDespuesSort = [] { return true; };
    lbCuestionario_->setEnabled(false);
}

void winParametrosSurvey::ConnectHandlers() {
    connect(chkFiltroFecha_, &QCheckBox::toggled, this, [this] { chkFiltroFecha_Action(); });
    // After loading, each control replaces only its own parts of the date-time.
    connect(dcFechaDesde_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (gCargoListo) {
            FechaDesde.setDate(date);
        }
    });
    // Only the time part is replaced: moving the start from 10:00:00 to 08:30:00 leaves the day as
    // it was. Until loading ends the form's values are already in FechaDesde and FechaHasta, so
    // the controls' signals are ignored.
    connect(tcHoraDesde_, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        if (gCargoListo) {
            FechaDesde.setTime(time);
        }
    });
    connect(dcFechaHasta_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (gCargoListo) {
            FechaHasta.setDate(date);
        }
    });
    connect(tcHoraHasta_, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        if (gCargoListo) {
            FechaHasta.setTime(time);
        }
    });
    connect(chkFiltroUsuarios_, &QCheckBox::toggled, this, [this] { chkFiltroUsuarios_Action(); });
    // The two boxes share one action, each passing itself as the changed box and the other as its
    // partner.
    connect(chkFiltroIP_, &QCheckBox::toggled, this,
            [this] { chkFiltroIPCookie_Action(chkFiltroIP_, chkFiltroCookie_); });
    connect(chkFiltroCookie_, &QCheckBox::toggled, this,
            [this] { chkFiltroIPCookie_Action(chkFiltroCookie_, chkFiltroIP_); });
    connect(chkPorInvitacion_, &QCheckBox::toggled, this, [this] { chkPorInvitacion_Action(); });
    // Choosing one radio button turns the other off, so the action runs for both. It just reads
    // the final state, and running twice does no harm.
    connect(rbUsarEncoding_, &QRadioButton::toggled, this, [this] { rbEncoding_Action(); });
    connect(rbEquivalenteNumerico_, &QRadioButton::toggled, this, [this] { rbEncoding_Action(); });
    connect(chkTipoEvaluacion_, &QCheckBox::toggled, this, [this] { chkTipoEvaluacion_Action(); });

    // Points typed into a cell reach the store when the edit ends.
    connect(lbCuestionario_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1 && EsRespuestaEditable(item)) {
            DiccValoresPuntajes_.insert(item->data(0, kTagRole).toString(),
                                        PointValuesTree::ValorNumerico(item->text(1)));
        }
    });
    // Open and closed folders are recorded under their tag, where CargarListaPuntaje looks them up
    // when it rebuilds the rows.
    connect(lbCuestionario_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        lbCuestionario_->SetExpandDiccionario(item->data(0, kTagRole).toString(), true);
    });
    connect(lbCuestionario_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        lbCuestionario_->SetExpandDiccionario(item->data(0, kTagRole).toString(), false);
    });
    // Keys in the points column go through here. Tab is taken over to move to the next answer and
    // reported as handled; on a row without points other keys are declined with false, and on an
    // answer the four-digit check decides. Tab is tested first, so it works from a row that takes
    // no points as well.
    lbCuestionario_->OnCellKeyDown = [this](int row, int column, const QString& key) {
        if (column != 1) {
            return false;
        }
        QTreeWidgetItem* item = lbCuestionario_->RowItem(row);
        if (key == QStringLiteral("\t")) {
            EditarSiguiente(item);
            return true;
        }
        if (!EsRespuestaEditable(item)) {
            return false;
        }
        return ModFuncionesGenerales::ValidarSoloCuatroNumerosLista(*lbCuestionario_, row, column, key);
    };
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    // Escape and the close box reject the window as Cancel does: nothing is written.
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- Enabling rules ------------------------------------------------------------------------------

void winParametrosSurvey::chkFiltroFecha_Action() {
    for (QWidget* control : dateControls_) {
        control->setEnabled(chkFiltroFecha_->isChecked());
    }
}

// Turning the user filter off also clears both boxes under it, so OK cannot store an IP or cookie
// filter without it. Turning it on enables them but checks neither.
void winParametrosSurvey::chkFiltroUsuarios_Action() {
    if (chkFiltroUsuarios_->isChecked()) {
        chkFiltroIP_->setEnabled(true);
        chkFiltroCookie_->setEnabled(true);
        efMensajeErrorFiltroIPCookie_->setEnabled(true);
        stMensajeErrorIpCookie_->setEnabled(true);
        return;
    }
    chkFiltroIP_->setChecked(false);
    chkFiltroIP_->setEnabled(false);
    chkFiltroCookie_->setChecked(false);
    chkFiltroCookie_->setEnabled(false);
    // Has to follow the unchecking. With both boxes on, clearing the IP box runs
    // chkFiltroIPCookie_Action while the cookie box is still checked, which enables this field
    // again for a moment. If neither box was on, no signal comes and this line alone disables it.
    efMensajeErrorFiltroIPCookie_->setEnabled(false);
    stMensajeErrorIpCookie_->setEnabled(false);
}

// The error message can be typed while at least one of the two filters is on. The result is the
// same whichever box is passed first.
void winParametrosSurvey::chkFiltroIPCookie_Action(QCheckBox* changed, QCheckBox* other) {
    efMensajeErrorFiltroIPCookie_->setEnabled(changed->isChecked() || other->isChecked());
}

void winParametrosSurvey::chkPorInvitacion_Action() {
    for (QWidget* control : invitationControls_) {
        control->setEnabled(chkPorInvitacion_->isChecked());
    }
}

void winParametrosSurvey::rbEncoding_Action() {
    pmTiposEncodings_->setEnabled(rbUsarEncoding_->isChecked());
}

void winParametrosSurvey::chkTipoEvaluacion_Action() {
    lbCuestionario_->setEnabled(chkTipoEvaluacion_->isChecked());
}

// ---- Loading -------------------------------------------------------------------------------------

void winParametrosSurvey::InicializarValoresObjetos() {
    Database* db = target_.DBLite();
    const SurveySettingsForm form = SurveySettingsForm::Load(db, QDateTime::currentDateTime());
    // The full date-times are taken before the controls are set, because each control shows half
    // of one and Formulario returns these members, not the controls' values.
    FechaDesde = form.fechaDesde;
    FechaHasta = form.fechaHasta;

    pmTiposEncodings_->clear();
    for (const SurveySettingsForm::EncodingRow& row : SurveySettingsForm::EncodingRows(db)) {
        // A negative tag marks a divider in the encoding list. The separator carries no data,
        // which Formulario relies on to tell it from an encoding.
        if (row.tag < 0) {
            pmTiposEncodings_->insertSeparator(pmTiposEncodings_->count());
        } else {
            pmTiposEncodings_->addItem(row.nombre, row.tag);
        }
    }
    // The first item added became current by itself. Clearing the selection lets a form without an
    // encoding show none instead of the first in the list.
    pmTiposEncodings_->setCurrentIndex(-1);

    dcFechaDesde_->setDate(FechaDesde.date());
    tcHoraDesde_->setTime(FechaDesde.time());
    dcFechaHasta_->setDate(FechaHasta.date());
    tcHoraHasta_->setTime(FechaHasta.time());
    chkFiltroFecha_->setChecked(form.filtroFecha);
    efMensajeErrorFiltroFecha_->setText(form.mensajeErrorFecha);
    // The two boxes are set before the one that governs them. If the form has one of them on but
    // the user filter off, the governing box does not change and sends nothing; the direct call to
    // chkFiltroUsuarios_Action further down then clears them.
    chkFiltroCookie_->setChecked(form.filtroCookie);
    chkFiltroIP_->setChecked(form.filtroIP);
    chkFiltroUsuarios_->setChecked(form.filtroUsuarios);
    chkProgreso_->setChecked(form.progreso);
    cbContinuarEncuesta_->setChecked(form.continuarEncuesta);
    cbPreguntasEnumeradas_->setChecked(form.preguntasEnumeradas);
    cbBotonBack_->setChecked(form.botonBack);
    chkPorInvitacion_->setChecked(form.porInvitacion);
    efMensajeErrorLogin_->setPlainText(form.mensajeErrorLogin);
    efMensajeInvitadoConesto_->setPlainText(form.mensajeInvitadoContesto);
    efCampoInvitacion_->setText(form.campoInvitacion);
    efMensajeInvitacion_->setPlainText(form.mensajeInvitacion);
    efMensajeContinueDespues_->setPlainText(form.mensajeContinueDespues);
    chkTipoEvaluacion_->setChecked(form.cuestionario);
    efMensajeErrorFiltroIPCookie_->setText(form.mensajeErrorIPCookie);
    efNombreArchivo_->setText(form.nombreArchivo);
    if (form.encoding > 0) {
        // findData gives -1 for an encoding the list lacks, and the combo box then shows no
        // selection.
        pmTiposEncodings_->setCurrentIndex(pmTiposEncodings_->findData(form.encoding));
    }
    rbUsarEncoding_->setChecked(form.usarEncoding);
    rbEquivalenteNumerico_->setChecked(!form.usarEncoding);

    // Every group shows the state its governing box gives it, also a box that loading left off.
    chkFiltroFecha_Action();
    chkFiltroUsuarios_Action();
    // chkFiltroUsuarios_Action has just enabled the message field without looking at the two
    // boxes; this disables it again if both are off.
    if (chkFiltroUsuarios_->isChecked()) {
        chkFiltroIPCookie_Action(chkFiltroIP_, chkFiltroCookie_);
    }
    chkPorInvitacion_Action();
    rbEncoding_Action();
    chkTipoEvaluacion_Action();

    DiccValoresPuntajes_.clear();
    CargarListaPuntaje();
    // Set last, so that the date and time changes made above are not taken for the user's.
    gCargoListo = true;
}

// ---- Point values list ---------------------------------------------------------------------------

void winParametrosSurvey::CargarListaPuntaje() {
    // Filling cells and opening folders would otherwise reach the handlers, and expansions made
    // here would be recorded as the user's own.
    const QSignalBlocker quiet(lbCuestionario_);
    lbCuestionario_->DeleteAllRows();
    AddPointRows(lbCuestionario_->invisibleRootItem(),
                 PointValuesTree::Cargar(target_.DBLite(), DiccValoresPuntajes_));
    // The list counts only the rows it shows: the points cells take their type while all show.
    lbCuestionario_->expandAll();
    QList<QTreeWidgetItem*> folders;
    for (QTreeWidgetItemIterator it(lbCuestionario_); *it != nullptr; ++it) {
        if (EsRespuestaEditable(*it)) {
            lbCuestionario_->SetCellType(lbCuestionario_->RowOf(*it), 1, ListboxBase::TypeEditable);
        }
        // AddPointRows gives this policy to folders, so a folder is recognised even when it has no
        // children.
        if ((*it)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
            folders << *it;
        }
    }
    // A new list opens every folder; one the user closed stays closed while the list lives.
    for (QTreeWidgetItem* folder : folders) {
        folder->setExpanded(lbCuestionario_->GetExpandDiccionario(folder->data(0, kTagRole).toString()));
    }
}

// Calls itself for the children, with the new item as their parent, so the tree takes the shape
// and order of the rows. Each item belongs to its parent, and the top rows to the list's invisible
// root.
void winParametrosSurvey::AddPointRows(QTreeWidgetItem* parent, const QList<PointRow>& rows) {
    for (const PointRow& row : rows) {
        auto* item = new QTreeWidgetItem(parent, QStringList{row.text});
        item->setData(0, kTagRole, row.tag);
        item->setData(0, kEditableRole, row.editable);
        item->setIcon(0, Icon(row.icono));
        if (row.editable) {
            // Item flags hold for the whole row, not for one column; CargarListaPuntaje marks the
            // points cell itself as editable. A tag missing from the store shows 0.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            item->setText(1, QString::number(DiccValoresPuntajes_.value(row.tag)));
        }
        item->setChildIndicatorPolicy(row.folder ? QTreeWidgetItem::ShowIndicator
                                                 : QTreeWidgetItem::DontShowIndicator);
        AddPointRows(item, row.children);
    }
}

// Accepts null, so that the result of a row lookup can be passed without a test of its own.
bool winParametrosSurvey::EsRespuestaEditable(const QTreeWidgetItem* item) const {
    return item != nullptr && item->data(0, kEditableRole).toBool();
}

// Moves the editing to the next answer that takes points, top to bottom, and from the last back to
// the first. Rows inside a closed folder have no row number and are skipped.
void winParametrosSurvey::EditarSiguiente(QTreeWidgetItem* from) {
    QList<QTreeWidgetItem*> editable;
    for (QTreeWidgetItemIterator it(lbCuestionario_); *it != nullptr; ++it) {
        if (EsRespuestaEditable(*it) && lbCuestionario_->RowOf(*it) >= 0) {
            editable << *it;
        }
    }
    if (editable.isEmpty()) {
        return;
    }
    const qsizetype at = editable.indexOf(from);
    // With three answers, index 2 gives (2 + 1) % 3 = 0, the first one. A starting row that takes
    // no points is not in the list, so indexOf gives -1 and the first answer is used.
    QTreeWidgetItem* next = editable.at(at < 0 ? 0 : (at + 1) % editable.size());
    // The open editor ends first (its text reaches the store), then the next one opens.
    lbCuestionario_->setFocus();
    // The zero timer waits until the present key event is done and the old editor can close.
    // Passing the list as context drops the call if the list is gone by then. The item is held by
    // a plain pointer, so the rows must not be rebuilt in between.
    QTimer::singleShot(0, lbCuestionario_, [list = lbCuestionario_, next] {
        list->setCurrentItem(next, 1);
        list->editItem(next, 1);
        // While a cell is being edited, indexWidget returns its editor. Its text is selected so
        // that typing replaces the old points; if no line edit has opened, nothing is done.
        if (auto* line = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()))) {
            line->selectAll();
        }
    });
}

// Copies the points of all answers into the store, whether their folder is open or not.
void winParametrosSurvey::RecorrerListaPuntajes() {
    for (QTreeWidgetItemIterator it(lbCuestionario_); *it != nullptr; ++it) {
        if (EsRespuestaEditable(*it)) {
            // A cell still being edited counts with what its editor holds.
            const int row = lbCuestionario_->RowOf(*it);
            // A row hidden in a closed folder has a negative row number, so its text is read from
            // the item instead of the cell.
            const QString text = row >= 0 ? lbCuestionario_->CellText(row, 1) : (*it)->text(1);
            DiccValoresPuntajes_.insert((*it)->data(0, kTagRole).toString(),
                                        PointValuesTree::ValorNumerico(text));
        }
    }
}

// ---- Opening, OK ---------------------------------------------------------------------------------

void winParametrosSurvey::Seleccionar(DesignField field, const QString& text) {
    // These four fields all lie on the invitations tab. The tab is not turned here, so the caller
    // has to show it; for any other field nothing is selected.
    switch (field) {
        case DesignField::InvitationCodeLabel:
            ModFuncionesGenerales::SelectTextWithin(efCampoInvitacion_, text);
            break;
        case DesignField::InvitationMessage:
            ModFuncionesGenerales::SelectTextWithin(efMensajeInvitacion_, text);
            break;
        case DesignField::InvitationLoginError:
            ModFuncionesGenerales::SelectTextWithin(efMensajeErrorLogin_, text);
            break;
        case DesignField::InvitationAlreadyAnswered:
            ModFuncionesGenerales::SelectTextWithin(efMensajeInvitadoConesto_, text);
            break;
        default:
            break;
    }
}

// Collects the window's state without changing it. Date-times and points come from the members,
// not from the controls, so RecorrerListaPuntajes has to run first to bring the points up to date.
SurveySettingsForm winParametrosSurvey::Formulario() const {
    SurveySettingsForm form;
    form.filtroFecha = chkFiltroFecha_->isChecked();
    form.fechaDesde = FechaDesde;
    form.fechaHasta = FechaHasta;
    form.mensajeErrorFecha = efMensajeErrorFiltroFecha_->text();
    form.filtroUsuarios = chkFiltroUsuarios_->isChecked();
    form.filtroIP = chkFiltroIP_->isChecked();
    form.filtroCookie = chkFiltroCookie_->isChecked();
    form.mensajeErrorIPCookie = efMensajeErrorFiltroIPCookie_->text();
    form.porInvitacion = chkPorInvitacion_->isChecked();
    form.mensajeInvitacion = efMensajeInvitacion_->toPlainText();
    form.campoInvitacion = efCampoInvitacion_->text();
    form.mensajeErrorLogin = efMensajeErrorLogin_->toPlainText();
    form.mensajeInvitadoContesto = efMensajeInvitadoConesto_->toPlainText();
    form.mensajeContinueDespues = efMensajeContinueDespues_->toPlainText();
    form.nombreArchivo = efNombreArchivo_->text();
    form.usarEncoding = rbUsarEncoding_->isChecked();
    const QVariant tag = pmTiposEncodings_->currentData();
    // No selection gives 0, a row without data, which is a separator, gives -1, and an encoding
    // gives its tag. The validity test is needed because toInt on missing data would give 0, the
    // same as no selection.
    form.encoding = pmTiposEncodings_->currentIndex() < 0 ? 0 : tag.isValid() ? tag.toInt() : -1;
    form.progreso = chkProgreso_->isChecked();
    form.preguntasEnumeradas = cbPreguntasEnumeradas_->isChecked();
    form.continuarEncuesta = cbContinuarEncuesta_->isChecked();
    form.botonBack = cbBotonBack_->isChecked();
    form.cuestionario = chkTipoEvaluacion_->isChecked();
    form.puntos = DiccValoresPuntajes_;
    return form;
}

// Runs in a fixed order: end the edit, test that the survey can be written, gather the points,
// check, save. The window closes only when all of it succeeds; any other way out leaves it open
// with the entries in place.
void winParametrosSurvey::pbAceptar_Action() {
    // A points cell being edited ends its edit, so that its value reaches the store.
    lbCuestionario_->setFocus();
    pbAceptar_->setFocus();
    if (!target_.PuedeEscribir()) {
        return;
    }
    RecorrerListaPuntajes();
    const SurveySettingsForm form = Formulario();
    const QString title = target_.NombreEncuesta();
    // A check number of 0 means the form was accepted. Otherwise the tab named by the refusal is
    // brought to the front before the message, so the user sees the settings it speaks of.
    if (const SurveySettingsForm::Refusal refusal = form.Check(); refusal.check != 0) {
        tpParametrosEncuesta_->setCurrentIndex(refusal.tab);
        ModMensajes::MsgBox2(refusal.message, ModMensajes::kStopIcon, title, this);
        pbAceptar_->setFocus();
        return;
    }
    if (const Outcome saved = form.Save(target_.DBLite()); !saved.Written()) {
        ModMensajes::ShowOutcome(saved, this, title);
        return;
    }
    accept();
}

void winParametrosSurvey::Abrir(SectionHost& target, int tab, DesignField field, const QString& text) {
    winParametrosSurvey window(target);
    // The tab is turned before the text is selected, so that a field on that tab is already on the
    // visible page. Both happen before exec, which holds this call until the window closes.
    window.tpParametrosEncuesta_->setCurrentIndex(tab);
    window.Seleccionar(field, text);
    window.exec();
}
