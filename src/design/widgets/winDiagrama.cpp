/*
 * Shows a survey's flowchart in a single tool window and answers its mouse, zoom, export and print
 * commands. DiagramaDibujar is the centre: it hands page selection, zoom and database to the
 * drawer and takes back a recorded picture, the positions of what was drawn and the full rule
 * captions. PaintCanvas, MouseDown and MouseMove then work from those results without drawing the
 * chart anew, so they must come from the same drawing. Positions are kept in picture coordinates,
 * and the scroll value is added or subtracted wherever they meet the canvas. The window follows
 * the life of its survey window and closes when that is destroyed or has lost its survey.
 */
#include "design/widgets/winDiagrama.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/ColorHelpers.h"
#include "design/SurveyCompiler.h"
#include "design/widgets/ListaScript.h"
#include "design/widgets/clsImpresion.h"
#include "document/Paginas.h"
#include "document/Reglas.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/SectionHost.h"
#include "section/widgets/PrintedFile.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/SurveyWindowServices.h"

namespace {

// The QPointer turns null by itself when the window is deleted, so it cannot dangle even if no
// close event came first.
QPointer<winDiagrama>& Ventana() {
    static QPointer<winDiagrama> window;
    return window;
}

// At 72 dots per inch one printer unit is one point.
constexpr int kPrintDpi = 72;

}  // namespace

// The canvas: the window paints it and answers its mouse.
class winDiagrama::Lienzo final : public QWidget {
  public:
    Lienzo(winDiagrama& window, QWidget* parent) : QWidget(parent), window_(window) {
        // Without tracking, Qt reports moves only while a button is held, and MouseMove needs them
        // all to show captions under a resting hand.
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        window_.PaintCanvas(painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        window_.MouseDown(int(event->position().x()), int(event->position().y()));
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        window_.MouseMove(int(event->position().x()), int(event->position().y()));
    }
    void wheelEvent(QWheelEvent* event) override {
        window_.MouseWheel(event->angleDelta().y());
        event->accept();
    }

  private:
    // Stays valid because the canvas is a child of the window it refers to and is destroyed with
    // it.
    winDiagrama& window_;
};

void winDiagrama::MostrarDiagrama(SectionHost& target) {
    if (winDiagrama* open = Ventana()) {
        // The old window closes before the pages are counted, so a survey without pages ends with
        // no flowchart open. Its close event clears Ventana(), and the object itself is deleted
        // later by WA_DeleteOnClose.
        open->close();
    }
    QList<int> pages;
    Paginas(target.DBLite()).ObtenerPaginasID(pages);
    if (pages.isEmpty()) {
        ModMensajes::MsgBox2(kNoExisteNadaMostrarDiagrama(), ModMensajes::kStopIcon, target.NombreEncuesta(),
                             &target.Ventana());
        return;
    }
    auto* window = new winDiagrama();
    // Registered before the survey is assigned, so that a close during the first drawing finds
    // itself in Ventana() and clears it.
    Ventana() = window;
    window->AsignarVentana(&target);
    window->show();
    SectionContainer::AvisarEstado(target);
}

winDiagrama* winDiagrama::VentanaDiagrama() {
    return Ventana();
}

void winDiagrama::ExportarTodos() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The visibility test passes over a window that has been closed but still awaits its
        // deletion.
        if (auto* window = qobject_cast<winDiagrama*>(widget); window != nullptr && window->isVisible()) {
            window->ExportarDiagrama();
        }
    }
}

