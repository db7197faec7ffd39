/*
 * Finds the character table for a web page's encoding label. The data files are compiled into
 * constant arrays, kTables gives each array its name, and kReadAs sends some labels to another
 * encoding's table. ForLabel tries kReadAs first and then searches kTables, so a new encoding
 * needs both its array and a row in kTables to be found.
 */
#include "common/text/BrowserEncodingTables.h"

#include <iterator>

namespace BrowserEncodingTables {

namespace {

// clang-format off
constexpr char16_t kWindows1250[][3] = {
#include "common/text/data/windows-1250.inc"
};
constexpr char16_t kWindows1251[][3] = {
#include "common/text/data/windows-1251.inc"
};
// Also serves pages labelled ISO-8859-1 or US-ASCII, through kReadAs.
constexpr char16_t kWindows1252[][3] = {
#include "common/text/data/windows-1252.inc"
};
constexpr char16_t kWindows1253[][3] = {
#include "common/text/data/windows-1253.inc"
};
// Also serves pages labelled ISO-8859-9, through kReadAs.
constexpr char16_t kWindows1254[][3] = {
#include "common/text/data/windows-1254.inc"
};
constexpr char16_t kWindows1255[][3] = {
#include "common/text/data/windows-1255.inc"
};
constexpr char16_t kWindows1256[][3] = {
#include "common/text/data/windows-1256.inc"
};
constexpr char16_t kWindows1258[][3] = {
#include "common/text/data/windows-1258.inc"
};
constexpr char16_t kIso88592[][3] = {
#include "common/text/data/ISO-8859-2.inc"
};
constexpr char16_t kIso88595[][3] = {
#include "common/text/data/ISO-8859-5.inc"
};
constexpr char16_t kIso88596[][3] = {
#include "common/text/data/ISO-8859-6.inc"
};
constexpr char16_t kIso88597[][3] = {
#include "common/text/data/ISO-8859-7.inc"
};
// Has its own table and no entry in kReadAs, so this label is not read as windows-1255.
constexpr char16_t kIso88598[][3] = {
#include "common/text/data/ISO-8859-8.inc"
};
constexpr char16_t kKoi8R[][3] = {
#include "common/text/data/KOI8-R.inc"
};
constexpr char16_t kMacintosh[][3] = {
#include "common/text/data/macintosh.inc"
};
constexpr char16_t kMacCyrillic[][3] = {
#include "common/text/data/x-mac-cyrillic.inc"
};
// clang-format on

const SingleByteTable kTables[] = {
    {"windows-1250", kWindows1250}, {"windows-1251", kWindows1251},
    {"windows-1252", kWindows1252}, {"windows-1253", kWindows1253},
    {"windows-1254", kWindows1254}, {"windows-1255", kWindows1255},
    {"windows-1256", kWindows1256}, {"windows-1258", kWindows1258},
    {"ISO-8859-2", kIso88592},      {"ISO-8859-5", kIso88595},
    {"ISO-8859-6", kIso88596},      {"ISO-8859-7", kIso88597},
    {"ISO-8859-8", kIso88598},      {"KOI8-R", kKoi8R},
    {"macintosh", kMacintosh},      {"x-mac-cyrillic", kMacCyrillic},
};

// The labels browsers read with another encoding's table.
const struct {
    const char* label;
    // Must match a name in kTables letter for letter: ForLabel compares it with regard to case,
    // and a differing name would give nullptr.
    const char* table;
} kReadAs[] = {
    {"ISO-8859-1", "windows-1252"},
    {"US-ASCII", "windows-1252"},
    {"ISO-8859-9", "windows-1254"},
};

}  // namespace

// The result points into kTables, which lasts as long as the program, so the caller must not free
// it. "us-ascii" becomes "windows-1252" and gives that entry; "koi8-r" has no alias and matches
// its own name; "utf-8" matches nothing.
const SingleByteTable* ForLabel(QStringView label) {
    QLatin1String name;
    for (const auto& alias : kReadAs) {
        if (label.compare(QLatin1String(alias.label), Qt::CaseInsensitive) == 0) {
            name = QLatin1String(alias.table);
        }
    }
    for (const SingleByteTable& table : kTables) {
        // An empty name means that no alias matched, so the label itself is compared, in any
        // letter case.
        if (name.isEmpty() ? label.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0
                           : name == QLatin1String(table.name)) {
            return &table;
        }
    }
    return nullptr;
}

}  // namespace BrowserEncodingTables
