#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class SamplePortal;
struct PostedRequest;
struct RouteReply;

// The accounts: registration (regist.do) keeps phone accounts by phone number and social ones
// by platform user id; the phone login (login.do) checks the MD5 of the password and answers the
// account's fields at the top level; sendcode.do sends a fresh six-digit code and keeps it for
// the registration. Tests read the last code of a phone through "/__test__/sendcode".
class AccountRoutes : public QObject
{
    Q_OBJECT
public:
    static void install(SamplePortal &portal);

private:
    struct Account
    {
        QString loginid;
        QString passwordMd5;
        QString type;
        QString name;
        QString headurl;
        QString phone;
    };

    explicit AccountRoutes(SamplePortal &portal);

    RouteReply regist(const PostedRequest &request);
    RouteReply login(const PostedRequest &request) const;
    RouteReply sendCode(const PostedRequest &request);

    // By type and login id: a phone number and a platform's user id never meet.
    QHash<QString, Account> m_accounts;
    QHash<QString, QString> m_codes;
};
