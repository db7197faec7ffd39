#include "app/widgets/PlaceholderDocumentWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>

#include "app/AppState.h"
#include "app/widgets/App.h"
#include "app/widgets/MenuBarSistema.h"
#include "common/Database.h"
#include "common/ModMensajes.h"
#include "document/clsEstructura.h"

DocumentWindow* PlaceholderDocumentWindow::Abrir(const QString& file, bool writable) {
    {
        clsEstructura structure;
        if (!structure.AbrirArchivo(file)) {
            return nullptr;
        }
        // An upgrade made by the checks is kept, as the survey window keeps it when it saves.
        Database* db = structure.DBLite();
        if (writable && db != nullptr && db->InTransaction() && !db->Commit()) {
            ModMensajes::MsgBox2(db->ErrorMessage(), 16, QFileInfo(file).fileName());
            return nullptr;
        }
    }
    return new PlaceholderDocumentWindow(file);
}

PlaceholderDocumentWindow::PlaceholderDocumentWindow(const QString& file) : file_(file) {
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
