// QuestionAttribute: the question's settings text (`preddatos.atributo`) read and written in one
// place. By type it holds the answer box of an open question as lines ";" characters, "0" or the
// extra free-text box of a choice in the same form, "0" for a group row, and the date format's id
// of a date question.
//
// A choice's extra box has one meaning for every reader (the editors, the page picture, the
// generated survey, the results and their exports): the one the editors write, "0" without it and
// lines of 1 or more with it. Odd values that a document or a question file brings (" 0", "0;5",
// "02;40") are put in that form once, when the document is opened or the file read
// (NormalizedChoice), and read by the same question (HasExtraBox) where they could not be
// rewritten. The open question's box and the date format keep the several readings their readers
// always had, each under a name that says what it is for.
#pragma once

#include <QString>

class QuestionAttribute {
  public:
    // The empty settings text.
    QuestionAttribute() = default;
    static QuestionAttribute Parse(const QString& stored);

    // What the editors write: lines ";" characters, as typed.
    static QString WriteTextBox(const QString& lines, const QString& characters);
    // A choice's settings: its extra box, or "0" without one.
    static QString WriteChoice(bool extraBox, const QString& lines, const QString& characters);
    // "0": a choice without its extra box, and every row of a matrix or ranking group.
    static QString WriteNone();
    // A date question's settings: the format's id in decimal.
    static QString WriteDateFormat(int formatId);

    const QString& Stored() const { return stored_; }

    // The texts as stored before the first ";" and between the first and the second (empty when
    // missing): the editors show them, the generated survey checks and writes them.
    QString LinesText() const;
    QString CharactersText() const;

    // A choice has its extra box when the leading number of its lines, blanks first allowed, is 1
    // or more: "2;40" and "1x" have one; "0", " 0", "0;5", "", "-3;5" and a word have none.
    bool HasExtraBox() const;
    // The settings of a choice in the form the editors write: "0" without the extra box, else the
    // lines and the characters as their leading numbers ("02 ;40x" is "2;40", "3" is "3;0").
    QString NormalizedChoice() const;

    // The extra box in the page picture: the leading numbers of the two parts of the trimmed text.
    int PictureExtraLines() const;
    int PictureExtraCharacters() const;
    // The generated survey writes the extra box as a text area when its lines' text sorts after
    // "1" as text: "2" and "10" do, and so do "a" and "1x"; " 5" and "" do not.
    bool ExtraBoxIsTextArea() const;

    // The open question's box in the editor: the digits at the start of each part, after blanks;
    // without ";" the characters are 12.
    int EditorLines() const;
    int EditorCharacters() const;
    // The open question's box in the page picture: the digits ending just before the first ";"
    // that follows some other character, and the characters after that ";" up to the next one,
    // each read by its leading number; 0 and 0 without such a ";" ("40", ";40").
    int PictureLines() const;
    int PictureCharacters() const;
    // The generated survey writes an open question as a text area when the leading number of its
    // lines is above 1.
    bool IsTextArea() const;

    // The date format's id as the page picture, the page logic and the script read it: the
    // leading number ("5x" is 5, a word 0).
    int DateFormatId() const;
    // The id as the web page's date field and the date editor read it: the whole text, blanks
    // around allowed, as a number; ok is false (and the id 0) for anything else ("5x", "").
    int WholeDateFormatId(bool* ok = nullptr) const;

    bool operator==(const QuestionAttribute&) const = default;

  private:
    explicit QuestionAttribute(const QString& stored) : stored_(stored) {}

    QString stored_;
};
