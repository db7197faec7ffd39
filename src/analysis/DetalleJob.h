// DetalleJob: the build of a survey's question header pictures (EncabezadosDetalle) for the
// respondent details, a job on the GUI thread that draws one question per slice into a store of
// its own. Only a build that ran to its end hands its store over (Publicar), all at once; a build
// that was stopped leaves the published store as it was. Readers therefore always see a whole
// store, never one that is being emptied or filled.
//
// A header picture is 480 pixels wide: the icon of the question's kind and its text in bold,
// wrapped; the first row of a matrix or ranking block carries the block's title above it, its
// later rows stand indented under the block icon.
#pragma once

#include <QList>
#include <functional>

#include "analysis/ChartTextMetrics.h"
#include "analysis/EncabezadosDetalle.h"
#include "common/platform/Job.h"
#include "section/ModFuncionesOVVistas.h"

class Database;
class Preguntas;

class DetalleJob final : public Job, public ModFuncionesOV::ConstructorDetalle {
    Q_OBJECT

  public:
    static constexpr int kAncho = 480;

    // db: the survey's connection, asked again in every slice (none: the window has closed it, and
    // the build ends without a store); publish receives the finished store.
    DetalleJob(std::function<Database*()> db, std::function<void(EncabezadosDetallePtr)> publish,
               QObject* parent = nullptr);

    // ---- ConstructorDetalle ----
    void Run() override { Start(); }
    void Kill() override { Stop(); }

    // The header picture of one question. currentBlock is the block whose first row was drawn
    // last (0 at the start of a survey): a row of another block carries its block's title.
    static QImage EncabezadoPregunta(Preguntas& questions, int preid, int& currentBlock,
                                     const ChartTextMetrics& metrics);

  protected:
    Step RunSlice() override;

  private:
    std::function<Database*()> db_;
    std::function<void(EncabezadosDetallePtr)> publish_;
    std::shared_ptr<EncabezadosDetalle> building_;
    bool pagesRead_ = false;
    QList<int> pages_;
    qsizetype nextPage_ = 0;
    QList<int> questions_;
    qsizetype nextQuestion_ = 0;
    int currentBlock_ = 0;
};
