#include "lookups/LookupPagedList.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"

#include <utility>

LookupPagedList::LookupPagedList(Request request, const QString &rowsKey, const QString &idKey, QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
    , m_request(std::move(request))
    , m_rowsKey(rowsKey)
    , m_idKey(idKey)
{
}

QString LookupPagedList::maxId() const
{
    return rows().isEmpty() ? QString() : platform::Values::textOf(rows().last(), m_idKey);
}

QList<QVariantMap> LookupPagedList::rowsOf(const QString &replyText, const QString &rowsKey)
{
    const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
    QVariant items;
    if (reply && rowsKey.isEmpty())
        items = *reply;
    else if (reply && reply->typeId() == QMetaType::QVariantMap)
        items = reply->toMap().value(rowsKey);
    QList<QVariantMap> rows;
    if (items.typeId() != QMetaType::QVariantList)
        return rows;
    for (const QVariant &item : items.toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            rows.append(item.toMap());
    }
    return rows;
}

void LookupPagedList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    const bool firstPage = params.value(QStringLiteral("type")).toString() == typeOf(Kind::Refresh);
    m_request(
        params,
        [this, firstPage, merged = std::move(merged)](const QString &replyText) {
            if (firstPage) {
                const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
                m_firstReply = reply && reply->typeId() == QMetaType::QVariantMap ? reply->toMap() : QVariantMap();
            }
            m_answered = rowsOf(replyText, m_rowsKey);
            merged(CacheMerge::Outcome::Stored);
        },
        std::move(failed));
}

QVariantMap LookupPagedList::anchorOf(Kind kind, const QVariantMap &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("max_id"), platform::Values::textOf(row, m_idKey)}};
}

QList<QVariantMap> LookupPagedList::readPage(const QVariantMap &)
{
    return std::exchange(m_answered, {});
}
