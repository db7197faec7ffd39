// PageTemplateTexts: puts the text options of an HTML template (a header, a footer, a skip link,
// the page's language) into the template's page. Their values come with a survey or a package,
// from anybody, and reach every respondent's page: each is written as text wherever the page
// holds its placeholder, escaped for that place. The page itself is the package's HTML; it is
// read as a browser reads it (text, tags, attribute values, comments, script and style) only so
// far as to know where each placeholder stands.
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace PageTemplateTexts {

// Where in the page a placeholder stands.
enum class Place {
    Text,               // between tags, in a title or a text area
    QuotedAttribute,    // inside an attribute value in quotes
    UnquotedAttribute,  // an attribute value without quotes
    Tag,                // inside a tag, but in no value (where an attribute's name would stand)
    Comment,            // inside <!-- -->
    ScriptOrStyle,      // inside a script or style element, where HTML references mean nothing
};

// The value as it may stand at that place and still read as the same text, without ending
// anything the page began. Text and quoted values become references where HTML would read a
// character as markup (and "%" and "#", which the web survey reads as placeholders and markers);
// an unquoted value keeps only letters, digits, "-", "." and "_" as they are. Where no reference
// is read (a tag's names, script and style) only letters, digits, blanks and ".,-_" are kept.
QString Escaped(const QString& value, Place place);

// The page with every "%%name%%" of the given options (any letter case) replaced by the option's
// value, escaped for the place at which that placeholder stands.
QString Fill(const QString& page, const QList<std::pair<QString, QString>>& texts);

}  // namespace PageTemplateTexts
