// clsExportar: the job behind every results export. The progress window starts one per export
// with the document's connection and the kind (ExportKinds: delimited text, PDF or HTML results,
// or respondents' details as PDF or HTML) and the choices of the export window by value; the job runs the
// kind's writer in slices on the GUI thread and ends with a result the window shows. A cancel or a failure
// leaves the earlier file as it was: a file is put in place only when it is whole (the reports write theirs
// as they go, into temporary files renamed at the end). It also gives the details exports their answer
// text. The writers know nothing of the job: the texts they share are TextosExportar's.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

#include "common/platform/Job.h"
#include "common/text/TextEncoding.h"
#include "export/ExportKinds.h"
#include "export/OpcionesExportar.h"

class Database;
class InformeHtml;
class TextoDelimitado;
class ResultadosPdf;
class DetallesPdf;
class DetailsReader;
class StagedExport;

class clsExportar final : public Job {
    Q_OBJECT

  public:
    // How a run ended (the code of its Outcome).
    static constexpr int kTerminado = 1;         // the file is written
    static constexpr int kPierdeCaracteres = 2;  // built, not written: the encoding loses text
    static constexpr int kErrorArchivo = -1;     // the file could not be written

    clsExportar(Database* db, ExportKinds::Tipo tipo, OpcionesExportar opciones, QObject* parent = nullptr);
    ~clsExportar() override;

    ExportKinds::Tipo Tipo() const { return tipo_; }
    const OpcionesExportar& Eleccion() const { return opciones_; }

    // After kPierdeCaracteres: writes the built text in the given encoding (UTF-8, or the chosen
    // one with its substitutes). The export's own end: kTerminado, or kErrorArchivo with why the
    // file could not be written.
    Outcome EscribirCon(const TextEncoding& encoding);

    // One respondent's answer to one question as text for the details exports: the chosen
    // options' labels joined by the separator, the text typed beside the last one after " : ",
    // an open text, or "[Skipped]".
    QString ArmarRespuesta(int preid, int susid, const QString& separador);

    // The chart picture of a question for the results reports under the job's filter and pattern.
    QImage CrearChartPregunta(int preid, int width, int height);
    // The percentages' number pattern in force: formatoDecimales, or the application's.
    QString Formato() const;

    // The respondents a details export of every respondent covers: by id, those of the filter's
    // answers (every downloaded respondent without a filter); none when the filter has no table.
    static QList<int> Respondentes(Database* db, int filid);

    static QString kErrorWex06();
    static QString kPierdeCaracteresTexto(const QString& encoding);

  protected:
    Step RunSlice() override;
    void Abandon() override;

  private:
    DetailsReader& Lector();
    Step ExportarArchivoTexto();
    // Writes the text built since the last slice; false once writing failed.
    bool EscribirTanda();
    // Ends a delimited-text run whose writing failed, with why.
    Step TerminarTexto();
    // The HTML kinds, results and details: a page or a respondent per slice.
    Step ExportarHtml();
    Step ExportarPDF();
    Step ExportarPDFDetalle();
    // A cancelled, failed or abandoned PDF run removes the documents it has written.
    void DescartarPDF();

    Database* db_;
    ExportKinds::Tipo tipo_;
    OpcionesExportar opciones_;
    int paso_ = 0;
    std::unique_ptr<TextoDelimitado> texto_;
    std::unique_ptr<InformeHtml> html_;
    std::unique_ptr<ResultadosPdf> resultadosPdf_;
    std::unique_ptr<DetallesPdf> detallesPdf_;
    std::unique_ptr<DetailsReader> lector_;
    // The delimited text as it is written: in UTF-8, and in the chosen encoding when that is
    // another (whether it held every character so far in representable_).
    std::unique_ptr<StagedExport> utf8_;
    std::unique_ptr<StagedExport> codificado_;
    bool representable_ = true;
};
