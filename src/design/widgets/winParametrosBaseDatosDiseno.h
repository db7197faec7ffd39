// winParametrosBaseDatosDiseno: the "Database Settings" window of one survey window: the database
// server that keeps the web survey's answers, its connection values on the page of the chosen
// engine, and the prefix of its tables. Choosing an engine loads that engine's stored values
// (DatabaseSettingsForm). OK checks the entries, writes them into the document's open transaction,
// marks the document modified and closes; a refusal or a failed write is told and the window stays
// open with what was typed. Passwords are masked and never appear in a message. Cancel writes
// nothing.
#pragma once

#include <QDialog>

#include "design/DatabaseSettingsForm.h"
#include "design/EditorFields.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class SectionHost;

class winParametrosBaseDatosDiseno final : public QDialog {
    Q_OBJECT

  public:
    explicit winParametrosBaseDatosDiseno(SectionHost& target);

    // Design > Database Settings, and a search hit in these settings: the window for the survey
    // window with the text selected in the field (nothing for a field the window does not show),
    // shown modally.
    static void MenuAbrirParametrosBaseDatos(SectionHost& target, DesignField field = DesignField::None,
                                             const QString& text = {});

    // Selects the text in the field; false for a field the window does not show.
    bool Seleccionar(DesignField field, const QString& text);
    void pbAceptar_Action();

    // The engine id of the selected row; 0 for none.
    int Engine() const;
    // The stored engine as the last load found it; 0 when none is stored.
    int TipoBaseDatos() const { return tipoBaseDatos_; }
    QComboBox* pmTipoDataBase() const { return pmTipoDataBase_; }
    QStackedWidget* ppBaseDatos() const { return ppBaseDatos_; }
    QLineEdit* Field(const QString& name) const;
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    QLineEdit* AddField(QWidget* page, const char* name, const QString& label, int row, int width = 220);
    void pmTipoDataBase_Change();
    void AvanzarPagePanels(int engine);
    void CargarConexionOriginal(int engine, bool select);
    DatabaseSettingsForm::Fields Entries() const;
    void Show(const DatabaseSettingsForm::Fields& fields);

    SectionHost& target_;
    int tipoBaseDatos_ = 0;
    QComboBox* pmTipoDataBase_ = nullptr;
    QStackedWidget* ppBaseDatos_ = nullptr;
    QLabel* stAccess_ = nullptr;
    QLabel* stPrefijo_ = nullptr;
    QLineEdit* efPrefijo_ = nullptr;
    QLineEdit* efPortMySQL_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
