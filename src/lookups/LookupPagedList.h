#pragma once

#include "lookups/LookupPageReply.h"
#include "lookups/LookupService.h"
#include "scaffold/PagedList.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The pages of a lookup list, nothing cached: a refresh asks for the first page, more for the
// page after the last row's id, posted as "max_id". The rows are the page's (LookupPageReply); a
// reply that does not read is a page without rows, and such a first page empties the list.
class LookupPagedList : public PagedList<QVariantMap>
{
public:
    // Posts a page's request on behalf of the list, owned by the owner given.
    using Request = std::function<void(QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success,
                                       LookupService::Failed failed)>;

    LookupPagedList(Request request, const QString &idKey, QObject *parent);

    void setFields(const QVariantMap &fields) { m_fields = fields; }
    // The figures of the last first page; empty before it or when it did not read.
    QVariantMap firstReply() const { return m_firstReply; }
    // The paging anchor: the id of the last row held.
    QString maxId() const;

protected:
    QVariantMap fields() const override { return m_fields; }
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const QVariantMap &row) const override;
    QList<QVariantMap> readPage(const QVariantMap &params) override;

private:
    void came(bool firstPage, const LookupPageReply &page);

    Request m_request;
    QString m_idKey;
    QVariantMap m_fields;
    QVariantMap m_firstReply;
    // The page of the answer being taken.
    QList<QVariantMap> m_answered;
};
