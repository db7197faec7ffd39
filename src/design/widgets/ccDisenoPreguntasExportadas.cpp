// ccDiseno, exported-questions files: Export Question... and Import Question... of the context
// menus and of the File menu, between the outline's selection, the file dialogs (which start in
// the folder of the run's last file, or in "Common Questions") and PreguntasExportadas.
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "common/platform/FileTypes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "design/CopiarPegarEsquema.h"
#include "design/OutlineIndex.h"
#include "design/PreguntasExportadas.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/SectionHost.h"

namespace {

// Export and import each remember their own folder; the proposed one serves until a file has been
// chosen in that dialog.
QString CarpetaInicial(const QString& recordada) {
    return recordada.isEmpty() ? PreguntasExportadas::CarpetaPropuesta() : recordada;
}

}  // namespace

// The question is read before the dialog opens, so one that cannot be exported never asks for a
// file name. Neither the lock nor the read-only state is tested, since the survey is only read
// here. A page row leaves preid at 0, and LeerDeEncuesta's outcome settles what is shown.
void ccDiseno::MenuExportarPregunta() {
    const int row = lbEsquema_->ListIndex();
    if (!finalizoOpen_ || row < 0) {
        return;
    }
    SectionHost& window = Window();
    Database* db = window.DBLite();
    const QString titulo = QFileInfo(window.ArchivoSurvey()).fileName();
    const QString tag = lbEsquema_->Tag(row);
    // A question row gives its question; a group row its first row, which stands for the group.
    int preid = 0;
    if (OutlineIndex::EsPregunta(tag)) {
        // The question's id is the part of the tag before the first hyphen: a tag "45-3" gives 45.
        preid = tag.section(QLatin1Char('-'), 0, 0).toInt();
    } else if (OutlineIndex::EsGrupo(tag)) {
        QList<int> filas;
        Preguntas(db).ObtenerPreguntaIDMatriz(OutlineIndex::GetIDMatriz(tag), filas);
        preid = filas.value(0);
    }
    PreguntasExportadas::Contenido contenido;
    if (const Outcome leido = PreguntasExportadas::LeerDeEncuesta(db, preid, contenido); !leido.Written()) {
        ModMensajes::ShowOutcome(leido, &window.Ventana(), titulo);
        return;
    }
    AppState& app = AppState::Get();
    const QString carpeta = CarpetaInicial(app.DialogoExportar);
    QString destino = Platform::FileDialogs().SaveFileName(
        PreguntasExportadas::kExportarPreguntaEnArchivoOVE(),
        QDir(carpeta).filePath(PreguntasExportadas::NombrePropuesto(contenido)), FileTypes::Ove().Filter());
    if (destino.isEmpty()) {
        return;
    }
    // The extension is added to the name, not put in place of another: if "survey.txt" does not
    // match, it becomes "survey.txt.ove".
    if (!FileTypes::Ove().Matches(destino)) {
        destino += QStringLiteral(".ove");
    }
    // Remembered once a file is chosen, even if writing it then fails; a cancelled dialog leaves
    // the earlier folder.
    app.DialogoExportar = QFileInfo(destino).absolutePath();
    ModMensajes::ShowOutcome(PreguntasExportadas::Escribir(contenido, destino), &window.Ventana(), titulo);
}

// Adds the question of a chosen file to the selected page. The Batch is declared first and so ends
// last: by the time the changes are told and the outline follows, cargolisto is true again and
// MostrarElementoNuevo has noted the row to select.
void ccDiseno::MenuImportarPregunta() {
    const SurveyDocument::Batch lote(Window().DBLite());
    const int row = lbEsquema_->ListIndex();
    if (!finalizoOpen_ || row < 0) {
        return;
    }
    SectionHost& window = Window();
    // Every refusal comes before the dialog: the lock, the read-only file, the row.
    if (window.BaseDatosLocked()) {
        window.MensajeErrorLocked();
        return;
    }
    if (!window.PuedeEscribir()) {
        return;
    }
    Database* db = window.DBLite();
    const QString titulo = QFileInfo(window.ArchivoSurvey()).fileName();
    const QString tag = lbEsquema_->Tag(row);
    if (!OutlineIndex::EsPagina(tag)) {
        ModMensajes::MsgBox2(PreguntasExportadas::kErrorImportarPregunta(), ModMensajes::kStopIcon, titulo,
                             &window.Ventana());
        return;
    }
    // A page's tag is its bare id, so it converts directly.
    if (Paginas(db).EsFinal(tag.toInt())) {
        ModMensajes::MsgBox2(ModAccionesEsquema::kErrorImportarPreguntaPaginaFinal(), ModMensajes::kStopIcon,
                             titulo, &window.Ventana());
        return;
    }
    AppState& app = AppState::Get();
    const QString archivo =
        Platform::FileDialogs().OpenFileName(PreguntasExportadas::kImportarPreguntaEnArchivoOVE(),
                                             CarpetaInicial(app.DialogoImportar), FileTypes::Ove().Filter());
    if (archivo.isEmpty()) {
        return;
    }
    app.DialogoImportar = QFileInfo(archivo).absolutePath();
    const PreguntasExportadas::Lectura lectura =
        PreguntasExportadas::Leer(archivo, QFileInfo(archivo).fileName());
    // Shown before ok is tested, so that remarks on a file that was read successfully are told
    // too.
    ModMensajes::MsgBox2(lectura.mensajes, &window.Ventana());
    if (!lectura.ok) {
        return;
    }
    PreguntasExportadas::PeticionImportar peticion;
    peticion.db = db;
    peticion.tag = tag;
    peticion.titulo = titulo;
    // Without preferences in force, the chart type and colour keep the request's defaults.
    if (const auto preferencias = ModFuncionesOV::PreferenciasVigentes()) {
        peticion.grafico.tipo = preferencias->ConsultarTipoGraficoPreferencia();
        peticion.grafico.color = preferencias->ConsultarColorGraficoPreferencia();
    }
    // Handed over as a callback so that the question about losing results is put by the import
    // when it needs the answer. It refers to the local window, so it must not be kept after this
    // method returns.
    peticion.confirmarResultados = [db, &window] {
        return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), &window.Ventana());
    };
    estado_.cargolisto = false;
    // The guard raises the flag again on every way out, including an exception, which
    // EjecutarComando catches; otherwise the section would stay marked as loading.
    const auto listo = qScopeGuard([this] { estado_.cargolisto = true; });
    const OutcomeWith<ElementosDiseno::FilaNueva> resultado =
        PreguntasExportadas::Importar(peticion, lectura.contenido);
    ModMensajes::ShowOutcome(resultado, &window.Ventana());
    if (resultado.Written()) {
        MostrarElementoNuevo(resultado.value.pagid, resultado.value.tag);
    }
}
