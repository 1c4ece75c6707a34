#pragma once

#include "scaffold/PagedList.h"
#include "reports/SubmitService.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The pages of a report list, nothing cached: a refresh asks for the first page without an
// anchor, more for the page after the last row's "id", as "max_id". The rows are the page's
// reports; an answer that does not read is a page without rows, not a failure, and a refresh
// without rows empties the list.
class SubmitPagedList : public PagedList<QVariantMap>
{
public:
    using Request = std::function<void(const QVariantMap &params, SubmitService::Reports success, SubmitService::Failed failed)>;

    SubmitPagedList(Request request, QObject *parent);

    void setFields(const QVariantMap &fields) { m_fields = fields; }
    // Whether the last reply parsed to an object with at least one entry, a refusal among them.
    bool replyHadEntries() const { return m_replyHadEntries; }
    // The paging anchor: the id of the last row held, empty without rows.
    QString maxId() const;

protected:
    QVariantMap fields() const override { return m_fields; }
    QString storedStamp() const override { return {}; }
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const QVariantMap &row) const override;
    QList<QVariantMap> readPage(const QVariantMap &params) override;

private:
    void came(const SubmitListReply &page);

    Request m_request;
    QVariantMap m_fields;
    bool m_replyHadEntries = false;
    QList<QVariantMap> m_answered;
};
