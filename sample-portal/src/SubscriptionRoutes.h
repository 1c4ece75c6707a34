#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class SamplePortal;
struct PostedRequest;
struct RouteReply;

// The subscriptions, from data/subscriptions/catalogue.json: the classes
// (bookcatesdimension.do) and the subscribable columns (bookcateslist.do), each stamped with a
// digest of its data, and per login id the user's subscriptions (mybookcateslist.do, which
// start as the file's "subscribed" list) that mybookcates.do adds to ("type" "1") or cancels
// ("type" "2"), answering "result" "success", or "fail" with a "message".
class SubscriptionRoutes : public QObject
{
    Q_OBJECT
public:
    static void install(SamplePortal &portal);

private:
    struct Subscription
    {
        QString resourceid;
        QString oprtime;
    };

    explicit SubscriptionRoutes(SamplePortal &portal);

    RouteReply classes() const;
    RouteReply catalogue() const;
    RouteReply myList(const PostedRequest &request);
    RouteReply subscribe(const PostedRequest &request);
    QList<Subscription> &subscriptionsOf(const QString &loginid);

    SamplePortal &m_portal;
    QHash<QString, QList<Subscription>> m_subscriptions;
};
