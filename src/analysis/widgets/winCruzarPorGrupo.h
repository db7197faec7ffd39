// winCruzarPorGrupo: the modal dialog that crosses one question with several at once. The first
// question is chosen with the question picker; the others are ticked in a list of the pages (no
// final pages) and their questions other than open texts and dates, or all at once with Select All.
// OK stores one definition per ticked question, in the order they were ticked, each named after
// its question and kept apart from every other name, the ones of the same OK included.
#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SectionHost;

class winCruzarPorGrupo final : public QDialog {
    Q_OBJECT

  public:
    explicit winCruzarPorGrupo(SectionHost& target);

    // Shows the dialog modally; the id of the last definition OK stored, 0 after Cancel or the
    // close box.
    int LlamarVentana();

    void pbOk_Action();
    void bbPregunta1_Action();
    void cbSeleccionarTodo_Action();

    QPushButton& bbPregunta1() const { return *bbPregunta1_; }
    QTreeWidget& lbCruzadas() const { return *lbCruzadas_; }
    QCheckBox& cbSeleccionarTodo() const { return *cbSeleccionarTodo_; }
    QPushButton& pbOk() const { return *pbOk_; }
    QPushButton& pbCancelar() const { return *pbCancelar_; }
    // The ticked questions, in the order they were ticked.
    const QList<int>& Chequeados() const { return ArregloChequeados; }
    // The question row of that id, or none.
    QTreeWidgetItem* FilaPregunta(int preid) const;

    static QString kCruzarCon();
    static QString kSeleccionarTodo();

  private:
    void lbCruzadas_CellAction(QTreeWidgetItem* item);
    // Ticks or unticks a question row without it counting as the user's click.
    void Marcar(QTreeWidgetItem* item, bool checked);

    SectionHost& target_;
    int PreID1 = 0;
    int IDFiltro = 0;
    QList<int> ArregloChequeados;
    QLabel* stCruzarDesde_;
    QPushButton* bbPregunta1_;
    QTreeWidget* lbCruzadas_;
    QCheckBox* cbSeleccionarTodo_;
    QPushButton* pbOk_;
    QPushButton* pbCancelar_;
};
