// winBorrarFiltros: deletes several stored filters of one survey window at once. It lists the
// stored filters by name, each with a check box; Delete removes the ticked ones with their tables
// as one change, makes no filter current when the current one was among them, and shows the
// filters that remain. It stays open until Cancel or the close box.
#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class FiltersHost;
class SectionHost;

class winBorrarFiltros final : public QDialog {
    Q_OBJECT

  public:
    // The section that opens it hands over its filter keeper and hears of the filters deleted.
    winBorrarFiltros(SectionHost& target, FiltersHost& seccion);

    void pbBorrar_Action();

    QListWidget* lbFiltros() const { return lbFiltros_; }
    QPushButton* pbBorrar() const { return pbBorrar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    static QString kTituloBorrarFiltros();
    static QString kBorrar();

  private:
    // The window's stored filters, as its filter keeper last read them, none ticked.
    void CargarFiltros();
    void lbFiltros_CellAction(QListWidgetItem* item);

    SectionHost& target_;
    FiltersHost& seccion_;
    // The ticked rows, in the order they were ticked.
    QList<int> ArregloChequeados;
    QListWidget* lbFiltros_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    QPushButton* pbBorrar_ = nullptr;
};
