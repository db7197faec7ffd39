// winCruzar: the modal dialog that defines one cross-tabulation: a name and two questions, the
// first ("Cross data from question:") giving the table's columns, the second its rows, each chosen
// with the question picker. It adds a new definition or changes a stored one; OK checks the input
// and stores the definition as one change, so a refused or failed change keeps the old one.
#pragma once

#include <QDialog>

#include "analysis/AnalysisFields.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SectionHost;

class winCruzar final : public QDialog {
    Q_OBJECT

  public:
    explicit winCruzar(SectionHost& target);

    // croid 0 starts empty for a new definition, a stored id loads that one. With the field of the
    // name the text is selected in it. Shows the dialog modally; the id OK stored, 0 after Cancel
    // or the close box.
    int LlamarVentana(int croid, AnalysisField field = AnalysisField::None, const QString& text = {});

    void pbOk_Action();
    void bbPregunta1_Action();
    void bbPregunta2_Action();

    QLineEdit& efNombre() const { return *efNombre_; }
    QPushButton& bbPregunta1() const { return *bbPregunta1_; }
    QPushButton& bbPregunta2() const { return *bbPregunta2_; }
    QPushButton& pbOk() const { return *pbOk_; }
    QPushButton& pbCancelar() const { return *pbCancelar_; }
    int PreID1() const { return PreID1_; }
    int PreID2() const { return PreID2_; }

    static QString kNombre();
    static QString kCruzarDesde();
    static QString kCruzarCon();
    static QString kSeleccionar();

  private:
    // Runs the picker for one of the two buttons and keeps what it hands back.
    void Escoger(QPushButton& bevel, const QLabel& label, int& preid);

    SectionHost& target_;
    int Tag = 0;
    int PreID1_ = 0;
    int PreID2_ = 0;
    int IDFiltro = 0;
    QLineEdit* efNombre_;
    QLabel* stCruzarDesde_;
    QPushButton* bbPregunta1_;
    QLabel* stCruzarCon_;
    QPushButton* bbPregunta2_;
    QPushButton* pbOk_;
    QPushButton* pbCancelar_;
};
