// winPropiedadesChart: the modal "Chart Settings" window of the question whose results the
// Analysis section shows: the chart kind above four tabs (Effects, Design, Axis, Extras) of
// colours, switches, number fields, lists and the connector markers, and the choice between this
// chart and every chart. It opens on the window's display data of the question, keeps what the
// user touches in a ChartSettingsDraft (which decides the enabling and what OK writes) and on OK
// writes only the changed settings; a read-only document refuses OK up front. The caller reloads
// and redraws the chart after it closes.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <functional>

#include "analysis/ChartSettingsDraft.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class winPrincipal;

class winPropiedadesChart final : public QDialog {
    Q_OBJECT

  public:
    // The tabs of tpChart.
    enum Panel { kPanelEfectos = 0, kPanelDiseno = 1, kPanelEjes = 2, kPanelExtras = 3 };

    explicit winPropiedadesChart(winPrincipal& target);

    // Shows the window modally on the target's selected question; returns when it has closed.
    static void Abrir(winPrincipal& target);
    // The colour picker the swatches ask (the system's by default; tests answer in its place).
    using ColorPicker = std::function<QColor(const QColor&)>;
    static void SetColorPicker(ColorPicker picker);
    // The colour the picker answers for a swatch showing that colour (the same on cancel).
    static QColor PedirColor(const QColor& color);

    const ChartSettingsDraft& Draft() const { return draft_; }

    // ---- Controls ----
    QComboBox* pmTipoChart() const { return pmTipoChart_; }
    QTabWidget* tpChart() const { return tpChart_; }
    QWidget* cvColorChart() const { return cvColorChart_; }
    QCheckBox* cbBorde() const { return cbBorde_; }
    QCheckBox* cb3D() const { return cb3D_; }
    QCheckBox* cbMostrarEtiquetas() const { return cbMostrarEtiquetas_; }
    QLineEdit* efAreaEtiqueta() const { return efAreaEtiqueta_; }
    QWidget* cvColorEtiqueta() const { return cvColorEtiqueta_; }
    QCheckBox* cbMostrarValores() const { return cbMostrarValores_; }
    QComboBox* pmOrdenValores() const { return pmOrdenValores_; }
    QComboBox* pmFormatoValores() const { return pmFormatoValores_; }
    QWidget* cvColorValores() const { return cvColorValores_; }
    QCheckBox* cbMostrarEjeX() const { return cbMostrarEjeX_; }
    QLineEdit* efCantidadX() const { return efCantidadX_; }
    QWidget* cvColorX() const { return cvColorX_; }
    QCheckBox* cbMostrarEjeY() const { return cbMostrarEjeY_; }
    QLineEdit* efCantidadY() const { return efCantidadY_; }
    QWidget* cvColorY() const { return cvColorY_; }
    QLineEdit* efTamanoConeccion() const { return efTamanoConeccion_; }
    QListWidget* lbTipoConeccion() const { return lbTipoConeccion_; }
    QRadioButton* rbAplicarActual() const { return rbAplicarActual_; }
    QRadioButton* rbAplicarTodos() const { return rbAplicarTodos_; }
    QPushButton* pbOK() const { return pbOK_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    // OK: the read-only refusal, the limits, the writes, the modified mark, then the window closes.
    void pbOK_Action();

    // ---- Texts ----
    static QString kConfigurarChart();
    static QString kTipoGrafico();
    static QString kEfectos();
    static QString kDiseno();
    static QString kEjes();
    static QString kExtras();
    static QString kColorGrafico();
    static QString kMostrarBordes();
    static QString kMostrar3D();
    static QString kMostrarEtiquetas();
    static QString kAreaEtiqueta();
    static QString kMostrarValores();
    static QString kFormatoValores();
    static QString kPorcentaje();
    static QString kCantidad();
    static QString kOrden();
    static QString kOriginal();
    static QString kAscendente();
    static QString kDescendente();
    static QString kColorEje();
    static QString kMostrarEjeX();
    static QString kMostrarEjeY();
    static QString kLineas();
    static QString kTipoConexion();
    static QString kTamanoConexion();
    static QString kAplicarActual();
    static QString kAplicarTodos();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    QWidget* EnPanel(QWidget* control, int panel, const QRect& window);
    QLabel* Etiqueta(const QString& text, int panel, const QRect& window, bool derecha = true);
    QCheckBox* Casilla(const QString& text, int panel, const QRect& window);
    QLineEdit* CampoNumero(int panel, const QRect& window);
    QWidget* Muestra(int panel, const QRect& window, QColor ChartSettingsDraft::*color,
                     ChartSettingsDraft::Ajuste ajuste);
    // Places the tabs' controls at their window coordinates inside their pages.
    void Colocar();
    void Event_Open();
    // The controls show the draft's values (without counting as the user's changes).
    void MostrarDraft();
    void LlenarTipoConeccion();
    void SeleccionarTipoConexion(const QString& codigo);
    // The enabled state of every dependent control from the draft.
    void Habilitar();
    void pmTipoChart_Change();
    void ElegirColor(QWidget* swatch, QColor ChartSettingsDraft::*color, ChartSettingsDraft::Ajuste ajuste);

    winPrincipal& target_;
    ChartSettingsDraft draft_;
    bool llenando_ = false;
    struct Colocado {
        QWidget* control;
        QRect window;
    };
    QList<Colocado> colocados_;
    QList<QWidget*> paneles_;

    QLabel* clsSuperStaticText9_ = nullptr;
    QComboBox* pmTipoChart_ = nullptr;
    QTabWidget* tpChart_ = nullptr;
    QLabel* stColorChart_ = nullptr;
    QWidget* cvColorChart_ = nullptr;
    QCheckBox* cbBorde_ = nullptr;
    QCheckBox* cb3D_ = nullptr;
    QCheckBox* cbMostrarEtiquetas_ = nullptr;
    QLabel* stAreaEtiqueta_ = nullptr;
    QLineEdit* efAreaEtiqueta_ = nullptr;
    QLabel* stPorcentaje_ = nullptr;
    QLabel* stColorEtiqueta_ = nullptr;
    QWidget* cvColorEtiqueta_ = nullptr;
    QCheckBox* cbMostrarValores_ = nullptr;
    QLabel* stOrdenValores_ = nullptr;
    QComboBox* pmOrdenValores_ = nullptr;
    QLabel* stFormatoValores_ = nullptr;
    QComboBox* pmFormatoValores_ = nullptr;
    QLabel* stColorValores_ = nullptr;
    QWidget* cvColorValores_ = nullptr;
    QCheckBox* cbMostrarEjeX_ = nullptr;
    QLabel* stCantidadX_ = nullptr;
    QLineEdit* efCantidadX_ = nullptr;
    QLabel* stRangoCantidadX_ = nullptr;
    QLabel* stColorX_ = nullptr;
    QWidget* cvColorX_ = nullptr;
    QCheckBox* cbMostrarEjeY_ = nullptr;
    QLabel* stCantidadY_ = nullptr;
    QLineEdit* efCantidadY_ = nullptr;
    QLabel* stRangoCantidadY_ = nullptr;
    QLabel* stColorY_ = nullptr;
    QWidget* cvColorY_ = nullptr;
    QLabel* stTamanoConeccion_ = nullptr;
    QLineEdit* efTamanoConeccion_ = nullptr;
    QLabel* stRangoTamanoConexion_ = nullptr;
    QLabel* stTipoConeccion_ = nullptr;
    QListWidget* lbTipoConeccion_ = nullptr;
    QRadioButton* rbAplicarActual_ = nullptr;
    QRadioButton* rbAplicarTodos_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
