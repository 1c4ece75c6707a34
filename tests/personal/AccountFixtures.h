#pragma once

#include "SamplePortal.h"

#include <QJsonDocument>
#include <QJsonObject>

// What the sample portal's accounts hold, read as a script outside the client would.
namespace AccountFixtures {

inline const QString registPath = QStringLiteral("/app/interfaces/regist.do");
inline const QString loginPath = QStringLiteral("/app/interfaces/login.do");
inline const QString sendCodePath = QStringLiteral("/app/interfaces/sendcode.do");

// The code the portal last sent to the phone; empty when none is waiting.
inline QString sentCode(SamplePortal &portal, const QString &phone)
{
    PostedRequest request;
    request.path = QStringLiteral("/__test__/sendcode");
    request.fields = {{QStringLiteral("phone"), phone}};
    return QJsonDocument::fromJson(portal.replyFor(request).body).object().value(QStringLiteral("code")).toString();
}

// Makes the route answer the body as it is.
inline void answerWith(SamplePortal &portal, const QString &path, const QByteArray &body)
{
    portal.addRoute(path, [body](const PostedRequest &) { return RouteReply{200, body, "application/json;charset=UTF-8", {}}; });
}

} // namespace AccountFixtures
