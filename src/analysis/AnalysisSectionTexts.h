// AnalysisSectionTexts: the texts the Analysis section shows in its views, context menus,
// messages and exports, each looked up under "ccSeccionAnalyzer." and its name with its English
// default. The section (ccSeccionAnalyzer) carries them as its own; its views and dialogs, which
// stand below it, read them here.
#pragma once

#include <QString>

struct AnalysisSectionTexts {
    static QString kNombreGrupo();
    static QString kAgrupar();
    static QString kBorrarGrupo();
    static QString kmsgBorrarGrupo();
    static QString kSeleccioneGrupo();
    static QString ka();
    static QString kDe();
    static QString kRegistro();
    static QString kIDUsuario();
    static QString kTotal();
    static QString kFilas();
    static QString kColumnas();
    static QString kDebeAgregar();
    static QString kNoPuedeCrearCruzadas();
    static QString kAgregar();
    static QString kAgregarPorGrupo();
    static QString kEditar();
    static QString kBorrar();
    static QString kDeseaBorrarPreguntaCruzada();
    static QString kErrorImprimirCross();
    static QString kExpandirTodo();
    static QString kColapsarTodo();
    static QString kConfigurarChart();
    static QString kExportarChart();
    static QString kConfigurarChartMatriz();
    static QString kExportarChartMatriz();
    static QString kErrorNoHayPicture();
    static QString kVerPorcentajeMatriz();
    static QString kVerCantidadMatriz();
    static QString kPersonalizar();
    static QString kSusID();
    static QString kIpAddress();
    static QString kNombreUsuario();
    static QString kEmailUsuario();
    static QString kPuntos();
    static QString kExtraData();
    static QString KRespuestasExport();
    static QString kPorcentajeExport();
    static QString KCantidadExport();
    static QString kIndicacionGrupo();
    static QString kIndicacionRespuesta();
    static QString kTomaraPocosSegundos();
    static QString kRegistros();
    static QString kFecha();
    static QString kPuntaje();
    static QString kInvitationData();
    static QString kFiltro();
    static QString kSinNombre();
    static QString kSinEmail();
    static QString kExportar();
    // What the details canvas shows while no respondent is drawn.
    static QString kTextoDetalles();
};
