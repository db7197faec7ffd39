// PreferencesXml: the careful reading of a preferences file (bounded in size and depth, and kept up
// to the first damage), the fixed searches that the preferences loader runs over the parsed file,
// and the small text rules that keep what the writer puts out readable again by the loader.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;
class QDomNode;

namespace PreferencesXml {

// A preferences file holds a few hundred elements at most four levels deep; anything much larger
// or deeper is no preferences file, and is refused before it costs time or memory.
constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;
constexpr int kMaxDepth = 8;
constexpr int kMaxElements = 20000;

enum class ReadOutcome {
    Whole,       // the whole file read
    UpToDamage,  // read up to the first damage (a bad byte, a cut, a broken tag); the rest is lost
    Refused,     // too large or too deep: nothing read
};
// Reads the file's bytes into the document. A value element that the damage cut is left out with
// everything after it; whatever was complete before it stays. parsed, when given, receives how
// many characters the parser took before it stopped: 0 for a file refused for its size, no more
// than the limit's worth for one refused for its depth or its elements.
ReadOutcome ReadDocument(const QByteArray& bytes, QDomDocument& document, qint64* parsed = nullptr);
// The bytes up to the first that does not belong to a valid UTF-8 sequence (all of them when all
// do).
QByteArray ValidUtf8Prefix(const QByteArray& bytes);

// The names and texts of the nodes one search found, in document order; entry k of both lists
// belongs to the k-th node.
struct Entries {
    QStringList names;
    QStringList values;

    int Count() const { return static_cast<int>(values.size()); }
    bool IsEmpty() const { return values.isEmpty(); }
    // The text at a position counted from 0, or the empty text beyond the last entry.
    QString Value(int position) const;
    // The first position whose name is the given one, or -1.
    int IndexOfName(const QString& name) const;
};

// Every element of that name anywhere in the document, in document order.
QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name);
// Those of them whose attribute has exactly that value.
QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name, const QString& attribute,
                                 const QString& value);
// The element children of each given element, in document order.
QList<QDomElement> ChildElements(const QList<QDomElement>& parents);

// One entry per value node: an element holding one text gives that text, an empty element the
// empty text; an element that holds several nodes (a list) gives no entry.
Entries ValuesOf(const QList<QDomElement>& nodes);
// Shorthands for the two search forms: the value elements inside every element of that name,
// and the elements of that name themselves.
Entries ChildValues(const QDomDocument& document, const QString& name);
Entries ElementValues(const QDomDocument& document, const QString& name);

// The text of a node: for text and CDATA its data, for an element everything it holds.
QString NodeText(const QDomNode& node);
// The element's child nodes that carry content (comments and processing instructions aside).
QList<QDomNode> ContentChildren(const QDomElement& element);

// The text without the characters that XML 1.0 cannot carry, and with every line end as LF, the
// only form a parser hands back.
QString WritableText(const QString& text);

}  // namespace PreferencesXml
