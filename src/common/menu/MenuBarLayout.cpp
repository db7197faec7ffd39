/*
 * Describes the whole menu bar as a constant tree of data and resolves an entry's caption and
 * shortcut when they are asked for. Item and Separator build the nodes, and MenuBarLayout
 * assembles them once and hands out the same tree on every call. The nodes hold pointers to the
 * text functions and not their results, so building the tree looks up no caption or shortcut.
 * Text, ShortcutText and KeySequence make those calls later, each time anew, which lets one tree
 * serve whatever texts the functions return at that moment.
 */
#include "common/menu/MenuBarLayout.h"

#include "common/menu/IdiomasMenu.h"
#include "common/menu/IdiomasShortcutsMenu.h"

// Picks the caption from three sources in a fixed order: the separator mark, the text function,
// then the fixed text. ArchivoNuevo calls kmnuNuevo, while ExportarEncuestaPDF has a null function
// and gives its literal "PDF...". The result is not cached, so a caller that keeps it must ask
// again to see a changed text.
QString MenuItemLayout::Text() const {
    // Tested first because Separator sets neither a text function nor a fixed text; without this
    // branch a separator would not get its "-".
    if (separator) {
        return QStringLiteral("-");
    }
    // The function wins when both are present, so a fixed text given along with a function would
    // never be shown. The entries below pass one or the other.
    return text != nullptr ? text() : fixedText;
}

// An empty result has two possible causes, an entry without a shortcut function or a function that
// returned an empty text. Callers cannot tell them apart here, and KeySequence treats them alike.
QString MenuItemLayout::ShortcutText() const {
    // The null test is needed because many entries, among them those that open a submenu, pass
    // nullptr, and calling through a null pointer is undefined.
    return shortcut != nullptr ? shortcut() : QString();
}

// Fetches the text and parses it again on every call. With its default text, ArchivoGuardarComo
// goes from "Ctrl-Shift-S" to Ctrl, Shift and the S key combined, and CrearPHPEncuesta from "F5"
// to the plain function key. An entry without a shortcut passes an empty text through and comes
// back as an empty sequence, so no separate test is needed. A text that cannot be parsed ends the
// same way, without an error.
QKeySequence MenuItemLayout::KeySequence() const {
    return IdiomasShortcutsMenu::ToKeySequence(ShortcutText());
}

namespace {

// Builds an ordinary entry, or a submenu when items is not empty. Callers pass either a text
// function and {} or nullptr and a fixed text; with neither, the caption would be empty. The
// function pointers are stored uncalled, so they must name functions that take no arguments.
// Children are complete before their parent, because the nested Item calls are evaluated as its
// arguments, and the tree can therefore be nested to any depth.
MenuItemLayout Item(MenuItem id, QString (*text)(), QString fixedText, QString (*shortcut)(),
                    std::vector<MenuItemLayout> items = {}) {
    MenuItemLayout item;
    item.item = id;
    // Derived from the id, so the name and the id of an entry cannot drift apart. Changing what
    // Nombre returns for an id changes the name here too.
    item.name = QString(Nombre(id));
    item.text = text;
    item.fixedText = std::move(fixedText);
    item.shortcut = shortcut;
    // The children arrive by value and are moved in, which spares a second copy of a whole
    // subtree.
    item.items = std::move(items);
    return item;
}

// Builds a dividing line. The default name is used by many separators, several within one menu, so
// a search by name cannot single one of them out; those that pass their own name are distinct in
// this layout.
MenuItemLayout Separator(const char* name = "UntitledItem") {
    MenuItemLayout item;
    // Read as Latin-1, which suits the plain ASCII names passed below.
    item.name = QString::fromLatin1(name);
    // This flag is what marks the node as a separator. The id is not set here and keeps the
    // default of its type, so code that walks the tree should test the flag before relying on
    // item.
    item.separator = true;
    return item;
}

}  // namespace

