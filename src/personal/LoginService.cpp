#include "personal/LoginService.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/Console.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

void LoginService::requestRegistered(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("regist.do"),
         {QStringLiteral("loginid"), QStringLiteral("password"), QStringLiteral("type"), QStringLiteral("phonecode"),
          QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("headurl"), QStringLiteral("extraattrs")},
         params, std::move(success), std::move(failed));
}

void LoginService::requestLogin(const QVariantMap &params, Success success, Failed failed)
{
    post(QStringLiteral("login.do"), {QStringLiteral("loginid"), QStringLiteral("password"), QStringLiteral("type")}, params,
         std::move(success), std::move(failed));
}

void LoginService::post(const QString &name, const QStringList &fields, const QVariantMap &params, Success success, Failed failed)
{
    PortalFormPost::postFields(
        ServerAddresses::portalInterface(name), m_owner, PortalFormPost::Effect::Changes, fields, params, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            PortalReply::handOn(AccountReply::read(replyText), success, failed);
        },
        failed);
}

void LoginService::requestCode(const QVariantMap &params, CodeSent success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("sendcode.do")), m_owner,
                                                            PortalFormPost::Effect::Changes);
    request->setPostValue(QStringLiteral("phone"), platform::Values::textOf(params, QStringLiteral("phone")));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            // The code is the user's secret: the log only tells whether it went out.
            const std::variant<ResultReply, Failure> reply = ResultReply::read(replyText);
            const ResultReply *result = std::get_if<ResultReply>(&reply);
            if (result && result->accepted) {
                Console::write(QStringLiteral("sendcode.do: code sent"));
                if (success)
                    success();
                return;
            }
            Console::write(QStringLiteral("sendcode.do: code refused"));
            if (failed)
                failed(result ? Failure{Failure::Reason::ErrorCode, QStringLiteral("sendcode.do refused")} : std::get<Failure>(reply));
        },
        failed);
}
