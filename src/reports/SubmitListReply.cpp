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
    for (const QVariant &item : object.value(QStringLiteral("infolist")).toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            page.reports.append(item.toMap());
    }
    return page;
}
