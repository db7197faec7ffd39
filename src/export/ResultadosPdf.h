// ResultadosPdf: the survey's results as one PDF report. Every question starts a page of its own
// with its text in bold; an open or date question lists its typed answers, a choice question (and
// every row of a matrix or ranking) shows its chart and its answer table with the figures of the
// results view (ResultadosPregunta): percentages of the respondents in the stored value order,
// under the option with the text box its groups and the rest of its "other" answers, and the
// skipped row. The outline holds an entry per survey page, under it one per matrix or ranking and
// one per question, each pointing at the page where its output starts. The export job steps it
// one question at a time, a long list of typed answers a slice of rows at a time.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/ChartDisplayList.h"
#include "analysis/ResultadosPregunta.h"
#include "common/platform/Outcome.h"

class Database;
class PdfDocumento;
class RespuestasAbiertasIndice;

class ResultadosPdf {
  public:
    // The chart of a question whose results are read, width and height in points: its drawing,
    // placed on the page as shapes and glyphs, or where it has none a picture, placed at its
    // logical size.
    struct Grafico {
        ChartDisplayList dibujo;
        QImage imagen;
    };
    using Chart = std::function<Grafico(ResultadosPregunta::Tabla& tabla, int width, int height)>;
    // The pixels per point the report's charts were drawn with as pictures: a printer's
    // resolution (150 pixels an inch). A drawing takes the room such a picture took, so that the
    // pages keep their layout.
    static constexpr qreal kPixelesPorPunto = 150.0 / 72.0;

    ResultadosPdf(Database* db, int filtro, QString archivo, Chart chart, QString formatoDecimales);
    ~ResultadosPdf();

    // Reads the survey's pages and their questions.
    void Empezar();
    // Writes the next question (a survey page's outline entry with its first one, an empty page's
    // alone); false once every page is done.
    bool Siguiente();
    // Questions written, of all.
    int Hechos() const { return hechos_; }
    int Total() const { return total_; }
    // Writes the file: Done, or the failure saying why it could not be written.
    Outcome Terminar();

    static constexpr int kTamano = 12;
    static constexpr int kEspacio = 15;  // the line spacing: 12 plus a quarter

    // Rows of typed answers per slice.
    static constexpr qsizetype kFilasPorTanda = 500;

  private:
    // The typed answers of an open or date question still to be written.
    struct Abiertas {
        bool activo = false;
        int preid = 0;
        qsizetype total = 0;
        qsizetype pos = 0;
        int y = 0;
    };

    // Writes a question; false when its typed answers go on in the next slices.
    bool Pregunta(int preid, int padrePagina);
    bool SeguirAbiertas();
    // The answer table's rows below its header, as the results view's table holds them.
    int FilasDeTabla(const ResultadosPregunta::Tabla& tabla, int y);

    Database* db_;
    int filtro_;
    QString archivo_;
    Chart chart_;
    QString formato_;
    std::unique_ptr<PdfDocumento> pdf_;
    QList<int> paginas_;
    QList<QList<int>> preguntas_;
    int indice_ = 0;
    int pregunta_ = 0;
    int marcadorPagina_ = -1;
    int hechos_ = 0;
    int total_ = 0;
    int ultimaMatriz_ = 0;
    int marcadorMatriz_ = -1;
    Abiertas abiertas_;
    std::optional<ResultadosPregunta::Contexto> contexto_;
    std::unique_ptr<RespuestasAbiertasIndice> textos_;
};
