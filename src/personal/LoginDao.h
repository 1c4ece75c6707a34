#pragma once

#include "personal/LoginEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QString>

#include <optional>

// The login record in THELOGIN: one row while somebody is signed in, none otherwise.
class LoginDao : public BaseDAO
{
public:
    // Replaces whatever record is stored with this one, in one transaction: a failed insert
    // keeps the old record.
    [[nodiscard]] bool doInsert(const LoginEntity &entity);
    // The signed-in login id; "" when nobody is signed in.
    QString getLoginID();
    QString getUserName();
    // Signs out: true when the record is gone.
    [[nodiscard]] bool cleanTheLogin();
    QList<LoginEntity> findOfUserInfo();
    // The social-sharing platform number of the signed-in account (Sina Weibo 1, Tencent
    // Weibo 2, QZone 6), kept through its account type so that a sign-out after a relaunch can
    // still cancel that platform's authorisation; nothing for a phone account or nobody.
    std::optional<int> getLoginPlatform();

private:
    QString lastValue(const QString &sql);
};
