// InviteeTextFile: the invitee lists that people keep in a text file: one person a line with the
// fields e-mail address, name and extra data, the last two optional, separated by TABs when the
// first line holds one and by commas otherwise. A field may stand in double quotes, a doubled
// quote inside standing for one, and a quoted field may run over several lines; fields outside
// quotes are trimmed. Blank lines are skipped. Unless the user says whether the first line is a
// heading, it is one when its first field names the address column ("E-mail", "Address") and
// holds no "@"; the reader hands it back so that the caller can say it was left out. Fields past
// the third are not read, and the reader says on which lines.
//
// The file is outside input: only a regular file is read (a pipe or a device would block or never
// end), up to the size a list of people can have; its text must decode in the encoding the user
// picked (UTF-8 unless told otherwise, a byte-order mark skipped) and must be text, not binary.
// Anything else is refused whole with the reason, never read in part.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "common/text/TextEncoding.h"
#include "invitations/Invitee.h"

namespace InviteeTextFile {

// Larger than any list of people: a million invitees with long names fit in it.
constexpr qint64 kMostBytes = 64LL * 1024 * 1024;

struct List {
    QList<Invitee> invitees;
    QString heading;  // the first line, left out as a heading; empty when the list has none
    // What of the text was left out without the user asking, each told with why, for the user to
    // read before the people are invited (fields past the third).
    QStringList notes;
};

// How the lines are read when the user has said so; by default the separator and the heading are
// told from the first line.
struct Format {
    enum class Heading { Detect, FirstLine, None };
    QChar separator;  // ',' or '\t'; none: a TAB in the first line that holds text makes it TAB
    Heading heading = Heading::Detect;  // FirstLine: the first line is left out whatever it holds
    // Refuse the whole list, naming the line, when a person's texts hold "|", CR or LF (a window
    // that tells the user at once); otherwise such people are left for the run to refuse.
    bool refuseForbidden = false;
};

// The people of the text. False, with the reason naming the line, when a quoted field never ends.
bool Parse(const QString& text, List* list, QString* failure);
bool Parse(const QString& text, const Format& format, List* list, QString* failure);
// The people of the file's bytes, decoded in the encoding. False, with the reason, when the bytes
// are not text in that encoding or the text cannot be parsed.
bool ParseBytes(const QByteArray& bytes, const TextEncoding& encoding, List* list, QString* failure,
                const Format& format = {});
// The people of the file. False, with the reason, when the file cannot be read or is refused.
bool Read(const QString& path, List* list, QString* failure,
          const TextEncoding& encoding = TextEncoding::Utf8(), const Format& format = {});

QString kErrorNoEsArchivo();
QString kErrorDemasiadoGrande();
QString kErrorNoDecodifica();
QString kErrorBinario();
QString kErrorComillasSinCerrar();
// "%1" stands for the line.
QString kErrorCaracteresEnLinea();
// "%1" the lines, "%2" how many.
QString kNotaCamposDeMas();

}  // namespace InviteeTextFile
