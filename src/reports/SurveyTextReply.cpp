#include "reports/SurveyTextReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<SurveyTextReply, Failure> SurveyTextReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap &text = std::get<QVariantMap>(reply);
    return SurveyTextReply{platform::Values::textOf(text, QStringLiteral("title")), platform::Values::textOf(text, QStringLiteral("content"))};
}
