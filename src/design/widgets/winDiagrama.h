// winDiagrama: the flowchart window, one for the whole program, bound to one survey window whose
// survey it shows and never changes: the flowchart drawn by DibujarDiagrama beside a scroll bar,
// two zoom buttons, Save Flowchart and Print, and the flowchart's check results below. A click on
// a page box or a rule symbol selects that page, whose jumps are then drawn wider; the mouse over a
// shortened rule caption shows its whole text. It is redrawn with the survey (RefrescarWinDiagrama)
// and closes with its survey window.
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "design/DibujarDiagrama.h"
#include "section/ModFuncionesOVVistas.h"

class ListaScript;
class QPrinter;
class QScrollBar;
class QToolButton;
class SectionHost;

class winDiagrama final : public QWidget, public ModFuncionesOV::VistaDiagrama {
    Q_OBJECT

  public:
    // View > Flowchart: closes the open flowchart window and opens one for the survey window; a
    // survey without pages gets the message instead.
    static void MostrarDiagrama(SectionHost& target);
    // The one flowchart window, or null.
    static winDiagrama* VentanaDiagrama();
    // File > Save Flowchart: each open flowchart window saves its picture.
    static void ExportarTodos();

    ~winDiagrama() override;

    // ---- ModFuncionesOV::VistaDiagrama ----
    void DiagramaDibujar() override;
    void RepintarLienzo() override;
    void Cerrar() override { close(); }

    void AsignarVentana(SectionHost* target);
    // Saves the picture as PNG or JPEG, in the file the user chooses.
    void ExportarDiagrama();
    void Compilacion();
    // Prints the flowchart without the empty margin at its left.
    void Imprimir();
    void Zoom(int level);
    void ZoomMas();
    void ZoomMenos();

    // What tests and the screenshots read.
    const DibujarDiagrama::Posiciones& Posiciones() const { return pos_; }
    std::shared_ptr<const RecordedPicture> Picture() const { return p_; }
    SectionHost* Target() const { return target_; }
    int PaginaSeleccionada() const { return paginaSeleccionada_; }
    int ReglaAMostrar() const { return reglaAMostrar_; }
    int ZoomActual() const { return zoomActual_; }
    QWidget& cvDiagrama() const { return *canvas_; }
    QScrollBar& sbVerticalDiagrama() const { return *scroll_; }
    ListaScript& lbCompilacionErrores() const { return *lista_; }
    QToolButton& bbZoomMas() const { return *zoomIn_; }
    QToolButton& bbZoomMenos() const { return *zoomOut_; }
    QToolButton& bbExportarDiagrama() const { return *export_; }
    QToolButton& bbImprimir() const { return *print_; }

    // Canvas events, at canvas positions.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseWheel(int deltaY);
    void PaintCanvas(QPainter& painter);

    static QString kTituloVentanaDiagrama();
    static QString kNoExisteNadaMostrarDiagrama();
    static QString kErrorFaltaMemoria();
    static QString kGuardarDiagramaTitulo();
    static QString kGuardarDiagramaNombre();
    // %1 the file's name, %2 why nothing was saved there.
    static QString kDiagramaNoGuardado();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Tells that nothing was saved at path, and why.
    void Refuse(const QString& path, const QString& why);
    winDiagrama();
    void RecarcularScrollBars();
    void CargarImagenBevelButtons();
    // The survey window is gone, or its survey is closed.
    bool SinDocumento() const;

    class Lienzo;
    // The survey window while it lives (its destruction clears it).
    SectionHost* target_ = nullptr;
    const QObject* targetObject_ = nullptr;
    DibujarDiagrama drawer_;
    std::shared_ptr<const RecordedPicture> p_;
    DibujarDiagrama::Posiciones pos_;
    QList<clsTextosCondicionesReglas> textos_;
    QList<int> codigos_;
    QStringList mensajes_;
    int tamano_ = 40;
    int zoomActual_ = 100;
    int anchoIzquierdo_ = 0;
    int anchoDerecho_ = 0;
    int paginaSeleccionada_ = 0;
    int reglaAMostrar_ = -1;
    bool cargoListo_ = false;
    QWidget* canvas_;
    QScrollBar* scroll_;
    ListaScript* lista_;
    QToolButton* zoomIn_;
    QToolButton* zoomOut_;
    QToolButton* export_;
    QToolButton* print_;
};
