#include "reports/SurveyCommentList.h"

#include "reports/SurveyServer.h"
#include "util/JsonUtil.h"

#include <utility>

SurveyCommentList::SurveyCommentList(QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
{
}

QString SurveyCommentList::max_id() const
{
    return rows().isEmpty() ? QString() : rows().last().orderid.value_or(QString());
}

QString SurveyCommentList::topId() const
{
    return rows().isEmpty() ? QString() : rows().last().topid.value_or(QString());
}

std::optional<QList<CommentEntity>> SurveyCommentList::commentsOf(const QString &replyText)
{
    const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(replyText);
    const QVariant info = reply ? reply->toMap().value(QStringLiteral("info")) : QVariant();
    if (info.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<CommentEntity> comments;
    for (const QVariant &item : info.toList())
        comments.append(CommentEntity::fromItem(item.toMap()));
    return comments;
}

QVariantMap SurveyCommentList::fields() const
{
    return {{QStringLiteral("orderType"), m_orderType}, {QStringLiteral("page"), m_page}};
}

void SurveyCommentList::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    SurveyServer(requestOwner()).requestCommentList(
        params,
        [this, merged = std::move(merged), failed](const QString &replyText) {
            std::optional<QList<CommentEntity>> comments = commentsOf(replyText);
            if (!comments) {
                failed({Failure::Reason::Unparseable, QStringLiteral("no opinions in the reply")});
                return;
            }
            m_answered = std::move(*comments);
            merged(CacheMerge::Outcome::Stored);
        },
        failed);
}

QVariantMap SurveyCommentList::anchorOf(Kind kind, const CommentEntity &row) const
{
    if (kind == Kind::Refresh)
        return {};
    return {{QStringLiteral("max_id"), row.orderid.value_or(QString())}, {QStringLiteral("topId"), row.topid.value_or(QString())}};
}

QList<CommentEntity> SurveyCommentList::readPage(const QVariantMap &)
{
    return std::exchange(m_answered, {});
}
