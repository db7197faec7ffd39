// winWizardPagina: the page editor, a modal dialog that adds a page after the outline's selection
// or changes the selected page: its name, the title of its HTML page, its styled message, and
// whether it is a final page that shows its message or sends the respondent to a URL. The popups'
// choices enable the fields they need. OK is PaginaDraft's (its checks and the write); Cancel and
// the close box write nothing.
#pragma once

#include <QDialog>
#include <functional>

#include "design/EditorFields.h"
#include "design/PaginaDraft.h"
#include "design/WizardDispatch.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ccStyle;
class clsSuperStaticText;
class Database;
class SectionHost;

class winWizardPagina final : public QDialog {
    Q_OBJECT

  public:
    // Editing the element's page, or adding one (the element's pagid not read), as the opener hands
    // it.
    winWizardPagina(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento);

    // The control a launcher selects a search hit in: the name, the title, the final message; null
    // for a field the editor does not show.
    QWidget* ControlDeCampo(DesignField campo) const;
    PaginaDraft Draft() const;
    // What the opener hands in: where a new page goes (its position among the pages, from the
    // opener's outline selection; without it after the last page), and what it does with the
    // page written (WizardFrame::AlEscribir).
    void PosicionNueva(std::function<int(Database*)> posicion) { posicionNueva_ = std::move(posicion); }
    void AlEscribir(std::function<void(int pagid, int preid, int matid)> mostrar) {
        mostrarEscrito_ = std::move(mostrar);
    }

    bool Seleccionado() const { return seleccionado_; }
    int PagID() const { return pagid_; }
    QString NombreAntiguoEditando;

    QLabel* stPagina() const { return stPagina_; }
    QLineEdit* efNombre() const { return efNombre_; }
    QLineEdit* efDescripcion() const { return efDescripcion_; }
    ccStyle* MyccStyle() const { return MyccStyle_; }
    QComboBox* pmEsPaginaFinal() const { return pmEsPaginaFinal_; }
    QComboBox* pmAccion() const { return pmAccion_; }
    QLineEdit* efURL() const { return efURL_; }
    QPushButton* pbOk() const { return pbOk_; }
    QPushButton* pbCancel() const { return pbCancel_; }

  private:
    // The constructor's steps: the page's name and title, its message (with the Score button of a
    // survey that scores), whether it ends the survey and where it goes, the buttons; then the
    // window opens on the page's values.
    void ArmarNombre();
    void ArmarMensaje();
    void ArmarFinal();
    void ArmarBotones();
    void Abrir();
    void CargarPM();
    void pmEsPaginaFinal_Change();
    void pmAccion_Change();
    // The message's text area and its Bold, Italic, Underline and Score buttons.
    void EdicionMensaje(bool enabled);
    void pbOk_Action();

    SectionHost& target_;
    // The page edited; 0 when adding.
    int pagid_;
    bool seleccionado_;
    QLabel* Canvas1_;
    QLabel* stPagina_;
    clsSuperStaticText* stDescripcion_;
    QLineEdit* efNombre_;
    QLineEdit* efDescripcion_;
    ccStyle* MyccStyle_;
    QComboBox* pmEsPaginaFinal_;
    clsSuperStaticText* stAcccion_;
    QComboBox* pmAccion_;
    clsSuperStaticText* stURL_;
    QLineEdit* efURL_;
    QPushButton* pbOk_;
    QPushButton* pbCancel_;
    std::function<int(Database*)> posicionNueva_;
    std::function<void(int pagid, int preid, int matid)> mostrarEscrito_;
};
