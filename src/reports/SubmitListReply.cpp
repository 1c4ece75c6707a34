#include "reports/SubmitListReply.h"

#include "util/PortalReply.h"

std::variant<SubmitListReply, Failure> SubmitListReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap &object = std::get<QVariantMap>(reply);
    SubmitListReply page;
    page.hasEntries = !object.isEmpty();
    // Reports are only shown: one whose fields are not text is left out. The title is the
    // citizen's own text, which may run over lines.
    const QVariantList infolist = object.value(QStringLiteral("infolist")).toList();
    page.reports = PortalReply::wholeItems<QVariantMap>(ReplyObject::itemsOf(infolist), [](const ReplyObject &report) {
        using Kind = ReplyObject::Kind;
        report.holds({{"id", Kind::Text},
                      {"title", Kind::LongText},
                      {"name", Kind::Text},
                      {"headurl", Kind::Text},
                      {"picpath", Kind::Text},
                      {"videopath", Kind::Text},
                      {"audiopath", Kind::Text},
                      {"time", Kind::Text},
                      {"isreply", Kind::Text},
                      {"classify", Kind::Text}});
        return report.fields();
    });
    return page;
}
