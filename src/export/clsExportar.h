// clsExportar: the job behind every results export. The progress window starts one per export
// with the document's connection and the kind (ExportKinds: delimited text, PDF or HTML results,
// or respondents' details as PDF or HTML) and the choices of the export window by value; the job runs the
// kind's writer in slices on the GUI thread and ends with a result the window shows. A cancel or a failure
// leaves the earlier file as it was: a file is put in place only when it is whole (the reports write theirs
// as they go, into temporary files renamed at the end). It also holds the texts the writers share and the
// answer text of the details exports.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

#include "analysis/ResultadosPregunta.h"
#include "common/platform/Job.h"
#include "common/text/TextEncoding.h"
#include "export/ExportKinds.h"

class Database;
class InformeHtml;
class TextoDelimitado;
class ResultadosPdf;
class DetallesPdf;
class DetailsReader;

class clsExportar final : public Job {
    Q_OBJECT

  public:
    // How a run ended (the code of its Outcome).
    static constexpr int kTerminado = 1;         // the file is written
    static constexpr int kPierdeCaracteres = 2;  // built, not written: the encoding loses text
    static constexpr int kErrorArchivo = -1;     // the file could not be written

    // The job record the writers read, given whole to the constructor.
    struct Opciones {
        int filtroActual = 0;
        QString separadorCampo;
        QString separadorTexto;
        QString campoPregunta;
        QList<int> arregloSusID;
        // The export window's choices, by value.
        QString myFile;
        TextEncoding myEncoding;
        QString nombreEncoding;  // the encoding's name as the window lists it, for messages
        QString extencionImagen = QStringLiteral("png");
        QString encabezado;
        // The percentages' number pattern ("#", "#.00"); empty: the application's.
        QString formatoDecimales;
        // Respondents per slice of the delimited text.
        int tanda = 500;
    };

    clsExportar(Database* db, ExportKinds::Tipo tipo, Opciones opciones, QObject* parent = nullptr);
    ~clsExportar() override;

    ExportKinds::Tipo Tipo() const { return tipo_; }
    const Opciones& Eleccion() const { return opciones_; }

    // After kPierdeCaracteres: writes the built text in the given encoding (UTF-8, or the chosen
    // one with its substitutes). The export's own end: kTerminado, or kErrorArchivo with why the
    // file could not be written.
    Outcome EscribirCon(const TextEncoding& encoding);

    // One respondent's answer to one question as text for the details exports: the chosen
    // options' labels joined by the separator, the text typed beside the last one after " : ",
    // an open text, or "[Skipped]".
    QString ArmarRespuesta(int preid, int susid, const QString& separador);

    // The chart picture of a question for the results reports, as the results view draws it: its
    // stored chart settings, its figures under the filter and the preferences' chart colours.
    QImage CrearChartPregunta(int preid, int width, int height);
    // The same for a question whose results a report has read already.
    QImage GraficoPregunta(ResultadosPregunta::Tabla& tabla, int width, int height, qreal ratio = 1.0) const;
    // The percentages' number pattern in force: formatoDecimales, or the application's.
    QString Formato() const;

    // The output encoding of an encoding catalogue id: the platform's converters, the committed
    // tables for the Mac OS encodings the platform lacks, UTF-8 for an id that names none.
    static TextEncoding BuscarEncodingExportacion(int endid);
    // The catalogue id of an encoding given by its catalogue name ("Arabic (MacArabic)") or the
    // part of it in brackets ("MacArabic", "UTF-8"), letter case aside; 0 for none.
    static int EncodingPorNombre(const QString& name);
    // True when the text comes back unchanged from the encoding.
    static bool Representable(const QString& text, const TextEncoding& encoding);

    // The respondents a details export of every respondent covers: by id, those of the filter's
    // answers (every downloaded respondent without a filter); none when the filter has no table.
    static QList<int> Respondentes(Database* db, int filid);

    static QString kIDUsuario();
    static QString kIP();
    static QString kFecha();
    static QString kTotal();
    static QString kPuntos();
    static QString kNombre();
    static QString kEmail();
    static QString kDatoExtra();
    static QString kAtras();
    static QString kSkipped();
    static QString kErrorWex06();
    static QString kPierdeCaracteresTexto(const QString& encoding);

  protected:
    Step RunSlice() override;
    void Abandon() override;

  private:
    DetailsReader& Lector();
    Step ExportarArchivoTexto();
    // The HTML kinds, results and details: a page or a respondent per slice.
    Step ExportarHtml();
    Step ExportarPDF();
    Step ExportarPDFDetalle();
    // A cancelled, failed or abandoned PDF run removes the documents it has written.
    void DescartarPDF();

    Database* db_;
    ExportKinds::Tipo tipo_;
    Opciones opciones_;
    int paso_ = 0;
    std::unique_ptr<TextoDelimitado> texto_;
    std::unique_ptr<InformeHtml> html_;
    std::unique_ptr<ResultadosPdf> resultadosPdf_;
    std::unique_ptr<DetallesPdf> detallesPdf_;
    std::unique_ptr<DetailsReader> lector_;
    QByteArray utf8_;
};
