/*
 * Runs an export as a chain of short slices: each RunSlice call picks the routine for the kind,
 * which does one piece of work and returns Again, or calls Finish and returns Wait. The text and
 * HTML routines keep their place in paso_, while the PDF ones go by whether their writer exists
 * yet. Delimited text flows from TextoDelimitado through EscribirTanda into one or two staged
 * files, and EscribirCon places one of them. Those staged files outlive a run that ends with
 * kPierdeCaracteres, so the job must be kept until the choice is made.
 */
#include "export/clsExportar.h"

#include <QFileInfo>
#include <utility>

#include "common/menu/IdiomasMenu.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "export/DetailsReader.h"
#include "export/DetallesPdf.h"
#include "export/EncodingsExportar.h"
#include "export/GraficoExportar.h"
#include "export/InformeHtml.h"
#include "export/ResultadosPdf.h"
#include "export/TextoDelimitado.h"

clsExportar::clsExportar(Database* db, ExportKinds::Tipo tipo, OpcionesExportar opciones, QObject* parent)
    : Job(parent), db_(db), tipo_(tipo), opciones_(std::move(opciones)) {}

// Discards a details run that never finished; after a finished one detallesPdf_ is already null,
// so its documents stay. Doing it here also ends that writer before lector_, whose reader it was
// given and which, declared later, would otherwise be destroyed first.
clsExportar::~clsExportar() {
    DescartarPDF();
}

Job::Step clsExportar::RunSlice() {
    if (CancelRequested()) {
        // Nothing is placed yet: the earlier file stays as it was.
        return Step::Again;
    }
    if (ExportKinds::EsHtml(tipo_)) {
        return ExportarHtml();
    }
    if (ExportKinds::EsPdf(tipo_)) {
        return ExportKinds::EsDetalle(tipo_) ? ExportarPDFDetalle() : ExportarPDF();
    }
    return ExportarArchivoTexto();
}

// Step 0 opens the staged files and writes the heading, step 1 writes one slice of respondents per
// call, and step 2 falls through the switch to the ending below.
Job::Step clsExportar::ExportarArchivoTexto() {
    switch (paso_) {
        case 0: {
            ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
            texto_ = std::make_unique<TextoDelimitado>(db_, opciones_);
            texto_->Empezar();
            // Written as it is built, never held whole: in UTF-8 and, for another encoding, in
            // that one as well, each placed only once the user has chosen between them.
            utf8_ = std::make_unique<StagedExport>(opciones_.myFile);
            // The second form exists only for an encoding other than UTF-8; elsewhere a null
            // codificado_ means that UTF-8 is the only form.
            if (!opciones_.myEncoding.IsUtf8()) {
                codificado_ = std::make_unique<StagedExport>(opciones_.myFile);
            }
            representable_ = true;
            // The order matters: EscribirTanda writes to both forms, so it may run only after each
            // has opened.
            if (!utf8_->Open() || (codificado_ && !codificado_->Open()) || !EscribirTanda()) {
                return TerminarTexto();
            }
            paso_ = 1;
            return Step::Again;
        }
        case 1: {
            const bool mas = texto_->SiguienteTanda(opciones_.tanda);
            ReportProgress(texto_->Hechos(), texto_->Total(), IdiomasMenu::kmnuExportar());
            // Written before mas is looked at, because the call that returns false can still leave
            // text to take: the last rows, or the fallback heading.
            if (!EscribirTanda()) {
                return TerminarTexto();
            }
            if (mas) {
                return Step::Again;
            }
            // Ending in a further slice gives RunSlice one more look at a cancel before the file
            // is placed.
            paso_ = 2;
            return Step::Again;
        }
        default:
            break;
    }
    texto_.reset();
    if (codificado_ && !representable_) {
        // Asked before anything is placed: the window offers UTF-8.
        Outcome construido = Final(kPierdeCaracteres, kPierdeCaracteresTexto(opciones_.nombreEncoding));
        // Both staged forms are left in utf8_ and codificado_, since EscribirCon needs whichever
        // one is chosen.
        construido.state = Outcome::State::Nothing;
        Finish(construido);
        return Step::Wait;
    }
    Finish(EscribirCon(opciones_.myEncoding));
    return Step::Wait;
}

// Moves the text built since the last call into the staged forms. Having nothing to write counts
// as success.
bool clsExportar::EscribirTanda() {
    const QByteArray bytes = texto_->Tomar();
    if (bytes.isEmpty()) {
        return true;
    }
    if (!utf8_->Write(bytes)) {
        return false;
    }
    if (!codificado_) {
        return true;
    }
    // Decoding piece by piece is sound because Tomar hands on whole rows, so no UTF-8 sequence is
    // cut between two calls.
    const QString text = QString::fromUtf8(bytes);
    // One unrepresentable slice settles the question for the whole run, so later slices skip the
    // test. The encoded form is still written to the end, because the user may accept its
    // substitutes.
    if (representable_ && !EncodingsExportar::Representable(text, opciones_.myEncoding)) {
        representable_ = false;
    }
    return codificado_->Write(opciones_.myEncoding.Encode(text));
}

