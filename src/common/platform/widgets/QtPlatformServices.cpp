#include "common/platform/widgets/QtPlatformServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "common/platform/FileTypes.h"
#include "common/widgets/WidgetHelpers.h"

MessageBoxOutcome QtMessageBoxes::Show(const MessageBoxRequest& request) {
    // The caller's window, never whichever window happens to be active: a box raised for one
    // document must not attach itself to another.
    QMessageBox box(qobject_cast<QWidget*>(request.parent.data()));
    // Messages quote server replies and texts of other people's documents: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setWindowTitle(request.title);
    switch (request.icon) {
        case MessageBoxRequest::Icon::Stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageBoxRequest::Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageBoxRequest::Icon::Caution:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageBoxRequest::Icon::Note:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageBoxRequest::Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    QPushButton* action = nullptr;
    QPushButton* alternate = nullptr;
    QPushButton* cancel = nullptr;
    if (request.action.shown) {
        action = box.addButton(request.action.caption, QMessageBox::AcceptRole);
    }
    if (request.alternate.shown) {
        alternate = box.addButton(request.alternate.caption, QMessageBox::DestructiveRole);
    }
    if (request.cancel.shown) {
        cancel = box.addButton(request.cancel.caption, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    QPushButton* defaultButton = nullptr;
    if (request.action.isDefault) {
        defaultButton = action;
    } else if (request.alternate.isDefault) {
        defaultButton = alternate;
    } else if (request.cancel.isDefault) {
        defaultButton = cancel;
    }
    if (defaultButton != nullptr) {
        box.setDefaultButton(defaultButton);
    } else {
        // Qt picks a default of its own unless every button declines it.
        for (QAbstractButton* button : box.buttons()) {
            if (auto* push = qobject_cast<QPushButton*>(button)) {
                push->setAutoDefault(false);
                push->setDefault(false);
            }
        }
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && clicked == action) {
        return MessageBoxOutcome::Action;
    }
    if (clicked != nullptr && clicked == alternate) {
        return MessageBoxOutcome::Alternate;
    }
    return MessageBoxOutcome::Other;
}

QString QtFileDialogs::SaveFileName(const QString& title, const QString& proposedPath,
                                    const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title, proposedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension takes the chosen type's, so that the file is what the
    // program looks for when it opens files of that type; the dialog asks before that file is
    // replaced, as it does for a name typed whole.
    const auto sufijo = [&dialog](const QString& tipo) {
        dialog.setDefaultSuffix(FileTypes::FirstExtension(tipo));
    };
    sufijo(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, sufijo);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}

QString QtFileDialogs::OpenFileName(const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString QtFileDialogs::ExistingFolder(const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

void InstallQtPlatformServices() {
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    Platform::SetFileDialogs(std::make_shared<QtFileDialogs>());
    ModFuncionesGenerales::InstallQtBeep();
}
