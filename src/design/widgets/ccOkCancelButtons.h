// ccOkCancelButtons: a Cancel and an OK button in a small container (212 by 54), OK the default
// button. The container raises ActionOK and ActionCancel for its holder; the buttons themselves
// do nothing until a holder connects them.
#pragma once

#include <QWidget>

class QPushButton;

class ccOkCancelButtons final : public QWidget {
    Q_OBJECT

  public:
    explicit ccOkCancelButtons(QWidget* parent = nullptr);

    QPushButton* pbCancel() const { return pbCancel_; }
    QPushButton* pbOK() const { return pbOK_; }

    static QString kpbCancel();
    static QString kpbOK();

  signals:
    void ActionOK();
    void ActionCancel();

  private:
    QPushButton* pbCancel_;
    QPushButton* pbOK_;
};
