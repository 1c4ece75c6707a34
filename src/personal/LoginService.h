#pragma once

#include "personal/AccountReply.h"
#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The portal's account requests: registration (regist.do), the phone login (login.do) and the
// SMS code (sendcode.do). The requests belong to the owner: once it has gone, neither step runs.
class LoginService
{
public:
    using Success = std::function<void(const AccountReply &reply)>;
    using CodeSent = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    static constexpr double timeOutSeconds = 7.0;

    explicit LoginService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts "loginid", "password", "type", "phonecode", "name", "phone", "headurl" and
    // "extraattrs" (each empty when missing). A refused registration reaches success too: its
    // result is the caller's to read. An "errorCode" reply or one that does not parse fails;
    // failed may be empty.
    void requestRegistered(const QVariantMap &params, Success success, Failed failed = {});
    // Posts "loginid", "password" (the caller's MD5) and "type"; the reply as for requestRegistered.
    void requestLogin(const QVariantMap &params, Success success, Failed failed = {});
    // Posts "phone". success only when the reply is accepted; anything else, a transport failure
    // included, is failed. The code sent never leaves the service, nor reaches the log. Either
    // may be empty.
    void requestCode(const QVariantMap &params, CodeSent success, Failed failed);

private:
    void post(const QString &name, const QStringList &fields, const QVariantMap &params, Success success, Failed failed);

    QObject *m_owner;
};
