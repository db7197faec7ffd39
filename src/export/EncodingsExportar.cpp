#include "export/EncodingsExportar.h"

#include <span>
#include <vector>

#include "common/text/MacEncodingTables.h"
#include "document/EncodingCatalogue.h"

namespace EncodingsExportar {

TextEncoding BuscarEncodingExportacion(int endid) {
    // Catalogue ids 1 to 35, in the catalogue's order; several names are tried where the
    // platform knows an encoding by more than one.
    static const std::vector<std::vector<const char*>> kNames = {
        {"UTF-8"},
        {"ISO-8859-1"},
        {"macintosh"},
        {"windows-1252"},
        {"Shift_JIS"},
        {"ISO-2022-JP"},
        {"EUC-JP"},
        {"Big5"},
        {"EUC-TW", "x-euc-tw"},
        {"GB2312"},
        {"ISO-2022-CN"},
        {"ISO-2022-KR"},
        {"EUC-KR"},
        {"ISO-8859-6"},
        {},  // Mac OS Arabic: committed table
        {"windows-1256"},
        {"ISO-8859-8"},
        {},  // Mac OS Hebrew: committed table
        {"windows-1255"},
        {"ISO-8859-7"},
        {"x-mac-greek", "macgreek"},
        {"windows-1253"},
        {"ISO-8859-5"},
        {"x-mac-cyrillic"},
        {"windows-1251"},
        {"KOI8-R"},
        {"x-mac-vietnamese"},
        {"windows-1258"},
        {},  // Mac OS Thai: committed table
        {"ISO-8859-9"},
        {"x-mac-turkish", "macturkish"},
        {"windows-1254"},
        {"ISO-8859-2"},
        {"x-mac-centraleurroman", "x-mac-ce", "macce"},
        {"windows-1250"},
    };
    switch (endid) {
        case 15:
            return TextEncoding::FromTable(MacEncodingTables::kArabic);
        case 18:
            return TextEncoding::FromTable(MacEncodingTables::kHebrew);
        case 29:
            return TextEncoding::FromTable(MacEncodingTables::kThai);
        default:
            break;
    }
    if (endid < 1 || endid > static_cast<int>(kNames.size())) {
        return TextEncoding::Utf8();
    }
    for (const char* name : kNames.at(static_cast<size_t>(endid - 1))) {
        const TextEncoding encoding = TextEncoding::Named(name);
        if (encoding.IsValid()) {
            return encoding;
        }
    }
    return TextEncoding::Utf8();
}

int EncodingPorNombre(const QString& name) {
    const std::span<const char* const> names = EncodingCatalogue::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const QString full = QString::fromUtf8(names[i]);
        const qsizetype open = full.lastIndexOf(QLatin1Char('('));
        const QString brief = open < 0 ? full : full.mid(open + 1).chopped(1);
        if (name.compare(full, Qt::CaseInsensitive) == 0 || name.compare(brief, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool Representable(const QString& text, const TextEncoding& encoding) {
    return encoding.IsUtf8() || encoding.Decode(encoding.Encode(text)) == text;
}

}  // namespace EncodingsExportar
