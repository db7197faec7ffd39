// DetallesPdf: the complete answers of chosen respondents as PDF, all in one document or one
// document per respondent (named by the respondent id, inside the chosen folder). Each respondent
// starts a page with an outline entry and a header block (user id, IP address, answer date, points,
// name, e-mail, extra data, as the preferences and the survey's settings decide), then every
// question in page and question order with the icon of its type and the respondent's answer.
// The export job steps it one respondent at a time.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "common/platform/FilePlacer.h"
#include "common/platform/Outcome.h"

class Database;
class ArchivoInforme;
class DetailsReader;
class LeftoverSweep;
class PdfDocumento;

class DetallesPdf {
  public:
    // unaPagina: `destino` is the document; otherwise the folder of the respondents' documents.
    // The questions, the header's settings and the answers come from lector, which outlives it.
    DetallesPdf(Database* db, int filtro, QString destino, bool unaPagina, QList<int> susids,
                DetailsReader& lector);
    ~DetallesPdf();

    // False once every respondent is written. A document that cannot be written stops the run:
    // Error() then tells why.
    bool SiguienteRespondente();
    int Hechos() const { return indice_; }
    int Total() const { return static_cast<int>(susids_.size()); }
    // Writes the one document (one-document form): Done, or the failure saying why it could not
    // be written.
    Outcome Terminar();
    const QString& Error() const { return error_; }
    // Why the folder of a set of documents takes none (FilePlacer's words), before any is made:
    // empty where it may.
    QString Rechazo() const;
    // Removes the documents this run has written (a cancelled run leaves no file).
    void Descartar();

    // The icon of a question type (null for a type without one).
    static QImage IconoTipo(int tipid);
    // The file of one respondent inside the folder; empty when the id would not make one file name.
    static QString ArchivoRespondente(const QString& carpeta, int susid);
    // A respondent's answer date as stored ("yyyy-MM-dd HH:mm:ss", else ISO 8601), in local time;
    // invalid when the text is no date.
    static QDateTime FechaRespuesta(const QString& fecha);

  private:
    void Cuerpo(PdfDocumento& pdf, int susid);
    int Titulo(PdfDocumento& pdf, int susid, int y);

    Database* db_;
    int filtro_;
    QString destino_;
    bool unaPagina_;
    QList<int> susids_;
    DetailsReader& lector_;
    std::unique_ptr<PdfDocumento> pdf_;
    // One file per respondent waits hidden beside its place until the last is done: a stopped or
    // killed run leaves no set that looks complete. Only the names wait, with the one hold on the
    // folder, and of a name only what the waiting folder and the respondent's file name do not say
    // (the temporary file's suffix; a whole path for a file that waits elsewhere), all of them in
    // one text, so that a long run's memory hardly grows with the respondents.
    QByteArray temporales_;
    std::vector<quint32> finesTemporales_;  // where each respondent's name ends in temporales_
    qsizetype colocados_ = 0;               // the first ones are placed and have no temporary file left
    std::vector<bool> nuevos_;              // placed where no file was before
    // The folder of a set, held, with its staging folder.
    std::shared_ptr<FilePlacer::Target> target_;
    std::shared_ptr<const FolderWay::Held> carpeta_;
    // The respondent's file name, and its temporary file's name in the staging folder.
    QByteArray Nombre(size_t i) const;
    QByteArray Temporal(size_t i) const;
    // Removes the waiting files not placed.
    void QuitarPendientes();
    QStringList escritos_;
    QString error_;
    int indice_ = 0;
    // The survey's questions in page and question order, read once.
    QList<int> preguntas_;
    bool leidas_ = false;
};