winDiagrama::winDiagrama() : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    // The window deletes itself on closing, so it has to be created with new and must not be used
    // after a close has been processed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTituloVentanaDiagrama());
    setFixedSize(755, 474);
    canvas_ = new Lienzo(*this, this);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setGeometry(739, 0, 16, 379);
    scroll_->setRange(0, 100);
    scroll_->setSingleStep(1);
    scroll_->setPageStep(20);
    // Without tracking, dragging the slider changes the value on release, so the canvas is
    // repainted once and not throughout the drag.
    scroll_->setTracking(false);
    lista_ = new ListaScript(28, 40, this);
    lista_->setGeometry(20, 391, 470, 63);
    // The four buttons are 34 wide and start 46 apart, which leaves gaps of 12; the last ends at
    // 705 + 34 = 739, where the scroll bar begins.
    const auto bevel = [this](int left) {
        auto* button = new QToolButton(this);
        button->setGeometry(left, 420, 34, 34);
        button->setIconSize(QSize(32, 32));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        return button;
    };
    zoomIn_ = bevel(567);
    zoomOut_ = bevel(613);
    export_ = bevel(659);
    print_ = bevel(705);
    setTabOrder(lista_, scroll_);
    // The scroll value is read at paint time, so scrolling needs a repaint but no new drawing.
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { canvas_->update(); });
    connect(zoomIn_, &QToolButton::clicked, this, &winDiagrama::ZoomMas);
    connect(zoomOut_, &QToolButton::clicked, this, &winDiagrama::ZoomMenos);
    connect(export_, &QToolButton::clicked, this, &winDiagrama::ExportarDiagrama);
    connect(print_, &QToolButton::clicked, this, &winDiagrama::Imprimir);
    // Return and Escape close the window, as its hidden default button did.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &QWidget::close);
    }

    // Open.
    CargarImagenBevelButtons();
    if (const auto preferences = ModFuncionesOV::PreferenciasVigentes()) {
        Diccionario stored;
        preferences->ConsultarValoresVentanas(QStringLiteral("winDiagrama"), stored);
        const QString left =
            ModFuncionesGenerales::ValorDiccionario(stored, QStringLiteral("izquierda")).toString();
        const QString top =
            ModFuncionesGenerales::ValorDiccionario(stored, QStringLiteral("tope")).toString();
        if (!left.isEmpty() || !top.isEmpty()) {
            // A coordinate that was not stored keeps its present value: with just "tope" stored,
            // the window moves up or down and stays in its column.
            move(left.isEmpty() ? x() : left.toInt(), top.isEmpty() ? y() : top.toInt());
        }
    }
    // With a window 755 wide the canvas is 715 wide and ends at 737, just short of the scroll bar
    // at 739. It starts one pixel above the window, so the top line of its frame is cut off.
    canvas_->setGeometry(22, -1, width() - 40, 380);
    // Follows setGeometry because it reads the canvas's final width.
    drawer_.SetAncho(canvas_->width());
    cargoListo_ = true;
    ModFuncionesOV::RegistrarVistaDiagrama(this);
}

winDiagrama::~winDiagrama() {
    // closeEvent withdraws the view too; this covers a window deleted without being closed.
    ModFuncionesOV::RetirarVistaDiagrama(this);
}

bool winDiagrama::SinDocumento() const {
    return target_ == nullptr || target_->DBLite() == nullptr;
}

void winDiagrama::AsignarVentana(SectionHost* target) {
    target_ = target;
    if (target == nullptr) {
        return;
    }
    // The flowchart reads its survey through the survey window: it goes with it, before anything
    // could read the closed survey.
    QObject& window = target->Ventana();
    // target_ is cleared before close(), because closeEvent would otherwise call into a host that
    // is being destroyed. Passing this as context drops the connection if the flowchart goes
    // first.
    connect(&window, &QObject::destroyed, this, [this] {
        target_ = nullptr;
        close();
    });
    // Kept as a bare address for eventFilter to compare, and not to be dereferenced.
    targetObject_ = &window;
    window.installEventFilter(this);
    DiagramaDibujar();
    Compilacion();
}

bool winDiagrama::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the survey window may be half destroyed by now.
    if (event->type() == QEvent::Hide && watched == targetObject_ && SinDocumento()) {
        // Hiding alone is not enough: the host must also be without a survey. The close waits for
        // the event loop, so this window is not closed in the middle of the other's hide event.
        QTimer::singleShot(0, this, &QWidget::close);
    }
    return QWidget::eventFilter(watched, event);
}

// Redraws everything from the current state. The drawer's inputs are set first; the captions and
// line widths are asked for after Dibujar, since they belong to the drawing just made. Without a
// survey the window closes instead.
void winDiagrama::DiagramaDibujar() {
    if (SinDocumento()) {
        close();
        return;
    }
    drawer_.SetPaginaSeleccionada(paginaSeleccionada_);
    drawer_.SetTamano(tamano_);
    drawer_.SetBaseDatos(target_->DBLite());
    drawer_.SetZoomActual(zoomActual_);
    drawer_.SetAncho(canvas_->width());
    p_ = drawer_.Dibujar(pos_);
    textos_ = drawer_.GetCondicionesCompletas();
    drawer_.GetAnchoLineas(anchoIzquierdo_, anchoDerecho_);
    // Needs the new p_, whose height sets the scroll range.
    RecarcularScrollBars();
    // The captions were replaced, so the one shown is dropped until the mouse moves over a caption
    // again.
    reglaAMostrar_ = -1;
    canvas_->update();
}

void winDiagrama::RepintarLienzo() {
    canvas_->update();
}

