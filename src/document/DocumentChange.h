// DocumentChange: what a core operation tells the survey document after it has written. An
// operation announces through the document that holds its connection, and only once its write has
// succeeded (after its savepoint was released): never for a refusal or an undone write. The
// document marks itself modified and tells its views (SurveyDocument's change signals); inside a
// SurveyDocument::Batch the announcements wait for the end of the outermost one and go out once
// each.
//
// The announcements are explicit, not SQLite's update hook: reads that store a default (the chart
// settings of a question shown), the fingerprint written at Save and the truncate optimisation
// write rows that the user did not change, and a hook would mark the document for them, or miss a
// change the truncate made. A bare connection (the command-line tool, core tests) belongs to no
// document: what is announced on it goes nowhere. The document hears its connection's
// announcements as its Listener, so that the writers below it need not know it.
#pragma once

#include <QMetaType>

class Database;

namespace DocumentChange {

// What a change is about; the id is the element's own (page, question, group, rule, filter, ...),
// 0 for the survey's settings or when no single element is meant.
enum class Element { Page, Question, Group, Answer, Rule, Settings, Filter, CrossTab, Invitee };
enum Kind { Added, Changed, Deleted, Moved };

struct Change {
    Kind kind = Changed;
    Element element = Element::Settings;
    int id = 0;

    bool operator==(const Change&) const = default;
};

// Who hears what is announced on a connection: the survey document that holds it.
class Listener {
  public:
    virtual void Announce(const Change& change) = 0;
    // The change and, when results, the survey's answers: one emission.
    virtual void Announce(const Change& change, bool results) = 0;
    virtual void AnnounceResults() = 0;
    virtual void AnnounceFilters() = 0;

  protected:
    ~Listener() = default;
};
// The listener that hears the connection from now on (null: none), and the one that does; a
// listener leaves before the connection goes. On the GUI thread, as all database work.
void Listen(const Database* db, Listener* listener);
Listener* ListenerOf(const Database* db);

void Announce(Database* db, const Change& change);
inline void Announce(Database* db, Kind kind, Element element, int id = 0) {
    Announce(db, Change{kind, element, id});
}
// The change and, when results, the survey's answers, which went with it: one emission.
void Announce(Database* db, const Change& change, bool results);
// The survey's answers changed (downloaded, imported, deleted, respondents discarded).
void AnnounceResults(Database* db);
// The stored filters changed (made, edited, deleted).
void AnnounceFilters(Database* db);

}  // namespace DocumentChange

Q_DECLARE_METATYPE(DocumentChange::Element)
