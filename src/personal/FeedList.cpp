#include "personal/FeedList.h"

#include "personal/BaseFeedService.h"
#include "platform/core/Values.h"
#include "util/JsonUtil.h"

#include <utility>

FeedList::FeedList(QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
{
}

QString FeedList::createtimeOf(const QVariantMap &row)
{
    const QVariant createtime = row.value(QStringLiteral("createtime"));
    if (createtime.typeId() == QMetaType::QString)
        return QString::number(platform::Values::longLongValue(createtime.toString()));
    // A JSON number may arrive as a double: whole milliseconds, never an exponent.
    return QString::number(createtime.toLongLong());
}

void FeedList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    BaseFeedService(requestOwner()).requsetFeedList(
        params,
        [this, merged = std::move(merged), failed](const QString &replyText) {
            const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
            if (!reply || reply->typeId() != QMetaType::QVariantMap) {
                if (failed)
                    failed({Failure::Reason::Unparseable, {}});
                return;
            }
            m_answered.clear();
            const QVariant infolist = reply->toMap().value(QStringLiteral("infolist"));
            if (infolist.typeId() == QMetaType::QVariantList) {
                for (const QVariant &opinion : infolist.toList())
                    m_answered.append(opinion.toMap());
            }
            merged(CacheMerge::Outcome::Stored);
        },
        failed);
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
