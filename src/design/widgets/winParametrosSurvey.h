// winParametrosSurvey: the modal "Survey Settings" window of one survey window. Its tabs Filter,
// Invitations, Attributes and Point Values edit the settings of SurveySettingsForm; the boxes and
// radio buttons keep the controls they govern enabled or not, and the point values list shows the
// survey's answers with their points (PointValuesTree). Loading happens when the window is made;
// OK checks in order (showing the tab of a failed check), writes everything as one unit, marks the
// document modified and closes; Cancel and the close box write nothing.
#pragma once

#include <QDateTime>
#include <QDialog>

#include "design/EditorFields.h"
#include "design/PointValuesTree.h"
#include "design/SurveySettingsForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QTreeWidgetItem;
class clsListBoxSuper;
class SectionHost;

class winParametrosSurvey final : public QDialog {
    Q_OBJECT

  public:
    explicit winParametrosSurvey(SectionHost& target);

    // Design > Survey Settings and the search hits: the window on the tab (0 Filter, 1 Invitations,
    // 2 Attributes, 3 Point Values), the text selected in the invitation field (another field
    // selects nothing), shown modally.
    static void Abrir(SectionHost& target, int tab, DesignField field, const QString& text);

    // Selects the first occurrence of the text in the invitation field when it is enabled.
    void Seleccionar(DesignField field, const QString& text);
    // The window's values as OK would take them.
    SurveySettingsForm Formulario() const;
    // OK: checks, stores and closes; or tells why not, on the tab concerned, and stays open.
    void pbAceptar_Action();

    QTabWidget* tpParametrosEncuesta() const { return tpParametrosEncuesta_; }
    QCheckBox* chkFiltroFecha() const { return chkFiltroFecha_; }
    QDateEdit* dcFechaDesde() const { return dcFechaDesde_; }
    QTimeEdit* tcHoraDesde() const { return tcHoraDesde_; }
    QDateEdit* dcFechaHasta() const { return dcFechaHasta_; }
    QTimeEdit* tcHoraHasta() const { return tcHoraHasta_; }
    QLineEdit* efMensajeErrorFiltroFecha() const { return efMensajeErrorFiltroFecha_; }
    QCheckBox* chkFiltroUsuarios() const { return chkFiltroUsuarios_; }
    QCheckBox* chkFiltroIP() const { return chkFiltroIP_; }
    QCheckBox* chkFiltroCookie() const { return chkFiltroCookie_; }
    QLabel* stMensajeErrorIpCookie() const { return stMensajeErrorIpCookie_; }
    QLineEdit* efMensajeErrorFiltroIPCookie() const { return efMensajeErrorFiltroIPCookie_; }
    QCheckBox* chkPorInvitacion() const { return chkPorInvitacion_; }
    QLineEdit* efCampoInvitacion() const { return efCampoInvitacion_; }
    QPlainTextEdit* efMensajeInvitacion() const { return efMensajeInvitacion_; }
    QPlainTextEdit* efMensajeContinueDespues() const { return efMensajeContinueDespues_; }
    QPlainTextEdit* efMensajeErrorLogin() const { return efMensajeErrorLogin_; }
    QPlainTextEdit* efMensajeInvitadoConesto() const { return efMensajeInvitadoConesto_; }
    QLineEdit* efNombreArchivo() const { return efNombreArchivo_; }
    QRadioButton* rbUsarEncoding() const { return rbUsarEncoding_; }
    QComboBox* pmTiposEncodings() const { return pmTiposEncodings_; }
    QRadioButton* rbEquivalenteNumerico() const { return rbEquivalenteNumerico_; }
    QCheckBox* chkProgreso() const { return chkProgreso_; }
    QCheckBox* chkTipoEvaluacion() const { return chkTipoEvaluacion_; }
    clsListBoxSuper* lbCuestionario() const { return lbCuestionario_; }
    QCheckBox* cbPreguntasEnumeradas() const { return cbPreguntasEnumeradas_; }
    QCheckBox* cbContinuarEncuesta() const { return cbContinuarEncuesta_; }
    QCheckBox* cbBotonBack() const { return cbBotonBack_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }
    // The points store as the list holds it now.
    const PointValuesTree::Store& DiccValoresPuntajes() const { return DiccValoresPuntajes_; }

    static QString kTituloSurveyParametros();

  private:
    void CreateControls();
    void CreateFilterTab(QWidget* page);
    void CreateInvitationsTab(QWidget* page);
    void CreateAttributesTab(QWidget* page);
    void CreatePointsTab(QWidget* page);
    void ConnectHandlers();
    void InicializarValoresObjetos();
    void CargarListaPuntaje();
    void AddPointRows(QTreeWidgetItem* parent, const QList<PointRow>& rows);
    void RecorrerListaPuntajes();
    bool EsRespuestaEditable(const QTreeWidgetItem* item) const;
    // Tab in a points cell: the next editable points cell, after the last the first.
    void EditarSiguiente(QTreeWidgetItem* from);

    void chkFiltroFecha_Action();
    void chkFiltroUsuarios_Action();
    void chkFiltroIPCookie_Action(QCheckBox* changed, QCheckBox* other);
    void chkPorInvitacion_Action();
    void rbEncoding_Action();
    void chkTipoEvaluacion_Action();

    SectionHost& target_;
    QDateTime FechaDesde;
    QDateTime FechaHasta;
    bool gCargoListo = false;
    PointValuesTree::Store DiccValoresPuntajes_;

    QTabWidget* tpParametrosEncuesta_ = nullptr;
    QCheckBox* chkFiltroFecha_ = nullptr;
    QList<QWidget*> dateControls_;
    QDateEdit* dcFechaDesde_ = nullptr;
    QTimeEdit* tcHoraDesde_ = nullptr;
    QDateEdit* dcFechaHasta_ = nullptr;
    QTimeEdit* tcHoraHasta_ = nullptr;
    QLineEdit* efMensajeErrorFiltroFecha_ = nullptr;
    QCheckBox* chkFiltroUsuarios_ = nullptr;
    QCheckBox* chkFiltroIP_ = nullptr;
    QCheckBox* chkFiltroCookie_ = nullptr;
    QLabel* stMensajeErrorIpCookie_ = nullptr;
    QLineEdit* efMensajeErrorFiltroIPCookie_ = nullptr;
    QCheckBox* chkPorInvitacion_ = nullptr;
    QList<QWidget*> invitationControls_;
    QLineEdit* efCampoInvitacion_ = nullptr;
    QPlainTextEdit* efMensajeInvitacion_ = nullptr;
    QPlainTextEdit* efMensajeContinueDespues_ = nullptr;
    QPlainTextEdit* efMensajeErrorLogin_ = nullptr;
    QPlainTextEdit* efMensajeInvitadoConesto_ = nullptr;
    QLineEdit* efNombreArchivo_ = nullptr;
    QRadioButton* rbUsarEncoding_ = nullptr;
    QComboBox* pmTiposEncodings_ = nullptr;
    QRadioButton* rbEquivalenteNumerico_ = nullptr;
    QCheckBox* chkProgreso_ = nullptr;
    QCheckBox* chkTipoEvaluacion_ = nullptr;
    clsListBoxSuper* lbCuestionario_ = nullptr;
    QCheckBox* cbPreguntasEnumeradas_ = nullptr;
    QCheckBox* cbContinuarEncuesta_ = nullptr;
    QCheckBox* cbBotonBack_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
