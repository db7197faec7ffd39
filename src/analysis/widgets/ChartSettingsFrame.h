// ChartSettingsFrame: the frame both chart settings windows stand on (a question's "Chart
// Settings", winPropiedadesChart, and a matrix group's "Matrix Chart Settings",
// winPropiedadesChartMatriz): a modal dialog of fixed size whose tab panel holds pages of controls
// placed at their window coordinates (moved into the pages once the panel has laid them out), the
// builders of those controls, the blocks both windows have (borders and 3D, the labels and values
// of the Design tab, an axis, the choice between this chart and every chart with OK and Cancel),
// the handlers that move each control's value into the ChartSettingsDraft and mark its setting,
// the two-digit number fields' keys and their value on leaving, the colour picker, and OK: the
// read-only refusal, the limits, the writes of the changed settings, the modified mark. A window
// builds its own controls and the shared blocks in its order and says whose settings OK writes.
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

#include "analysis/ChartSettingsDraft.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SectionHost;

class ChartSettingsFrame : public QDialog {
    Q_OBJECT

  public:
    // The colour picker the swatches ask (the system's by default; tests answer in its place).
    using ColorPicker = std::function<QColor(const QColor&)>;
    static void SetColorPicker(ColorPicker picker);
    // The colour the picker answers for a swatch showing that colour (the same on cancel).
    static QColor PedirColor(const QColor& color);

    const ChartSettingsDraft& Draft() const { return draft_; }

