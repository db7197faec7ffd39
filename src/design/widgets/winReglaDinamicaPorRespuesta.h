// winReglaDinamicaPorRespuesta: the answer rule editor, a modal dialog for one rule of a page's By
// Answer condition: its name, the answers it tests (one row each: a question of the page and one
// of its answers, chosen from value menus that offer only what the rule may still take), Any or
// All, and the page to go to. Opened by the Conditions window (a new rule after a chosen one, or a
// chosen rule) and by the page condition editor (the condition's first rule). Its checks and writes
// are ReglaRespuestaDraft's; the window moves data between its controls and that logic.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "design/ReglaRespuestaDraft.h"

class ConstantsListbox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SectionHost;

class winReglaDinamicaPorRespuesta final : public QDialog {
    Q_OBJECT

  public:
    winReglaDinamicaPorRespuesta(SectionHost& target, bool editando, int pagid, int regid, int orden);

    // What the opener does once a rule's OK made questions required (the Design section draws
    // the page again, its required marks changed).
    void AlActivarRequeridas(std::function<void()> hecho) { requeridasActivadas_ = std::move(hecho); }
    // Opened by the page condition editor: OK writes the page's condition row before the rule.
    void SetValoresPorRespuestaDesdeAgregarDinamica(bool editandoCondicion, int otherwise);
    // The condition's otherwise page, for the warning about a go-to page equal to it.
    void SetValorRespuestaContraria(int otherwise);

    // The form's rows as the checks read them (the new-entry row left out).
    QList<ReglaRespuesta::FilaRespuesta> Filas() const;
    // Adds a data row above the new-entry row, as the plus button does; its row.
    int AgregarFila();
    // Fills the value menu of a cell as a click on it does (column 1 questions, 2 answers); the
    // captions offered.
    QStringList OfrecerMenu(int row, int column);
    // Chooses the value menu's entry of that caption for the cell, as the user does; false when
    // the menu does not offer it.
    bool Elegir(int row, int column, const QString& caption);
    // The id of the rule written by the last OK; 0 when none.
    int ReglaEscrita() const { return escrita_; }

    QLineEdit* efNombreRegla() const { return efNombreRegla_; }
    ConstantsListbox* lbReglaRespuestas() const { return lbReglaRespuestas_; }
    QComboBox* pmCondicionRegla() const { return pmCondicionRegla_; }
    QComboBox* pmPagina() const { return pmPagina_; }
    QPushButton* pbBorrar() const { return pbBorrar_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  private:
    void CargarDatosOriginales();
    void CargarDatosEdicion();
    void CargarPopupPreguntas(int row);
    void CargarPopupRespuestas(int preid, int row);
    void lbReglaRespuestas_CellClick(int row, int column);
    void lbReglaRespuestas_ItemSelected(int row, int column);
    void pbAceptar_Action();
    void pbBorrar_Action();
    int DataRows() const;
    QString Titulo() const;

    SectionHost& target_;
    std::function<void()> requeridasActivadas_;
    ReglaRespuesta::Contexto contexto_;
    int escrita_ = 0;
    // The value menu last given to the list, as the list holds it.
    QStringList menuTextos_;
    QList<int> menuIds_;
    QLineEdit* efNombreRegla_;
    ConstantsListbox* lbReglaRespuestas_;
    QComboBox* pmCondicionRegla_;
    QComboBox* pmPagina_;
    QPushButton* pbBorrar_;
    QPushButton* pbAceptar_;
    QPushButton* pbCancelar_;
};
