#include "common/menu/MenuBarLayout.h"

#include "common/menu/IdiomasMenu.h"
#include "common/menu/IdiomasShortcutsMenu.h"

QString MenuItemLayout::Text() const {
    if (separator) {
        return QStringLiteral("-");
    }
    return text != nullptr ? text() : fixedText;
}

QString MenuItemLayout::ShortcutText() const {
    return shortcut != nullptr ? shortcut() : QString();
}

QKeySequence MenuItemLayout::KeySequence() const {
    return IdiomasShortcutsMenu::ToKeySequence(ShortcutText());
}

namespace {

MenuItemLayout Item(const char* name, QString (*text)(), QString fixedText, QString (*shortcut)(),
                    std::vector<MenuItemLayout> items = {}) {
    MenuItemLayout item;
    item.name = QString::fromLatin1(name);
    item.text = text;
    item.fixedText = std::move(fixedText);
    item.shortcut = shortcut;
    item.items = std::move(items);
    return item;
}

MenuItemLayout Separator(const char* name = "UntitledItem") {
    MenuItemLayout item;
    item.name = QString::fromLatin1(name);
    item.separator = true;
    return item;
}

}  // namespace

const std::vector<MenuLayout>& MenuBarLayout() {
    // clang-format off
    static const std::vector<MenuLayout> menus = {
        {QStringLiteral("ArchivoMenu"), &IdiomasMenu::kmnuArchivo,
         {
            Item("ArchivoNuevo", &IdiomasMenu::kmnuNuevo, {}, &IdiomasShortcutsMenu::kscmnuArchivoNuevo),
            Item("ArchivoAbrir", &IdiomasMenu::kmnuAbrir, {}, &IdiomasShortcutsMenu::kscmnuArchivoAbrir),
            Item("ArchivoCerrar", &IdiomasMenu::kmnuCerrar, {}, &IdiomasShortcutsMenu::kscmnuArchivoCerrar),
            Item("ArchivoGuardar", &IdiomasMenu::kmnuGuardar, {}, &IdiomasShortcutsMenu::kscmnuArchivoGuardar),
            Item("ArchivoGuardarComo", &IdiomasMenu::kmnuGuardarComo, {}, &IdiomasShortcutsMenu::kscmnuArchivoGuardarComo),
            Separator(),
            Item("ArchivoGuardarDiagrama", &IdiomasMenu::kmnuExportarDiagrama, {}, nullptr),
            Separator(),
            Item("ArchivoImportarPregunta", &IdiomasMenu::kmnuImportQuestion, {}, nullptr),
            Item("ArchivoExportarItem", &IdiomasMenu::kmnuExportQuestion, {}, nullptr),
            Item("ArchivoExportarEncuesta", &IdiomasMenu::kmnuExportar, {}, nullptr,
                 {
                     Item("ExportarEncuestaCSV", nullptr, QStringLiteral("CSV/TXT..."), nullptr),
                     Item("ExportarEncuestaPDF", nullptr, QStringLiteral("PDF..."), nullptr),
                     Item("ExportarEncuestaHTML", nullptr, QStringLiteral("HTML..."), nullptr),
                 }),
            Separator("UntitledSeparator"),
            Item("ArchivoConfigurarPagina", &IdiomasMenu::kmnuConfigurarPagina, {}, nullptr),
            Item("ArchivoImprimir", &IdiomasMenu::kmnuImprimir, {}, &IdiomasShortcutsMenu::kscmnuArchivoImprimir),
            Separator(),
            Item("ArchivoSalir", &IdiomasMenu::kmnuSalir, {}, &IdiomasShortcutsMenu::kscmnuArchivoSalir),
         }},
        {QStringLiteral("EditarMenu"), &IdiomasMenu::kmnuEditar,
         {
            Item("EditarDeshacer", &IdiomasMenu::kmnuDeshacer, {}, &IdiomasShortcutsMenu::kscmnuEditUndo),
            Item("EditarRehacer", &IdiomasMenu::kmnuRehacer, {}, &IdiomasShortcutsMenu::kscmnuEditRedo),
            Separator("UntitledMenu1"),
            Item("EditCut", &IdiomasMenu::kmnuCortar, {}, &IdiomasShortcutsMenu::kscmnuEditCut),
            Item("EditCopy", &IdiomasMenu::kmnuCopiar, {}, &IdiomasShortcutsMenu::kscmnuEditCopy),
            Item("EditPaste", &IdiomasMenu::kmnuPegar, {}, &IdiomasShortcutsMenu::kscmnuEditPaste),
            Item("EditClear", &IdiomasMenu::kmnuLimpiar, {}, nullptr),
            Separator(),
            Item("EditBorrarElemento", &IdiomasMenu::kmnuBorrarElementoLista, {}, nullptr),
            Separator("UntitledMenu0"),
            Item("EditSelectAll", &IdiomasMenu::kmnuSeleccionarTodo, {}, &IdiomasShortcutsMenu::kscmnuEditSeleccionarTodo),
            Separator(),
            Item("EditarFind", &IdiomasMenu::kmnuFind, {}, &IdiomasShortcutsMenu::kscmnuEditFind),
            Separator("UntitledSeparator1"),
            Item("EditarPreferencias", &IdiomasMenu::kmnuPreferencias, {}, nullptr),
         }},
        {QStringLiteral("VistaMenu"), &IdiomasMenu::kmnuVer,
         {
            Item("VistaDiseno", &IdiomasMenu::kmnuVistaDiseno, {}, nullptr),
            Item("VistaAnalisis", &IdiomasMenu::kmnuVistaAnalisis, {}, nullptr),
            Item("VistaInvitacion", &IdiomasMenu::kmnuVistaInvitacion, {}, nullptr),
            Separator(),
            Item("VistaBarraHerramientaPrincipal", &IdiomasMenu::kmnuBarraHerramientaPrincipal, {}, nullptr),
            Item("VistaBarraHerramientaSecundaria", &IdiomasMenu::kmnuBarraHerramientaSecundaria, {}, nullptr),
            Item("VistaBarraEstado", &IdiomasMenu::kmnuBarraEstado, {}, nullptr),
            Item("VistaValidaciones", &IdiomasMenu::kmnuVistaValidaciones, {}, nullptr),
            Separator(),
            Item("VistaEstadisticas", &IdiomasMenu::kmnuEstadisticas, {}, &IdiomasShortcutsMenu::kscmnuSurveyInfo),
            Separator(),
            Item("VistaDiagrama", &IdiomasMenu::kmnuDiagrama, {}, nullptr),
         }},
        {QStringLiteral("DisenoEncuestaMenu"), &IdiomasMenu::kmnuDisenoSurvey,
         {
            Item("DisenoEncuestaBloquearEncuesta", &IdiomasMenu::kmnuSurveyLockSurvey, {}, &IdiomasShortcutsMenu::kscmnuLockSurvey),
            Item("DisenoEncuestaAgregarPagina", &IdiomasMenu::kmnuAgregarPagina, {}, &IdiomasShortcutsMenu::kscmnuSurveyAddPage),
            Item("DisenoEncuestaAgregarPregunta", &IdiomasMenu::kmnuAgregarPregunta, {}, nullptr,
                 {
                     Item("AgregarPreguntaAbierta", &IdiomasMenu::kmnuTexto, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionText),
                     Item("AgregarPreguntaSimple", &IdiomasMenu::kmnuSeleccionSimple, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionSimple),
                     Item("AgregarPreguntaMultiple", &IdiomasMenu::kmnuSeleccionMultiple, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionMultiple),
                     Item("AgregarPreguntaEvaluacion", &IdiomasMenu::kmnuEvaluacion, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionEvaluation),
                     Item("AgregarPreguntaClasificacion", &IdiomasMenu::kmnuClasificacion, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionClasificacion),
                     Item("AgregarPreguntaFecha", &IdiomasMenu::kmnuFecha, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionFecha),
                 }),
            Item("DisenoEncuestaReglas", &IdiomasMenu::kmnuAgregarGoTo, {}, &IdiomasShortcutsMenu::kscmnuConditions),
            Separator(),
            Item("DisenoEncuestaHTMLParametros", &IdiomasMenu::kmnuParametrosHTML, {}, &IdiomasShortcutsMenu::kscmnuHTMLTemplateSettings),
            Item("DisenoEncuestaPHPParametros", &IdiomasMenu::kmnuParametrosPHP, {}, &IdiomasShortcutsMenu::kscmnuPHPSettings),
            Item("DisenoEncuestaBaseDatosparametros", &IdiomasMenu::kmnuParametrosMySQL, {}, &IdiomasShortcutsMenu::kscmnuDatabaseSettings),
            Item("DisenoEncuestaParametrosEncuesta", &IdiomasMenu::kmnuParametrosEncuesta, {}, &IdiomasShortcutsMenu::kscmnuSurveySettings),
            Separator(),
            Item("DisenoEncuestaVistaPrevia", &IdiomasMenu::kmnuPreviewScript, {}, &IdiomasShortcutsMenu::kscmnuPrevisualizarBorwser),
            Item("DisenoEncuestaCrearPHPEncuesta", &IdiomasMenu::kmnuCrearPHP, {}, &IdiomasShortcutsMenu::kscmnuCrearScript),
            Separator("UntitledSeparator2"),
            Item("DisenoEncuestaCrearConfiguracion", nullptr, QStringLiteral("(Alpha) Create Config File"), nullptr),
            Item("DisenoEncuestaNuevoSurveySettings", nullptr, QStringLiteral("(Alpha) New Survey Settings Window..."), nullptr),
         }},
        {QStringLiteral("AnalisisEncuestaMenu"), &IdiomasMenu::kmnuAnalyzeSurvey,
         {
            Item("AnalisisEncuestaBaseDatos", &IdiomasMenu::kmnuBaseDatos, {}, nullptr,
                 {
                     Item("BaseDatosActualizar", &IdiomasMenu::kmnuActualizarData, {}, &IdiomasShortcutsMenu::kscmnuDBActualizar),
                     Item("BaseDatosBorrar", &IdiomasMenu::kmnuBorrarData, {}, &IdiomasShortcutsMenu::kscmnuDBBorrar),
                     Item("BaseDatosDescartarUsuarios", &IdiomasMenu::kmnuDescartarUsuarios, {}, nullptr),
                     Item("BaseDatosDepurar", &IdiomasMenu::kmnuDepurar, {}, nullptr),
                 }),
            Item("AnalisisEncuestaFiltros", &IdiomasMenu::kmnuFiltros, {}, nullptr,
                 {
                     Item("FiltrosNuevo", &IdiomasMenu::kmnuNuevoFiltro, {}, nullptr),
                     Item("FiltrosEditar", &IdiomasMenu::kmnuEditarFiltro, {}, nullptr),
                     Item("FiltrosBorrar", &IdiomasMenu::kmnuBorrarFiltro, {}, nullptr),
                     Separator(),
                     Item("FiltrosMostrarTodo", &IdiomasMenu::kmnuMostrarTodo, {}, nullptr),
                 }),
            Item("AnalisisEncuestaVistas", &IdiomasMenu::kmnuVista, {}, nullptr,
                 {
                     Item("VistasPreguntas", &IdiomasMenu::kmnuPreguntas, {}, &IdiomasShortcutsMenu::kscmnuVerPreguntas),
                     Item("VistasDetalles", &IdiomasMenu::kmnuDetalles, {}, &IdiomasShortcutsMenu::kscmnuVerDetalles),
                     Item("VistasPreguntasCruzadas", &IdiomasMenu::kmnuCruzadas, {}, nullptr,
                          {
                              Item("PreguntaCruzadaVer", &IdiomasMenu::kmnuVerCruzadas, {}, &IdiomasShortcutsMenu::kscmnuVerCruzadas),
                              Item("PreguntaCruzadaAgregar", &IdiomasMenu::kmnuAgregarCruzadas, {}, nullptr),
                              Item("PreguntaCruzadaAgregarPorGrupo", &IdiomasMenu::kmnuAgregarCruzadasPorGrupo, {}, nullptr),
                          }),
                 }),
         }},
        {QStringLiteral("InvitacionesMenu"), &IdiomasMenu::kmnuInvitaciones,
         {
            Item("InvitacionConfigurarConexion", &IdiomasMenu::kmnuInvitacionConfigurarConexion, {}, nullptr),
            Item("InvitacionConfigurarCorreo", &IdiomasMenu::kmnuInvitacionConfigurarCorreo, {}, nullptr),
            Item("InvitacionInvitar", &IdiomasMenu::kmnuInvitar, {}, nullptr,
                 {
                     Item("InvitarManual", &IdiomasMenu::kmnuInvitarManualmente, {}, nullptr),
                     Item("InvitarBaseDatos", &IdiomasMenu::kmnuInvitarBaseDatos, {}, nullptr),
                     Item("InvitarArchivoTexto", &IdiomasMenu::kmnuInvitarArchivoTexto, {}, nullptr),
                 }),
            Item("InvitacionRecordatorio", &IdiomasMenu::kmnuInvitacionRecordatorio, {}, nullptr),
            Item("InvitacionExportar", &IdiomasMenu::kmnuInvitacionExportar, {}, nullptr),
            Item("InvitacionBorrar", &IdiomasMenu::kmnuInvitacionBorrar, {}, nullptr),
         }},
        {QStringLiteral("VentanasMenu"), &IdiomasMenu::kmnuVentanas,
         {
         }},
        {QStringLiteral("AyudaMenu"), &IdiomasMenu::kmnuAyuda,
         {
            Item("HelpZuzidarIvedudHelp", &IdiomasMenu::kmnuAyudaZuzidarIvedud, {}, &IdiomasShortcutsMenu::kscmnuHelpZuzidarIvedud),
            Item("HelpDocumentationOnline", &IdiomasMenu::kmnuDocumentacionOnline, {}, nullptr),
            Item("HelpTutorialOnline", &IdiomasMenu::kmnuTutorialOnline, {}, nullptr),
            Item("HelpForoSoporte", &IdiomasMenu::kmnuForoSoporte, {}, nullptr),
            Item("HelpTipOfTheDay", &IdiomasMenu::kmnuTipDelDia, {}, nullptr),
            Separator("UntitledSeparator0"),
            Item("HelpAboutWin", &IdiomasMenu::kmnuAcerca, {}, nullptr),
            Item("HelpAboutMac", &IdiomasMenu::kmnuAcerca, {}, nullptr),
         }},
    };
    // clang-format on
    return menus;
}
