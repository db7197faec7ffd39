/*
 * Opens a survey once to run its checks, closes it again, and then shows a plain window that keeps
 * nothing but the file's path. Every accepted close passes through closeEvent, which tells the
 * application, if there is one, that this window is gone.
 */
#include "app/widgets/PlaceholderDocumentWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>

#include "app/AppState.h"
#include "app/widgets/App.h"
#include "app/widgets/MenuBarSistema.h"
#include "document/SurveyDocument.h"

DocumentWindow* PlaceholderDocumentWindow::Abrir(const QString& file, bool /*writable*/) {
    // The survey window's opening: the checks, and an upgrade that the opening commits itself
    // (a read-only file is opened read-only and never upgraded). Nothing stays open.
    SurveyDocument document;
    if (!document.Open(file)) {
        return nullptr;
    }
    document.Close();
    return new PlaceholderDocumentWindow(file);
}

PlaceholderDocumentWindow::PlaceholderDocumentWindow(const QString& file) : file_(file) {
    // The window deletes itself once a close is accepted, so a pointer returned by Abrir must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(file).fileName());
    resize(800, 560);
    auto* label = new QLabel(QFileInfo(file).absoluteFilePath(), this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setCentralWidget(label);
    if (MenuBarSistema* bar = MenuBarSistema::Instance()) {
        setMenuBar(bar->CreateMenuBar(this));
        bar->AddMenuHandler(
            QStringLiteral("ArchivoCerrar"),
            [this] {
                // Cleared before close(), because close() runs closeEvent, and with it the
                // application's VentanaDocumentoCerrada, before it returns.
                AppState::Get().CerrarAplicacion = false;
                close();
                return false;
            },
            this);
    }
}

void PlaceholderDocumentWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (App* app = App::Instance()) {
        app->VentanaDocumentoCerrada(this);
    }
}
