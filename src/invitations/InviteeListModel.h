// InviteeListModel: the rows of the Invitations section's invitee list (date of the invitation,
// name, e-mail address, extra data, code, the status icon's column and the status), read from the
// document a page at a time by key, so that a long list shows its first rows at once and fills
// while the window stays responsive; and the rows an invitation run reports as it goes. An invitee
// who has not answered and whose invitation e-mail may not have gone says so in the status. It
// keeps the texts only: nothing is read back from it into the document.
#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>

class Database;

class InviteeListModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kFecha = 0, kNombre, kEmail, kExtraData, kCodigo, kIcono, kStatus, kColumnas };
    // What the status column says, for the icon painted beside it.
    enum class Status { Sent, Answered, Other };

    explicit InviteeListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Empties the list; the next page starts again from the first invitee.
    void Clear();
    // Appends the next invitees of the document after the last one read, at most count of them,
    // in the table's order; false once the table holds no more.
    bool LoadPage(Database* db, int count);
    // One invitee that a run has processed: dated now, a doubled single quote in the name and the
    // extra data shown single; an empty status shows as sent.
    void Append(const QString& name, const QString& email, const QString& extraData, const QString& code,
                const QString& status, const QDateTime& now);

    QString Text(int row, int column) const;
    Status StatusOf(int row) const;

    // The SQL date-time form of the invitation date.
    static QString FechaSQL(const QDateTime& moment);

    static QString lbFecha();
    static QString klbNombre();
    static QString klbEmail();
    static QString klbExtraData();
    static QString klbCodigo();
    static QString klbStatus();
    static QString kEnviado();
    static QString kContesto();
    // The status of an invitee whose invitation e-mail may not have gone.
    static QString kCorreoIncierto();
    static QString kEncuestaNoAdmiteInvitacion();

  private:
    struct Row {
        QString texts[kColumnas];
    };
    QList<Row> rows_;
    qint64 lastId_ = 0;
    // Whether the document keeps invitations whose e-mail may not have gone: learnt with the
    // first page.
    bool unsureKept_ = false;
    QString headings_[kColumnas];
    QString sent_;
    QString answered_;
    QString unsure_;
};
