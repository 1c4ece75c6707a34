#pragma once

#include "scaffold/PagedList.h"
#include "lookups/LookupService.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The pages of a lookup list, nothing cached: a refresh asks for the first page, more for the
// page after the last row's id, posted as "max_id". The rows are the reply's array, or the array
// under rowsKey of the reply's object; a reply of any other shape is a page without rows, and
// such a first page empties the list.
class LookupPagedList : public PagedList<QVariantMap>
{
public:
    using Request = std::function<void(const QVariantMap &params, LookupService::Success success, LookupService::Failed failed)>;

    LookupPagedList(Request request, const QString &rowsKey, const QString &idKey, QObject *parent);

    void setFields(const QVariantMap &fields) { m_fields = fields; }
    // The object of the last first page's reply; empty before it or when it was none.
    QVariantMap firstReply() const { return m_firstReply; }
    // The paging anchor: the id of the last row held.
    QString maxId() const;

    // The rows of a reply text.
    static QList<QVariantMap> rowsOf(const QString &replyText, const QString &rowsKey);

protected:
    QVariantMap fields() const override { return m_fields; }
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const QVariantMap &row) const override;
    QList<QVariantMap> readPage(const QVariantMap &params) override;

private:
    Request m_request;
    QString m_rowsKey;
    QString m_idKey;
    QVariantMap m_fields;
    QVariantMap m_firstReply;
    // The page of the answer being taken.
    QList<QVariantMap> m_answered;
};
