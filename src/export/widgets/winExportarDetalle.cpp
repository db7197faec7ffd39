/*
 * Exports the selected respondent or the whole list, reducing the choices to the ids, the target
 * path and whether the output is one file. The radio buttons and the Pages popup together pick the
 * route in pbExportar_Action, and each route asks for its own kind of target, a folder or a file.
 * The ids and the filter both come from the origen_ copied at construction, so the export matches
 * the list the window was opened on.
 */
#include "export/widgets/winExportarDetalle.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/platform/FileTypes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "document/Filtros.h"
#include "export/ExportarOpciones.h"
#include "export/widgets/winProcesoEspera.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// Looks the text up under this window's own prefix, as "winExportarDetalle.kTodos" for "kTodos".
QString T(const char* key, const char* text) {
    return LocalText((QByteArray("winExportarDetalle.") + key).constData(), text);
}

clsSuperStaticText* Label(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new clsSuperStaticText(text, parent);
    label->setGeometry(x, y, 161, 20);
    return label;
}

QComboBox* Popup(QWidget* parent, int x, int y, const char* name) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QString::fromLatin1(name));
    popup->setGeometry(x, y, 177, 20);
    return popup;
}

}  // namespace

QString winExportarDetalle::kExportar() {
    return T("kExportar", "Export Details");
}

QString winExportarDetalle::kErrorNoSePuedeExportarDetalle() {
    return T("kErrorNoSePuedeExportarDetalle", "Error: No items to export.");
}

