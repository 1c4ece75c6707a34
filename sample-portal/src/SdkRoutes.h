#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>

class SamplePortal;
struct PostedRequest;
struct RouteReply;

// The outside services' stand-ins: a social sign-in page and share endpoint ("/sdk/authorize",
// "/sdk/share") and a push server ("/sdk/push/...") that keeps each push until the device's poll
// confirms it received it ("received", the ids of the pushes it got). Tests steer them through
// "/__test__/sdk/authorize", "/__test__/sdk/share" and send pushes with "/__test__/push".
class SdkRoutes : public QObject
{
    Q_OBJECT
public:
    static void install(SamplePortal &portal);

private:
    explicit SdkRoutes(SamplePortal &portal);

    RouteReply authorize(const PostedRequest &request) const;
    RouteReply share() const;
    RouteReply registerDevice(const PostedRequest &request);
    RouteReply poll(const PostedRequest &request);
    RouteReply push(const PostedRequest &request);

    SamplePortal &m_portal;
    // Answers set by tests, by platform number; 0 answers for every platform.
    QHash<int, QVariantMap> m_authorizeAnswers;
    QVariantMap m_shareAnswer;

    struct Push
    {
        QString id;
        QVariantMap payload;
    };

    QSet<QString> m_devices;
    // By device token, oldest first.
    QHash<QString, QList<Push>> m_waiting;
    int m_lastPushId = 0;
};
