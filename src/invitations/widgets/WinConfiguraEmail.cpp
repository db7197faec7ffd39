/*
 * Edits the invitation e-mail in a dialog laid out at fixed pixel positions. The constructor
 * creates the controls and then fills them from EmailSetupForm, which also checks, stores and
 * works out placeholder insertions, so that the window only moves text to and fro. An event filter
 * puts the placeholders into the context menus of subject and body. OK passes through check, write
 * permission and save in that order, and a stop at any of them leaves the dialog open.
 */
#include "invitations/widgets/WinConfiguraEmail.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "invitations/EmailSetupForm.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

// The target is kept by reference and must outlive the dialog. If its window is not a QWidget the
// cast gives null and the dialog simply has no parent.
WinConfiguraEmail::WinConfiguraEmail(SectionHost& target)
    : QDialog(qobject_cast<QWidget*>(&target.Ventana())), target_(target) {
    setObjectName(QStringLiteral("WinConfiguraEmail"));
    setWindowTitle(EmailSetupForm::kConfiguracionEmail());
    // CustomizeWindowHint turns the default decorations off, so the title and the close box have
    // to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(558, 309);
    // Has to come first: until it returns, the control pointers used below are null.
    CreateControls();
    // Cancel where OK was laid out, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    const EmailSetupForm stored = EmailSetupForm::Load(target_.DBLite());
    efFrom_->setText(stored.from);
    efSubject_->setText(stored.subject);
    efBody_->setPlainText(stored.body);
    // Comes last, when the controls exist and hold the stored texts; OK is the one button named to
    // it.
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_});
}