void winDiagrama::Compilacion() {
    if (SinDocumento()) {
        return;
    }
    // Emptied first so that no result of an earlier check remains. The list receives the addresses
    // of these arrays, which are members and so outlive this call.
    codigos_.clear();
    mensajes_.clear();
    SurveyCompiler(target_->DBLite()).CompileDiagram(codigos_, mensajes_);
    lista_->SetArregloIconos(&codigos_);
    lista_->SetArregloMensajes(&mensajes_);
    lista_->Llenar(true);
}

void winDiagrama::RecarcularScrollBars() {
    if (!p_) {
        return;
    }
    // The range is the part of the picture that does not fit. A picture 1380 high on a canvas of
    // 380 gives a maximum of 1000, a page step of 100 and a single step of 50; one that fits gives
    // 0, steps of 1 and a hidden bar.
    const int maximum = std::max(p_->Height() - canvas_->height(), 0);
    scroll_->setMaximum(maximum);
    scroll_->setPageStep(std::max(maximum / 10, 1));
    scroll_->setSingleStep(std::max(maximum / 20, 1));
    scroll_->setVisible(p_->Height() > canvas_->height());
}

void winDiagrama::PaintCanvas(QPainter& painter) {
    const int v = scroll_->value();
    if (p_) {
        painter.fillRect(canvas_->rect(), Qt::white);
        painter.save();
        // Only the band shown is painted: the flowchart of a long survey is far taller.
        painter.setClipRect(canvas_->rect());
        // Centres the picture sideways and lifts it by the scroll value: a picture 100 narrower
        // than the canvas starts at 50.
        painter.translate((canvas_->width() - p_->Width()) / 2, -v);
        p_->Paint(painter);
        painter.restore();
    }
    // The full caption is painted after the flowchart so that it covers the shortened one. textos_
    // and the TextoRegla positions run in parallel, so the loop stops at the shorter list, and the
    // first entry of the rule that has a picture is enough.
    if (reglaAMostrar_ >= 0 && pos_.ReglaIDs.contains(reglaAMostrar_)) {
        for (qsizetype i = 0; i < textos_.size() && i < pos_.TextoReglaX1.size(); ++i) {
            if (textos_.at(i).ReglaID == reglaAMostrar_ && textos_.at(i).Imagen) {
                painter.save();
                painter.translate(pos_.TextoReglaX1.at(i), pos_.TextoReglaY1.at(i) - v);
                textos_.at(i).Imagen->Paint(painter);
                painter.restore();
                break;
            }
        }
    }
    painter.setPen(QColor(195, 195, 195));
    painter.setBrush(Qt::NoBrush);
    // The frame goes last, over the picture, and is one pixel smaller than the canvas because the
    // outline would otherwise fall outside at the right and bottom.
    painter.drawRect(canvas_->rect().adjusted(0, 0, -1, -1));
}

void winDiagrama::MouseDown(int x, int y) {
    if (SinDocumento()) {
        close();
        return;
    }
    // From canvas to picture coordinates: a click at 100 with the bar at 250 is at 350 in the
    // picture.
    const int yy = y + scroll_->value();
    // A click on neither a page nor a rule leaves -1, which clears the selection.
    paginaSeleccionada_ = -1;
    bool hit = false;
    for (qsizetype i = 0; i < pos_.PaginaIDs.size(); ++i) {
        // A page box is twice as wide as it is high, with its edges included: 80 by 40 when
        // tamano_ is 40. Pages are tried before rules, and a hit skips the rule search.
        if (pos_.PaginaX1.at(i) <= x && x <= pos_.PaginaX1.at(i) + 2 * tamano_ && pos_.PaginaY1.at(i) <= yy &&
            yy <= pos_.PaginaY1.at(i) + tamano_) {
            paginaSeleccionada_ = pos_.PaginaIDs.at(i);
            hit = true;
            break;
        }
    }
    // A rule symbol is a square of half the page box's height, 20 when tamano_ is 40.
    const double side = tamano_ / 2.0;
    for (qsizetype i = 0; !hit && i < pos_.ReglaIDs.size(); ++i) {
        if (pos_.ReglaX1.at(i) <= x && x <= pos_.ReglaX1.at(i) + side && pos_.ReglaY1.at(i) <= yy &&
            yy <= pos_.ReglaY1.at(i) + side) {
            // The page whose condition holds the rule, not the page it leads to.
            Reglas reglas(target_->DBLite());
            Diccionario regla;
            Diccionario condicion;
            QList<int> resids;
            // Two lookups lead to the page: the rule gives its conid, and that condition gives its
            // pagid.
            reglas.ObtenerDatosReglas(pos_.ReglaIDs.at(i), regla, resids);
            reglas.ObtenerDatosCondicion(
                ModFuncionesGenerales::ValorDiccionario(regla, QStringLiteral("conid")).toInt(), condicion);
            paginaSeleccionada_ =
                ModFuncionesGenerales::ValorDiccionario(condicion, QStringLiteral("pagid")).toInt();
            hit = true;
        }
    }
    // Drawn again even when nothing was hit, since losing the selection changes the drawing too.
    DiagramaDibujar();
}

