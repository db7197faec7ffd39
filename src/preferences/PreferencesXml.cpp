#include "preferences/PreferencesXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

#include "common/PlatformServices.h"
#include "common/RecordSet.h"

namespace PreferencesXml {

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
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c);
            kept.append(text.at(++i));
        } else if (!c.isSurrogate() && AllowedInXml(c.unicode())) {
            kept.append(c);
        }
    }
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    kept.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return kept;
}

}  // namespace PreferencesXml