void WinConfiguraEmail::CreateControls() {
    (new clsSuperStaticText(EmailSetupForm::kstFrom(), this))->setGeometry(20, 14, 100, 20);
    efFrom_ = new QLineEdit(this);
    efFrom_->setObjectName(QStringLiteral("efFrom"));
    efFrom_->setGeometry(132, 13, 406, 22);
    // The sender takes no placeholder: the platform's menu alone.

    (new clsSuperStaticText(EmailSetupForm::kstSubject(), this))->setGeometry(20, 46, 100, 20);
    efSubject_ = new QLineEdit(this);
    efSubject_->setObjectName(QStringLiteral("efSubject"));
    efSubject_->setGeometry(132, 46, 406, 22);

    (new clsSuperStaticText(EmailSetupForm::kstBody(), this))->setGeometry(20, 78, 100, 20);
    efBody_ = new QPlainTextEdit(this);
    efBody_->setObjectName(QStringLiteral("efBody"));
    efBody_->setGeometry(132, 77, 406, 171);
    // Tab leaves the body instead of typing a tab character, without which the tab order set below
    // would end in this field.
    efBody_->setTabChangesFocus(true);
    efBody_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* hint = new QLabel(EmailSetupForm::kRightClickOptions(), this);
    hint->setGeometry(20, 260, 314, 29);
    hint->setWordWrap(true);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(346, 267, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(448, 267, 90, 22);
    // In a dialog an auto-default button becomes the default while it has the focus; switched off,
    // Cancel does not take that role from OK.
    pbCancelar_->setAutoDefault(false);

    setTabOrder(efFrom_, efSubject_);
    setTabOrder(efSubject_, efBody_);
    setTabOrder(efBody_, pbAceptar_);
    setTabOrder(pbAceptar_, pbCancelar_);

    // The placeholders join the platform's context menus of the subject and the body (the plain
    // text area takes its context menu events on its viewport).
    efSubject_->installEventFilter(this);
    efBody_->viewport()->installEventFilter(this);
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    // Escape and the close box reject the window as Cancel does.
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the field's own standard menu, adds the placeholders and shows it in place of the one Qt
// would open. Other events, and other watched objects, go on to QDialog.
bool WinConfiguraEmail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && (watched == efSubject_ || watched == efBody_->viewport())) {
        QMenu* menu = watched == efSubject_ ? efSubject_->createStandardContextMenu()
                                            : efBody_->createStandardContextMenu();
        LLenarContextualMenu(*menu);
        // popup returns at once while the menu is still on screen, so the menu cannot be deleted
        // here; it deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // Marks the event as handled; passed on, it would make the field open its plain standard
        // menu as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void WinConfiguraEmail::LLenarContextualMenu(QMenu& menu) {
    menu.addSeparator();
    for (const QString& item : EmailSetupForm::PlaceholderItems()) {
        // The item is captured by value because the action fires long after the loop variable has
        // gone.
        menu.addAction(item, this, [this, item] { AccionesContextualMenu(item); });
    }
}

void WinConfiguraEmail::AccionesContextualMenu(const QString& item) {
    // The field that holds the focus in this window (an open context menu does not take it).
    QWidget* focused = focusWidget();
    if (focused == efSubject_) {
        // With a selection the cursor may stand at either end, so the start is taken. With
        // characters 5 to 11 selected by dragging to the right, the cursor is at 11 but the
        // placeholder goes in at 5.
        const int caret =
            efSubject_->hasSelectedText() ? efSubject_->selectionStart() : efSubject_->cursorPosition();
        const EmailSetupForm::Insertion result =
            EmailSetupForm::InsertPlaceholder(efSubject_->text(), caret, item);
        efSubject_->setText(result.text);
        // setText moves the cursor to the end, so the caret is placed after it.
        efSubject_->setCursorPosition(result.caret);
    } else if (focused == efBody_) {
        QTextCursor cursor = efBody_->textCursor();
        const EmailSetupForm::Insertion result =
            EmailSetupForm::InsertPlaceholder(efBody_->toPlainText(), cursor.selectionStart(), item);
        efBody_->setPlainText(result.text);
        // Replacing the whole text resets the editor's cursor, so it is fetched again before it is
        // moved to the new caret and handed back.
        cursor = efBody_->textCursor();
        cursor.setPosition(result.caret);
        efBody_->setTextCursor(cursor);
    }
}

bool WinConfiguraEmail::Seleccionar(InvitationField field, const QString& text) {
    switch (field) {
        case InvitationField::EmailFrom:
            ModFuncionesGenerales::SelectTextWithin(efFrom_, text);
            return true;
        case InvitationField::EmailSubject:
            ModFuncionesGenerales::SelectTextWithin(efSubject_, text);
            return true;
        case InvitationField::EmailBody:
            ModFuncionesGenerales::SelectTextWithin(efBody_, text);
            return true;
        // Also takes InvitationField::None, the default of AccionConfigurarCorreoInvitacion: the
        // window then opens with nothing selected.
        default:
            return false;
    }
}

void WinConfiguraEmail::pbAceptar_Action() {
    // One copy of the three fields serves both the check and the save, so what is stored is what
    // was checked.
    const EmailSetupForm form{efFrom_->text(), efSubject_->text(), efBody_->toPlainText()};
    const QString title = target_.NombreEncuesta();
    if (const Outcome refusal = form.Check(); refusal.state == Outcome::State::Refused) {
        ModMensajes::ShowOutcome(refusal, this, title);
        return;
    }
    // Asked after the form's own check, so that a form with a mistake is told of that first.
    if (!target_.PuedeEscribir()) {
        return;
    }
    // The field shows the sender as it is stored.
    efFrom_->setText(form.from.trimmed());
    // accept is reached only when the Outcome says the values were written; otherwise the texts
    // stay for another try.
    if (const Outcome saved = form.Save(target_.DBLite()); !saved.Written()) {
        ModMensajes::ShowOutcome(saved, this, title);
        return;
    }
    accept();
}

void WinConfiguraEmail::AccionConfigurarCorreoInvitacion(SectionHost& target, InvitationField field,
                                                         const QString& text) {
    // The window lives on the stack: exec blocks until it is closed, and it is destroyed on
    // return.
    WinConfiguraEmail window(target);
    window.Seleccionar(field, text);
    window.exec();
}