void winDiagrama::MouseMove(int x, int y) {
    const int yy = y + scroll_->value();
    const int before = reglaAMostrar_;
    qsizetype found = -1;
    for (qsizetype i = 0; i < pos_.TextoReglaX1.size() && i < textos_.size(); ++i) {
        if (pos_.TextoReglaX1.at(i) <= x && x <= pos_.TextoReglaX2.at(i) && pos_.TextoReglaY1.at(i) <= yy &&
            yy <= pos_.TextoReglaY2.at(i)) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        reglaAMostrar_ = textos_.at(found).ReglaID;
        if (before == -1) {
            canvas_->update();
        }
    } else if (before >= 0) {
        // Repaints once on leaving a caption; further moves over empty canvas find -1 and cost no
        // repaint.
        reglaAMostrar_ = -1;
        canvas_->update();
    }
    // The canvas takes no focus, so moving over it puts the keyboard in the list of check results.
    lista_->setFocus();
}

void winDiagrama::MouseWheel(int deltaY) {
    const int step = scroll_->singleStep();
    // One step per event, whatever the size of the turn; a positive delta goes up. The scroll bar
    // keeps the value within its range.
    scroll_->setValue(deltaY > 0 ? scroll_->value() + step : scroll_->value() - step);
}

// Zoom has three levels, 50, 100 and 200. This goes up one and stays at 200; ZoomMenos goes down
// one and stays at 50.
void winDiagrama::ZoomMas() {
    Zoom(zoomActual_ == 50 ? 100 : 200);
}

void winDiagrama::ZoomMenos() {
    Zoom(zoomActual_ == 200 ? 100 : 50);
}

void winDiagrama::Zoom(int level) {
    // Back to the top, because the old offset would point at another part of the resized picture.
    scroll_->setValue(0);
    zoomActual_ = level;
    // The page box height follows the level: 20 at 50, 80 at 200 and 40 otherwise. The hit tests
    // in MouseDown use the same value, so it has to change together with the drawing.
    tamano_ = level == 50 ? 20 : (level == 200 ? 80 : 40);
    zoomOut_->setEnabled(level != 50);
    zoomIn_->setEnabled(level != 200);
    DiagramaDibujar();
    CargarImagenBevelButtons();
}

// Chooses the zoom pictures by whether their buttons are enabled, so it has to run after
// setEnabled, as Zoom does.
void winDiagrama::CargarImagenBevelButtons() {
    const auto icon = [](const QImage& picture) {
        return QIcon(QPixmap::fromImage(ModFuncionesGenerales::UnificarImagenMascara(picture)));
    };
    zoomIn_->setIcon(icon(zoomIn_->isEnabled() ? Pictures::ZoomIn32nsmb() : Pictures::ZoomIn32dsmb()));
    zoomOut_->setIcon(icon(zoomOut_->isEnabled() ? Pictures::Zoomout32nsmb() : Pictures::Zoomout32dsmb()));
    export_->setIcon(icon(Pictures::SaveExport32nsmb()));
    print_->setIcon(icon(Pictures::PrintDiagram32nsmb()));
}

void winDiagrama::ExportarDiagrama() {
    if (!p_) {
        return;
    }
    QString path = Platform::FileDialogs().SaveFileName(kGuardarDiagramaTitulo(), kGuardarDiagramaNombre(),
                                                        QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg)"));
    if (path.isEmpty()) {
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix typed decides the format: jpg and jpeg give JPEG, the rest PNG. A name without a
    // suffix gets .png added.
    const QByteArray format =
        suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "jpeg" : "png";
    if (suffix.isEmpty()) {
        path += QStringLiteral(".png");
    }
    // A very tall flowchart is saved smaller rather than as one picture of a gigabyte.
    const QImage image = DibujarDiagrama::Imagen(*p_);
    // The picture is encoded in memory first, so a failed encoding ends here before anything is
    // written at the chosen path.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (image.isNull() || !writer.write(image)) {
        Refuse(path, writer.errorString());
        return;
    }
    // A folder refused or a disk that fails leaves whatever stood at the name as it was: said so.
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    const QString failure = WriteWholeExport(path, bytes, &fallo);
    // A storage fault has its own text for the user; any other failure is shown with the reason
    // that came back.
    if (fallo != StorageFault::Tipo::Ninguno) {
        ModMensajes::MsgBox2(StorageFault::TextoArchivo(fallo, QFileInfo(path).fileName()),
                             ModMensajes::kStopIcon, Platform::ProductName(), this);
    } else if (!failure.isEmpty()) {
        Refuse(path, failure);
    }
}

