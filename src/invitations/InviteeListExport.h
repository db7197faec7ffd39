// InviteeListExport: writes the document's invitee list to a comma-separated file, as a job: one
// line per invitee (running number, invitation date, name, e-mail address, extra data, code, and
// whether the invitee has answered) after a header line, through the program's one field writer
// (DelimitedField::Csv): every field in double quotes, a double quote inside a field doubled and
// line breaks kept inside the quotes (RFC 4180), every text guarded against spreadsheet
// formulas, every line ended by CR LF, UTF-8. The invitees are read a page per slice; the file is
// written whole at the end (a cancel or a failure leaves any earlier file of that name as it was).
// Result: status 1 and an empty message, or kNoSeEscribio with the reason.
#pragma once

#include <QList>
#include <QString>

#include "common/platform/Job.h"

class Database;

class InviteeListExport final : public Job {
    Q_OBJECT

  public:
    static constexpr int kNoSeEscribio = -1;

    InviteeListExport(Database* db, QString path, QObject* parent = nullptr);

    static QString kErrorNoSeEscribio();

  protected:
    Step RunSlice() override;

  private:
    Database* db_;
    QString path_;
    QList<int> ids_;
    bool idsRead_ = false;
    int next_ = 0;
    QString text_;
};
