// TextEncoding: one text encoding of the platform, as a small value that can be copied freely and
// used on any thread. It converts whole texts to bytes and back: through the platform's converters
// by name, or through a committed table for the single-byte encodings the platform lacks.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The upper half (bytes 0x80 to 0xFF) of a single-byte encoding whose lower half is ASCII: 128
// entries, each byte standing for up to three UTF-16 code units; an all-zero entry is a byte the
// encoding leaves undefined.
struct SingleByteTable {
    const char* name;
    const char16_t (*high)[3];
};

class TextEncoding {
  public:
    // UTF-8.
    TextEncoding() = default;
    static TextEncoding Utf8() { return {}; }
    // A converter of the platform, by its name ("windows-1252", "ISO-2022-JP", ...); with a
    // converter, the encoding that name stands for is the platform's converter of that other name
    // (the label "GB2312" read as browsers read it, with the converter "GBK").
    static TextEncoding Named(const char* name, const char* converter = nullptr);
    // A table, named by its own name or by the label given.
    static TextEncoding FromTable(const SingleByteTable& table, const char* label = nullptr);

    // The encoding's name as a web page or a PHP script declares it.
    QString Name() const;
    // The table of a single-byte encoding given by one; nullptr otherwise.
    const SingleByteTable* Table() const { return table_; }
    bool IsUtf8() const { return table_ == nullptr && name_.isEmpty(); }
    // False for a name the platform does not know.
    bool IsValid() const;

    // The complete byte form of the text, ending in the encoding's initial state (stateful
    // encodings such as ISO-2022-JP switch back to ASCII at the end). A character the encoding
    // cannot hold becomes the converter's substitute.
    QByteArray Encode(const QString& text) const;
    // The text the bytes stand for, a byte order mark included; bytes that are not valid in the
    // encoding become U+FFFD.
    QString Decode(const QByteArray& bytes) const;
    // The same for bytes from outside that must be what they claim: nullopt when some of them are
    // not valid in the encoding (nothing is replaced).
    std::optional<QString> DecodeStrictly(const QByteArray& bytes) const;
    // Whether the encoding writes the character (a Unicode code point) as bytes that read as the
    // character again; a browser sends one it does not as a decimal reference ("&#12316;").
    bool Holds(char32_t character) const;

    friend bool operator==(const TextEncoding& a, const TextEncoding& b) {
        return a.table_ == b.table_ && a.name_ == b.name_ && a.converter_ == b.converter_;
    }

  private:
    // The platform's converter: its own name, or the name given for it.
    QByteArray ConverterName() const;

    QByteArray name_;       // empty for UTF-8 and for a table without a label
    QByteArray converter_;  // empty where the name is the converter's
    const SingleByteTable* table_ = nullptr;
};
