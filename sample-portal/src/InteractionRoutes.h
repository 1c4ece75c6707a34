#pragma once

#include "PostedRequest.h"
#include "RouteReply.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class SamplePortal;

// The interaction server of the letters under /zarp3.3.9/interface/transactinfo: six
// departments (subObject.jsp); SMS codes (verifycodephone.jsp: "strphone" must be the MD5 of
// "phone", only numbers of the sample province, starting 1390 or 1580, get a random six-digit
// code); letters (mailwrite.jsp: a code sent and not yet used, else "verifyfail"; an accepted
// letter gets an acceptance number and a query code, and a public one joins the matters as
// "已受理"); 40 public matters, 15 a page, filtered by "keyword" on their titles, and the own
// matters of the module account "sample" / "123456" (getTransactList.jsp); a matter's page by
// acceptance number and query code (searchTransact.jsp) or by id (getTransactByid.jsp), a page
// holding "error" when there is none; the module login (landed.jsp); grades and uploads.
// Tests read the last code a number was sent through "/__test__/interaction/code".
class InteractionRoutes : public QObject
{
    Q_OBJECT
public:
    static void install(SamplePortal &portal);

    static const QString basePath;
    static const QString sampleAccount;
    static const QString samplePassword;

private:
    struct Matter
    {
        QString id;
        QString title;
        QString state;
        QString submitdate;
        QString transactno;
        QString querycode;
        QString name;
        QString content;
        QString reply;
        QString owner;
        bool isPublic = true;
    };

    explicit InteractionRoutes(SamplePortal &portal);

    RouteReply departments() const;
    RouteReply sendCode(const PostedRequest &request);
    RouteReply write(const PostedRequest &request);
    RouteReply list(const PostedRequest &request) const;
    RouteReply search(const PostedRequest &request) const;
    RouteReply byId(const PostedRequest &request) const;
    RouteReply login(const PostedRequest &request) const;
    static RouteReply page(const Matter *matter);

    QList<Matter> m_matters;
    QHash<QString, QString> m_lastCodes;
    QSet<QString> m_openCodes;
    int m_nextNumber = 123;
};
