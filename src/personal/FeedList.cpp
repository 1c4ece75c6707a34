/*
 * Supplies a paged list with opinions straight from the portal. fetch keeps the rows of an answer
 * in m_answered before it calls merged, and readPage hands them over and leaves the member empty,
 * so no page is given out twice.
 */
#include "personal/FeedList.h"

#include "personal/BaseFeedService.h"
#include "platform/core/Values.h"

#include <utility>

FeedList::FeedList(QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
{
}

QString FeedList::createtimeOf(const QVariantMap &row)
{
    const QVariant createtime = row.value(QStringLiteral("createtime"));
    // The text "1700000000000" and the number 1.7e12 both give "1700000000000"; a row without the
    // field gives "0".
    if (createtime.typeId() == QMetaType::QString)
        return QString::number(platform::Values::longLongValue(createtime.toString()));
    // A JSON number may arrive as a double: whole milliseconds, never an exponent.
    return QString::number(createtime.toLongLong());
}

void FeedList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    BaseFeedService(requestOwner()).requsetFeedList(
        params,
        [this, merged](const FeedListReply &reply) {
            m_answered = reply.infolist;
            merged(CacheMerge::Outcome::Stored);
        },
        [this, merged, failed](const Failure &failure) {
            // A refusal is an answer without "infolist": its page holds no opinion.
            if (failure.reason == Failure::Reason::ErrorCode) {
                // Emptied first, so that rows left from an earlier answer cannot pass for the page
                // of this refusal.
                m_answered.clear();
                merged(CacheMerge::Outcome::ErrorCodeReply);
            } else if (failed) {
                // The failure step may be empty, and calling an empty std::function would throw.
                failed(failure);
            }
        });
}

QVariantMap FeedList::anchorOf(Kind kind, const QVariantMap &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("sendtime"), createtimeOf(row)}};
}

QList<QVariantMap> FeedList::readPage(const QVariantMap &)
{
    return std::exchange(m_answered, {});
}
