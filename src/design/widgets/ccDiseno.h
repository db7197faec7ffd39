// ccDiseno: the Design section of the survey window: the outline of pages, questions and groups
// (lbEsquema) beside the page canvas (DesignCanvas) in a splitter. The outline's selection loads
// the element into the section's selection (DatosSeleccion), draws its page when it changes and
// lays the selection mask over exactly the element's block, scrolled into view; the selection
// flows from the outline to the picture only. File > Print prints the survey's pages.
#pragma once

#include <QImage>
#include <QList>

#include "design/DatosSeleccion.h"
#include "design/DesignContextMenus.h"
#include "design/widgets/AbrirWizard.h"
#include "section/widgets/SectionContainer.h"

class clsListBoxIndice;
class Database;
class DesignCanvas;
class PopupArrowSuper;
class PortapapelesDiseno;
class QMenu;
class QSplitter;

class ccDiseno final : public SectionContainer {
    Q_OBJECT

  public:
    explicit ccDiseno(SectionHost& window);

    // ---- SectionContainer ----
    // Opens the section on the window's content: the outline rebuilt with every page open, its
    // first row selected and loaded; the page is drawn when the section is shown.
    void DocumentoAbierto() override;
    void Mostrarme() override;
    void ActualizarResized() override;
    // Every answer area drawn anew, the selected element's page drawn again.
    void RedibujarPagina() override;
    void Imprimir(QPrinter& printer) override;
    void EstadoMenus(MenuEnablingState& state) const override;
    // The page of the outline's selection (Browser Preview shows it).
    int PaginaSeleccionada() const override;
    // The section's command table (ccDisenoComandos.cpp): the Design menu's items, Import and
    // Export Question, Delete Item (the outline's selected element), the flowchart and Save
    // Flowchart; any other item is the window's.
    bool ComandoDisponible(MenuItem item) const override;
    void EjecutarComando(MenuItem item, const QVariant& row = {}) override;
    // Find and Replace (ccDisenoBusqueda.cpp): the editor of a hit the section edits.
    bool AbrirResultadoBusqueda(const QString& kind, int id, const QString& place,
                                const QString& text) override;

    // ---- The section's operations ----
    // Renders the page for the canvas's size; keepMask marks again the block under the middle
    // of the band shown, otherwise the band goes.
    void DibujarPagina(int pagid, bool keepMask);
    // Loads the element of an outline row into the display data and draws its page when it is not
    // the one shown, or when forced (the scroll bars then go to the top).
    void DibujarClickReorder(int row, int column, bool forceRedraw);
    // Marks the block at a canvas position (x is not used).
    bool DibujarMascaraClick(int x, int y, bool force);
    // Marks the block of the outline's selected element and scrolls it into view.
    void DibujarMascaraSegunEsquema(bool force);
    // Deletes the page, question or group of the outline's selected row (Edit > Delete Item, the
    // Delete key, the context menus): refused on a locked or read-only survey and for an element
    // that a condition, a cross-tabulation or a filter uses; asked for; then the outline is rebuilt
    // with the same row (or the last) selected and its page drawn.
    void MenuBorrarElementoLista();
    // The outline's selected row dropped on row to: refused on a locked or read-only survey and
    // for a question or group landing on a final page; otherwise moved, the outline rebuilt with
    // the moved row selected and its page drawn.
    void lbEsquema_DragReorderRows(int to);
    // The outline's context menu for the present selection (also opened by the popup arrow under
    // the outline).
    DesignContextMenus::Menu LlenarContextualMenuEsquema() const;
    // The page picture's context menu for the block the picture marks.
    DesignContextMenus::Menu LlenarContextualMenuCanvasCompleto() const;
    // Runs a context menu entry's command (also the Edit menu's Delete Item and the Delete key):
    // with no outline row selected only Add Page runs. The section is not ready while the command
    // runs, and ready again however it ends. An edit entry carries the step (1 first) its question
    // editor opens at (paso; 0 for the page's entry).
    void AccionesMenuContextuales(DesignContextMenus::Comando comando, int paso = 0);
    // Shows a context menu at a screen position and runs the chosen entry's command.
    void MostrarMenuContextual(const DesignContextMenus::Menu& menu, const QPoint& global);
    PopupArrowSuper& paFlechaMenuContextual() const { return *flecha_; }

