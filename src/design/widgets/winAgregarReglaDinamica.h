// winAgregarReglaDinamica: the page condition editor, a modal dialog that gives one page its
// condition or changes it: "Always skip" to one page, or "By Answer", whose rules the answer rule
// editor enters and whose "Otherwise, go to:" page is chosen here. OK reads "Continue" when it
// leads on to the condition's first rule. Its choices, checks and writes are CondicionPaginaDraft's.
#pragma once

#include <QDialog>
#include <functional>

#include "design/CondicionPaginaDraft.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SectionHost;

class winAgregarReglaDinamica final : public QDialog {
    Q_OBJECT

  public:
    // Adding (editando false, pagid 0) or editing the condition of the page.
    winAgregarReglaDinamica(SectionHost& target, bool editando, int pagid);
    // What the opener does once a rule's OK made questions required (the Design section draws
    // the page again, its required marks changed); handed on to the windows this one opens.
    void AlActivarRequeridas(std::function<void()> hecho) { requeridasActivadas_ = std::move(hecho); }

    QComboBox* pmPagina() const { return pmPagina_; }
    QRadioButton* rbPorPagina() const { return rbPorPagina_; }
    QRadioButton* rbPorRespuesta() const { return rbPorRespuesta_; }
    QComboBox* pmPaginaSiguiente() const { return pmPaginaSiguiente_; }
    QComboBox* pmPaginaContrarioRegla() const { return pmPaginaContrarioRegla_; }
    QLabel* stPaginaSalto() const { return stPaginaSalto_; }
    QLabel* stPaginaSaltoContrarioRegla() const { return stPaginaSaltoContrarioRegla_; }
    QPushButton* pbBorrar() const { return pbBorrar_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  private:
    void CargarDatosOriginales();
    void CargarDatosEdicion();
    void AplicarPreguntas(int pagid);
    // The go-to popups the user has not chosen in start on the page after the conditioned one.
    void EmpezarDestinos();
    void pmPagina_Change();
    void Radio_Action();
    void CambiarCaptionbotonAceptar();
    void pbAceptar_Action();
    void pbBorrar_Action();
    QString Titulo() const;

    SectionHost& target_;
    std::function<void()> requeridasActivadas_;
    bool editando_;
    int idPagina_ = 0;
    bool cargolisto_ = false;
    QList<CondicionPagina::PaginaMenu> destinos_;
    // A go-to popup the user (or a stored condition) has chosen keeps its page when the
    // conditioned page changes.
    bool elegidoSiguiente_ = false;
    bool elegidoContrario_ = false;
    QComboBox* pmPagina_;
    QRadioButton* rbPorPagina_;
    QRadioButton* rbPorRespuesta_;
    QLabel* cvPorPagina_;
    QLabel* cvPorRespuesta_;
    QLabel* stPaginaSalto_;
    QComboBox* pmPaginaSiguiente_;
    QLabel* stPaginaSaltoContrarioRegla_;
    QComboBox* pmPaginaContrarioRegla_;
    QPushButton* pbBorrar_;
    QPushButton* pbAceptar_;
    QPushButton* pbCancelar_;
};
