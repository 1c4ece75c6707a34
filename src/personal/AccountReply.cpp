#include "personal/AccountReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

std::variant<AccountReply, Failure> AccountReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap &object = std::get<QVariantMap>(reply);
    AccountReply account{ResultReply::of(object), {}};
    using Field = std::optional<QString> LoginEntity::*;
    const std::pair<Field, const char *> fields[] = {{&LoginEntity::loginid, "loginid"}, {&LoginEntity::name, "name"},
                                                     {&LoginEntity::headurl, "headurl"}, {&LoginEntity::email, "email"},
                                                     {&LoginEntity::phone, "phone"}};
    for (const auto &[field, key] : fields)
        account.account.*field = platform::Values::textOf(object, QString::fromLatin1(key));
    return account;
}