    // ---- Adding and editing (ccDisenoEditores.cpp) ----
    // Add Page: refused on a locked survey; otherwise the page editor for a new page.
    void MenuAgregarPagina();
    // Add Question > Open: refused on a locked survey, on a final current page and on a survey
    // without pages, in that order; otherwise the open-question editor for a new question on the
    // current page. MenuAgregarPreguntaAbierta is the same command.
    void MenuAgregarPreguntasAbiertas();
    void MenuAgregarPreguntaAbierta() { MenuAgregarPreguntasAbiertas(); }
    // Design > Add Question > Date: the same refusals, then the date editor on the current page.
    void MenuAgregarPreguntaFecha();
    void MenuAgregarPreguntaSimple();
    void MenuAgregarPreguntaMultiple();
    // The refusals every Add Question command makes first: a locked survey, a final current page,
    // a survey without pages, in that order; true when none applies.
    bool PuedeAgregarPregunta();
    // Design > Add Question > Matrix: the matrix editor for a new group on the current page.
    void MenuAgregarPreguntaEvaluacion();
    // Design > Add Question > Ranking: the ranking editor for a new group on the current page.
    void MenuAgregarPreguntaClasificacion();
    // True when the outline holds a row; otherwise says that a page is needed.
    bool VerificarExistePagina();
    // Return or a double click on the outline's selected row: its editor (a group row: its first
    // question's), through the editor dispatcher.
    void AbrirEditorSeleccionado();
    // Every road to an editor asks this first: true, after the stop box, when the selected row's
    // element is numbered 0 or below by the file (ModAccionesEsquema::RechazoDeEditar).
    bool RehusarEditarFila();
    // The Edit entries of the context menus for the element marked on the page picture (Estado().idWizard):
    // the page's entry, or the steps of the question's editor under the submenu title. Empty when
    // the element has no editor.
    QStringList EntradasEditar(QString* submenu) const;
    // After an editor wrote the page (preid 0) or the question: the question's cached picture
    // dropped, the outline rebuilt with the element's row selected and its page drawn, the
    // document marked modified. A group's editor (matid) has the group's row selected, with the
    // question written at the editor's place as the current one.
    void MostrarElementoEscrito(int pagid, int preid, int matid = 0);
    // What the editors this section opens are handed: the window, the outline's row count and the
    // showing of what they wrote.
    ModFuncionesOV::AperturaEditor Editores();
    static QString kNoExistePaginaCreada();
    // Design > Conditions: the conditions window, also on a locked survey; refused with its
    // message on a survey without pages and on one with a single page.
    void MenuAgregarReglas();
    static QString kNoExisteNadaMostrarReglas();
    static QString kNoCrearReglasMenosDosPaginas();

    // ---- Copy and paste (ccDisenoCopiarPegar.cpp) ----
    // Edit > Copy while the outline has the focus: the selected row's page, question or whole
    // group onto the program's clipboard (told when it cannot be read). Copy works on a locked or
    // read-only survey too.
    bool MenuCopiar();
    // Edit > Paste while the outline has the focus: refused on a read-only file, then on a locked
    // survey; otherwise the clipboard's element is written at the selected row's place, the
    // outline rebuilt with the new row selected and its page drawn, the document marked modified.
    bool MenuPegar();
    // Whether Copy and Paste are offered now: a selected row; for Paste also something copied.
    bool CopiarDisponible() const;
    bool PegarDisponible() const;
    // The application's clipboard; none without the application object.
    PortapapelesDiseno* Portapapeles() const;

    // ---- Exported-questions files (ccDisenoPreguntasExportadas.cpp) ----
    // Export Question...: the selected question, or the whole group of a group row or of one of
    // its rows, into a ".ove" file chosen in a save dialog (the survey is only read).
    void MenuExportarPregunta();
    // Import Question...: refused on a locked survey and a read-only file; then the ".ove" file
    // chosen in an open dialog goes last on the selected page (a page row only), the outline
    // rebuilt with its row selected, the document marked modified.
    void MenuImportarPregunta();
    // Create Script and Browser Preview, as the Design menu and toolbar run them
    // (ccDisenoComandos.cpp): the survey saved first, then the Script Compiler; the selected page
    // previewed, a final page's address opened only when it is a web address.
    bool MenuCrearScriptPHP();
    void MenuPreviewScript();
    // "%1" stands for the survey file's name, "%1" of kScriptCreado for the folder.
    static QString kNecesitaGuardarAntesDeScript();
    static QString kScriptCreado();

