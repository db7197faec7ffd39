// winSearch: the Find and Replace window of one survey window (Edit > Find and Replace...). Find
// lists every stored text of the survey that holds the search text, with where it stands and the
// text with each occurrence marked (a password only as a mask); Replace rewrites the selected hits
// as one change of the document and reports what it refused; a double click opens the editor or
// window that holds the hit, at its field, with the text selected. Everything runs on the survey
// window's connection inside its open transaction. The search and its checks are in
// window/Busqueda.h, the captions in window/SearchCaptions.h.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "window/Busqueda.h"

class DocumentCommandHost;
class QLabel;
class QPushButton;
class SortableListbox;
class SuperTextArea;

class winSearch final : public QDialog {
    Q_OBJECT

  public:
    // The window searches the survey window's document and shows a hit in its section.
    explicit winSearch(DocumentCommandHost& target);

    // Edit > Find and Replace...: a new window for the survey window, shown modal until closed.
    static void EditarFind(DocumentCommandHost& target);

    void pbSearch_Action();
    void pbReplace_Action();
    // Opens the editor of the hit of the first selected row: the section that edits it is shown
    // and asked for it (SectionContainer::AbrirResultadoBusqueda).
    void OpenWindowResult();
    // The Location caption of a hit, computed once per Find.
    QString ResultType(int row) const;

    SuperTextArea* efSearch() const { return efSearch_; }
    SuperTextArea* efReplace() const { return efReplace_; }
    SortableListbox* lbResults() const { return lbResults_; }
    QPushButton* pbSearch() const { return pbSearch_; }
    QPushButton* pbReplace() const { return pbReplace_; }
    const QList<SearchHit>& Hits() const { return hits_; }
    const QString& FindText() const { return findText_; }

  private:
    bool efSearch_KeyDown(const QString& key);
    void efSearch_TextChange();

    DocumentCommandHost& target_;
    SuperTextArea* efSearch_;
    SortableListbox* lbResults_;
    QPushButton* pbSearch_;
    QLabel* StaticText1_;
    SuperTextArea* efReplace_;
    QPushButton* pbReplace_;

    QList<SearchHit> hits_;
    QStringList locations_;
    QString findText_;
};
