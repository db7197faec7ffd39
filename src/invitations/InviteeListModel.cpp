/*
 * Holds the invitee list as rows of ready-made texts and serves them to a table view. Rows come in
 * two ways: LoadPage reads them from the document in key order, with lastId_ marking where the
 * next page starts, and Append adds one that a run reports. Clear drops the rows and the mark
 * together, so that the following LoadPage starts over. The status is kept as text as well, and
 * StatusOf works back from that text to the kind of status.
 */
#include "invitations/InviteeListModel.h"

#include <QTextDocument>

#include "common/platform/PlatformServices.h"
#include "common/sql/Statement.h"
#include "document/InvitacionesParametros.h"

// The texts are fetched once, here. Rows are filled from sent_, answered_ and unsure_, and
// StatusOf compares with the first two, so both sides must keep using these copies. The headings
// stand in the order of Column, the blank one being kIcono's.
InviteeListModel::InviteeListModel(QObject* parent)
    : QAbstractTableModel(parent),
      headings_{lbFecha(),   klbNombre(),         klbEmail(), klbExtraData(),
                klbCodigo(), QStringLiteral(" "), klbStatus()},
      sent_(kEnviado()),
      answered_(kContesto()),
      unsure_(kCorreoIncierto()) {}

int InviteeListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int InviteeListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnas;
}

QVariant InviteeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= kColumnas) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return rows_.at(index.row()).texts[index.column()];
    }
    if (role == Qt::ToolTipRole) {
        // A tip that looks like markup would be drawn as markup: an invitee's status quotes what
        // the server said, and names and extra data are anybody's.
        const QString& text = rows_.at(index.row()).texts[index.column()];
        return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
    }
    return {};
}

QVariant InviteeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnas) {
        return headings_[section];
    }
    // Row headings are left to Qt, which numbers them from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void InviteeListModel::Clear() {
    beginResetModel();
    rows_.clear();
    // Also makes the next LoadPage look again for uncertain e-mails.
    lastId_ = 0;
    endResetModel();
}

bool InviteeListModel::LoadPage(Database* db, int count) {
    // lastId_ is 0 until a row has been read, so this lookup runs for the first page and is not
    // repeated for later ones. The answer picks the query: the join is made only when there is
    // something to join.
    if (lastId_ == 0) {
        unsureKept_ = !InvitacionesParametros(db).CorreosInciertos().isEmpty();
    }
    // By key from the last invitee read, so that no cursor stays open between pages.
    Statement select(
        db,
        unsureKept_
            ? QStringLiteral("SELECT i.sinid, i.invitationdate, i.username, i.email, i.extradata, "
                             "i.invitationcode, i.susid, u.email IS NOT NULL FROM ovinvitations i LEFT JOIN "
                             "ovinvitacionesinciertas u ON u.email = lower(trim(i.email)) WHERE i.sinid > ? "
                             "ORDER BY i.sinid LIMIT ?")
            : QStringLiteral("SELECT sinid, invitationdate, username, email, extradata, invitationcode, "
                             "susid, 0 FROM ovinvitations WHERE sinid > ? ORDER BY sinid LIMIT ?"),
        QStringLiteral("c35m1q1"));
    // The bound is exclusive: if the last row read had sinid 57, the next page starts at the first
    // key above 57, even when keys in between are missing. Starting from 0 relies on the keys
    // being positive.
    select.BindInt64(1, lastId_);
    select.BindInt64(2, count);
    QList<Row> page;
    page.reserve(count);
    while (select.Step()) {
        lastId_ = select.Int64(0);
        Row row;
        row.texts[kFecha] = select.Text(1);
        row.texts[kNombre] = select.Text(2);
        row.texts[kEmail] = select.Text(3);
        row.texts[kExtraData] = select.Text(4);
        row.texts[kCodigo] = select.Text(5);
        // A null or zero susid means no answer yet. An answer outranks an uncertain e-mail. Column
        // 7 is read in both cases, which is why the query without the join selects a constant 0 in
        // its place.
        const bool answered = !select.IsNull(6) && select.Int64(6) != 0;
        row.texts[kStatus] = answered ? answered_ : select.Int64(7) != 0 ? unsure_ : sent_;
        page << row;
    }
    // beginInsertRows takes the last row inclusively: 200 rows held and a page of 50 announce 200
    // to 249. An empty page would give a last row before the first, which Qt does not accept.
    if (!page.isEmpty()) {
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
        rows_ << page;
        endInsertRows();
    }
    // A full page means there may be more. With 400 invitees and a count of 200, the second call
    // still returns true and the third adds nothing and returns false. The count must be above 0,
    // or a caller looping on the result would never stop.
    return page.size() == count;
}

