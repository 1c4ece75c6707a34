#include "personal/LoginService.h"

#include "platform/net/HttpRequest.h"
#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

void LoginService::requestRegistered(const QVariantMap &params, Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(QStringLiteral("regist.do")), nullptr,
                               PortalFormPost::Effect::Changes,
                               {QStringLiteral("loginid"), QStringLiteral("password"), QStringLiteral("type"),
                                QStringLiteral("phonecode"), QStringLiteral("name"), QStringLiteral("phone"),
                                QStringLiteral("headurl"), QStringLiteral("extraattrs")},
                               params, timeOutSeconds, std::move(success), std::move(failed));
}

void LoginService::requestLogin(const QVariantMap &params, Success success, Failed failed)
{
    PortalFormPost::postFields(ServerAddresses::portalInterface(QStringLiteral("login.do")), nullptr,
                               PortalFormPost::Effect::Changes,
                               {QStringLiteral("loginid"), QStringLiteral("password"), QStringLiteral("type")}, params,
                               timeOutSeconds, std::move(success), std::move(failed));
}

void LoginService::requestCode(const QVariantMap &params, CodeSent success, Failed failed)
{
    platform::HttpRequest *request =
        PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("sendcode.do")), nullptr, PortalFormPost::Effect::Changes);
    request->setPostValue(QStringLiteral("phone"), platform::Values::textOf(params, QStringLiteral("phone")));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            // The code is the user's secret: the log only tells whether it went out.
            if (isAccepted(JsonUtil::jsonStringToObject(replyText).value_or(QVariant()))) {
                Console::write(QStringLiteral("sendcode.do: code sent"));
                if (success)
                    success();
                return;
            }
            Console::write(QStringLiteral("sendcode.do: code refused"));
            if (failed)
                failed({Failure::Reason::ErrorCode, QStringLiteral("sendcode.do refused")});
        },
        failed);
}

bool LoginService::isAccepted(const QVariant &reply)
{
    if (reply.metaType().id() != QMetaType::QVariantMap)
        return false;
    const QVariant result = reply.toMap().value(QStringLiteral("result"));
    return result.metaType().id() == QMetaType::QString && result.toString() == QLatin1String("true");
}
