/*
 * Builds the export window for one results kind and, on the Export button, turns its choices into
 * the options of a new progress window. The constructor fills the popups first and connects their
 * handlers afterwards, with codes stored as item data that pbExportar_Action reads back. That
 * method settles the target file before it creates the progress window, so a cancelled dialog or a
 * refused target leaves this window open. The options have to be complete before one of the three
 * export calls is made.
 */
#include "export/widgets/winExportar.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "common/platform/FileTypes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "document/Encuestas.h"
#include "export/EncodingsExportar.h"
#include "export/ExportarOpciones.h"
#include "export/clsExportar.h"
#include "export/widgets/winProcesoEspera.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// Joins the window's prefix and the key, so "kComa" is looked up as "winExportar.kComa"; text is
// the English wording passed along with it.
QString T(const char* key, const char* text) {
    return LocalText((QByteArray("winExportar.") + key).constData(), text);
}

QComboBox* Popup(QWidget* parent, int x, int y, const char* name) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QString::fromLatin1(name));
    popup->setGeometry(x, y, 177, 20);
    return popup;
}

void Label(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new clsSuperStaticText(text, parent);
    label->setGeometry(x, y, 161, 20);
}

}  // namespace

QString winExportar::kExportar() {
    return T("kExportar", "Export Survey");
}

