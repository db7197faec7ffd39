// DatosTarget: what the display-data holders need of their survey window: its open connection,
// the current filter of the Analysis section (0 when none is in force) and whether a resize
// relayout is running. The window fills it once; a missing function reads as none, 0 and false.
#pragma once

#include <functional>

class Database;

struct DatosTarget {
    std::function<Database*()> db;
    std::function<int()> filtroId;
    std::function<bool()> resizing;

    Database* DBLite() const { return db ? db() : nullptr; }
    int FiltroID() const { return filtroId ? filtroId() : 0; }
    bool IsResizing() const { return resizing ? resizing() : false; }
};
