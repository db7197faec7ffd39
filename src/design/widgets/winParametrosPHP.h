// winParametrosPHP: the "PHP Settings" window of one survey window: the PHP version the generated
// script is meant for and the line ends of its files. It loads the document's values when it is
// made; OK writes them into the document's open transaction (PhpSettingsForm), marks the document
// modified and closes; a read-only survey or a failed write is told and the window stays open.
// Cancel writes nothing. OK is off while there is no version to choose.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class SectionHost;

class winParametrosPHP final : public QDialog {
    Q_OBJECT

  public:
    explicit winParametrosPHP(SectionHost& target);

    // Design > PHP Settings: the window for the survey window, shown modally.
    static void Abrir(SectionHost& target);

    void pbAceptar_Action();

    QComboBox* pmVersion() const { return pmVersion_; }
    QComboBox* pmFinLinea() const { return pmFinLinea_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

  private:
    void CreateControls();

    SectionHost& target_;
    QComboBox* pmVersion_ = nullptr;
    QComboBox* pmFinLinea_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
