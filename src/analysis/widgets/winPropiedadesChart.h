// winPropiedadesChart: the modal "Chart Settings" window of the question whose results the
// Analysis section shows: the chart kind above four tabs (Effects, Design, Axis, Extras) of
// colours, switches, number fields, lists and the connector markers, and the choice between this
// chart and every chart. It opens on the question its opener hands it, keeps what the
// user touches in a ChartSettingsDraft (which decides the enabling and what OK writes) and on OK
// writes only the changed settings; a read-only document refuses OK up front. The caller reloads
// and redraws the chart after it closes.
#pragma once

#include "analysis/widgets/ChartSettingsFrame.h"
#include "document/clsDatosPregunta.h"

class QListWidget;

class winPropiedadesChart final : public ChartSettingsFrame {
    Q_OBJECT

  public:
    // The tabs of tpChart.
    enum Panel { kPanelEfectos = 0, kPanelDiseno = 1, kPanelEjes = 2, kPanelExtras = 3 };

    winPropiedadesChart(SectionHost& target, const clsDatosPregunta& pregunta);

    // Shows the window modally on the question; returns when it has closed.
    static void Abrir(SectionHost& target, const clsDatosPregunta& pregunta);

    // ---- Controls (the shared ones are the frame's) ----
    QComboBox* pmTipoChart() const { return pmTipoChart_; }
    QWidget* cvColorChart() const { return cvColorChart_; }
    QComboBox* pmOrdenValores() const { return pmOrdenValores_; }
    QLineEdit* efTamanoConeccion() const { return efTamanoConeccion_; }
    QListWidget* lbTipoConeccion() const { return lbTipoConeccion_; }

    // ---- Texts ----
    static QString kConfigurarChart();
    static QString kTipoGrafico();
    static QString kExtras();
    static QString kColorGrafico();
    static QString kOrden();
    static QString kOriginal();
    static QString kAscendente();
    static QString kDescendente();
    static QString kTipoConexion();
    static QString kTamanoConexion();
    static QString kAplicarActual();
    static QString kAplicarTodos();

  protected:
    void Habilitar() override;
    void AsignarColor(QColor ChartSettingsDraft::*color, const QColor& elegido) override;
    int IdGuardado() const override;

  private:
    void CreateControls();
    void Event_Open();
    // The controls show the draft's values (without counting as the user's changes).
    void MostrarDraft();
    void LlenarTipoConeccion();
    void SeleccionarTipoConexion(const QString& codigo);
    void pmTipoChart_Change();

    QLabel* clsSuperStaticText9_ = nullptr;
    QComboBox* pmTipoChart_ = nullptr;
    QLabel* stColorChart_ = nullptr;
    QWidget* cvColorChart_ = nullptr;
    QLabel* stOrdenValores_ = nullptr;
    QComboBox* pmOrdenValores_ = nullptr;
    QLabel* stTamanoConeccion_ = nullptr;
    QLineEdit* efTamanoConeccion_ = nullptr;
    QLabel* stRangoTamanoConexion_ = nullptr;
    QLabel* stTipoConeccion_ = nullptr;
    QListWidget* lbTipoConeccion_ = nullptr;
    // The question the settings are of.
    clsDatosPregunta pregunta_;
};
