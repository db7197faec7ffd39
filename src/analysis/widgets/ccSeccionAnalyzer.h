// ccSeccionAnalyzer: the Analysis section of the survey window: the navigator (lbEsquema) beside
// the results page panel (ppChart) in a splitter. The section shows the survey's results in three
// views, questions (pages, questions and groups), respondent details and cross-tabulations; each
// view remembers its own navigator row, so that switching away and back shows the same row again.
// The view commands of the Analysis menu and of the analysis toolbar, and the toolbar's filter
// menu, are kept in step with the section.
// The window's current filter (MyclsFiltros) and the filter commands live in
// ccSeccionAnalyzerFiltros.cpp: the Filters menu and its Edit submenu, rebuilt for the window in
// front, the filter editor (winFiltro) and the Delete Filters window (winBorrarFiltros).
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/AnalysisFields.h"
#include "analysis/AnalysisSectionTexts.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/widgets/AnalysisViewHost.h"
#include "analysis/widgets/FiltersHost.h"
#include "section/widgets/SectionContainer.h"

class AnalysisOutputs;
class clsFiltros;
struct OrigenAnalisis;
class DetallesEncuesta;
namespace EsquemaDetalle {
struct Tabla;
}
namespace VistaAnalisis {
struct Mostrada;
}
class clsListBoxIndice;
class PaginaAbiertas;
class PaginaMatriz;
class PaginaCruzada;
class PaginaPregunta;
class PagePictureView;
class PopupArrowSuper;
class QPushButton;
class QSplitter;
class QStackedWidget;

