// PrintedFile: printing into a file placed as an export is. A printer opens its file by name and
// writes it as it prints, following a link put at the name after any look at it; printed into a
// file, the pages go instead to a new file of this user's in the staging folder beside the chosen
// name, which FilePlacer puts in place once the last page is out. The printer gets its chosen
// name back afterwards, so that the next print offers it again.
#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;
class StagedExport;

class PrintedFile {
  public:
    // After the print dialog was accepted: a printer that prints into a file prints into the
    // staged file from now on.
    explicit PrintedFile(QPrinter& printer);
    // Gives the printer its chosen name back; a staged file not placed goes.
    ~PrintedFile();
    PrintedFile(const PrintedFile&) = delete;
    PrintedFile& operator=(const PrintedFile&) = delete;

    // False when the chosen file cannot take the pages (what stands there or its folder refuses
    // them, or no staged file could be made): the user was told why, and nothing is to be printed.
    bool Ready(QWidget* parent);
    // Once the painter has ended: puts the printed file in place; false, the user told why, when
    // it could not be placed. True at once when the printer does not print into a file.
    bool Place(QWidget* parent);

  private:
    void Tell(QWidget* parent) const;

    QPrinter& printer_;
    QString chosen_;
    std::unique_ptr<StagedExport> staged_;
};