// Keeps its own copy of origen but only a reference to target, so the host has to outlive the
// window. The kind is fixed here for the window's lifetime and decides which page shows.
winExportar::winExportar(SectionHost& target, ExportKinds::Tipo tipo, const OrigenAnalisis& origen)
    : QDialog(VentanaPadre(target)), target_(target), tipo_(tipo), origen_(origen) {
    setObjectName(QStringLiteral("winExportar"));
    setWindowTitle(kExportar());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(390, 184);
    setModal(true);

    Label(this, T("kExportarUsandoFiltro", "Export using filter:"), 20, 14);
    pmFiltro_ = Popup(this, 193, 14, "pmFiltro");

    // The page panel: its pages' controls stand at window positions less the panel's corner.
    ppExportar_ = new QStackedWidget(this);
    ppExportar_->setGeometry(20, 46, 350, 92);
    auto* texto = new QWidget;
    auto* pdf = new QWidget;
    auto* html = new QWidget;
    ppExportar_->addWidget(texto);
    ppExportar_->addWidget(pdf);
    ppExportar_->addWidget(html);
    Label(texto, T("kTipoDelimitador", "Delimiter type:"), 0, 0);
    pmDelimitador_ = Popup(texto, 173, 0, "pmDelimitador");
    Label(texto, T("kEncabezado", "Heading:"), 0, 32);
    pmEncabezado_ = Popup(texto, 173, 32, "pmEncabezado");
    Label(texto, LocalText("App.kTipoEncoding", "Encoding:"), 0, 64);
    pmTipoEncoding_ = Popup(texto, 173, 64, "pmTipoEncoding");
    Label(html, T("kCantidadPaginas", "Pages:"), 0, 0);
    pmPaginas_ = Popup(html, 173, 0, "pmPaginas");
    Label(html, T("kExtencionImagen", "Image file type:"), 0, 32);
    pmExtencionImagen_ = Popup(html, 173, 32, "pmExtencionImagen");
    Label(html, T("kEncabezado", "Heading:"), 0, 64);
    efEncabezado_ = new QLineEdit(html);
    efEncabezado_->setObjectName(QStringLiteral("efEncabezado"));
    efEncabezado_->setGeometry(173, 62, 177, 22);
    // The indexes follow the order of the addWidget calls: 0 for text, 1 for PDF, whose page stays
    // empty, 2 for HTML. A page inserted between them would shift these numbers.
    ppExportar_->setCurrentIndex(ExportKinds::EsHtml(tipo_) ? 2 : ExportKinds::EsPdf(tipo_) ? 1 : 0);

    pbExportar_ = new QPushButton(kExportar(), this);
    pbExportar_->setObjectName(QStringLiteral("pbExportar"));
    pbExportar_->setGeometry(118, 142, 150, 22);
    pbExportar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(280, 142, 90, 22);
    // Cancel at the left, the default button at the right edge.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbExportar_, pbCancelar_});

    // The popups are filled before the connections below, so no handler runs during the fill.
    // ExtencionImagen keeps its initial "png", which agrees with the first row, until the user
    // picks another.
    CargarFiltros();
    pmDelimitador_->addItem(T("kComa", "Comma") + QStringLiteral(" {,}"), 0);
    pmDelimitador_->addItem(T("kTab", "Tab") + QStringLiteral(" {TAB}"), 1);
    pmExtencionImagen_->addItems({QStringLiteral("PNG"), QStringLiteral("JPEG")});
    pmEncabezado_->addItems({T("kNombrePregunta", "Question Name"), T("kTextoPregunta", "Question Text")});
    pmPaginas_->addItems({T("kSinglePage", "Single"), T("kMultiplePage", "Multiple")});
    CargarTipoEncoding();

    connect(pmTipoEncoding_, &QComboBox::currentIndexChanged, this, &winExportar::pmTipoEncoding_Change);
    connect(pmExtencionImagen_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ExtencionImagen = text.toLower(); });
    connect(pbExportar_, &QPushButton::clicked, this, &winExportar::pbExportar_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Row 0, None, carries 0 and the rows after it carry their filter's id. pbExportar_Action depends
// on both: it takes an index above 0 as a filter in use and hands the row's data to the progress
// window.
void winExportar::CargarFiltros() {
    pmFiltro_->addItem(T("kNinguno", "None"), 0);
    for (const OrigenAnalisis::Filtro& filtro : origen_.filtros) {
        // A popup shows an ampersand as it is: the filter's own name.
        pmFiltro_->addItem(ModFuncionesGenerales::QuitarAmpersand(filtro.nombre), filtro.id);
    }
    pmFiltro_->setCurrentIndex(0);
}

void winExportar::CargarTipoEncoding() {
    QList<int> ids;
    QStringList nombres;
    Encuestas(target_.DBLite()).ObtenerTiposEncoding(ids, nombres);
    // Stops at the shorter list, so an id without a name, or the reverse, gets no row.
    for (qsizetype i = 0; i < ids.size() && i < nombres.size(); ++i) {
        pmTipoEncoding_->addItem(nombres.at(i), ids.at(i));
        if (ExportarOpciones::SeparadorDespues(static_cast<int>(i))) {
            // Inserting at count() appends. After three rows the separator becomes row 3 and
            // count() is 4, so count() - 1 addresses it; its -1 is what pmTipoEncoding_Change
            // recognises.
            pmTipoEncoding_->insertSeparator(pmTipoEncoding_->count());
            pmTipoEncoding_->setItemData(pmTipoEncoding_->count() - 1, -1);
        }
    }
    // UTF-8, what Linux tools read (the first encoding of the catalogue); the first row when the
    // catalogue has no UTF-8 row.
    pmTipoEncoding_->setCurrentIndex(qMax(0, pmTipoEncoding_->findData(ExportarOpciones::kEncodingUtf8)));
}

// Sends a selection that lands on a separator back to row 0. setCurrentIndex emits the signal
// again, and the nested call ends at once because row 0 holds an encoding's id, not -1.
void winExportar::pmTipoEncoding_Change() {
    if (pmTipoEncoding_->currentData().toInt() == -1) {
        pmTipoEncoding_->setCurrentIndex(0);
    }
}

void winExportar::pbExportar_Action() {
    const QString survey = QFileInfo(target_.ArchivoSurvey()).fileName();
    const bool conFiltro = pmFiltro_->currentIndex() > 0;
    const bool tab = pmDelimitador_->currentData().toInt() == 1;
    // For text the delimiter decides: Tab gives the Txt type, Comma the Csv type.
    const FileType& tipo = ExportKinds::EsHtml(tipo_)  ? FileTypes::Html()
                           : ExportKinds::EsPdf(tipo_) ? FileTypes::Pdf()
                           : tab                       ? FileTypes::Txt()
                                                       : FileTypes::Csv();
    // Takes the first entry of a list parted by semicolons, as "a" from "a;b".
    const QString extension = tipo.Extensions().section(QLatin1Char(';'), 0, 0);
    const QString proposed = ExportarOpciones::NombrePropuesto(
        survey, conFiltro ? pmFiltro_->currentText() : QString(), extension);
    const QString folder = QFileInfo(target_.ArchivoSurvey()).absolutePath();
    // The platform's save dialog asks before an existing file is replaced.
    MyFile = Platform::FileDialogs().SaveFileName(kExportar(), folder + QLatin1Char('/') + proposed,
                                                  tipo.Filter());
    if (MyFile.isEmpty()) {
        return;
    }
    // The check follows the dialog because only then is the path known. Any answer but Escribible
    // is told to the user and ends the attempt before a progress window exists.
    if (const ExportarOpciones::Destino destino = ExportarOpciones::ComprobarDestino(MyFile);
        destino != ExportarOpciones::Destino::Escribible) {
        ModMensajes::MsgBox2(ExportarOpciones::MensajeDestino(destino, MyFile), ModMensajes::kStopIcon,
                             survey, this);
        return;
    }
    // Each attempt makes a new progress window and proceso_ keeps only the latest. The None row
    // passes filter id 0.
    proceso_ = new winProcesoEspera(target_, pmFiltro_->currentData().toInt());
    proceso_->TargetwinExportar = this;
    OpcionesExportar& opciones = proceso_->Opciones;
    if (tipo_ == ExportKinds::Tipo::Texto) {
        MyEncoding = EncodingsExportar::BuscarEncodingExportacion(pmTipoEncoding_->currentData().toInt());
        opciones.nombreEncoding = pmTipoEncoding_->currentText();
        const ExportarOpciones::Separadores separadores =
            ExportarOpciones::PorDelimitador(tipo_, pmDelimitador_->currentData().toInt());
        opciones.separadorTexto = separadores.texto;
        opciones.separadorCampo = separadores.campo;
        opciones.campoPregunta =
            ExportarOpciones::CampoDelEncabezado(tipo_, pmEncabezado_->currentIndex() == 1);
    } else if (!ExportKinds::EsPdf(tipo_)) {
        // Only the HTML page has the heading field. A PDF export passes on Encabezado as it
        // stands, empty unless a caller has set it.
        Encabezado = efEncabezado_->text();
    }
    opciones.myFile = MyFile;
    opciones.myEncoding = MyEncoding;
    opciones.extencionImagen = ExtencionImagen;
    opciones.encabezado = Encabezado;
    if (tipo_ == ExportKinds::Tipo::Texto) {
        proceso_->ExportarTextoCSV();
    } else if (ExportKinds::EsPdf(tipo_)) {
        proceso_->ExportarPDF();
    } else {
        // The flag is true for the Single row, false for Multiple.
        proceso_->ExportarHTML({}, pmPaginas_->currentIndex() == 0);
    }
}