void winDiagrama::Refuse(const QString& path, const QString& why) {
    // The two-argument arg fills both places in one pass, so a "%2" inside a file name is not
    // replaced by the reason.
    ModMensajes::MsgBox2(kDiagramaNoGuardado().arg(QFileInfo(path).fileName(), why), ModMensajes::kStopIcon,
                         Platform::ProductName(), this);
}

QString winDiagrama::kDiagramaNoGuardado() {
    return LocalText("winDiagrama.kDiagramaNoGuardado",
                     "The flowchart was not saved into \"%1\": %2. Save it again into another folder.");
}

void winDiagrama::Imprimir() {
    if (!p_ || SinDocumento()) {
        return;
    }
    // The print picture leaves out the empty margin left of the lanes.
    const int m = 2 * (tamano_ + anchoIzquierdo_ + anchoDerecho_);
    const int cut = m < p_->Width() ? m : 0;
    RecordedPicture picture(p_->Width() - cut, p_->Height(), Qt::white);
    picture.DrawPicture(p_, -cut, 0);
    // Declared here so that a printer it comes to own lives until printing is over.
    std::unique_ptr<QPrinter> own;
    QPrinter* printer = SurveyWindowServices::PrinterSetUp(this, own);
    if (printer == nullptr) {
        return;
    }
    // Set before the painter begins, as a printer's resolution cannot be changed while it is being
    // painted on.
    printer->setResolution(kPrintDpi);
    if (!SurveyWindowServices::Current().PrintDialog(*printer, this)) {
        return;
    }
    PrintedFile file(*printer);
    if (!file.Ready(this)) {
        return;
    }
    QPainter sheet;
    if (!sheet.begin(printer)) {
        return;
    }
    // A printer that makes its own copies is sent one; otherwise the count is passed on so that
    // the pages are repeated, at least once.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    const int result = clsImpresion::Imprimir(picture, sheet, *printer, copies, true);
    // Ending the painter finishes the output, so it comes before Place deals with the file.
    sheet.end();
    if (result >= 0) {
        file.Place(this);
    }
    if (result < 0) {
        // A negative result is reported as lack of memory. target_ is tested again because the
        // print dialog runs an event loop, during which the survey window may have gone.
        ModMensajes::MsgBox2(kErrorFaltaMemoria(), ModMensajes::kStopIcon,
                             target_ ? target_->NombreEncuesta() : Platform::ProductName(),
                             target_ ? &target_->Ventana() : nullptr);
    }
}

void winDiagrama::closeEvent(QCloseEvent* event) {
    if (const auto preferences = ModFuncionesOV::PreferenciasVigentes()) {
        preferences->AsignarValoresVentana(QStringLiteral("winDiagrama"), x(), y(), width(), height(), false);
    }
    // Withdrawn now and not just in the destructor, because deletion comes later and a redraw
    // request could still arrive in between.
    ModFuncionesOV::RetirarVistaDiagrama(this);
    // Clears the shared pointer only if it still means this window, so a newer one is not
    // forgotten. This precedes AvisarEstado, so whoever asks VentanaDiagrama then gets null.
    if (Ventana() == this) {
        Ventana() = nullptr;
    }
    QWidget::closeEvent(event);
    // Save Flowchart follows: there is none to save now.
    if (target_) {
        SectionContainer::AvisarEstado(*target_);
    }
}

QString winDiagrama::kTituloVentanaDiagrama() {
    return LocalText("winDiagrama.kTituloVentanaDiagrama", "Flowchart");
}

QString winDiagrama::kNoExisteNadaMostrarDiagrama() {
    return LocalText("App.kNoExisteNadaMostrarDiagrama",
                     "Error: To show the flowchart at least one page is needed");
}

QString winDiagrama::kErrorFaltaMemoria() {
    return LocalText("winDiagrama.kErrorFaltaMemoria", "Error: not enough memory.");
}

QString winDiagrama::kGuardarDiagramaTitulo() {
    return LocalText("winDiagrama.kGuardarDiagramaTitulo", "Save Flowchart");
}

// The name proposed in the save dialog; its suffix selects PNG in ExportarDiagrama if the user
// keeps it.
QString winDiagrama::kGuardarDiagramaNombre() {
    return LocalText("winDiagrama.kGuardarDiagramaNombre", "Flowchart.png");
}
