// DibujarDetalle: one respondent's complete answers as one picture 470 pixels wide: the title,
// the header lines the user switched on (id, IP address, answer date, points of a quiz, and the
// invitee's name, e-mail and extra data in a survey by invitation), then per question its ready
// header picture (EncabezadosDetalle) with the respondent's answer text below it. Answers and
// points are read under the given filter. The drawer keeps the store it was given for its whole
// life, so a build that replaces the store meanwhile changes nothing of a drawing under way.
//
// Also the text drawing shared with the header pictures: a text set at a baseline, wrapped.
#pragma once

#include <QImage>
#include <QString>

#include "analysis/ChartTextMetrics.h"
#include "analysis/EncabezadosDetalle.h"
#include "section/ModFuncionesOVVistas.h"

class Database;
class QPainter;

class DibujarDetalle final : public ModFuncionesOV::DibujoDetalle {
  public:
    static constexpr int kAncho = 470;
    // The answer's height is measured at this width, and it is drawn wrapped at kAnchoDibujo.
    static constexpr int kAnchoMedida = 403;
    static constexpr int kAnchoDibujo = 446;
    static constexpr int kTamanoTitulo = 16;

    // db: the survey; filid: the filter whose answers count (0: all); store: the header pictures
    // (none: the title and header lines alone); metrics: how texts measure (the real fonts unless
    // a test pins them).
    DibujarDetalle(Database* db, int filid, EncabezadosDetallePtr store,
                   const ChartTextMetrics* metrics = nullptr);

    // ---- DibujoDetalle ----
    void SetUsuarioID(int susid) override;
    void SetColocarID(bool on) override { ColocarID = on; }
    void SetColocarIP(bool on) override { ColocarIP = on; }
    void SetColocarFecha(bool on) override { ColocarFecha = on; }
    void SetColocarPuntos(bool on) override { ColocarPuntos = on; }
    void SetColocarNombre(bool on) override { ColocarNombre = on; }
    void SetColocarEmail(bool on) override { ColocarEmail = on; }
    void SetColocarExtra(bool on) override { ColocarExtra = on; }
    // The picture; a null picture while no respondent id above 0 was chosen.
    QImage Detalle() override;

    // The respondent's answer to the question as the picture writes it: the chosen options' labels
    // one per line, a chosen option's extra text after " : ", else the typed text, else the skipped
    // mark.
    static QString TextoRespuesta(Database* db, int filid, int preid, int susid);
    // The height of the header lines' area for n lines.
    static int AlturaEncabezado(int lines) { return 20 * (lines + 1) + 10; }

    // The font of a new picture, bold or not, at a size (0: the default size).
    static ChartFont Fuente(bool bold, int size = 0);
    // Draws the text with its first line's left end and baseline at (x, baseline), broken into
    // lines no wider than wrap (0: only at its own line breaks).
    static void Texto(QPainter& painter, const ChartFont& font, const QString& text, int x, int baseline,
                      int wrap);

    static QString kTituloDetalle();
    static QString kIDUsuario();
    static QString kIP();
    static QString kFecha();
    static QString kTotal();
    static QString kPuntos();
    static QString kNombre();
    static QString kEmail();
    static QString kDatoExtra();
    static QString kSkipped();

  private:
    Database* db_;
    int filid_;
    EncabezadosDetallePtr store_;
    const ChartTextMetrics& metrics_;
    QString IDUsuario;
    QString IPUsuario;
    QString FechaRespuesta;
    bool ColocarID = false;
    bool ColocarIP = false;
    bool ColocarFecha = false;
    bool ColocarPuntos = false;
    bool ColocarNombre = false;
    bool ColocarEmail = false;
    bool ColocarExtra = false;
};
