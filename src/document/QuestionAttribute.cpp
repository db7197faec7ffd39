/*
 * Keeps the settings of a question in one short text and reads them back. The text is either lines
 * and characters joined by a semicolon, as "5;40", or "0" for none, or the id of a date format.
 * The write functions build it; Parse keeps it untouched, and each reader works out its part when
 * called. Nothing in the text says which form it has, so the caller must pick the reader that
 * suits the question.
 */
#include "document/QuestionAttribute.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/sql/RecordSet.h"

namespace {

constexpr QChar kSeparator = QLatin1Char(';');

// The digits at the start of a text after its blanks, as the editors' size fields are read: "12"
// 12, "" 0.
int LeadingDigits(const QString& text) {
    // Stops at the first character that is not a digit: " 12px" gives 12, and "-3" gives 0.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit()) {
        ++end;
    }
    return static_cast<int>(trimmed.left(end).toDouble());
}

// Lines, then a semicolon and the characters per line up to the next semicolon.
QRegularExpressionMatch PictureBoxMatch(const QString& stored) {
    // At least one character must stand before the semicolon, so "5;40" matches as "5" and ";40",
    // while "5" and ";40" alone do not match and the picture readers give 0.
    static const QRegularExpression pattern(QStringLiteral("(\\d*[^\\;])([\\;]+[^\\;]*)"));
    return pattern.match(stored);
}

}  // namespace

QuestionAttribute QuestionAttribute::Parse(const QString& stored) {
    return QuestionAttribute(stored);
}

QString QuestionAttribute::WriteTextBox(const QString& lines, const QString& characters) {
    return lines + kSeparator + characters;
}

QString QuestionAttribute::WriteChoice(bool extraBox, const QString& lines, const QString& characters) {
    return extraBox ? WriteTextBox(lines, characters) : WriteNone();
}

QString QuestionAttribute::WriteNone() {
    return QStringLiteral("0");
}

QString QuestionAttribute::WriteDateFormat(int formatId) {
    return QString::number(formatId);
}

QString QuestionAttribute::LinesText() const {
    return stored_.section(kSeparator, 0, 0);
}

QString QuestionAttribute::CharactersText() const {
    return stored_.section(kSeparator, 1, 1);
}

bool QuestionAttribute::HasExtraBox() const {
    return LeadingNumber(LinesText()) >= 1;
}

// Rewrites the text in its plain form: "3;20;x" becomes "3;20", and a negative character count
// becomes 0.
QString QuestionAttribute::NormalizedChoice() const {
    if (!HasExtraBox()) {
        return WriteNone();
    }
    return WriteTextBox(QString::number(LeadingInt(LinesText())),
                        QString::number(std::max(0, LeadingInt(CharactersText()))));
}

int QuestionAttribute::PictureExtraLines() const {
    return LeadingInt(stored_.trimmed().section(kSeparator, 0, 0));
}

int QuestionAttribute::PictureExtraCharacters() const {
    return LeadingInt(stored_.trimmed().section(kSeparator, 1, 1));
}

bool QuestionAttribute::ExtraBoxIsTextArea() const {
    // Compared as text, unlike IsTextArea, which compares numbers: "2" and "10" sort after "1",
    // "0" does not.
    return LinesText() > QLatin1String("1");
}

int QuestionAttribute::EditorLines() const {
    return LeadingDigits(LinesText());
}

int QuestionAttribute::EditorCharacters() const {
    // 12 applies only when there is no semicolon: "5" gives 12, but "5;" gives 0.
    return stored_.contains(kSeparator) ? LeadingDigits(CharactersText()) : 12;
}

int QuestionAttribute::PictureLines() const {
    const QRegularExpressionMatch match = PictureBoxMatch(stored_);
    return match.hasMatch() ? LeadingInt(match.captured(1)) : 0;
}

int QuestionAttribute::PictureCharacters() const {
    const QRegularExpressionMatch match = PictureBoxMatch(stored_);
    // The second capture begins with the semicolon, which mid(1) drops: ";40" becomes "40".
    return match.hasMatch() ? LeadingInt(match.captured(2).mid(1)) : 0;
}

bool QuestionAttribute::IsTextArea() const {
    return LeadingNumber(LinesText()) > 1;
}

int QuestionAttribute::DateFormatId() const {
    return LeadingInt(stored_);
}

int QuestionAttribute::WholeDateFormatId(bool* ok) const {
    // Unlike DateFormatId, the whole text must be a number: "3x" gives 0 and sets ok to false.
    return stored_.trimmed().toInt(ok);
}
