// winEstadisticas: the Survey Info window of one survey window: a two-column list of what the
// document holds (respondents, answers, open answers, discards, invitees, filters and
// cross-tabulations), how its web survey is set up (by invitation, the date, address and cookie
// filters, point values, page conditions) and the dates of the first and last submitted survey and
// of the last download. Everything is read once, while the window is built; it writes nothing.
#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class SectionHost;

class winEstadisticas final : public QDialog {
    Q_OBJECT

  public:
    explicit winEstadisticas(SectionHost& target);

    // View > Survey Info: a new window, shown modal to the application without waiting for it and
    // deleted when it closes.
    static winEstadisticas* MenuEstadisticas(SectionHost& target);

    // Appends a row; an empty value shows as "N/A".
    void Agregar(const QString& label, const QString& value);

    QPushButton* pbOK() const { return pbOK_; }
    QTreeWidget* lbEstadisticas() const { return lbEstadisticas_; }

    static QString kUsuarios();
    static QString kUsuariosDescartados();
    static QString kRespuestas();
    static QString kRespuestasAbiertas();
    static QString kPorInvitacion();
    static QString kInvitados();
    static QString kFiltrosExistentes();
    static QString kPreguntasCruzadas();
    static QString kFiltradoPorFecha();
    static QString kInicioFiltro();
    static QString kFinFiltro();
    static QString kFiltradoPorIP();
    static QString kFiltradoPorCookie();
    static QString kValoresPuntajes();
    static QString kReglasDinamicas();
    static QString kInicioEncuesta();
    static QString kFinEncuesta();
    static QString kUltimaSincronizacion();
    static QString kSi();
    static QString kNo();
    static QString kVacio();

  private:
    void lbEstadisticas_Open();

    SectionHost& target_;
    QPushButton* pbOK_ = nullptr;
    QTreeWidget* lbEstadisticas_ = nullptr;
};
