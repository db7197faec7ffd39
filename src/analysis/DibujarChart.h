// DibujarChart: the chart drawer. One object draws one results chart picture: the caller hands it
// the values with their labels and colours (or the rows, answers and value table of a matrix) and
// the appearance through the setters, then calls Dibujar with the chart kind and keeps the
// picture. It knows nothing of surveys, documents or windows.
//
// The palette of the pie and the stacked bars is copied from the program's preferences when the
// object is made (on the thread that owns the preferences); after that the object touches nothing
// outside itself, so it can be filled and drawn on any thread, one object per caller.
//
// The class spans topic files: DibujarChart.cpp (the object, the setters, Dibujar, the title band,
// background and frame), DibujarChartBarraHorizontal.cpp, DibujarChartBarraVertical.cpp,
// DibujarChartLinea.cpp (line chart and point markers), DibujarChartPila.cpp (stacked bars of a
// matrix), DibujarChartTorta.cpp (pie, slice faces and stacking) and DibujarChartRotacion.cpp.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "analysis/ChartPicture.h"

class ChartDisplayList;
class ChartTextMetrics;

class DibujarChart {
  public:
    // The chart kinds that Dibujar takes; the stored chart settings name them "barrahorizontal",
    // "barravertical", "lineavertical", "torta" and (matrices only) "pilahorizontal".
    static constexpr int kBarraHorizontal = 1;
    static constexpr int kBarraVertical = 2;
    static constexpr int kLineaVertical = 3;
    static constexpr int kTorta = 4;
    static constexpr int kPilaHorizontal = 5;

    // The palette is the preferences' default chart colours (PreferenciasVigentes).
    DibujarChart();
    explicit DibujarChart(QList<QColor> palette);
    ~DibujarChart();
    DibujarChart(const DibujarChart&) = delete;
    DibujarChart& operator=(const DibujarChart&) = delete;

    void SetBarraColor(const QColor& color);
    // Stored without the white space around it.
    void SetBarraEtiqueta(const QString& label);
    void SetBarraValor(double value);
    void SetDimensiones(int width, int height);
    // Draws the chart of that kind (any other kind: title band, background and frame only) into a
    // new picture of the set size and returns it. Each call lowers the size by one pixel, so set
    // the size again before drawing a second time. Raises ChartDrawingException 100320 when the
    // picture cannot be made (a width or height of 0 or less, or too large), 100310 when not even
    // a text-measuring picture can.
    QImage Dibujar(int kind);
    void SetColoresChart(const QColor& start, const QColor& end, const QColor& frame);
    void SetTitulo(const QString& title);
    void SetEtiquetaFuente(const QString& fontName);
    void SetEtiquetaTamano(int size);
    // "#" writes counts, "#.0\%" percentages with one decimal and so on (FormatNumber).
    void SetValorFormato(const QString& pattern);
    void SetAnchoEtiquetas(int size);
    void SetMostrarEtiquetas(bool show);
    void SetMostrarValores(bool show);
    void SetTamanoConexion(int size);
    // 1 square, 2 circle, 3 diamond, 4 triangle, 5 cross, 6 X; any other number no marker.
    void SetTipoConexion(int kind);
    void SetMostrarLineasEjeX(bool show);
    void SetMostrarLineasEjeY(bool show);
    // The four colour setters take a QColor or a colour text "r,g,b" (nothing reads as black).
    void SetColorLineaEjeY(const QVariant& color);
    void SetColorLineaEjeX(const QVariant& color);
    void SetCantidadLineasX(int count);
    void SetCantidadLineasY(int count);
    void SetMostrarBordeBarras(bool show);
    void SetMostrar3D(bool show);
    // Appends the row and answer texts; the value table (row, then answer) replaces the last one.
    void SetDatosMatriz(const QStringList& rows, const QStringList& answers,
                        const QList<QList<double>>& values);
    void SetColorEtiquetas(const QVariant& color);
    void SetColorValores(const QVariant& color);

    // How the picture is made: its device pixel ratio (2 draws a picture of twice the pixels
    // for a high-density screen, with the same geometry), the text measurement (the fonts' own
    // when never set) and a display list that receives every drawing operation (none when null).
    void SetDevicePixelRatio(qreal ratio);
    void SetTextMetrics(std::shared_ptr<const ChartTextMetrics> metrics);
    void SetDisplayList(ChartDisplayList* displayList);
    // Without pixels the drawing only goes to the display list (for a surface that draws the
    // list itself) and Dibujar returns the null picture.
    void SetDrawPixels(bool drawPixels);

  protected:
    // The two darker shades of a colour for depth faces: 66 % and 33 % of each component.
    static void BuscarColorIntermedio(const QColor& color, QColor& first, QColor& second);
    static QColor RandomColor();
    // The quadrant code of a pie slice (10 x start quadrant + end quadrant, or 0 for angles that
    // are not numbers); quadrant 1 is the upper right, then clockwise. A start on a boundary
    // counts to the lower-numbered quadrant.
    static int CualCuadrante(double startAngle, double arcAngle);
    // A copy turned by whole quarter turns clockwise (the angle in degrees, cut toward zero to a
    // multiple of 90), mirrored left to right first when asked; null for no picture.
    std::unique_ptr<ChartPicture> rotatePicture2(const ChartPicture* picture, int angle, bool mirror) const;

  private:
    using SharedPicture = std::shared_ptr<ChartPicture>;

