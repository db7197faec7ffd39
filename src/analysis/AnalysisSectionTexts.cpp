/*
 * Defines the getters of AnalysisSectionTexts through one macro, so that a getter's name and its
 * lookup key cannot drift apart. Nothing is cached here: each call goes through LocalText again
 * with the key and the English default.
 */
#include "analysis/AnalysisSectionTexts.h"

#include "common/platform/PlatformServices.h"

// #name turns the argument into a string literal, which the compiler joins to the prefix:
// OV_TEXTO(kDe, "of") defines kDe(), which returns LocalText("ccSeccionAnalyzer.kDe", "of").
// Renaming a getter therefore changes its key too, upper and lower case included, and a text
// stored under the old key is no longer the one asked for.
#define OV_TEXTO(name, text)                                \
    QString AnalysisSectionTexts::name() {                  \
        return LocalText("ccSeccionAnalyzer." #name, text); \
    }

// The entries take no semicolon, since each expands to a whole function. Equal defaults still have
// separate keys: kIDUsuario and kSusID both say "User ID" but can be translated apart. The escaped
// quotes in KRespuestasExport and its neighbours are part of the text returned.
OV_TEXTO(kTextoDetalles, "Each respondent's answers will appear here.")

OV_TEXTO(kNombreGrupo, "Group name")
OV_TEXTO(kAgrupar, "Join")
OV_TEXTO(kBorrarGrupo, "Delete Group")
OV_TEXTO(kmsgBorrarGrupo, "Do you want to delete this group?")
OV_TEXTO(kSeleccioneGrupo, "Select a group")
OV_TEXTO(ka, "to")
OV_TEXTO(kDe, "of")
OV_TEXTO(kRegistro, "Record")
OV_TEXTO(kIDUsuario, "User ID")
OV_TEXTO(kTotal, "Total")
OV_TEXTO(kFilas, "Rows:")
OV_TEXTO(kColumnas, "Columns:")
OV_TEXTO(kDebeAgregar, "Add Cross-Tabulation Question")
OV_TEXTO(kNoPuedeCrearCruzadas,
         "There should be at least 2 closed questions to create a cross-tabulation question.")
OV_TEXTO(kAgregar, "Add...")
OV_TEXTO(kAgregarPorGrupo, "Add by group...")
OV_TEXTO(kEditar, "Edit...")
OV_TEXTO(kBorrar, "Delete")
OV_TEXTO(kDeseaBorrarPreguntaCruzada, "Are you sure you want to delete the Cross-Tabulation Question")
OV_TEXTO(kErrorImprimirCross, "Error: You must select the Cross-Tabulation Question to be printed.")
OV_TEXTO(kExpandirTodo, "Expand All")
OV_TEXTO(kColapsarTodo, "Collapse All")
OV_TEXTO(kConfigurarChart, "Question Chart Settings")
OV_TEXTO(kExportarChart, "Export Question Chart...")
OV_TEXTO(kConfigurarChartMatriz, "Matrix Chart Settings")
OV_TEXTO(kExportarChartMatriz, "Export Matrix Chart...")
OV_TEXTO(kErrorNoHayPicture, "Error: No image available to export.")
OV_TEXTO(kVerPorcentajeMatriz, "View Matrix by Percentage")
OV_TEXTO(kVerCantidadMatriz, "View Matrix by Quantity")
OV_TEXTO(kPersonalizar, "Customize...")
OV_TEXTO(kSusID, "User ID")
OV_TEXTO(kIpAddress, "IP Address")
OV_TEXTO(kNombreUsuario, "Name")
OV_TEXTO(kEmailUsuario, "E-mail")
OV_TEXTO(kPuntos, "Points")
OV_TEXTO(kExtraData, "Extra Data")
OV_TEXTO(KRespuestasExport, "\"Answers\"")
OV_TEXTO(kPorcentajeExport, "\"Percentage\"")
OV_TEXTO(KCantidadExport, "\"Quantity\"")
OV_TEXTO(kIndicacionGrupo, "[G]")
OV_TEXTO(kIndicacionRespuesta, "[A]")
OV_TEXTO(kTomaraPocosSegundos,
         "This process will take a few seconds and it will save all changes. Would you like to continue?")
OV_TEXTO(kRegistros, "Records")
OV_TEXTO(kFecha, "Date (yyyy-mm-dd)")
OV_TEXTO(kPuntaje, "Point Values")
OV_TEXTO(kInvitationData, "Invitation Data")
OV_TEXTO(kFiltro, "Filter")
OV_TEXTO(kSinNombre, "No name")
OV_TEXTO(kSinEmail, "No e-mail")
OV_TEXTO(kExportar, "Export...")

#undef OV_TEXTO
