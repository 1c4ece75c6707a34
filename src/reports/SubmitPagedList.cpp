/*
 * Feeds the paging base class straight from the network. fetch() sends the request and parks the
 * answer in m_answered, where readPage() picks it up. The outcome is reported as Stored although
 * the rows only wait in memory.
 */
#include "reports/SubmitPagedList.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <utility>

SubmitPagedList::SubmitPagedList(Request request, QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
    , m_request(std::move(request))
{
}

QString SubmitPagedList::maxId() const
{
    return rows().isEmpty() ? QString() : platform::Values::textOf(rows().last(), QStringLiteral("id"));
}

void SubmitPagedList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    m_request(
        params,
        [this, merged](const SubmitListReply &page) {
            // The page is parked before merged() is told, so that the rows are there to be read.
            came(page);
            merged(CacheMerge::Outcome::Stored);
        },
        [this, merged, failed](const Failure &failure) {
            if (!PortalReply::isUnusableAnswer(failure))
                return failed(failure);
            // A refusal is still an object with entries.
            came({{}, failure.reason == Failure::Reason::ErrorCode});
            merged(CacheMerge::Outcome::Stored);
        });
}

void SubmitPagedList::came(const SubmitListReply &page)
{
    m_replyHadEntries = page.hasEntries;
    m_answered = page.reports;
}

QVariantMap SubmitPagedList::anchorOf(Kind kind, const QVariantMap &row) const
{
    const QString id = platform::Values::textOf(row, QStringLiteral("id"));
    // A last row with a blank id gives no anchor.
    if (kind == Kind::Refresh || id.trimmed().isEmpty())
        return {};
    return {{QStringLiteral("max_id"), id}};
}

QList<QVariantMap> SubmitPagedList::readPage(const QVariantMap &)
{
    // Taking the rows empties the slot, so a second read without a new answer adds nothing twice.
    return std::exchange(m_answered, {});
}