Job::Step clsExportar::TerminarTexto() {
    texto_.reset();
    // The form whose writing failed says why; neither is placed.
    const StagedExport& fallido = codificado_ && utf8_->ErrorString().isEmpty() ? *codificado_ : *utf8_;
    // The message is built before the resets below, as fallido refers to one of the two objects
    // they destroy.
    const QString told =
        fallido.Told(QFileInfo(opciones_.myFile).fileName(), kErrorWex06() + QStringLiteral("\n"));
    utf8_.reset();
    codificado_.reset();
    Finish(kErrorArchivo, told);
    return Step::Wait;
}

// Step 0 prepares the report, step 1 adds one page or one respondent per call, and step 2 writes
// it and finishes.
Job::Step clsExportar::ExportarHtml() {
    const bool detalle = ExportKinds::EsDetalle(tipo_);
    const bool varias = ExportKinds::VariosArchivos(tipo_);
    if (paso_ == 0) {
        ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
        InformeHtml::Opciones opciones;
        opciones.filtro = opciones_.filtroActual;
        opciones.archivo = opciones_.myFile;
        opciones.extension = opciones_.extencionImagen.toLower();
        opciones.encabezado = opciones_.encabezado;
        opciones.decimales = InformeHtml::DecimalesDeFormato(Formato());
        // The chart callback captures this, which holds because html_ belongs to the job; the
        // number pattern is looked up again for each chart.
        opciones.chart = [this](ResultadosPregunta::Tabla& tabla, int ancho, int alto) {
            return GraficoExportar::DeTabla(tabla, ancho, alto, Formato());
        };
        html_ = std::make_unique<InformeHtml>(db_, opciones);
        if (detalle) {
            html_->EmpezarDetalle(opciones_.arregloSusID, varias);
        } else {
            html_->EmpezarResultados(varias);
        }
        paso_ = 1;
        return Step::Again;
    }
    if (paso_ == 1) {
        const bool mas = detalle ? html_->SiguienteRespondente() : html_->SiguientePagina();
        ReportProgress(html_->Hechos(), html_->Total(), IdiomasMenu::kmnuExportar());
        if (!mas) {
            paso_ = 2;
        }
        return Step::Again;
    }
    // An empty string means success; otherwise it is the reason, shown under the general error
    // text.
    const QString error = html_->Escribir();
    html_.reset();
    if (!error.isEmpty()) {
        Finish(kErrorArchivo, kErrorWex06() + QStringLiteral("\n") + error);
    } else {
        Finish(kTerminado, QString());
    }
    return Step::Wait;
}

QString clsExportar::Formato() const {
    return GraficoExportar::FormatoDecimales(opciones_.formatoDecimales);
}

// Takes the UTF-8 form when asked for it or when there is no other. The staged files are used up
// by the call, so a second one finds neither and returns kErrorArchivo.
Outcome clsExportar::EscribirCon(const TextEncoding& encoding) {
    // The text in the chosen encoding is placed, the other form dropped.
    std::unique_ptr<StagedExport> elegido =
        encoding.IsUtf8() || !codificado_ ? std::move(utf8_) : std::move(codificado_);
    utf8_.reset();
    codificado_.reset();
    if (!elegido) {
        return Final(kErrorArchivo, kErrorWex06());
    }
    if (elegido->Place()) {
        return Final(kTerminado, QString());
    }
    return Final(kErrorArchivo,
                 elegido->Told(QFileInfo(opciones_.myFile).fileName(), kErrorWex06() + QStringLiteral("\n")));
}

DetailsReader& clsExportar::Lector() {
    // Read for every respondent of a details report: what is the same for all of them is read
    // once, the statements are prepared once.
    if (!lector_) {
        lector_ = std::make_unique<DetailsReader>(db_, opciones_.filtroActual);
    }
    return *lector_;
}

QString clsExportar::ArmarRespuesta(int preid, int susid, const QString& separador) {
    return Lector().Respuesta(preid, susid, separador);
}

QList<int> clsExportar::Respondentes(Database* db, int filid) {
    QList<int> ids;
    QString sql = QStringLiteral("SELECT DISTINCT susid FROM ovusers ORDER BY susid");
    // Zero or a negative filid means no filter, and the respondents then come from ovusers.
    if (filid > 0) {
        const QString tabla = FilterTables::AnswersTable(filid);
        // Checked first so that a filter without its table gives an empty list instead of a query
        // on a table that does not exist.
        const bool hay =
            QueryHelpers::Int64Of(db,
                                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                                 "'table' AND tbl_name = ?"),
                                  QStringLiteral("x1m3q1"), {tabla}) > 0;
        if (!hay) {
            return ids;
        }
        // SQL cannot bind a table name as a parameter, so it is joined into the text; it is built
        // from the integer filid alone.
        sql = QStringLiteral("SELECT DISTINCT susid FROM ") + tabla + QStringLiteral(" ORDER BY susid");
    }
    Statement st(db, sql, QStringLiteral("x1m3q2"));
    while (st.Step()) {
        ids << static_cast<int>(st.Int64(0));
    }
    return ids;
}

QString clsExportar::kErrorWex06() {
    return LocalText("clsExportar.kErrorWex06", "Error wex06");
}
QString clsExportar::kPierdeCaracteresTexto(const QString& encoding) {
    // Translations must keep the %1, which arg replaces with the encoding's name.
    return LocalText("clsExportar.kPierdeCaracteres",
                     "The encoding \"%1\" cannot hold some characters of the export; they would be "
                     "replaced. Save the file as Unicode (UTF-8) instead?")
        .arg(encoding);
}