// The controls that a handler touches are created before its signal is connected, and the first
// state is then set by direct calls to pmTipoArchivo_Change and Paginas. target is kept by
// reference and has to outlive the window.
winExportarDetalle::winExportarDetalle(SectionHost& target, const OrigenAnalisis& origen)
    : QDialog(VentanaPadre(target)), target_(target), origen_(origen) {
    setObjectName(QStringLiteral("winExportarDetalle"));
    setWindowTitle(kExportar());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(390, 250);
    setModal(true);

    Label(this, T("kTipoArchivo", "File type:"), 20, 14);
    pmTipoArchivo_ = Popup(this, 193, 14, "pmTipoArchivo");
    rbActual_ = new QRadioButton(T("kActual", "Current"), this);
    rbActual_->setObjectName(QStringLiteral("rbActual"));
    rbActual_->setGeometry(20, 46, 161, 20);
    rbTodos_ = new QRadioButton(T("kTodos", "All details"), this);
    rbTodos_->setObjectName(QStringLiteral("rbTodos"));
    rbTodos_->setGeometry(193, 46, 177, 20);
    stFiltro_ = new QLabel(T("kUsandoFiltro", "Filter used:"), this);
    stFiltro_->setObjectName(QStringLiteral("stFiltro"));
    stFiltro_->setGeometry(211, 66, 159, 32);
    stFiltro_->setWordWrap(true);
    // Plain text, so a filter name with markup characters is shown as typed.
    stFiltro_->setTextFormat(Qt::PlainText);
    stPaginas_ = Label(this, T("kCantidadPaginas", "Pages:"), 20, 110);
    pmPaginas_ = Popup(this, 193, 110, "pmPaginas");
    stExtencionImagen_ = Label(this, T("kExtencionImagen", "Image file type:"), 20, 142);
    pmExtencionImagen_ = Popup(this, 193, 142, "pmExtencionImagen");
    stEncabezado_ = Label(this, T("kEncabezado", "Heading:"), 20, 176);
    efEncabezado_ = new QLineEdit(this);
    efEncabezado_->setObjectName(QStringLiteral("efEncabezado"));
    efEncabezado_->setGeometry(193, 174, 177, 22);
    pbExportar_ = new QPushButton(kExportar(), this);
    pbExportar_->setObjectName(QStringLiteral("pbExportar"));
    pbExportar_->setGeometry(118, 208, 150, 22);
    pbExportar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(280, 208, 90, 22);
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbExportar_, pbCancelar_});

    pmExtencionImagen_->addItems({QStringLiteral("PNG"), QStringLiteral("JPEG")});
    connect(pmExtencionImagen_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ExtencionImagen = text.toLower(); });
    // Connected before the rows are added: the first addItem on an empty popup makes that row
    // current and fires the signal. The direct call after the fill sets the controls whatever was
    // emitted meanwhile.
    connect(pmTipoArchivo_, &QComboBox::currentIndexChanged, this, &winExportarDetalle::pmTipoArchivo_Change);
    // Each row carries whether it is the HTML report.
    pmTipoArchivo_->addItem(QStringLiteral("PDF"), false);
    pmTipoArchivo_->addItem(QStringLiteral("HTML"), true);
    pmTipoArchivo_Change();
    pmPaginas_->addItems({T("kSinglePage", "Single"), T("kMultiplePage", "Multiple")});
    // Checked before the connection below, so its toggled signal does not reach Paginas; hence the
    // explicit call.
    rbActual_->setChecked(true);
    Paginas(false);
    // One connection covers both buttons. They share a parent and are exclusive, so checking
    // rbTodos unchecks rbActual, whose toggled(false) becomes Paginas(true).
    connect(rbActual_, &QRadioButton::toggled, this, [this](bool on) { Paginas(!on); });

    // The filter the export runs under, shown by its own name (a label shows "&" as it is).
    if (const int filid = origen_.filtroActual; filid > 0) {
        QString nombre;
        QList<int> tipos;
        QStringList operadores;
        QStringList valores;
        // Of the four outputs only the name is used here. An id of 0 or below does not come this
        // way and shows "No filter".
        Filtros(target_.DBLite()).ObtenerDatos(filid, nombre, tipos, operadores, valores);
        stFiltro_->setText(T("kUsandoFiltro", "Filter used:") + QLatin1Char(' ') + nombre);
    } else {
        stFiltro_->setText(T("kSinUsarFiltro", "No filter"));
    }

    connect(pbExportar_, &QPushButton::clicked, this, &winExportarDetalle::pbExportar_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Image type and heading are offered for the HTML row only. The controls are disabled, not
// cleared, so a return to HTML finds the earlier choices.
void winExportarDetalle::pmTipoArchivo_Change() {
    const bool html = pmTipoArchivo_->currentData().toBool();
    for (QWidget* control :
         {static_cast<QWidget*>(stExtencionImagen_), static_cast<QWidget*>(pmExtencionImagen_),
          static_cast<QWidget*>(stEncabezado_), static_cast<QWidget*>(efEncabezado_)}) {
        control->setEnabled(html);
    }
}

// The number of files is a choice only when all respondents are exported; for the current one the
// popup is disabled and pbExportar_Action does not read it.
void winExportarDetalle::Paginas(bool enabled) {
    stPaginas_->setEnabled(enabled);
    pmPaginas_->setEnabled(enabled);
}

// Both callers take an empty answer as a reason to stop. The dialog is given Documents under the
// home folder.
QString winExportarDetalle::ElegirCarpeta() {
    return Platform::FileDialogs().ExistingFolder(
        T("kSeleccioneDirectorioGuardarArchivos", "Select a folder to export to."),
        QDir::homePath() + QStringLiteral("/Documents"));
}

// MyFile and unaPagina go together: Multiple ends with a folder and false, the two other routes
// with a file path and true. Each early return comes before proceso_ is replaced, so
// UltimoProceso() still answers the previous export.
void winExportarDetalle::pbExportar_Action() {
    const bool pdf = !pmTipoArchivo_->currentData().toBool();
    const FileType& tipo = pdf ? FileTypes::Pdf() : FileTypes::Html();
    const QString extension = tipo.Extensions().section(QLatin1Char(';'), 0, 0);
    const QString survey = QFileInfo(target_.ArchivoSurvey()).fileName();
    const auto sinElementos = [&] {
        ModMensajes::MsgBox2(kErrorNoSePuedeExportarDetalle(), ModMensajes::kStopIcon, survey, this);
    };
    QList<int> ids;
    bool unaPagina = true;
    if (rbActual_->isChecked()) {
        // seleccionado is a row in ids, not an id. With ids 31, 45 and 52, row 1 exports 45, while
        // -1 or 3 brings the message.
        if (origen_.seleccionado < 0 || origen_.seleccionado >= origen_.ids.size()) {
            sinElementos();
            return;
        }
        ids << origen_.ids.at(origen_.seleccionado);
        const QString carpeta = ElegirCarpeta();
        if (carpeta.isEmpty()) {
            return;
        }
        // The user picks only the folder; the name is the respondent's id, so id 45 gives 45
        // followed by the type's extension.
        MyFile = QDir(carpeta).filePath(QString::number(ids.first()) + extension);
    } else {
        ids = origen_.ids;
        if (ids.isEmpty()) {
            sinElementos();
            return;
        }
        if (pmPaginas_->currentIndex() > 0) {
            MyFile = ElegirCarpeta();
            if (MyFile.isEmpty()) {
                return;
            }
            unaPagina = false;
        } else {
            const QString proposed = ExportarOpciones::NombrePropuesto(survey, {}, extension);
            MyFile = Platform::FileDialogs().SaveFileName(
                kExportar(), QFileInfo(target_.ArchivoSurvey()).absolutePath() + QLatin1Char('/') + proposed,
                tipo.Filter());
            if (MyFile.isEmpty()) {
                return;
            }
            if (const ExportarOpciones::Destino destino = ExportarOpciones::ComprobarDestino(MyFile);
                destino != ExportarOpciones::Destino::Escribible) {
                ModMensajes::MsgBox2(ExportarOpciones::MensajeDestino(destino, MyFile),
                                     ModMensajes::kStopIcon, survey, this);
                return;
            }
        }
    }
    Encabezado = efEncabezado_->text();
    proceso_ = new winProcesoEspera(target_, origen_.filtroActual);
    proceso_->TargetwinExportarDetalle = this;
    // Filled in before ExportarDetalle is called, since the path, image type and heading are not
    // among its arguments.
    proceso_->Opciones.myFile = MyFile;
    proceso_->Opciones.extencionImagen = ExtencionImagen;
    proceso_->Opciones.encabezado = Encabezado;
    proceso_->ExportarDetalle(ids, unaPagina, pdf);
}
