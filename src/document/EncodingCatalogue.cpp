/*
 * Keeps the names in a constant array and hands out a view of it, which stays valid for the whole
 * run.
 */
#include "document/EncodingCatalogue.h"

namespace EncodingCatalogue {

namespace {

// The first name has id 1 and the last, at index 34, id 35. Inserting, removing or reordering an
// entry would make stored ids point to other encodings.
constexpr const char* kNames[] = {
    "Unicode (UTF-8)",
    "Western (ISO-8859-1)",
    "Western (MacOSRoman)",
    "Western (Windows-1252)",
    "Japanese (Shift JIS)",
    "Japanese (ISO-2022-JP)",
    "Japanese (EUC-JP)",
    "Chinese Traditional (Big 5)",
    "Chinese Traditional (EUC-TW)",
    "Chinese Simplified (GB-2312)",
    "Chinese Simplified (ISO-2022-CN)",
    "Korean (ISO-2022-KR)",
    "Korean (EUC-KR)",
    "Arabic (ISO-8859-6)",
    "Arabic (MacArabic)",
    "Arabic (Windows-1256)",
    "Hebrew (ISO-8859-8)",
    "Hebrew (MacHebrew)",
    "Hebrew (Windows-1255)",
    "Greek (ISO-8859-7)",
    "Greek (MacGreek)",
    "Greek (Windows-1253)",
    "Cyrillic (ISO-8859-5)",
    "Cyrillic (MacCyrillic)",
    "Cyrillic (Windows-1251)",
    "Cyrillic (KOI8-R)",
    "Vietnamese (MacVietnamese)",
    "Vietnamese (Windows-1258)",
    "Thai (MacThai)",
    "Turkish (ISO-8859-9)",
    "Turkish (MacTurkish)",
    "Turkish (Windows-1254)",
    "Central European (ISO-8859-2)",
    "Central European (MacCE)",
    "Central European (Windows-1250)",
};
// Stops the build when an entry is added or lost by accident; a changed order passes unnoticed.
static_assert(std::size(kNames) == 35);

}  // namespace

std::span<const char* const> Names() {
    return kNames;
}

}  // namespace EncodingCatalogue