// The section is what its result views and its filter dialogs are handed (AnalysisViewHost,
// FiltersHost); its texts are its own (AnalysisSectionTexts). The pages of ppChart are
// AnalysisViewHost::Pagina.
class ccSeccionAnalyzer final : public SectionContainer,
                                public AnalysisViewHost,
                                public FiltersHost,
                                public AnalysisSectionTexts {
    Q_OBJECT

  public:
    // The views (TagMenuVista).
    enum Vista { kVistaPreguntas = 0, kVistaDetalles = 1, kVistaCruzadas = 2 };

    // Print and Export reach what the section shows through `salidas`, which outlives it.
    ccSeccionAnalyzer(SectionHost& window, AnalysisOutputs& salidas);
    ~ccSeccionAnalyzer() override;
    // ---- SectionContainer ----
    // Starts in the questions view on the window's content, every page open, the first question
    // or group chosen.
    void DocumentoAbierto() override;
    // Rebuilds the current view's navigator from the document and shows its remembered row again.
    void Mostrarme() override;
    void ActualizarResized() override;
    void RedibujarPagina() override;
    // Shows, in the current view, what the view's remembered navigator row stands for.
    void ColocarResultados() override;
    // The survey window, as both the section's base and its views name it.
    SectionHost& Window() const override { return SectionContainer::Window(); }
    void BarraCargada(DWToolbar& bar) override;
    bool ComandoDisponible(MenuItem item) const override;
    void EjecutarComando(MenuItem item, const QVariant& row = {}) override;
    // Find and Replace (ccSeccionAnalyzerBusqueda.cpp): the editor of a hit the section edits.
    bool AbrirResultadoBusqueda(const QString& kind, int id, const QString& place,
                                const QString& text) override;
    void TrasReemplazar() override;
    // The cross-tabulation editor for a hit in a cross-tabulation's name: called with the survey
    // window (the section showing the cross-tabulations with the hit's row selected), the field
    // and the search text. Unset, the section's own cross-tabulation dialog opens; tests set it to
    // see what is asked for without a modal dialog.
    static std::function<void(SectionHost&, AnalysisField field, const QString& text)>& AbrirCruzadaBuscada();
    QString TextoEstado() const override;
    void EstadoMenus(MenuEnablingState& state) const override;

    // ---- The section's operations ----
    // Switches to the view (0, 1 or 2); the current view again does nothing.
    void MenuVista(int view);
    // Refills the navigator of the details and cross-tabulations views; the questions view's
    // outline is rebuilt by its own commands.
    void LlenarEsquema();
    // The saved cross-tabulations by name, each row's tag its id; the remembered row selected.
    void LlenarEsquemaCruzadas();
    // Renders the survey page for the page preview at its canvas's size.
    void DibujarPagina(int pagid);

    clsListBoxIndice& lbEsquema() const { return *lbEsquema_; }
    // The popup arrow under the navigator: it offers the navigator's context menu.
    PopupArrowSuper& paEsquema() const { return *paEsquema_; }
    QStackedWidget& ppChart() const { return *ppChart_; }
    QSplitter& WindowSplitter() const { return *splitter_; }
    PagePictureView& cvPagina() const { return *cvPagina_; }
    QPushButton& pbAgregarCruzadas() const { return *pbAgregarCruzadas_; }
    // The filter in force (0: none) and its name.
    int FiltroActual() const override;
    QString FiltroSeleccionado() const;
    // What every question's results under the current filter share, its respondents counted
    // once: read for the first question shown and kept until the filter, the section's showing or
    // the document changes, so that stepping through the questions counts each one's rows only.
    const ResultadosPregunta::Contexto& ContextoResultados() override;
    std::optional<QString> FilaNavegador() const override;

    // ---- Filters ----
    // The window's current filter and its list of stored filters (MyclsFiltros).
    clsFiltros& MyclsFiltros() const override { return *filtros_; }
    // A stored filter chosen in the Filters menu or the toolbar's Select Filter menu: it becomes
    // current, the marks, the status line and the section follow.
    void SeleccionarFiltroMenu(int filid);
    // Show All: no filter current.
    void MenuMostrarTodos();
    // Filters > Add... and the toolbar's Add Filter: the filter editor for a new filter.
    void MenuNuevoFiltro();
    // Filters > Delete Filters...
    void MenuBorrarFiltro();
    // Filters > Edit: the filter editor on the stored filter; false when the document cannot be
    // read. The control name and text are not used.
    bool AbrirFiltro(int filid, const QString& control = {}, const QString& text = {});
    // After a filter was saved or deleted: filid becomes current (0: none), the section shows its
    // navigator and results again under it, and the menus are rebuilt.
    void FiltroCambiado(int filid) override;
    // After stored filters other than the current one were deleted: the menus are rebuilt.
    void FiltrosCambiados() override;

    // ---- Question results and the context menus (ccSeccionAnalyzerMenus.cpp) ----
    // Page 0 of ppChart: the chart and the answer table of a closed question.
    PaginaPregunta& paginaPregunta() const { return *paginaPregunta_; }
    // Page 1 of ppChart: the open answers of an open-text or date question, page by page.
    PaginaAbiertas& paginaAbiertas() const { return *paginaAbiertas_; }
    // Page 3 of ppChart: a matrix group's stacked chart, its table and its selected row question.
    PaginaMatriz& paginaMatriz() const { return *paginaMatriz_; }
    // Whether the current filter's answers hold a row; false too for a filter whose tables a
    // damaged document lacks.
    bool HayResultados() const;
    // The commands of the section's context menus. Each export entry names what it exports, as
    // its caption does; every one of them exports what the view shows (MenuExportarItem).
    enum class ComandoContextual {
        ExpandirTodo,
        ColapsarTodo,
        ExportarChart,
        ExportarChartMatriz,
        BorrarGrupo,
        ConfigurarChart,
        VerPorcentajeMatriz,
        VerCantidadMatriz,
        ConfigurarChartMatriz,
        Agregar,
        AgregarPorGrupo,
        Editar,
        Borrar,
        ExportarPregunta,
        ExportarAbiertas,
        ExportarEvaluacion,
        ExportarCruzadas,
        ExportarDetalle,
        Personalizar,
    };
    // An entry of a context menu: its command; none for a separator.
    using EntradaContextual = std::optional<ComandoContextual>;
    using MenuContextual = QList<EntradaContextual>;
    // The caption an entry shows, read anew each time so that a translation made since is shown.
    static QString TextoContextual(ComandoContextual comando);
    // The menu's captions in order, "-" a separator.
    static QStringList Textos(const MenuContextual& menu);
    // The entries of the section's context menus, in order. Each builder lists what its menu
    // offers now: an entry leaves the menu while it does not apply.
    MenuContextual LlenarContextualMenuEsquema() const;
    MenuContextual cmGraficoItems() const;
    MenuContextual cmGraficoMatrizItems() const;
    MenuContextual cmMatrizItems() const;
    MenuContextual cmCruzadasItems() const;
    MenuContextual lbDatosItems() const;
    // The open answers list's own menu: its export.
    MenuContextual lbRespuestasAbiertasItems() const;
    // The whole-matrix table's own menu: the two matrix views, then its export.
    MenuContextual lbDatosMatrizItems() const;
    // The matrix's row question table: that question's export.
    MenuContextual lbDatosPreguntaMatrizItems() const;
    // The cross-tabulation table's own menu.
    MenuContextual lbCruzadasItems() const;
    // The one dispatcher of every context menu of the section.
    void AccionesContextualMenuEsquema(ComandoContextual comando);
    // Pops the entries up at the global point and carries out the chosen one's command.
    void MostrarMenuContextual(const MenuContextual& items, const QPoint& globalPos);
    // A view's menu: the builder's entries for it, popped up.
    void MostrarMenuVista(MenuDeVista menu, const QPoint& globalPos) override;

    // ---- Cross-tabulations (ccSeccionAnalyzerCruzadas.cpp) ----
    // Page 4 of ppChart: the table of the selected cross-tabulation.
    PaginaCruzada& paginaCruzada() const { return *paginaCruzada_; }
    // Shows page 4 with the table of the two questions under the current filter.
    void LlenarTablaCruzadas(int pre1, int pre2);
    // Adds one (nuevo) or edits the selected one through winCruzar, then lists them again with the
    // stored one selected and shown. With the field of the name the dialog selects the text in it.
    void AbrirPreguntasCruzadas(bool nuevo, AnalysisField field = AnalysisField::None,
                                const QString& text = {});
    // Adds several through winCruzarPorGrupo; the last stored is selected and shown.
    void AbrirPreguntasCruzadasPorGrupo();
    // Deletes the selected one after the user's Yes; the first by name is shown, or the page that
    // offers to add one when none is left.
    void BorrarPreguntaCruzada();
    // The Analysis menu's Add... and Add by group...: to the cross-tabulations view, then add.
    void MenuAgregarCruzadas();
    void MenuAgregarCruzadasPorGrupo();
    // Edit > Delete on the table of a selected cross-tabulation.
    void MenuBorrarPreguntaCruzada();

    // ---- Export and print of the view on show (ccSeccionAnalyzerExportar.cpp) ----
    // Each goes through the section's AnalysisOutputs with the record of the view on show.
    // File > Export Survey (the item: its text, PDF or HTML row): the results export window.
    void MenuExportarEncuesta(MenuItem item);
    // File > Export Item and the context menus' export items: the comma-separated text of what
    // the view shows, into a file the user names; in the details view the details export window.
    void MenuExportarItem();
    // File > Print: the view composed into one picture and printed through the print dialog; the
    // page preview prints as the Design section does, the details view opens the details print
    // window.
    void Imprimir(QPrinter& printer) override;
    void MenuImprimir(QPrinter& printer);
    // The details of the navigator's respondents, in its order, through the print dialog, the
    // page range selecting them by their place in the list, each drawn by a new drawer of the
    // section's details and starting on a sheet of its own. Results as for clsImpresion::Imprimir.
    int ImprimirDetalles(QPrinter& printer);
    // What the export windows take of the section when it opens one.
    OrigenAnalisis OrigenExportar() const;
    // Which matrix table last built its context menu: the row question's answer table (set) or
    // the whole-matrix table (clear). A matrix page exports the row question while it is set.
    bool AbrirCmLbDatosPreguntaMatriz = false;

    int TagMenuVista = kVistaPreguntas;
    int UltimoIndicePregunta = -1;
    int UltimoIndiceDetalle = 0;
    int UltimoIndiceCruce = -1;

    // ---- Respondent details (ccSeccionAnalyzerDetalles.cpp) ----
    // Refills the navigator with the respondents of the current filter in the stored order, one
    // column per stored detail column, and selects the remembered row; in another view it only
    // empties the navigator.
    void LlenarEsquemaDetalle();
    // The details canvas (page 5 of ppChart) with the shown respondent's picture.
    PagePictureView& cvDetalle() const { return *cvDetalle_; }
    // The window's header pictures and their build.
    DetallesEncuesta& Detalles() const;
    ModFuncionesOV::VentanaDetalles* DetallesDeSeccion() override;
    // Customize... of the details view: the columns window, then the list follows what it stored.
    void Personalizar();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The Filters menus follow the stored filters; the filter in force, rewritten or deleted
    // under it (Find and Replace), stops being in force; the view on show counts again after
    // the results, the survey's elements, the cross-tabulations or the filter in force changed,
    // unless a command of the section showed it already.
    void DocumentoCambiado(const CambiosDocumento& cambios) override;

  private:
    // The command table (ccSeccionAnalyzerComandos.cpp): its items bound to the menu bar for the
    // window, whether it holds an item, and running the item's command (false for an item it
    // does not hold); a failure raised by the work is shown in a stop box of the window.
    void InstalarComandos();
    static bool TieneComando(MenuItem item);
    bool EjecutarComandoDeTabla(MenuItem item);

    void SeleccionarPrimeraPregunta();
    void PisarBotonesSeccionesAnalyzer(bool preguntas, bool detalles, bool cruzadas);
    // Rebuilds the rows of the toolbar's Select Filter button, the row of the current choice
    // marked.
    void ActualizarMenuItemFiltros();
    void lbEsquema_Change();
    // Selects the row (-1: none) without it counting as the user's choice.
    void Seleccionar(int row);
    int& UltimoIndice();
    void MostrarPagina(int page);
    void PrepararNavegador(bool heading);
    // The filter keeper's menus: the toolbar's always, the shared Filters menu while this window
    // is the active one; then the check mark on the current choice.
    void ReconstruirMenusFiltros();
    void MarcarFiltroActual();
    bool VentanaActiva() const;
    // The section and the status line shown again under the current filter.
    void RefrescarFiltro();
    // The results view's question row: the question counted and the page that shows it.
    void ColocarPregunta(const QString& tag);
    // Expand All and Collapse All of the navigator: the outline rebuilt, row 0 shown.
    void ExpandirTodos(bool expand);
    // View Matrix by Percentage / by Quantity: the group's value format stored and the page shown again.
    void CambiarFormatoMatriz(const QString& formato);
    void BorrarGrupo();
    // The cross-tabulation view's commands that write refuse a read-only document and a survey
    // without two questions to cross, each with its message.
    bool PuedeCruzar();
    // Whether the survey has two questions to cross; a survey whose questions cannot be read has
    // none.
    bool CruzadasPosibles() const;
    void MenuExportar();
    // The record of the page on show, which every command that prints, exports or sets what a
    // view shows takes (on the matrix page the whole group with its row question); none for a
    // page without a record of its own.
    VistaAnalisis::Mostrada VistaMostrada() const;
    // Lists the cross-tabulations again, the one of that id selected and remembered when listed.
    void SeleccionarCruce(int croid);
    // Respondent details.
    QWidget* CrearPaginaDetalle();
    void IniciarDetalles();
    void ColocarDetalle();
    void OrdenarDetalles(int column);
    void MostrarTablaDetalle(const EsquemaDetalle::Tabla& table);

    clsListBoxIndice* lbEsquema_;
    PopupArrowSuper* paEsquema_;
    QSplitter* splitter_;
    QStackedWidget* ppChart_;
    PagePictureView* cvPagina_;
    QPushButton* pbAgregarCruzadas_;
    PaginaPregunta* paginaPregunta_ = nullptr;
    PaginaAbiertas* paginaAbiertas_ = nullptr;
    PaginaMatriz* paginaMatriz_ = nullptr;
    PaginaCruzada* paginaCruzada_ = nullptr;
    // The page the preview shows (0: none).
    int paginaPrevia_ = 0;
    std::unique_ptr<clsFiltros> filtros_;
    std::optional<ResultadosPregunta::Contexto> contexto_;
    PagePictureView* cvDetalle_ = nullptr;
    DetallesEncuesta* detalles_ = nullptr;
    AnalysisOutputs& salidas_;
};
