/*
 * Turns a reply text into either a Failure or the portal's verdict with the account fields. The
 * verdict is not tested here: a refused login also comes back as an AccountReply, so callers must
 * look at result before using account.
 */
#include "personal/AccountReply.h"

#include "util/PortalReply.h"

std::variant<AccountReply, Failure> AccountReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const ReplyObject object(std::get<QVariantMap>(reply));
    AccountReply account{ResultReply::of(object), {}};
    using Field = std::optional<QString> LoginEntity::*;
    const std::pair<Field, const char *> fields[] = {{&LoginEntity::loginid, "loginid"}, {&LoginEntity::name, "name"},
                                                     {&LoginEntity::headurl, "headurl"}, {&LoginEntity::email, "email"},
                                                     {&LoginEntity::phone, "phone"}};
    // A missing field becomes empty text, so these five optionals always hold a value afterwards;
    // has_value() cannot tell whether the portal sent one.
    for (const auto &[field, key] : fields)
        account.account.*field = object.text(key).value_or(QString());
    // The account is kept as the signed-in user's record: a spoiled one is not taken.
    if (!object.isWhole())
        return PortalReply::spoiled(object);
    return account;
}