void InviteeListModel::Append(const QString& name, const QString& email, const QString& extraData,
                              const QString& code, const QString& status, const QDateTime& now) {
    // The run's texts carry doubled quotes: "O''Brien" is shown as "O'Brien". The replacement
    // works on copies, as the parameters are const. The address is taken as it comes.
    const QString doubled = QStringLiteral("''");
    Row row;
    row.texts[kFecha] = FechaSQL(now);
    row.texts[kNombre] = QString(name).replace(doubled, QStringLiteral("'"));
    row.texts[kEmail] = email;
    row.texts[kExtraData] = QString(extraData).replace(doubled, QStringLiteral("'"));
    row.texts[kCodigo] = code;
    row.texts[kStatus] = status.isEmpty() ? sent_ : status;
    const int at = static_cast<int>(rows_.size());
    // The row has no key and lastId_ does not move, so paging goes on from the last invitee read
    // from the document.
    beginInsertRows({}, at, at);
    rows_ << row;
    endInsertRows();
}

QString InviteeListModel::Text(int row, int column) const {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= kColumnas) {
        return {};
    }
    return rows_.at(row).texts[column];
}

InviteeListModel::Status InviteeListModel::StatusOf(int row) const {
    // Other covers the uncertain e-mail, any other text a run passed to Append and, since Text
    // then returns an empty string, a row out of range.
    const QString status = Text(row, kStatus);
    if (status == sent_) {
        return Status::Sent;
    }
    return status == answered_ ? Status::Answered : Status::Other;
}

QString InviteeListModel::FechaSQL(const QDateTime& moment) {
    // Zero-padded and on the 24-hour clock, so that sorting the texts sorts the moments: five past
    // nine in the morning ends in 09:05:00.
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString InviteeListModel::lbFecha() {
    return LocalText("ccSeccionInvitaciones.lbFecha", "Invitation Date");
}
QString InviteeListModel::klbNombre() {
    return LocalText("ccSeccionInvitaciones.klbNombre", "User Name");
}
QString InviteeListModel::klbEmail() {
    return LocalText("ccSeccionInvitaciones.klbEmail", "User E-mail");
}
QString InviteeListModel::klbExtraData() {
    return LocalText("ccSeccionInvitaciones.klbExtraData", "User Extra Data");
}
QString InviteeListModel::klbCodigo() {
    return LocalText("ccSeccionInvitaciones.klbCodigo", "Invitation Code");
}
QString InviteeListModel::klbStatus() {
    return LocalText("ccSeccionInvitaciones.klbStatus", "Survey Status");
}
QString InviteeListModel::kEnviado() {
    return LocalText("ccSeccionInvitaciones.kEnviado", "Sent");
}
QString InviteeListModel::kContesto() {
    return LocalText("ccSeccionInvitaciones.kContesto", "Answered");
}
QString InviteeListModel::kCorreoIncierto() {
    return LocalText("ccSeccionInvitaciones.kCorreoIncierto",
                     "Invitation e-mail may not have gone: send a reminder");
}
QString InviteeListModel::kEncuestaNoAdmiteInvitacion() {
    return LocalText("ccSeccionInvitaciones.kEncuestaNoAdmiteInvitacion",
                     "This survey is not addressed to specific users. To turn it into an invitation, go to "
                     "Design -> Survey Settings -> Invitations");
}
