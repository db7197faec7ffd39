// winTips: the tip of the day, a small modal window centred on the main screen with one tip drawn
// at random, ">>" for another draw and a box that switches the tip off for the survey windows
// opened later. Close (also Return and Escape) stores the show-tips preference; the close box
// leaves it as it was. At most one is open: Mostrar opens none while one is showing.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class winTips final : public QDialog {
  public:
    explicit winTips(QWidget* parent = nullptr);

    // Shows a new tips window modally and returns when it has closed; nothing when one is open.
    static void Mostrar(QWidget* parent);
    // The tips window open now, or null.
    static winTips* Abierto();

    QFrame* Rectangle1() const { return rectangle1_; }
    QLabel* ef() const { return ef_; }
    QCheckBox* cbMostrar() const { return cbMostrar_; }
    QPushButton* pbSiguiente() const { return pbSiguiente_; }
    QLabel* StaticText1() const { return staticText1_; }
    QPushButton* pbCerrar() const { return pbCerrar_; }
    QLabel* cvTips() const { return cvTips_; }
    int CualTip() const { return cualTip_; }
    const QStringList& LosTips() const { return losTips_; }

    void pbSiguiente_Action();
    void pbCerrar_Action();

  protected:
    // Escape presses Close, as Return does, instead of the dialog's plain rejection.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    void Event_Open();
    void ColocarTip();

    QStringList losTips_;
    int cualTip_ = 0;
    QFrame* rectangle1_ = nullptr;
    QLabel* ef_ = nullptr;
    QCheckBox* cbMostrar_ = nullptr;
    QPushButton* pbSiguiente_ = nullptr;
    QLabel* staticText1_ = nullptr;
    QPushButton* pbCerrar_ = nullptr;
    QLabel* cvTips_ = nullptr;
};
