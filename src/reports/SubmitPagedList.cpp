#include "reports/SubmitPagedList.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"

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

QList<QVariantMap> SubmitPagedList::rowsOf(const QVariant &reply)
{
    QList<QVariantMap> rows;
    for (const QVariant &item : reply.toMap().value(QStringLiteral("infolist")).toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            rows.append(item.toMap());
    }
    return rows;
}

void SubmitPagedList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    m_request(
        params,
        [this, merged = std::move(merged)](const QString &replyText) {
            const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
            m_replyHadEntries = reply && reply->typeId() == QMetaType::QVariantMap && !reply->toMap().isEmpty();
            m_answered = m_replyHadEntries ? rowsOf(*reply) : QList<QVariantMap>();
            merged(CacheMerge::Outcome::Stored);
        },
        std::move(failed));
}

QVariantMap SubmitPagedList::anchorOf(Kind kind, const QVariantMap &row) const
{
    const QString id = platform::Values::textOf(row, QStringLiteral("id"));
    if (kind == Kind::Refresh || id.trimmed().isEmpty())
        return {};
    return {{QStringLiteral("max_id"), id}};
}

QList<QVariantMap> SubmitPagedList::readPage(const QVariantMap &)
{
    return std::exchange(m_answered, {});
}
