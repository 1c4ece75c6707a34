#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {

// Usage reports, kept in the app home as one JSON record a line: "launch" (reportPolicy,
// channelId), "event" (eventId, label) and "page" (pageName, durationMs). Nothing is recorded
// before the start.
class UsageReportClient
{
public:
    // The one the application uses; tests make their own.
    static UsageReportClient &instance();

    void startWithAppkey(const QString &appKey, int reportPolicy, const std::optional<QString> &channelId);
    bool isStarted() const { return !m_appKey.isEmpty(); }

    void event(const QString &eventId, const QString &label = {});
    void beginLogPageView(const QString &pageName);
    // A page that was not begun is not recorded.
    void endLogPageView(const QString &pageName);

    // Everything recorded in this app home, oldest first.
    static QList<QVariantMap> records();

private:
    void record(QVariantMap record);

    QString m_appKey;
    QHash<QString, QElapsedTimer> m_openPages;
};

} // namespace platform
