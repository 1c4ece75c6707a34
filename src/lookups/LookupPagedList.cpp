/*
 * Connects the paged list to a lookup request in two steps: fetch stores the answered page through
 * came and then calls merged, and readPage gives the stored rows away. came has to run first, so
 * that the rows are in place when they are asked for.
 */
#include "lookups/LookupPagedList.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <utility>

LookupPagedList::LookupPagedList(Request request, const QString &idKey, QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
    , m_request(std::move(request))
    , m_idKey(idKey)
{
}

QString LookupPagedList::maxId() const
{
    return rows().isEmpty() ? QString() : platform::Values::textOf(rows().last(), m_idKey);
}

void LookupPagedList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    const bool firstPage = params.value(QStringLiteral("type")).toString() == typeOf(Kind::Refresh);
    m_request(
        requestOwner(), params,
        [this, firstPage, merged](const LookupPageReply &page) {
            came(firstPage, page);
            merged(CacheMerge::Outcome::Stored);
        },
        [this, firstPage, merged, failed](const Failure &failure) {
            if (!PortalReply::isUnusableAnswer(failure))
                return failed(failure);
            // An unusable answer is taken as an empty page; on a refresh this clears m_firstReply
            // as well.
            came(firstPage, {});
            merged(failure.reason == Failure::Reason::ErrorCode ? CacheMerge::Outcome::ErrorCodeReply
                                                                 : CacheMerge::Outcome::UnparseableReply);
        });
}

void LookupPagedList::came(bool firstPage, const LookupPageReply &page)
{
    // Later pages leave the first page's figures untouched.
    if (firstPage)
        m_firstReply = page.fields;
    m_answered = page.rows;
}

QVariantMap LookupPagedList::anchorOf(Kind kind, const QVariantMap &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("max_id"), platform::Values::textOf(row, m_idKey)}};
}

QList<QVariantMap> LookupPagedList::readPage(const QVariantMap &)
{
    // Taking the rows out empties m_answered, so no page is handed out twice.
    return std::exchange(m_answered, {});
}
