/*
 * Builds three 128-row tables for the upper half of single-byte encodings from included data files
 * and publishes each beside its encoding name.
 */
#include "common/text/MacEncodingTables.h"

#include <iterator>

namespace MacEncodingTables {

namespace {

// clang-format off
constexpr char16_t kArabicHigh[][3] = {
#include "common/text/data/x-mac-arabic.inc"
};
constexpr char16_t kHebrewHigh[][3] = {
#include "common/text/data/x-mac-hebrew.inc"
};
constexpr char16_t kThaiHigh[][3] = {
#include "common/text/data/x-mac-thai.inc"
};
// clang-format on

static_assert(std::size(kArabicHigh) == 128 && std::size(kHebrewHigh) == 128 && std::size(kThaiHigh) == 128,
              "a table lists every byte from 0x80 to 0xFF");

}  // namespace

// The extern declarations in the header give these const objects external linkage; without them
// each would be private to this source file.
const SingleByteTable kArabic = {"x-mac-arabic", kArabicHigh};
const SingleByteTable kHebrew = {"x-mac-hebrew", kHebrewHigh};
const SingleByteTable kThai = {"x-mac-thai", kThaiHigh};

}  // namespace MacEncodingTables
