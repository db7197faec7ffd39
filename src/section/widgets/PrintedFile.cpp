/*
 * Redirects a print job into a staged file and moves that file to the chosen name afterwards. The
 * order is construct, Ready, print, end the painter, Place; a null staged_ means nothing is
 * redirected, and then Place and the destructor leave the printer alone.
 */
#include "section/widgets/PrintedFile.h"

#include <QFileInfo>
#include <QPrinter>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"

// The chosen name is saved here because Ready overwrites the printer's copy of it.
PrintedFile::PrintedFile(QPrinter& printer) : printer_(printer), chosen_(printer.outputFileName()) {}

PrintedFile::~PrintedFile() {
    if (staged_) {
        staged_.reset();
        printer_.setOutputFileName(chosen_);
    }
}

bool PrintedFile::Ready(QWidget* parent) {
    if (chosen_.isEmpty()) {
        return true;
    }
    staged_ = std::make_unique<StagedExport>(chosen_);
    if (!staged_->Open()) {
        Tell(parent);
        // Dropped only after Tell, which reads the failure from it.
        staged_.reset();
        return false;
    }
    // A name that does not end in ".pdf" leaves the printer's output format as the dialog set it.
    printer_.setOutputFileName(staged_->TemporaryName());
    return true;
}

bool PrintedFile::Place(QWidget* parent) {
    if (!staged_) {
        return true;
    }
    printer_.setOutputFileName(chosen_);
    if (!staged_->Place()) {
        Tell(parent);
        // The staged file is still held here, so the destructor discards it.
        return false;
    }
    return true;
}

void PrintedFile::Tell(QWidget* parent) const {
    const QString name = QFileInfo(chosen_).fileName();
    // A full or failing disk has words of its own.
    const QString said =
        staged_->Fallo() != StorageFault::Tipo::Ninguno
            ? staged_->Told(name, QString())
            : LocalText("PrintedFile.kNoImpreso",
                        "Nothing was printed into \"%1\": %2. Print again into another file.")
                  .arg(name, staged_->ErrorString());
    ModMensajes::MsgBox2(said, ModMensajes::kStopIcon, Platform::ProductName(), parent);
}
