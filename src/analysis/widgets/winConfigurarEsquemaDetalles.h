// winConfigurarEsquemaDetalles: the Customize window of the details view, in which the user ticks
// the columns of the respondents' list (ColumnasDetalleDraft says which rows there are and which
// can be ticked). OK stores the ticked columns in list order, the first as the sort column; with
// nothing ticked it says so and stays open. Cancel and the close box store nothing.
#pragma once

#include <QDialog>
#include <QList>

#include "analysis/ColumnasDetalleDraft.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class SectionHost;

class winConfigurarEsquemaDetalles final : public QDialog {
    Q_OBJECT

  public:
    explicit winConfigurarEsquemaDetalles(SectionHost& target);

    // Shows the window modally: 1 after OK stored the columns, 0 after Cancel or the close box.
    int AbrirVentana();

    QListWidget* lbPersonalizar() const { return lbPersonalizar_; }
    QPushButton* pbOk() const { return pbOk_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }
    void pbOk_Action();

  private:
    void LlenarLista();
    void lbPersonalizar_CellAction(QListWidgetItem* item);

    SectionHost& Target;
    ColumnasDetalleDraft draft_;
    int BotonPisado = 0;
    QListWidget* lbPersonalizar_ = nullptr;
    QPushButton* pbOk_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