    clsListBoxIndice& lbEsquema() const { return *lbEsquema_; }
    // What the outline and the page picture selected last; the editors are handed what they edit.
    DatosSeleccion& Seleccion() { return seleccion_; }
    const DatosSeleccion& Seleccion() const { return seleccion_; }
    // Adding to the page selected: what a new question's editor writes.
    ModFuncionesOV::ElementoEditado AgregarEnPagina() const;
    DesignCanvas& Canvas() const { return *canvas_; }
    QSplitter& wsVertical() const { return *splitter_; }
    const QImage& MyPicture() const;
    const QImage& MyMask() const;
    const QList<int>& ArregloPreIDDibujo() const { return ids_; }
    const QList<int>& ArregloYDibujo() const { return heights_; }

    // Where the section stands: whether it has finished loading the selection (the outline's
    // events are ignored while it loads), the page the canvas shows, the outline row last loaded,
    // the picture rows the mask covers (-1 for none) and the question the mask marks (below 1 for
    // the page itself).
    struct EstadoEsquema {
        bool cargolisto = false;
        int idPaginaActual = 0;
        int indiceSeleccionado = 0;
        int yiMask = -1;
        int yfMask = -1;
        int idWizard = 0;
    };
    const EstadoEsquema& Estado() const { return estado_; }
    void SetEstado(const EstadoEsquema& estado) { estado_ = estado; }
    // An editor that selected its element's row in the outline itself.
    void SetIndiceSeleccionado(int row) { estado_.indiceSeleccionado = row; }
    bool FinalizoOpen() const { return finalizoOpen_; }
    // The page the canvas shows; 0 before the first drawing.
    int PaginaMostrada() const { return estado_.idPaginaActual; }

  protected:
    // The splitter's bar: pressed and let go.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The outline and the page follow what a command changed in the pages, questions, groups and
    // answers (Find and Replace, another window's write); the survey's settings redraw the page.
    // A command of the section that selected its row after the change has rebuilt the outline
    // already, and the emission of its changes leaves it so.
    void DocumentoCambiado(const CambiosDocumento& cambios) override;

  private:
    void SeleccionarGrupoEscrito(int preid, int matid);
    // The place of a page added after the outline's selection.
    int PosicionNuevaPagina(Database* db) const;
    void lbEsquema_Change();
    void lbEsquema_CollapseRow(int row);
    void lbEsquema_ContextMenu(const QPoint& point);
    void cvPrincipal_ContextMenu(const QPoint& point);
    void paFlechaMenuContextual_MouseDown(int x, int y);
    DesignContextMenus::EstadoMenus EstadoMenus() const;
    void ExpandirTodos(bool expand);
    // Binds Edit > Copy and Edit > Paste to the outline, with their enabling.
    void InstalarCopiarPegar();
    // Binds the items of the section's command table to the window's menu bar.
    void InstalarComandos();
    // After a paste or an import: names the new element's row (tag), in its page's open folder,
    // for the outline rebuilt and the page drawn when the command's changes are told.
    void MostrarElementoNuevo(int pagid, const QString& tag);
    // Marks the block that holds the picture row y (a boundary belongs to the upper block).
    void MarcarEnDibujo(int y);
    void QuitarMascara();
    int PrimeraPagina() const;
    // The outline read again from the survey, each page row open or closed as recorded; a
    // command then selects the row it names.
    void ReconstruirEsquema();
    // After a change that no command of the section showed: the pictures dropped, the outline
    // rebuilt with the element selected before (or the row at its place), its page drawn while
    // the section is shown.
    void RefrescarEsquema();

    DatosSeleccion seleccion_;
    clsListBoxIndice* lbEsquema_;
    DesignCanvas* canvas_;
    PopupArrowSuper* flecha_;
    QSplitter* splitter_;
    EstadoEsquema estado_;
    bool finalizoOpen_ = false;
    // The splitter's bar is being dragged.
    bool arrastrando_ = false;
    // The canvas size the picture shown was drawn for.
    QSize drawnFor_;
    QList<int> ids_;
    QList<int> heights_;
    // The row a command of the section names for the outline rebuilt after its change: by tag
    // (the first row when the tag is gone), or by its place.
    QString tagPedido_;
    int filaPedida_ = -1;
};
