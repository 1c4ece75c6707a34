#include "personal/MessageListPages.h"

#include "personal/MessageListService.h"

#include <utility>

MessageListPages::MessageListPages(QObject *parent)
    : PagedList(EmptyRefresh::Keeps, parent)
{
}

QVariantMap MessageListPages::fields() const
{
    return {{QStringLiteral("url"), m_msgUrl.value_or(QString())}};
}

void MessageListPages::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    MessageListService(requestOwner())
        .requsetInfoList(
            params,
            [this, merged = std::move(merged)](const MessageListReply &reply) {
                m_answered = reply.listed;
                merged(CacheMerge::Outcome::Stored);
            },
            std::move(failed));
}

QVariantMap MessageListPages::anchorOf(Kind kind, const TitleEntity &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("time"), row.strInfoTime.value_or(QString())}};
}

QList<TitleEntity> MessageListPages::readPage(const QVariantMap &params)
{
    QList<TitleEntity> answered = std::exchange(m_answered, {});
    if (params.value(QStringLiteral("type")).toString() == QLatin1String("1"))
        return {};
    return answered;
}
