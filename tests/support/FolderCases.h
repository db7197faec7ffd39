// FolderCases: the folders a writer may be pointed at, or find on the way to its place, as the
// tests of every writer try them (the command line's writers, Print to File): each with its mode,
// whose it is, an access list it carries and the words in which the writer refuses it, transcribed
// once. %1 in the words is the folder's whole path; no words: the writer writes there.
#pragma once

#include <sys/types.h>

#include <QString>
#include <vector>

namespace FolderCases {

struct Case {
    const char* what;
    mode_t mode;
    bool nobodys;     // the user nobody's folder, else the author's or root's
    const char* acl;  // an access list's entries (a default list's as "d:..."), or none
    QString refusal;
};

inline std::vector<Case> All() {
    const QString open = QStringLiteral(
        "every user may write the folder \"%1\" (its mode is %2, without the sticky bit), and so replace "
        "whatever is put into it");
    const QString byList = QStringLiteral(
        "the user \"nobody\" may write the folder \"%1\" through its access list, and so replace whatever is "
        "put into it");
    return {
        {"every user may write", 0777, false, nullptr, open.arg("%1", "0777")},
        {"others may write", 0757, false, nullptr, open.arg("%1", "0757")},
        {"with the sticky bit", 01777, false, nullptr, {}},
        {"another user's", 0755, true, nullptr,
         "the folder \"%1\" is another user's (\"nobody\"), who may replace whatever is put into it"},
        {"the author's group may write", 0775, false, nullptr, {}},
        {"an access list lets another user write", 0755, false, "u:nobody:rwx", byList},
        // Every file or folder made in it would take the default list's entries as its own.
        {"a default access list lets another user write what is made in it", 0755, false, "d:u:nobody:rwx",
         "the default access list of the folder \"%1\" lets the user \"nobody\" write whatever is made in "
         "it, and so change what is put into it"},
        // Above the folder named, root's and only passed through by the author, who cannot open it to
        // read its list: the list is still the one judged.
        {"an access list lets another user write a folder the author may only pass", 0711, false,
         "u:nobody:rwx", byList},
    };
}

}  // namespace FolderCases
