#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

// The portal's account requests: registration (regist.do), the phone login (login.do) and the
// SMS code (sendcode.do). It keeps no state; make one per request. The requests belong to no
// screen: a reply that comes after its screen has gone is still handed on.
class LoginService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using CodeSent = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    static constexpr double timeOutSeconds = 7.0;

    // Posts "loginid", "password", "type", "phonecode", "name", "phone", "headurl" and
    // "extraattrs" (each empty when missing). A refused registration reaches success too: its
    // "result" is the caller's to read. An empty answer fails; failed may be empty.
    void requestRegistered(const QVariantMap &params, Success success, Failed failed = {});
    // Posts "loginid", "password" (the caller's MD5) and "type"; the reply as for requestRegistered.
    void requestLogin(const QVariantMap &params, Success success, Failed failed = {});
    // Posts "phone". success only when the reply's "result" is the text "true"; anything else,
    // a transport failure included, is failed. The code sent never leaves the service, nor
    // reaches the log. Either may be empty.
    void requestCode(const QVariantMap &params, CodeSent success, Failed failed);

    // Whether an account reply's "result" is the text "true".
    static bool isAccepted(const QVariant &reply);
};