    QTabWidget* tpChart() const { return tpChart_; }
    QCheckBox* cbBorde() const { return cbBorde_; }
    QCheckBox* cb3D() const { return cb3D_; }
    QCheckBox* cbMostrarEtiquetas() const { return etiquetas_.mostrar; }
    QLineEdit* efAreaEtiqueta() const { return etiquetas_.campo; }
    QWidget* cvColorEtiqueta() const { return etiquetas_.muestra; }
    QCheckBox* cbMostrarValores() const { return cbMostrarValores_; }
    QComboBox* pmFormatoValores() const { return valores_.lista; }
    QWidget* cvColorValores() const { return valores_.muestra; }
    QCheckBox* cbMostrarEjeX() const { return ejeX_.mostrar; }
    QLineEdit* efCantidadX() const { return ejeX_.campo; }
    QWidget* cvColorX() const { return ejeX_.muestra; }
    QCheckBox* cbMostrarEjeY() const { return ejeY_.mostrar; }
    QLineEdit* efCantidadY() const { return ejeY_.campo; }
    QWidget* cvColorY() const { return ejeY_.muestra; }
    QRadioButton* rbAplicarActual() const { return rbAplicarActual_; }
    QRadioButton* rbAplicarTodos() const { return rbAplicarTodos_; }
    QPushButton* pbOK() const { return pbOK_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    // OK: the read-only refusal, the limits, the writes, the modified mark, then the window closes.
    void pbOK_Action();

    // The words both windows show, each under its window's own key ("winPropiedadesChart.kEfectos",
    // "winPropiedadesChartMatriz.kEfectos") with the same English.
    struct Textos {
        QString kEfectos;
        QString kDiseno;
        QString kEjes;
        QString kMostrarBordes;
        QString kMostrar3D;
        QString kMostrarEtiquetas;
        QString kAreaEtiqueta;
        QString kMostrarValores;
        QString kFormatoValores;
        QString kPorcentaje;
        QString kCantidad;
        QString kColorEje;
        QString kMostrarEjeX;
        QString kMostrarEjeY;
        QString kLineas;
    };

  protected:
    // objeto: the window's name, which its texts' keys begin with; origenPaneles: the top left of
    // the tabs' pages in the window before the panel has laid them out.
    ChartSettingsFrame(SectionHost& target, const char* objeto, const QString& titulo, const QSize& tamano,
                       const QPoint& origenPaneles);

    const Textos& Comunes() const { return textos_; }

    // A switch with a number field and a colour beneath it: "Show labels" with the labels' area
    // and colour, or "Show X" with the axis's lines and colour. The range's label stands right of
    // the field; the swatch shows and sets the draft's colour.
    struct Bloque {
        QCheckBox* mostrar = nullptr;
        QLabel* numero = nullptr;
        QLineEdit* campo = nullptr;
        QLabel* rango = nullptr;
        QLabel* color = nullptr;
        QWidget* muestra = nullptr;
    };
    // Where a block's controls stand, in the window's coordinates.
    struct Lugares {
        QRect mostrar;
        QRect numero;
        QRect campo;
        QRect rango;
        QRect color;
        QRect muestra;
    };
    // The values' format list and their colour.
    struct Valores {
        QLabel* formato = nullptr;
        QComboBox* lista = nullptr;
        QLabel* color = nullptr;
        QWidget* muestra = nullptr;
    };

    // The tab panel with one page per caption.
    void CrearPestanas(const QRect& window, const QStringList& captions);
    // Places a control on a page (a negative panel: on the window itself) at its window coordinates.
    QWidget* EnPanel(QWidget* control, int panel, const QRect& window);
    // A label right-aligned (derecha) or not.
    QLabel* Etiqueta(const QString& text, int panel, const QRect& window, bool derecha = true);
    // A check box, checked at first.
    QCheckBox* Casilla(const QString& text, int panel, const QRect& window);
    // A field of at most two digits.
    QLineEdit* CampoNumero(int panel, const QRect& window);
    QComboBox* Lista(int panel, const QRect& window);
    QWidget* Muestra(int panel, const QRect& window, QColor ChartSettingsDraft::*color,
                     ChartSettingsDraft::Ajuste ajuste);

    // The blocks both windows have with their shared words, each where its window places it.
    void CrearBordes(int panel, const QRect& borde, const QRect& tresD);
    void CrearEtiquetas(int panel, const Lugares& lugares);
    void CrearMostrarValores(int panel, const QRect& mostrar);
    // The values' format label and list, then their colour label and swatch.
    void CrearValores(int panel, const QRect& formato, const QRect& lista, const QRect& color,
                      const QRect& muestra);
    void CrearEjes(int panel, const Lugares& x, const Lugares& y);
    // The two apply choices with the window's words, OK and Cancel.
    void CrearAplicar(const QString& actual, const QRect& lugarActual, const QString& todos,
                      const QRect& lugarTodos, const QRect& ok, const QRect& cancelar);
    // The handlers of the shared controls (after every control exists).
    void ConectarComunes();
    // The format list's rows ("Percentage", "Quantity"), before the draft is shown.
    void LlenarFormatos();
    // The shared controls show the draft's values (llenando_ set by the caller).
    void MostrarComunes();

    // The enabled state of every dependent control from the draft; a window adds its own.
    virtual void Habilitar();
    // A chosen colour into the draft.
    virtual void AsignarColor(QColor ChartSettingsDraft::*color, const QColor& elegido);
    // The question or the group whose settings OK writes.
    virtual int IdGuardado() const = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    SectionHost& target_;
    ChartSettingsDraft draft_;
    // The controls are being filled from the draft: their handlers change nothing.
    bool llenando_ = false;

  private:
    // Places the tabs' controls at their window coordinates inside their pages.
    void Colocar();
    Bloque CrearBloque(int panel, const QString& mostrar, const QString& numero, const QString& rango,
                       const Lugares& lugares, QColor ChartSettingsDraft::*color,
                       ChartSettingsDraft::Ajuste ajuste);
    void ElegirColor(QWidget* swatch, QColor ChartSettingsDraft::*color, ChartSettingsDraft::Ajuste ajuste);
    void ConectarCasilla(QCheckBox* box, bool ChartSettingsDraft::*valor, ChartSettingsDraft::Ajuste ajuste);
    void ConectarCampo(QLineEdit* field, QString ChartSettingsDraft::*valor,
                       ChartSettingsDraft::Ajuste ajuste);

    Textos textos_;
    QPoint origenPaneles_;
    struct Colocado {
        QWidget* control;
        QRect window;
    };
    QList<Colocado> colocados_;
    QList<QWidget*> paneles_;

    QTabWidget* tpChart_ = nullptr;
    QCheckBox* cbBorde_ = nullptr;
    QCheckBox* cb3D_ = nullptr;
    Bloque etiquetas_;
    QCheckBox* cbMostrarValores_ = nullptr;
    Valores valores_;
    Bloque ejeX_;
    Bloque ejeY_;
    QRadioButton* rbAplicarActual_ = nullptr;
    QRadioButton* rbAplicarTodos_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
