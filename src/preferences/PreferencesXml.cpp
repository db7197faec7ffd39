/*
 * Turns the raw bytes of a preferences file into a QDomDocument and offers the searches that pull
 * names and texts out of it. ReadDocument cuts the bytes at the first invalid UTF-8, streams the
 * rest through QXmlStreamReader under the size, depth and element limits, and builds the tree
 * element by element, so a damaged file still yields what came before the damage. The searches
 * build on each other: elements by name, then their children, then one Entries record of names and
 * texts. WritableText serves the opposite direction and drops characters that would make a written
 * file unreadable.
 */
#include "preferences/PreferencesXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QXmlStreamReader>

#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"

namespace PreferencesXml {

QByteArray ValidUtf8Prefix(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = data[i];
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms and F5 upward only values beyond Unicode, so
        // they end the prefix just as a stray continuation byte does. For C3 A9 the lead leaves 3,
        // and the loop below makes (3 << 6) | 0x29 = 0xE9.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            break;
        }
        if (i + length > size) {
            break;
        }
        bool valid = true;
        for (int k = 1; k < length && valid; ++k) {
            valid = (data[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (data[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        // E0 80 80 decodes to 0, below 0x800; ED A0 80 to the surrogate D800; F4 90 80 80 to
        // 0x110000. Each of them ends the prefix before its lead byte.
        if (!valid || code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            break;
        }
        i += length;
    }
    return bytes.left(i);
}

ReadOutcome ReadDocument(const QByteArray& bytes, QDomDocument& document) {
    document = QDomDocument();
    if (bytes.size() > kMaxFileBytes) {
        return ReadOutcome::Refused;
    }
    const QByteArray usable = ValidUtf8Prefix(bytes);
    QXmlStreamReader reader(usable);
    QList<QDomElement> open;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                // The test runs before the element is added: a ninth nested level or element
                // number 20001 throws away the tree built so far.
                if (open.size() >= kMaxDepth || ++elements > kMaxElements) {
                    document = QDomDocument();
                    return ReadOutcome::Refused;
                }
                QDomElement element = document.createElement(reader.qualifiedName().toString());
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
                }
                if (open.isEmpty()) {
                    document.appendChild(element);
                } else {
                    open.last().appendChild(element);
                }
                // QDomElement is a handle to the shared tree, so children added through this stack
                // land in the document itself.
                open.append(element);
                break;
            }
            case QXmlStreamReader::EndElement:
                open.removeLast();
                break;
            case QXmlStreamReader::Characters:
                // Blanks between elements are layout; blanks kept in CDATA are a value.
                if (!open.isEmpty() && (reader.isCDATA() || !reader.isWhitespace())) {
                    const QString text = reader.text().toString();
                    open.last().appendChild(reader.isCDATA() ? QDomNode(document.createCDATASection(text))
                                                             : QDomNode(document.createTextNode(text)));
                }
                break;
            default:
                break;
        }
    }
    // A bad byte after the closing tag of the root leaves the parser content, so the length of the
    // prefix is compared too.
    if (!reader.hasError() && usable.size() == bytes.size()) {
        return ReadOutcome::Whole;
    }
    // The element open at the damage may hold a value that was cut: it goes, its parents stay.
    if (!open.isEmpty() && open.last().firstChildElement().isNull()) {
        // If the file ends inside the text of mostrartips, that element is removed and an empty
        // tips stays, which the loader answers with the section's defaults.
        open.last().parentNode().removeChild(open.last());
    }
    return ReadOutcome::UpToDamage;
}

QString Entries::Value(int position) const {
    return position >= 0 && position < Count() ? values.at(position) : QString();
}

int Entries::IndexOfName(const QString& name) const {
    return static_cast<int>(names.indexOf(name));
}

QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name) {
    QList<QDomElement> found;
    const QDomNodeList nodes = document.elementsByTagName(name);
    found.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        found.append(nodes.item(i).toElement());
    }
    return found;
}

QList<QDomElement> ElementsNamed(const QDomDocument& document, const QString& name, const QString& attribute,
                                 const QString& value) {
    QList<QDomElement> found;
    for (const QDomElement& element : ElementsNamed(document, name)) {
        // attribute() gives an empty text for a missing attribute, so without hasAttribute a
        // search for an empty value would match elements that lack it.
        if (element.hasAttribute(attribute) && element.attribute(attribute) == value) {
            found.append(element);
        }
    }
    return found;
}

QList<QDomElement> ChildElements(const QList<QDomElement>& parents) {
    QList<QDomElement> children;
    for (const QDomElement& parent : parents) {
        for (QDomElement child = parent.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            children.append(child);
        }
    }
    return children;
}

QList<QDomNode> ContentChildren(const QDomElement& element) {
    QList<QDomNode> children;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() || child.isText() || child.isCDATASection()) {
            children.append(child);
        }
    }
    return children;
}

QString NodeText(const QDomNode& node) {
    if (node.isElement()) {
        return node.toElement().text();
    }
    return node.nodeValue();
}

Entries ValuesOf(const QList<QDomElement>& nodes) {
    Entries entries;
    for (const QDomElement& node : nodes) {
        const QList<QDomNode> children = ContentChildren(node);
        // A familias element with five families is a list and is skipped, so in fuentes the
        // default family comes out as entry 0; with one family it looks like a plain value and
        // does give an entry.
        if (children.size() > 1) {
            continue;
        }
        entries.names.append(node.tagName());
        entries.values.append(children.isEmpty() ? QString() : NodeText(children.first()));
    }
    return entries;
}

Entries ChildValues(const QDomDocument& document, const QString& name) {
    return ValuesOf(ChildElements(ElementsNamed(document, name)));
}

Entries ElementValues(const QDomDocument& document, const QString& name) {
    return ValuesOf(ElementsNamed(document, name));
}

namespace {

bool AllowedInXml(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

}  // namespace

QString WritableText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is copied as its two units, since neither half would pass the other branch
        // alone; a lone surrogate matches neither branch and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c);
            kept.append(text.at(++i));
        } else if (!c.isSurrogate() && AllowedInXml(c.unicode())) {
            kept.append(c);
        }
    }
    // CRLF goes first: replacing each CR on its own beforehand would turn one line end into two.
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    kept.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return kept;
}

}  // namespace PreferencesXml
