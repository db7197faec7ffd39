#include "invitations/InviteeTextFile.h"

#include <QFile>
#include <QStringList>

namespace InviteeTextFile {

namespace {

QStringList Fields(const QString& line, QChar separator) {
    QStringList fields;
    qsizetype i = 0;
    while (true) {
        QString field;
        // A quoted field runs to its closing quote; what follows it up to the separator is kept.
        const qsizetype start = i;
        while (i < line.size() && line.at(i) == QLatin1Char(' ')) {
            ++i;
        }
        if (i < line.size() && line.at(i) == QLatin1Char('"')) {
            for (++i; i < line.size(); ++i) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i);
            }
            const qsizetype end = line.indexOf(separator, i);
            field += line.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end;
        } else {
            const qsizetype end = line.indexOf(separator, start);
            field = line.mid(start, end < 0 ? -1 : end - start).trimmed();
            i = end;
        }
        fields << field;
        if (i < 0) {
            return fields;
        }
        ++i;
    }
}

}  // namespace

QList<Invitee> Parse(const QString& text) {
    QStringList lines = QString(text)
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                            .split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF))) {
        lines.first().remove(0, 1);
    }
    QChar separator = QLatin1Char(',');
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            separator = line.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
            break;
        }
    }
    QList<Invitee> invitees;
    bool first = true;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QStringList fields = Fields(line, separator);
        if (first && !fields.first().contains(QLatin1Char('@'))) {
            first = false;
            continue;
        }
        first = false;
        invitees.append({fields.value(1), fields.value(0), fields.value(2)});
    }
    return invitees;
}

bool Read(const QString& path, QList<Invitee>* invitees, QString* failure) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = file.errorString();
        return false;
    }
    *invitees = Parse(QString::fromUtf8(file.readAll()));
    return true;
}

}  // namespace InviteeTextFile