// The tree is a function-local static: the first call builds it, C++ makes that initialisation
// thread-safe, and the returned reference stays valid until static objects are destroyed at exit.
// Names and fixed texts are settled at that point, unlike the captions behind functions. The order
// of the entries is the order of the vectors, and nesting goes deepest at AnalisisEncuestaVistas,
// VistasPreguntasCruzadas, PreguntaCruzadaVer, so a walker has to recurse. VentanasMenu has no
// entries in this table, so an empty list must be accepted. HelpAboutWin and HelpAboutMac share
// one caption function and differ by id.
const std::vector<MenuLayout>& MenuBarLayout() {
    // clang-format off
    static const std::vector<MenuLayout> menus = {
        {MenuItem::ArchivoMenu, QString(Nombre(MenuItem::ArchivoMenu)), &IdiomasMenu::kmnuArchivo,
         {
            Item(MenuItem::ArchivoNuevo, &IdiomasMenu::kmnuNuevo, {}, &IdiomasShortcutsMenu::kscmnuArchivoNuevo),
            Item(MenuItem::ArchivoAbrir, &IdiomasMenu::kmnuAbrir, {}, &IdiomasShortcutsMenu::kscmnuArchivoAbrir),
            Item(MenuItem::ArchivoCerrar, &IdiomasMenu::kmnuCerrar, {}, &IdiomasShortcutsMenu::kscmnuArchivoCerrar),
            Item(MenuItem::ArchivoGuardar, &IdiomasMenu::kmnuGuardar, {}, &IdiomasShortcutsMenu::kscmnuArchivoGuardar),
            Item(MenuItem::ArchivoGuardarComo, &IdiomasMenu::kmnuGuardarComo, {}, &IdiomasShortcutsMenu::kscmnuArchivoGuardarComo),
            Separator(),
            Item(MenuItem::ArchivoGuardarDiagrama, &IdiomasMenu::kmnuExportarDiagrama, {}, nullptr),
            Separator(),
            Item(MenuItem::ArchivoImportarPregunta, &IdiomasMenu::kmnuImportQuestion, {}, nullptr),
            Item(MenuItem::ArchivoExportarItem, &IdiomasMenu::kmnuExportQuestion, {}, nullptr),
            Item(MenuItem::ArchivoExportarEncuesta, &IdiomasMenu::kmnuExportar, {}, nullptr,
                 {
                     Item(MenuItem::ExportarEncuestaCSV, nullptr, QStringLiteral("CSV/TXT..."), nullptr),
                     Item(MenuItem::ExportarEncuestaPDF, nullptr, QStringLiteral("PDF..."), nullptr),
                     Item(MenuItem::ExportarEncuestaHTML, nullptr, QStringLiteral("HTML..."), nullptr),
                 }),
            Separator("UntitledSeparator"),
            Item(MenuItem::ArchivoConfigurarPagina, &IdiomasMenu::kmnuConfigurarPagina, {}, nullptr),
            Item(MenuItem::ArchivoImprimir, &IdiomasMenu::kmnuImprimir, {}, &IdiomasShortcutsMenu::kscmnuArchivoImprimir),
            Separator(),
            Item(MenuItem::ArchivoSalir, &IdiomasMenu::kmnuSalir, {}, &IdiomasShortcutsMenu::kscmnuArchivoSalir),
         }},
        {MenuItem::EditarMenu, QString(Nombre(MenuItem::EditarMenu)), &IdiomasMenu::kmnuEditar,
         {
            Item(MenuItem::EditarDeshacer, &IdiomasMenu::kmnuDeshacer, {}, &IdiomasShortcutsMenu::kscmnuEditUndo),
            Item(MenuItem::EditarRehacer, &IdiomasMenu::kmnuRehacer, {}, &IdiomasShortcutsMenu::kscmnuEditRedo),
            Separator("UntitledMenu1"),
            Item(MenuItem::EditCut, &IdiomasMenu::kmnuCortar, {}, &IdiomasShortcutsMenu::kscmnuEditCut),
            Item(MenuItem::EditCopy, &IdiomasMenu::kmnuCopiar, {}, &IdiomasShortcutsMenu::kscmnuEditCopy),
            Item(MenuItem::EditPaste, &IdiomasMenu::kmnuPegar, {}, &IdiomasShortcutsMenu::kscmnuEditPaste),
            Item(MenuItem::EditClear, &IdiomasMenu::kmnuLimpiar, {}, nullptr),
            Separator(),
            Item(MenuItem::EditBorrarElemento, &IdiomasMenu::kmnuBorrarElementoLista, {}, nullptr),
            Separator("UntitledMenu0"),
            Item(MenuItem::EditSelectAll, &IdiomasMenu::kmnuSeleccionarTodo, {}, &IdiomasShortcutsMenu::kscmnuEditSeleccionarTodo),
            Separator(),
            Item(MenuItem::EditarFind, &IdiomasMenu::kmnuFind, {}, &IdiomasShortcutsMenu::kscmnuEditFind),
            Separator("UntitledSeparator1"),
            Item(MenuItem::EditarPreferencias, &IdiomasMenu::kmnuPreferencias, {}, nullptr),
         }},
        {MenuItem::VistaMenu, QString(Nombre(MenuItem::VistaMenu)), &IdiomasMenu::kmnuVer,
         {
            Item(MenuItem::VistaDiseno, &IdiomasMenu::kmnuVistaDiseno, {}, nullptr),
            Item(MenuItem::VistaAnalisis, &IdiomasMenu::kmnuVistaAnalisis, {}, nullptr),
            Item(MenuItem::VistaInvitacion, &IdiomasMenu::kmnuVistaInvitacion, {}, nullptr),
            Separator(),
            Item(MenuItem::VistaBarraHerramientaPrincipal, &IdiomasMenu::kmnuBarraHerramientaPrincipal, {}, nullptr),
            Item(MenuItem::VistaBarraHerramientaSecundaria, &IdiomasMenu::kmnuBarraHerramientaSecundaria, {}, nullptr),
            Item(MenuItem::VistaBarraEstado, &IdiomasMenu::kmnuBarraEstado, {}, nullptr),
            Item(MenuItem::VistaValidaciones, &IdiomasMenu::kmnuVistaValidaciones, {}, nullptr),
            Separator(),
            Item(MenuItem::VistaEstadisticas, &IdiomasMenu::kmnuEstadisticas, {}, &IdiomasShortcutsMenu::kscmnuSurveyInfo),
            Separator(),
            Item(MenuItem::VistaDiagrama, &IdiomasMenu::kmnuDiagrama, {}, nullptr),
         }},
        {MenuItem::DisenoEncuestaMenu, QString(Nombre(MenuItem::DisenoEncuestaMenu)), &IdiomasMenu::kmnuDisenoSurvey,
         {
            Item(MenuItem::DisenoEncuestaBloquearEncuesta, &IdiomasMenu::kmnuSurveyLockSurvey, {}, &IdiomasShortcutsMenu::kscmnuLockSurvey),
            Item(MenuItem::DisenoEncuestaAgregarPagina, &IdiomasMenu::kmnuAgregarPagina, {}, &IdiomasShortcutsMenu::kscmnuSurveyAddPage),
            Item(MenuItem::DisenoEncuestaAgregarPregunta, &IdiomasMenu::kmnuAgregarPregunta, {}, nullptr,
                 {
                     Item(MenuItem::AgregarPreguntaAbierta, &IdiomasMenu::kmnuTexto, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionText),
                     Item(MenuItem::AgregarPreguntaSimple, &IdiomasMenu::kmnuSeleccionSimple, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionSimple),
                     Item(MenuItem::AgregarPreguntaMultiple, &IdiomasMenu::kmnuSeleccionMultiple, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionMultiple),
                     Item(MenuItem::AgregarPreguntaEvaluacion, &IdiomasMenu::kmnuEvaluacion, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionEvaluation),
                     Item(MenuItem::AgregarPreguntaClasificacion, &IdiomasMenu::kmnuClasificacion, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionClasificacion),
                     Item(MenuItem::AgregarPreguntaFecha, &IdiomasMenu::kmnuFecha, {}, &IdiomasShortcutsMenu::kscmnuAddQuestionFecha),
                 }),
            Item(MenuItem::DisenoEncuestaReglas, &IdiomasMenu::kmnuAgregarGoTo, {}, &IdiomasShortcutsMenu::kscmnuConditions),
            Separator(),
            Item(MenuItem::DisenoEncuestaHTMLParametros, &IdiomasMenu::kmnuParametrosHTML, {}, &IdiomasShortcutsMenu::kscmnuHTMLTemplateSettings),
            Item(MenuItem::DisenoEncuestaPHPParametros, &IdiomasMenu::kmnuParametrosPHP, {}, &IdiomasShortcutsMenu::kscmnuPHPSettings),
            Item(MenuItem::DisenoEncuestaBaseDatosparametros, &IdiomasMenu::kmnuParametrosMySQL, {}, &IdiomasShortcutsMenu::kscmnuDatabaseSettings),
            Item(MenuItem::DisenoEncuestaParametrosEncuesta, &IdiomasMenu::kmnuParametrosEncuesta, {}, &IdiomasShortcutsMenu::kscmnuSurveySettings),
            Separator(),
            Item(MenuItem::DisenoEncuestaVistaPrevia, &IdiomasMenu::kmnuPreviewScript, {}, &IdiomasShortcutsMenu::kscmnuPrevisualizarBorwser),
            Item(MenuItem::DisenoEncuestaCrearPHPEncuesta, &IdiomasMenu::kmnuCrearPHP, {}, &IdiomasShortcutsMenu::kscmnuCrearScript),
            Separator("UntitledSeparator2"),
            Item(MenuItem::DisenoEncuestaCrearConfiguracion, nullptr, QStringLiteral("(Alpha) Create Config File"), nullptr),
            Item(MenuItem::DisenoEncuestaNuevoSurveySettings, nullptr, QStringLiteral("(Alpha) New Survey Settings Window..."), nullptr),
         }},
        {MenuItem::AnalisisEncuestaMenu, QString(Nombre(MenuItem::AnalisisEncuestaMenu)), &IdiomasMenu::kmnuAnalyzeSurvey,
         {
            Item(MenuItem::AnalisisEncuestaBaseDatos, &IdiomasMenu::kmnuBaseDatos, {}, nullptr,
                 {
                     Item(MenuItem::BaseDatosActualizar, &IdiomasMenu::kmnuActualizarData, {}, &IdiomasShortcutsMenu::kscmnuDBActualizar),
                     Item(MenuItem::BaseDatosBorrar, &IdiomasMenu::kmnuBorrarData, {}, &IdiomasShortcutsMenu::kscmnuDBBorrar),
                     Item(MenuItem::BaseDatosDescartarUsuarios, &IdiomasMenu::kmnuDescartarUsuarios, {}, nullptr),
                     Item(MenuItem::BaseDatosDepurar, &IdiomasMenu::kmnuDepurar, {}, nullptr),
                 }),
            Item(MenuItem::AnalisisEncuestaFiltros, &IdiomasMenu::kmnuFiltros, {}, nullptr,
                 {
                     Item(MenuItem::FiltrosNuevo, &IdiomasMenu::kmnuNuevoFiltro, {}, nullptr),
                     Item(MenuItem::FiltrosEditar, &IdiomasMenu::kmnuEditarFiltro, {}, nullptr),
                     Item(MenuItem::FiltrosBorrar, &IdiomasMenu::kmnuBorrarFiltro, {}, nullptr),
                     Separator(),
                     Item(MenuItem::FiltrosMostrarTodo, &IdiomasMenu::kmnuMostrarTodo, {}, nullptr),
                 }),
            Item(MenuItem::AnalisisEncuestaVistas, &IdiomasMenu::kmnuVista, {}, nullptr,
                 {
                     Item(MenuItem::VistasPreguntas, &IdiomasMenu::kmnuPreguntas, {}, &IdiomasShortcutsMenu::kscmnuVerPreguntas),
                     Item(MenuItem::VistasDetalles, &IdiomasMenu::kmnuDetalles, {}, &IdiomasShortcutsMenu::kscmnuVerDetalles),
                     Item(MenuItem::VistasPreguntasCruzadas, &IdiomasMenu::kmnuCruzadas, {}, nullptr,
                          {
                              Item(MenuItem::PreguntaCruzadaVer, &IdiomasMenu::kmnuVerCruzadas, {}, &IdiomasShortcutsMenu::kscmnuVerCruzadas),
                              Item(MenuItem::PreguntaCruzadaAgregar, &IdiomasMenu::kmnuAgregarCruzadas, {}, nullptr),
                              Item(MenuItem::PreguntaCruzadaAgregarPorGrupo, &IdiomasMenu::kmnuAgregarCruzadasPorGrupo, {}, nullptr),
                          }),
                 }),
         }},
        {MenuItem::InvitacionesMenu, QString(Nombre(MenuItem::InvitacionesMenu)), &IdiomasMenu::kmnuInvitaciones,
         {
            Item(MenuItem::InvitacionConfigurarConexion, &IdiomasMenu::kmnuInvitacionConfigurarConexion, {}, nullptr),
            Item(MenuItem::InvitacionConfigurarCorreo, &IdiomasMenu::kmnuInvitacionConfigurarCorreo, {}, nullptr),
            Item(MenuItem::InvitacionInvitar, &IdiomasMenu::kmnuInvitar, {}, nullptr,
                 {
                     Item(MenuItem::InvitarManual, &IdiomasMenu::kmnuInvitarManualmente, {}, nullptr),
                     Item(MenuItem::InvitarBaseDatos, &IdiomasMenu::kmnuInvitarBaseDatos, {}, nullptr),
                     Item(MenuItem::InvitarArchivoTexto, &IdiomasMenu::kmnuInvitarArchivoTexto, {}, nullptr),
                 }),
            Item(MenuItem::InvitacionRecordatorio, &IdiomasMenu::kmnuInvitacionRecordatorio, {}, nullptr),
            Item(MenuItem::InvitacionExportar, &IdiomasMenu::kmnuInvitacionExportar, {}, nullptr),
            Item(MenuItem::InvitacionBorrar, &IdiomasMenu::kmnuInvitacionBorrar, {}, nullptr),
         }},
        {MenuItem::VentanasMenu, QString(Nombre(MenuItem::VentanasMenu)), &IdiomasMenu::kmnuVentanas,
         {
         }},
        {MenuItem::AyudaMenu, QString(Nombre(MenuItem::AyudaMenu)), &IdiomasMenu::kmnuAyuda,
         {
            Item(MenuItem::HelpZuzidarIvedudHelp, &IdiomasMenu::kmnuAyudaZuzidarIvedud, {}, &IdiomasShortcutsMenu::kscmnuHelpZuzidarIvedud),
            Item(MenuItem::HelpDocumentationOnline, &IdiomasMenu::kmnuDocumentacionOnline, {}, nullptr),
            Item(MenuItem::HelpTutorialOnline, &IdiomasMenu::kmnuTutorialOnline, {}, nullptr),
            Item(MenuItem::HelpForoSoporte, &IdiomasMenu::kmnuForoSoporte, {}, nullptr),
            Item(MenuItem::HelpTipOfTheDay, &IdiomasMenu::kmnuTipDelDia, {}, nullptr),
            Separator("UntitledSeparator0"),
            Item(MenuItem::HelpAboutWin, &IdiomasMenu::kmnuAcerca, {}, nullptr),
            Item(MenuItem::HelpAboutMac, &IdiomasMenu::kmnuAcerca, {}, nullptr),
         }},
    };
    // clang-format on
    return menus;
}
