/*
 * Turns a reply's text into a page of opinions or a Failure, checking first the object and then
 * its "info".
 */
#include "reports/SurveyCommentsReply.h"

#include "util/PortalReply.h"

#include <QVariantList>
#include <QVariantMap>

std::variant<SurveyCommentsReply, Failure> SurveyCommentsReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariant info = std::get<QVariantMap>(reply).value(QStringLiteral("info"));
    // A missing "info" gives an invalid QVariant and fails here too, while an empty array passes
    // and gives an empty page.
    if (info.typeId() != QMetaType::QVariantList)
        return Failure{Failure::Reason::Unparseable, QStringLiteral("no opinions in the reply")};
    // Opinions are only shown: a spoiled one is left out.
    SurveyCommentsReply page;
    page.comments = PortalReply::wholeItems<CommentEntity>(ReplyObject::itemsOf(info.toList()), CommentEntity::fromItem);
    return page;
}
