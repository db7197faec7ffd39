// winEscogerPregunta: the small modal dialog with which the cross-tabulation dialogs let the user
// choose one question: a popup of the pages that hold a question to cross (no final pages), and the
// chosen page's questions other than open texts and dates. It starts on the caller's current choice
// and writes nothing. Cancel and the close box alike hand the caller's choice back unchanged.
#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class SectionHost;

class winEscogerPregunta final : public QDialog {
    Q_OBJECT

  public:
    // The caller's button names its current choice, preid (0: none).
    winEscogerPregunta(SectionHost& target, const QPushButton& bevel, int preid);

    // Shows the dialog modally; the chosen question's id, its name written into nombre. After
    // Cancel or the close box, the id given to the constructor and the button's caption.
    int PreguntaID(QString& nombre);

    QComboBox& pmPaginas() const { return *pmPaginas_; }
    QListWidget& lbPreguntas() const { return *lbPreguntas_; }
    QPushButton& pbOk() const { return *pbOk_; }
    QPushButton& pbCancelar() const { return *pbCancelar_; }

    static QString kPagina();
    static QString kPregunta();
    static QString kErrorDebeSeleccionarPregunta();

  private:
    void pmPaginas_Change();
    void pbOk_Action();

    SectionHost& target_;
    int MyID = 0;
    QString MyNombre;
    QString MyNombreOriginal;
    int MyIDOriginal = 0;
    QComboBox* pmPaginas_;
    QListWidget* lbPreguntas_;
    QPushButton* pbOk_;
    QPushButton* pbCancelar_;
};
