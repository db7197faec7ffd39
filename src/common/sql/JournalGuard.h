// JournalGuard: the file layer every connection of the program opens its database through. It
// passes everything to SQLite's default layer, except the journal and the log that SQLite keeps
// beside a database by name (JournalFiles): those it opens itself, never through a link and never
// a file that does not count, which SQLite is told is not there. So nothing another user puts at
// those names is read back into a database or written with its pages, whenever it is put there.
#pragma once

namespace JournalGuard {

// The layer's name for sqlite3_open_v2, registered (not as the default) at the first call.
const char* VfsName();

}  // namespace JournalGuard
