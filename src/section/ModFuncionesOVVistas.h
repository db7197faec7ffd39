// ModFuncionesOV (the survey window's views): the helpers that bring a survey window's views up
// to date after the survey changed, or draw one on request: the open flowchart windows are
// redrawn, the window's background builder of the respondent details is restarted, one
// respondent's details are drawn with the header lines the user chose, and an outline list is
// opened or closed as a whole. The views come with later parts of the program; the helpers reach
// them through the small interfaces below, which those views implement.
#pragma once

#include <QImage>
#include <memory>

class SurveyDocument;

namespace ModFuncionesOV {

// An open flowchart window. It registers itself while it is open (RegistrarVistaDiagrama).
class VistaDiagrama {
  public:
    virtual ~VistaDiagrama() = default;
    // Draws its flowchart again from the survey.
    virtual void DiagramaDibujar() = 0;
    // Repaints its canvas with the background erased.
    virtual void RepintarLienzo() = 0;
    // Closes the window (before a file dialog, which it would otherwise stay in front of).
    virtual void Cerrar() {}
};

// A survey window's background builder of the page and question header pictures of the
// respondent details view.
class ConstructorDetalle {
  public:
    virtual ~ConstructorDetalle() = default;
    virtual void Run() = 0;
    virtual void Kill() = 0;
};

// The drawer of one respondent's details.
class DibujoDetalle {
  public:
    virtual ~DibujoDetalle() = default;
    virtual void SetUsuarioID(int susid) = 0;
    virtual void SetColocarID(bool on) = 0;
    virtual void SetColocarIP(bool on) = 0;
    virtual void SetColocarFecha(bool on) = 0;
    virtual void SetColocarPuntos(bool on) = 0;
    virtual void SetColocarNombre(bool on) = 0;
    virtual void SetColocarEmail(bool on) = 0;
    virtual void SetColocarExtra(bool on) = 0;
    virtual QImage Detalle() = 0;
};

// What the helpers need of a survey window: its one details builder and new builders and drawers
// working on its survey.
class VentanaDetalles {
  public:
    virtual ~VentanaDetalles() = default;
    // The running builder, kept by the window; null when none runs.
    virtual std::unique_ptr<ConstructorDetalle>& MyDetalleJob() = 0;
    virtual std::unique_ptr<ConstructorDetalle> NuevoConstructorDetalle() = 0;
    virtual std::unique_ptr<DibujoDetalle> NuevoDibujoDetalle() = 0;
};

// An outline list of pages and questions (the Design and Analysis outlines).
class ListaEsquema {
  public:
    virtual ~ListaEsquema() = default;
    // Sets every entry of the list's expanded-state record.
    virtual void SetExpandirTodos(bool expand) = 0;
    // Rebuilds the rows from the survey; with expand every page row is opened, otherwise each
    // takes its recorded state.
    virtual void Ordenar(bool expand) = 0;
    virtual int ListCount() const = 0;
    virtual void SetListIndex(int row) = 0;
};

// A flowchart window while it is open: they are redrawn in the order they opened.
void RegistrarVistaDiagrama(VistaDiagrama* view);
void RetirarVistaDiagrama(VistaDiagrama* view);
// Whether a flowchart window is open.
bool HayVistaDiagrama();

// After the pages or the rules changed: every open flowchart window draws its flowchart again.
void RefrescarWinDiagrama();
// The open flowchart windows follow the document: once per command that changed its pages,
// questions, groups or rules (after the command's last announcement), they draw again.
void SeguirDocumento(SurveyDocument& document);
// Every open flowchart window closes.
void CerrarWinDiagrama();
// After the questions changed: the window's details builder is replaced by a new one, so that
// exactly one, the newest, runs.
void OrganizarPreguntasDetalle(VentanaDetalles& window);
// One respondent's details, headed by the lines the preferences switch on (a missing switch is
// off).
QImage DibujarDetalleUsuario(int susid, VentanaDetalles& window);
// Expand All (true) and Collapse All (false) of an outline: every page row opened or closed, the
// list rebuilt and its first row selected. Nothing without a window or a list.
void ExpandirTodosEnLaLista(VentanaDetalles* window, ListaEsquema* list, bool expand);

}  // namespace ModFuncionesOV
