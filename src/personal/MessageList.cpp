#include "personal/MessageList.h"

#include "personal/MessageListService.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/StringUtil.h"

#include <QSet>

namespace {
const QString sendtimeKey = QStringLiteral("sendtime");
const QString typeKey = QStringLiteral("type");
const QString pagesizeKey = QStringLiteral("pagesize");
} // namespace

MessageList::MessageList(const QString &pageSize, QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
    , m_pageSize(pageSize)
{
}

bool MessageList::readCachedPage()
{
    const QList<TitleEntity> cached = MessageListService::findInfoList({{pagesizeKey, m_pageSize}, {typeKey, QStringLiteral("1")}});
    if (cached.isEmpty())
        return false;
    setRows(cached);
    return true;
}

QVariantMap MessageList::fields() const
{
    return {{pagesizeKey, m_pageSize}};
}

QString MessageList::storedStamp() const
{
    return FlagDao::storedStamp(FlagKind::PushedMessages, MessageListService::flagResourceId);
}

void MessageList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    MessageListService(requestOwner()).requsetInfoList(
        params,
        // A reply the service did not store still ends in a read of what MESSAGE holds.
        [merged = std::move(merged)](const MessageListReply &) { merged(CacheMerge::Outcome::Unchanged); },
        std::move(failed));
}

QVariantMap MessageList::anchorOf(Kind kind, const TitleEntity &row) const
{
    if (kind == Kind::Refresh && StringUtil::isEmpty(row.strInfoTime, true))
        return {};
    return {{sendtimeKey, row.strInfoTime.value_or(QString())}};
}

QList<TitleEntity> MessageList::readPage(const QVariantMap &params)
{
    if (params.value(typeKey).toString() != QLatin1String("2") || rows().isEmpty())
        return MessageListService::findInfoList(params);
    const int size = StringUtil::isEmpty(m_pageSize, true) ? MessageListService::defaultPageSize : platform::Values::intValue(m_pageSize);
    QSet<QString> shown;
    for (const TitleEntity &row : rows())
        shown.insert(row.strInfoId.value_or(QString()));
    QVariantMap atOrBefore = params;
    atOrBefore.insert(typeKey, QStringLiteral("1"));
    atOrBefore.insert(pagesizeKey, QString::number(size + shown.size()));
    QList<TitleEntity> page;
    for (const TitleEntity &row : MessageListService::findInfoList(atOrBefore)) {
        if (page.size() < size && !shown.contains(row.strInfoId.value_or(QString())))
            page.append(row);
    }
    return page;
}
