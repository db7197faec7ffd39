// winFiltro: the filter editor of one survey window: the filter's name and a grid of conditions,
// one per row (Type, Condition, Value), all of which a respondent must meet. The Type menu offers
// the survey's kinds of condition and its questions, the Condition menu only the operators the
// row's type takes, the Value cell a text (a date "yyyy-mm-dd" for dates) or the question's
// answers. OK checks the draft (FilterDraft), stores it with its tables as one change, makes it
// the window's current filter and closes; Delete removes the stored filter being edited; Cancel
// writes nothing. Every refusal is told and the editor stays open with what was typed.
#pragma once

#include <QDialog>
#include <functional>

#include "analysis/FilterDraft.h"
#include "controls/widgets/ConstantsListbox.h"

class QLabel;
class QLineEdit;
class QPushButton;
class FiltersHost;
class SectionHost;

// The condition grid: a constants list whose "-" menu entries are separators. choose, when set,
// picks the value menu's entry instead of the user (tests).
class FilterConditionGrid final : public ConstantsListbox {
    Q_OBJECT

  public:
    explicit FilterConditionGrid(QWidget* parent);
    // Keeps what is being typed into a cell and closes its editor.
    void TerminarEdicion();
    std::function<QAction*(QMenu& menu)> choose;

  protected:
    QAction* ShowValueMenu(QMenu& menu, const QPoint& globalPoint) override;
};

class winFiltro final : public QDialog {
    Q_OBJECT

  public:
    // The section that opens it hears of the filter written or deleted.
    winFiltro(SectionHost& target, FiltersHost& seccion);

    // The stored filter being edited (0: a new one).
    int IDFiltro = 0;

    // Fills the editor with a stored filter's draft: its name, its id, the Delete button and one
    // row per condition.
    void Cargar(const FilterDraft& draft);
    // The draft as the editor holds it now.
    FilterDraft Borrador() const;

    // The buttons' actions.
    void pbOk_Action();
    void pbEliminarFiltro_Action();

    // The Type menu built when the editor opened.
    const QList<FilterMenuEntry>& MenuTipos() const { return tipos_; }

    QLineEdit* efNombreFiltro() const { return efNombreFiltro_; }
    FilterConditionGrid* lbvFiltro() const { return lbvFiltro_; }
    QPushButton* pbOk() const { return pbOk_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }
    QPushButton* pbEliminarFiltro() const { return pbEliminarFiltro_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateControls();
    void lbvFiltro_CellClick(int row, int column);
    void lbvFiltro_ItemSelected(int row, int column, const QVariant& value);
    bool lbvFiltro_CellKeyDown(int row, int column, const QString& key) const;
    // The number of condition rows (every row but the new-entry row).
    int Filas() const;
    QString Titulo() const;

    SectionHost& target_;
    FiltersHost& seccion_;
    QList<FilterMenuEntry> tipos_;
    QLabel* StaticText1_ = nullptr;
    QLineEdit* efNombreFiltro_ = nullptr;
    FilterConditionGrid* lbvFiltro_ = nullptr;
    QPushButton* pbEliminarFiltro_ = nullptr;
    QPushButton* pbOk_ = nullptr;
    // The line of a survey that can only be read, kept under the buttons; null otherwise.
    QLabel* soloLectura_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
