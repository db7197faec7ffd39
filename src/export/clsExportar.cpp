#include "export/clsExportar.h"

#include <QFileInfo>
#include <utility>

#include "common/menu/IdiomasMenu.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Statement.h"
#include "common/text/InputChecks.h"
#include "common/text/MacEncodingTables.h"
#include "document/EncodingCatalogue.h"
#include "document/FilterTables.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "export/DetailsReader.h"
#include "export/DetallesPdf.h"
#include "export/InformeHtml.h"
#include "export/ResultadosPdf.h"
#include "export/TextoDelimitado.h"
#include "preferences/AppState.h"

clsExportar::clsExportar(Database* db, ExportKinds::Tipo tipo, Opciones opciones, QObject* parent)
    : Job(parent), db_(db), tipo_(tipo), opciones_(std::move(opciones)) {}

clsExportar::~clsExportar() {
    DescartarPDF();
}

Job::Step clsExportar::RunSlice() {
    if (CancelRequested()) {
        // Nothing is on disk yet: the earlier file stays as it was.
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

Job::Step clsExportar::ExportarArchivoTexto() {
    switch (paso_) {
        case 0: {
            ReportProgress(0, 0, IdiomasMenu::kmnuExportar());
            texto_ = std::make_unique<TextoDelimitado>(
                db_, TextoDelimitado::Opciones{opciones_.filtroActual, opciones_.separadorCampo,
                                               opciones_.separadorTexto, opciones_.campoPregunta});
            texto_->Empezar();
            paso_ = 1;
            return Step::Again;
        }
        case 1: {
            const bool mas = texto_->SiguienteTanda(opciones_.tanda);
            ReportProgress(texto_->Hechos(), texto_->Total(), IdiomasMenu::kmnuExportar());
            if (mas) {
                return Step::Again;
            }
            paso_ = 2;
            return Step::Again;
        }
        default:
            break;
    }
    utf8_ = texto_->Texto();
    texto_.reset();
    if (!opciones_.myEncoding.IsUtf8() && !Representable(QString::fromUtf8(utf8_), opciones_.myEncoding)) {
        // Asked before anything is written: the window offers UTF-8.
        Outcome construido = Final(kPierdeCaracteres, kPierdeCaracteresTexto(opciones_.nombreEncoding));
        construido.state = Outcome::State::Nothing;
        Finish(construido);
        return Step::Wait;
    }
    Finish(EscribirCon(opciones_.myEncoding));
    return Step::Wait;
}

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
        opciones.chart = [this](ResultadosPregunta::Tabla& tabla, int ancho, int alto) {
            return GraficoPregunta(tabla, ancho, alto);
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
    return opciones_.formatoDecimales.isEmpty() ? AppState::Get().FormatoDecimales
                                                : opciones_.formatoDecimales;
}

Outcome clsExportar::EscribirCon(const TextEncoding& encoding) {
    const QByteArray bytes = encoding.IsUtf8() ? utf8_ : encoding.Encode(QString::fromUtf8(utf8_));
    const QString told = WriteWholeExportTold(opciones_.myFile, bytes, QFileInfo(opciones_.myFile).fileName(),
                                              kErrorWex06() + QStringLiteral("\n"));
    if (told.isEmpty()) {
        utf8_.clear();
        return Final(kTerminado, QString());
    }
    return Final(kErrorArchivo, told);
}

bool clsExportar::Representable(const QString& text, const TextEncoding& encoding) {
    return encoding.IsUtf8() || encoding.Decode(encoding.Encode(text)) == text;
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

TextEncoding clsExportar::BuscarEncodingExportacion(int endid) {
    // Catalogue ids 1 to 35, in the catalogue's order; several names are tried where the
    // platform knows an encoding by more than one.
    static const std::vector<std::vector<const char*>> kNames = {
        {"UTF-8"},
        {"ISO-8859-1"},
        {"macintosh"},
        {"windows-1252"},
        {"Shift_JIS"},
        {"ISO-2022-JP"},
        {"EUC-JP"},
        {"Big5"},
        {"EUC-TW", "x-euc-tw"},
        {"GB2312"},
        {"ISO-2022-CN"},
        {"ISO-2022-KR"},
        {"EUC-KR"},
        {"ISO-8859-6"},
        {},  // Mac OS Arabic: committed table
        {"windows-1256"},
        {"ISO-8859-8"},
        {},  // Mac OS Hebrew: committed table
        {"windows-1255"},
        {"ISO-8859-7"},
        {"x-mac-greek", "macgreek"},
        {"windows-1253"},
        {"ISO-8859-5"},
        {"x-mac-cyrillic"},
        {"windows-1251"},
        {"KOI8-R"},
        {"x-mac-vietnamese"},
        {"windows-1258"},
        {},  // Mac OS Thai: committed table
        {"ISO-8859-9"},
        {"x-mac-turkish", "macturkish"},
        {"windows-1254"},
        {"ISO-8859-2"},
        {"x-mac-centraleurroman", "x-mac-ce", "macce"},
        {"windows-1250"},
    };
    switch (endid) {
        case 15:
            return TextEncoding::FromTable(MacEncodingTables::kArabic);
        case 18:
            return TextEncoding::FromTable(MacEncodingTables::kHebrew);
        case 29:
            return TextEncoding::FromTable(MacEncodingTables::kThai);
        default:
            break;
    }
    if (endid < 1 || endid > static_cast<int>(kNames.size())) {
        return TextEncoding::Utf8();
    }
    for (const char* name : kNames.at(static_cast<size_t>(endid - 1))) {
        const TextEncoding encoding = TextEncoding::Named(name);
        if (encoding.IsValid()) {
            return encoding;
        }
    }
    return TextEncoding::Utf8();
}

int clsExportar::EncodingPorNombre(const QString& name) {
    const std::span<const char* const> names = EncodingCatalogue::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const QString full = QString::fromUtf8(names[i]);
        const qsizetype open = full.lastIndexOf(QLatin1Char('('));
        const QString brief = open < 0 ? full : full.mid(open + 1).chopped(1);
        if (name.compare(full, Qt::CaseInsensitive) == 0 || name.compare(brief, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

QList<int> clsExportar::Respondentes(Database* db, int filid) {
    QList<int> ids;
    QString sql = QStringLiteral("SELECT DISTINCT susid FROM ovusers ORDER BY susid");
    if (filid > 0) {
        const QString tabla = FilterTables::AnswersTable(filid);
        const bool hay =
            QueryHelpers::Int64Of(db,
                                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                                 "'table' AND tbl_name = ?"),
                                  QStringLiteral("x1m3q1"), {tabla}) > 0;
        if (!hay) {
            return ids;
        }
        sql = QStringLiteral("SELECT DISTINCT susid FROM ") + tabla + QStringLiteral(" ORDER BY susid");
    }
    Statement st(db, sql, QStringLiteral("x1m3q2"));
    while (st.Step()) {
        ids << static_cast<int>(st.Int64(0));
    }
    return ids;
}

QString clsExportar::kIDUsuario() {
    return LocalText("clsExportar.kIDUsuario", "User ID");
}
QString clsExportar::kIP() {
    return LocalText("clsExportar.kIP", "IP");
}
QString clsExportar::kFecha() {
    return LocalText("clsExportar.kFecha", "Date");
}
QString clsExportar::kTotal() {
    return LocalText("clsExportar.kTotal", "Total:");
}
QString clsExportar::kPuntos() {
    return LocalText("clsExportar.kPuntos", "points");
}
QString clsExportar::kNombre() {
    return LocalText("clsExportar.kNombre", "Name:");
}
QString clsExportar::kEmail() {
    return LocalText("clsExportar.kEmail", "E-mail:");
}
QString clsExportar::kDatoExtra() {
    return LocalText("clsExportar.kDatoExtra", "Extra Data:");
}
QString clsExportar::kAtras() {
    return LocalText("clsExportar.kAtras", "Back");
}
QString clsExportar::kSkipped() {
    return LocalText("App.kSkipped", "Skipped");
}
QString clsExportar::kErrorWex06() {
    return LocalText("clsExportar.kErrorWex06", "Error wex06");
}
QString clsExportar::kPierdeCaracteresTexto(const QString& encoding) {
    return LocalText("clsExportar.kPierdeCaracteres",
                     "The encoding \"%1\" cannot hold some characters of the export; they would be "
                     "replaced. Save the file as Unicode (UTF-8) instead?")
        .arg(encoding);
}