    // Frame and background (DibujarChart.cpp).
    void DibujarTitulo();
    void Degradado();
    void DibujarMarco();
    void EmparejaArreglos();

    // Helpers of the chart kinds.
    // The 10 x 10 picture that measures label texts; the chart picture takes the same font.
    std::unique_ptr<ChartPicture> PrepararFuentes();
    // The labels' colour; pure white is drawn as (255,255,254), as it always was.
    QColor ColorEtiquetasDibujo() const;
    // Palette colour of the index (black when the palette is empty).
    QColor ColorPaleta(qsizetype index) const;
    double ValorMatriz(qsizetype row, qsizetype answer) const;
    // A text drawn into a transparent picture of its own (none when either side is 0 or less) in
    // the label font, then laid onto the chart with its top-left corner at (x, y).
    void DibujarEtiqueta(const QString& text, int width, int height, const QColor& color, int textX,
                         int baseline, int wrapWidth, int x, int y);
    // A legend entry: a colour swatch and the text beside it wrapped at wrapWidth, laid onto the
    // chart at (x, y); returns its height.
    int DibujarEntradaLeyenda(const QString& text, const QColor& swatch, int width, int wrapWidth, int x,
                              int y);
    // A label of the column left of the axis (x = AnchoEtiquetas): right-aligned two pixels from
    // it and wrapped at the column's width, in a picture as high as the slot when the bar is at
    // least a text line thick; centred on the bar by its own height, or level with the bar's top.
    void DibujarEtiquetaIzquierda(const ChartPicture& measure, const QString& label, int barTop,
                                  int barThickness, int slot, bool centred);
    // Grid lines of the charts whose bars run rightwards from the axis over the length P: the
    // horizontal ones reach to x = rightEnd.
    void DibujarRejillaHorizontal(int P, int rightEnd);
    // Grid lines of the charts standing on the base line, whose plot is P high.
    void DibujarRejillaVertical(int baseLine, int P);
    // The largest value, 0 when none is above 0.
    double ValorMayor() const;

    void ChartBarraHorizontal();
    void ChartBarraVertical();
    void ChartLineaVertical();
    std::unique_ptr<ChartPicture> DibujarTipoConexion(const QColor& color);
    void ChartStackedBarsHorizontal();
    // One bar of the stacked chart: its top, thickness, depth face and the length its total fills.
    struct StackedBar {
        int y;
        int thickness;
        int depth;
        int length;
    };
    std::vector<double> StackedRowTotals(bool counts) const;
    // The segments of row r, their lower depth faces and borders; returns the length drawn.
    // The end face colour follows the segments drawn, as the end face takes it.
    int DibujarSegmentosPila(int r, const StackedBar& bar, double total, QColor& endFaceColor);
    // The answers' legend at the right of the bars, beginning at x = R + 10.
    void DibujarLeyendaPila(int G, int R);
    void ChartPie();
    // Forgets the slices and points of the pie drawn before.
    void ResetPieState();
    // The slice into Seccion by its quadrant code, with the depth faces and edges, and Seccion
    // filed into the stacking list of that code.
    void DibujarSeccion(int quadrantCode, const ChartArc& top, const ChartArc& depth);
    void LlenarLadoIzquierdo();
    void LlenarLadoDerecho();
    void LlenarFranjaDerecha();
    void LlenarFranjaIzquierda();
    void DibujarGrupo();

    QList<QColor> ArregloBarraColor;
    QStringList ArregloBarraEtiqueta;
    QList<double> ArregloBarraValor;
    int AnchoChart = 0;
    int AltoChart = 0;
    QColor StartColor = Qt::black;
    QColor EndColor = Qt::black;
    std::unique_ptr<ChartPicture> MyChart;
    QString TituloChart;
    int AltoEncabezado = 0;
    int EtiquetaTamanoFuente = 0;
    QString EtiquetaTipoFuente;
    QString ValorFormato;
    int AnchoEtiquetas = 0;
    bool MostrarEtiquetas = false;
    bool MostrarValores = false;
    int TamanoConexion = 0;
    int TipoConexion = 0;
    bool MostrarLineasEjeX = false;
    bool MostrarLineasEjeY = false;
    QColor ColorLineaEjeX = Qt::black;
    QColor ColorLineaEjeY = Qt::black;
    int CantidadLineasX = 0;
    int CantidadLineasY = 0;
    bool MostrarBordeBarras = false;
    bool Mostrar3D = false;
    QList<QColor> MyColores;
    QStringList ArregloMatrizPregunta;
    QStringList ArregloMatrizEtiqueta;
    QList<QList<double>> ArregloMatrizValor;
    QColor ColorValores = Qt::black;
    QColor ColorEtiquetas = Qt::black;
    // Working state of the pie.
    SharedPicture Seccion;
    double PuntoX1 = 0;
    double PuntoX2 = 0;
    double PuntoY2 = 0;
    double PuntoY1 = 0;
    double MedioWidth = 0;
    double MedioHeight = 0;
    double Y3D = 0;
    std::vector<SharedPicture> DibujoPrimero;
    std::vector<SharedPicture> DibujoPrimeroAlreves;
    std::vector<SharedPicture> DibujoSegundo;
    std::vector<SharedPicture> DibujoSegundoAlreves;
    std::vector<SharedPicture> DibujoCuarto;
    QColor FrameColor = Qt::black;

    ChartPictureContext context_;
};
