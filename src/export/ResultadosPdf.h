// ResultadosPdf: the survey's results as one PDF report. Every question starts a page of its own
// with its text in bold; an open or date question lists its typed answers, a choice question (and
// every row of a matrix or ranking) shows its chart, a table of its options with percentage and
// count, its answer groups and the rest of its "other" answers. The outline holds an entry per
// survey page, under it one per matrix or ranking and one per question. The export job steps it
// one survey page at a time.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class Database;
class PdfDocumento;

class ResultadosPdf {
  public:
    // The chart picture of a question, width and height in pixels.
    using Chart = std::function<QImage(int preid, int width, int height)>;

    ResultadosPdf(Database* db, int filtro, QString archivo, Chart chart, QString formatoDecimales);
    ~ResultadosPdf();

    // Reads the survey's pages.
    void Empezar();
    // Writes the next survey page's questions; false once every page is done.
    bool SiguientePagina();
    int Hechos() const { return indice_; }
    int Total() const { return static_cast<int>(paginas_.size()); }
    // Writes the file; the empty text, or why it could not be written.
    QString Terminar();

    static constexpr int kTamano = 12;
    static constexpr int kEspacio = 15;  // the line spacing: 12 plus a quarter

  private:
    void Pregunta(int preid, int padrePagina);

    Database* db_;
    int filtro_;
    QString archivo_;
    Chart chart_;
    QString formato_;
    std::unique_ptr<PdfDocumento> pdf_;
    QList<int> paginas_;
    int indice_ = 0;
    int ultimaMatriz_ = 0;
    int marcadorMatriz_ = -1;
};
