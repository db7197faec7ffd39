// The menu bar's items as typed ids, with the one table of the names by which the application
// shell, the document window and the sections know them (and by which the toolbar, the shortcut
// texts and the stored preferences still name them).
#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The menus and the named items of the bar, in the bar's order; MenuSeleccionarFiltro stands for
// every item of the Analysis section's filter list, which is built at run time. Each item's name is
// its identifier, so the list of ids and the table of names are made from this one list.
// clang-format off
#define ORVENDA_MENU_ITEMS(X) \
    X(ArchivoMenu) \
    X(ArchivoNuevo) \
    X(ArchivoAbrir) \
    X(ArchivoCerrar) \
    X(ArchivoGuardar) \
    X(ArchivoGuardarComo) \
    X(ArchivoGuardarDiagrama) \
    X(ArchivoImportarPregunta) \
    X(ArchivoExportarItem) \
    X(ArchivoExportarEncuesta) \
    X(ExportarEncuestaCSV) \
    X(ExportarEncuestaPDF) \
    X(ExportarEncuestaHTML) \
    X(ArchivoConfigurarPagina) \
    X(ArchivoImprimir) \
    X(ArchivoSalir) \
    X(EditarMenu) \
    X(EditarDeshacer) \
    X(EditarRehacer) \
    X(EditCut) \
    X(EditCopy) \
    X(EditPaste) \
    X(EditClear) \
    X(EditBorrarElemento) \
    X(EditSelectAll) \
    X(EditarFind) \
    X(EditarPreferencias) \
    X(VistaMenu) \
    X(VistaDiseno) \
    X(VistaAnalisis) \
    X(VistaInvitacion) \
    X(VistaBarraHerramientaPrincipal) \
    X(VistaBarraHerramientaSecundaria) \
    X(VistaBarraEstado) \
    X(VistaValidaciones) \
    X(VistaEstadisticas) \
    X(VistaDiagrama) \
    X(DisenoEncuestaMenu) \
    X(DisenoEncuestaBloquearEncuesta) \
    X(DisenoEncuestaAgregarPagina) \
    X(DisenoEncuestaAgregarPregunta) \
    X(AgregarPreguntaAbierta) \
    X(AgregarPreguntaSimple) \
    X(AgregarPreguntaMultiple) \
    X(AgregarPreguntaEvaluacion) \
    X(AgregarPreguntaClasificacion) \
    X(AgregarPreguntaFecha) \
    X(DisenoEncuestaReglas) \
    X(DisenoEncuestaHTMLParametros) \
    X(DisenoEncuestaPHPParametros) \
    X(DisenoEncuestaBaseDatosparametros) \
    X(DisenoEncuestaParametrosEncuesta) \
    X(DisenoEncuestaVistaPrevia) \
    X(DisenoEncuestaCrearPHPEncuesta) \
    X(DisenoEncuestaCrearConfiguracion) \
    X(DisenoEncuestaNuevoSurveySettings) \
    X(AnalisisEncuestaMenu) \
    X(AnalisisEncuestaBaseDatos) \
    X(BaseDatosActualizar) \
    X(BaseDatosBorrar) \
    X(BaseDatosDescartarUsuarios) \
    X(BaseDatosDepurar) \
    X(AnalisisEncuestaFiltros) \
    X(FiltrosNuevo) \
    X(FiltrosEditar) \
    X(FiltrosBorrar) \
    X(FiltrosMostrarTodo) \
    X(AnalisisEncuestaVistas) \
    X(VistasPreguntas) \
    X(VistasDetalles) \
    X(VistasPreguntasCruzadas) \
    X(PreguntaCruzadaVer) \
    X(PreguntaCruzadaAgregar) \
    X(PreguntaCruzadaAgregarPorGrupo) \
    X(InvitacionesMenu) \
    X(InvitacionConfigurarConexion) \
    X(InvitacionConfigurarCorreo) \
    X(InvitacionInvitar) \
    X(InvitarManual) \
    X(InvitarBaseDatos) \
    X(InvitarArchivoTexto) \
    X(InvitacionRecordatorio) \
    X(InvitacionExportar) \
    X(InvitacionBorrar) \
    X(VentanasMenu) \
    X(AyudaMenu) \
    X(HelpZuzidarIvedudHelp) \
    X(HelpDocumentationOnline) \
    X(HelpTutorialOnline) \
    X(HelpForoSoporte) \
    X(HelpTipOfTheDay) \
    X(HelpAboutWin) \
    X(HelpAboutMac) \
    X(MenuSeleccionarFiltro)

enum class MenuItem : quint8 {
#define ORVENDA_MENU_ITEM_ID(name) name,
    ORVENDA_MENU_ITEMS(ORVENDA_MENU_ITEM_ID)
#undef ORVENDA_MENU_ITEM_ID
    kCount
};
// clang-format on

// The item's name; empty for kCount.
QLatin1StringView Nombre(MenuItem item);

// The item named so, letter case ignored; none for a name that is not an item of the bar.
std::optional<MenuItem> ItemDeNombre(QStringView name);
