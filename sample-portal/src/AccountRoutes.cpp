/*
 * Answers registration, login and code requests from two in-memory hashes, one of accounts and one
 * of the codes last sent. A phone account goes through three steps in order: sendCode stores a
 * code, regist compares and uses it up, and login then looks the account up by phone number. Other
 * account types are stored by regist without a code and cannot log in here. Everything is lost
 * when the portal object goes.
 */
#include "AccountRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

const QString phoneType = QStringLiteral("1");

// The type comes first, so login id 555 is kept as "1/555" for a phone and as "2/555" for type 2,
// as two separate accounts.
QString accountKey(const QString &type, const QString &loginid)
{
    return type + QLatin1Char('/') + loginid;
}

QString md5Of(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The result is the text "true" or "false", not a JSON boolean.
RouteReply accountReply(bool accepted, const QString &message)
{
    return RouteReply::json(QVariantMap{{QStringLiteral("result"), accepted ? QStringLiteral("true") : QStringLiteral("false")},
                                        {QStringLiteral("message"), message}});
}

} // namespace

AccountRoutes::AccountRoutes(SamplePortal &portal)
    : QObject(&portal)
{
}

void AccountRoutes::install(SamplePortal &portal)
{
    // The portal becomes the QObject parent and deletes this object; the handlers below hold only
    // the plain pointer.
    auto *routes = new AccountRoutes(portal);
    portal.addRoute(SampleJson::interfaces + QStringLiteral("regist.do"),
                    [routes](const PostedRequest &request) { return routes->regist(request); });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("login.do"),
                    [routes](const PostedRequest &request) { return routes->login(request); });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("sendcode.do"),
                    [routes](const PostedRequest &request) { return routes->sendCode(request); });
    portal.addRoute(QStringLiteral("/__test__/sendcode"), [routes](const PostedRequest &request) {
        return RouteReply::json(QVariantMap{{QStringLiteral("code"), routes->m_codes.value(request.field(QStringLiteral("phone")))}});
    });
}

RouteReply AccountRoutes::regist(const PostedRequest &request)
{
    const QString loginid = request.field(QStringLiteral("loginid")).trimmed();
    const QString type = request.field(QStringLiteral("type"));
    if (loginid.isEmpty() || type.isEmpty())
        return accountReply(false, QStringLiteral("账号信息不完整"));
    // The password arrives here as plain text and is stored as lowercase hex MD5, whereas login
    // compares its field with that hash directly.
    Account account{loginid, md5Of(request.field(QStringLiteral("password"))), type, request.field(QStringLiteral("name")),
                    request.field(QStringLiteral("headurl")), request.field(QStringLiteral("phone"))};
    if (type == phoneType) {
        if (m_accounts.contains(accountKey(type, loginid)))
            return accountReply(false, QStringLiteral("该手机号已注册"));
        const QString code = m_codes.value(loginid);
        // The check for an empty code matters: without it, a phone that was never sent a code
        // would pass by leaving phonecode out, as both sides would be empty.
        if (code.isEmpty() || request.field(QStringLiteral("phonecode")) != code)
            return accountReply(false, QStringLiteral("验证码错误"));
        // A code works for one registration. A wrong attempt returns earlier and leaves it in
        // place.
        m_codes.remove(loginid);
        account.phone = loginid;
        account.name = QStringLiteral("用户") + loginid.right(4);
    }
    // A social account signs up again at each sign-in: its latest name and picture are kept.
    m_accounts.insert(accountKey(type, loginid), account);
    return accountReply(true, QStringLiteral("注册成功"));
}

RouteReply AccountRoutes::login(const PostedRequest &request) const
{
    // An unknown number and a wrong password get the same message.
    const auto found = m_accounts.constFind(accountKey(phoneType, request.field(QStringLiteral("loginid"))));
    if (found == m_accounts.constEnd() || found->passwordMd5 != request.field(QStringLiteral("password")))
        return accountReply(false, QStringLiteral("手机号或密码错误"));
    return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("true")},
                                        {QStringLiteral("loginid"), found->loginid},
                                        {QStringLiteral("name"), found->name},
                                        {QStringLiteral("headurl"), found->headurl},
                                        {QStringLiteral("email"), QString()},
                                        {QStringLiteral("phone"), found->phone}});
}

RouteReply AccountRoutes::sendCode(const PostedRequest &request)
{
    const QString phone = request.field(QStringLiteral("phone")).trimmed();
    if (phone.isEmpty())
        return accountReply(false, QStringLiteral("手机号不能为空"));
    // The draw runs from 0 to 999999 and is padded to six digits, so 42 becomes "000042". Storing
    // it replaces an earlier code for the same phone.
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    m_codes.insert(phone, code);
    return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("true")}, {QStringLiteral("code"), code}});
}
