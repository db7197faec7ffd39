// winPropiedadesChartMatriz: the modal "Matrix Chart Settings" window of the matrix group whose
// results the Analysis section shows: three tabs (Effects, Design, Axis) of borders, 3D, labels,
// values with their format, the axis lines and their colours, and the choice between this matrix
// chart and every matrix chart. It opens on the window's display data of the group, keeps what
// the user touches in a matrix ChartSettingsDraft and on OK writes only the changed settings (a
// group without a chart row gets its default row first); a read-only document refuses OK up
// front. The caller reloads the group after it closes.
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>

#include "analysis/ChartSettingsDraft.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class winPrincipal;

class winPropiedadesChartMatriz final : public QDialog {
    Q_OBJECT

  public:
    enum Panel { kPanelEfectos = 0, kPanelDiseno = 1, kPanelEjes = 2 };

    explicit winPropiedadesChartMatriz(winPrincipal& target);

    // Shows the window modally on the target's matrix group; returns when it has closed.
    static void Abrir(winPrincipal& target);

    const ChartSettingsDraft& Draft() const { return draft_; }

    QTabWidget* tpChart() const { return tpChart_; }
    QCheckBox* cbBorde() const { return cbBorde_; }
    QCheckBox* cb3D() const { return cb3D_; }
    QCheckBox* cbMostrarEtiquetas() const { return cbMostrarEtiquetas_; }
    QLineEdit* efAreaEtiqueta() const { return efAreaEtiqueta_; }
    QWidget* cvColorEtiqueta() const { return cvColorEtiqueta_; }
    QCheckBox* cbMostrarValores() const { return cbMostrarValores_; }
    QComboBox* pmFormatoValores() const { return pmFormatoValores_; }
    QWidget* cvColorValores() const { return cvColorValores_; }
    QCheckBox* cbMostrarEjeX() const { return cbMostrarEjeX_; }
    QLineEdit* efCantidadX() const { return efCantidadX_; }
    QWidget* cvColorX() const { return cvColorX_; }
    QCheckBox* cbMostrarEjeY() const { return cbMostrarEjeY_; }
    QLineEdit* efCantidadY() const { return efCantidadY_; }
    QWidget* cvColorY() const { return cvColorY_; }
    QRadioButton* rbAplicarActual() const { return rbAplicarActual_; }
    QRadioButton* rbAplicarTodos() const { return rbAplicarTodos_; }
    QPushButton* pbOK() const { return pbOK_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    void pbOK_Action();

    // ---- Texts ----
    static QString kConfigurarChart();
    static QString kEfectos();
    static QString kDiseno();
    static QString kEjes();
    static QString kMostrarBordes();
    static QString kMostrar3D();
    static QString kMostrarEtiquetas();
    static QString kAreaEtiqueta();
    static QString kMostrarValores();
    static QString kFormatoValores();
    static QString kPorcentaje();
    static QString kCantidad();
    static QString kColorEje();
    static QString kMostrarEjeX();
    static QString kMostrarEjeY();
    static QString kLineas();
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
    void Colocar();
    void Event_Open();
    void Habilitar();

    winPrincipal& target_;
    ChartSettingsDraft draft_;
    bool llenando_ = false;
    struct Colocado {
        QWidget* control;
        QRect window;
    };
    QList<Colocado> colocados_;
    QList<QWidget*> paneles_;

    QTabWidget* tpChart_ = nullptr;
    QCheckBox* cbBorde_ = nullptr;
    QCheckBox* cb3D_ = nullptr;
    QCheckBox* cbMostrarEtiquetas_ = nullptr;
    QLabel* stAreaEtiqueta_ = nullptr;
    QLineEdit* efAreaEtiqueta_ = nullptr;
    QLabel* stPorcentaje_ = nullptr;
    QLabel* stColorEtiqueta_ = nullptr;
    QWidget* cvColorEtiqueta_ = nullptr;
    QCheckBox* cbMostrarValores_ = nullptr;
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
    QRadioButton* rbAplicarActual_ = nullptr;
    QRadioButton* rbAplicarTodos_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
