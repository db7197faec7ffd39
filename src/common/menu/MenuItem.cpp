#include "common/menu/MenuItem.h"

#include <QString>
#include <array>

namespace {

// clang-format off
constexpr std::array<const char*, static_cast<std::size_t>(MenuItem::kCount)> kNombres = {
    "ArchivoMenu",
    "ArchivoNuevo",
    "ArchivoAbrir",
    "ArchivoCerrar",
    "ArchivoGuardar",
    "ArchivoGuardarComo",
    "ArchivoGuardarDiagrama",
    "ArchivoImportarPregunta",
    "ArchivoExportarItem",
    "ArchivoExportarEncuesta",
    "ExportarEncuestaCSV",
    "ExportarEncuestaPDF",
    "ExportarEncuestaHTML",
    "ArchivoConfigurarPagina",
    "ArchivoImprimir",
    "ArchivoSalir",
    "EditarMenu",
    "EditarDeshacer",
    "EditarRehacer",
    "EditCut",
    "EditCopy",
    "EditPaste",
    "EditClear",
    "EditBorrarElemento",
    "EditSelectAll",
    "EditarFind",
    "EditarPreferencias",
    "VistaMenu",
    "VistaDiseno",
    "VistaAnalisis",
    "VistaInvitacion",
    "VistaBarraHerramientaPrincipal",
    "VistaBarraHerramientaSecundaria",
    "VistaBarraEstado",
    "VistaValidaciones",
    "VistaEstadisticas",
    "VistaDiagrama",
    "DisenoEncuestaMenu",
    "DisenoEncuestaBloquearEncuesta",
    "DisenoEncuestaAgregarPagina",
    "DisenoEncuestaAgregarPregunta",
    "AgregarPreguntaAbierta",
    "AgregarPreguntaSimple",
    "AgregarPreguntaMultiple",
    "AgregarPreguntaEvaluacion",
    "AgregarPreguntaClasificacion",
    "AgregarPreguntaFecha",
    "DisenoEncuestaReglas",
    "DisenoEncuestaHTMLParametros",
    "DisenoEncuestaPHPParametros",
    "DisenoEncuestaBaseDatosparametros",
    "DisenoEncuestaParametrosEncuesta",
    "DisenoEncuestaVistaPrevia",
    "DisenoEncuestaCrearPHPEncuesta",
    "DisenoEncuestaCrearConfiguracion",
    "DisenoEncuestaNuevoSurveySettings",
    "AnalisisEncuestaMenu",
    "AnalisisEncuestaBaseDatos",
    "BaseDatosActualizar",
    "BaseDatosBorrar",
    "BaseDatosDescartarUsuarios",
    "BaseDatosDepurar",
    "AnalisisEncuestaFiltros",
    "FiltrosNuevo",
    "FiltrosEditar",
    "FiltrosBorrar",
    "FiltrosMostrarTodo",
    "AnalisisEncuestaVistas",
    "VistasPreguntas",
    "VistasDetalles",
    "VistasPreguntasCruzadas",
    "PreguntaCruzadaVer",
    "PreguntaCruzadaAgregar",
    "PreguntaCruzadaAgregarPorGrupo",
    "InvitacionesMenu",
    "InvitacionConfigurarConexion",
    "InvitacionConfigurarCorreo",
    "InvitacionInvitar",
    "InvitarManual",
    "InvitarBaseDatos",
    "InvitarArchivoTexto",
    "InvitacionRecordatorio",
    "InvitacionExportar",
    "InvitacionBorrar",
    "VentanasMenu",
    "AyudaMenu",
    "HelpZuzidarIvedudHelp",
    "HelpDocumentationOnline",
    "HelpTutorialOnline",
    "HelpForoSoporte",
    "HelpTipOfTheDay",
    "HelpAboutWin",
    "HelpAboutMac",
    "MenuSeleccionarFiltro",
};
// clang-format on

}  // namespace

QLatin1StringView Nombre(MenuItem item) {
    const auto index = static_cast<std::size_t>(item);
    return index < kNombres.size() ? QLatin1StringView(kNombres[index]) : QLatin1StringView();
}

std::optional<MenuItem> ItemDeNombre(QStringView name) {
    for (std::size_t i = 0; i < kNombres.size(); ++i) {
        if (name.compare(QLatin1StringView(kNombres[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<MenuItem>(i);
        }
    }
    return std::nullopt;
}
