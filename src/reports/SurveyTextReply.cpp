/*
 * Reads a reply into a title and content, or into a Failure when the text is no usable object or a
 * field spoils it.
 */
#include "reports/SurveyTextReply.h"

#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<SurveyTextReply, Failure> SurveyTextReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    // The content is a page's HTML, which may run over lines.
    const ReplyObject text(std::get<QVariantMap>(reply));
    const SurveyTextReply read{text.text("title").value_or(QString()), text.longText("content").value_or(QString())};
    // Checked after both fields are read, so a spoiled reply gives a Failure and not a half-filled
    // text.
    if (!text.isWhole())
        return PortalReply::spoiled(text);
    return read;
}
