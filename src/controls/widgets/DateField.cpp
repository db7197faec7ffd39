#include "controls/widgets/DateField.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

namespace {

class ClickChoosesPart final : public QObject {
  public:
    ClickChoosesPart(QDateTimeEdit* field, QLineEdit* text) : QObject(field), field_(field), text_(text) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The press has put the cursor in a part; a drag that selected text keeps its selection.
        if (watched == text_ && event->type() == QEvent::MouseButtonRelease && !text_->hasSelectedText() &&
            field_->currentSection() != QDateTimeEdit::NoSection) {
            field_->setSelectedSection(field_->currentSection());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QDateTimeEdit* field_;
    QLineEdit* text_;
};

}  // namespace

namespace DateField {

void TypedDigitsReplaceTheClickedPart(QDateTimeEdit* field) {
    if (auto* text = field->findChild<QLineEdit*>()) {
        text->installEventFilter(new ClickChoosesPart(field, text));
    }
}

}  // namespace DateField
