// winReglasDinamicas: the Conditions window of Design > Conditions, a modal window that lists every
// page with a condition as an outline (ReglasDinamicasLista) and opens the editors: "Add..." and a
// page row's edit button the page condition editor, a rule row's buttons the answer rule editor for
// a new rule after it or for the rule itself. After every editor the list is read again from the
// survey, keeping each page's and rule's open or closed state, and open flowcharts are redrawn. It
// writes nothing itself.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
class clsListBoxSuper;
class SectionHost;

class winReglasDinamicas final : public QDialog {
    Q_OBJECT

  public:
    explicit winReglasDinamicas(SectionHost& target);
    // What the opener does once a rule's OK made questions required (the Design section draws
    // the page again, its required marks changed); handed on to the windows this one opens.
    void AlActivarRequeridas(std::function<void()> hecho) { requeridasActivadas_ = std::move(hecho); }

    // Design > Conditions and the design toolbar's button: the window for the survey window, shown
    // modally; a survey of fewer than two pages gets nothing (the command is disabled then).
    static void Abrir(SectionHost& target, std::function<void()> requeridasActivadas);

    // Opens what a click in that column of the row (in the list's flat count) asks for; column 2
    // of a page or rule row edits it, column 1 of a rule row adds a rule after it.
    void AbrirCondicion(int row, int column);
    // "Add...".
    void pbAgregar_Action();
    // The list read anew.
    void CargaDatosPagina();

    clsListBoxSuper* lbListaReglas() const { return lbListaReglas_; }
    QPushButton* pbAgregar() const { return pbAgregar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Expandido(QTreeWidgetItem* item);
    void Colapsado(QTreeWidgetItem* item);
    QString TagDeFila(int row) const;
    bool Escribible();

    SectionHost& target_;
    std::function<void()> requeridasActivadas_;
    clsListBoxSuper* lbListaReglas_;
    QPushButton* pbAgregar_;
    // The line of a survey that can only be read, kept under the buttons; null otherwise.
    QLabel* soloLectura_ = nullptr;
    QPushButton* pbCancelar_;
    bool cargando_ = false;
};
