#include "reports/SubmitClassReply.h"

#include "util/PortalReply.h"

#include <QVariantList>

std::variant<SubmitClassReply, Failure> SubmitClassReply::read(const QString &replyText)
{
    const std::variant<QVariantList, Failure> reply = PortalReply::array(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    SubmitClassReply categories;
    for (const QVariant &item : std::get<QVariantList>(reply)) {
        if (item.typeId() == QMetaType::QVariantMap)
            categories.classes.append(item.toMap());
    }
    return categories;
}
