#include "platform/sdk/UsageReportClient.h"

#include "platform/core/AppHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {

QString recordsPath()
{
    return AppHome::libraryPath() + QStringLiteral("/UsageReport/records.jsonl");
}

} // namespace

UsageReportClient &UsageReportClient::instance()
{
    static UsageReportClient client;
    return client;
}

void UsageReportClient::startWithAppkey(const QString &appKey, int reportPolicy, const std::optional<QString> &channelId)
{
    m_appKey = appKey;
    QVariantMap launch{{QStringLiteral("kind"), QStringLiteral("launch")}, {QStringLiteral("reportPolicy"), reportPolicy}};
    if (channelId)
        launch.insert(QStringLiteral("channelId"), *channelId);
    record(launch);
}

void UsageReportClient::event(const QString &eventId, const QString &label)
{
    QVariantMap event{{QStringLiteral("kind"), QStringLiteral("event")}, {QStringLiteral("eventId"), eventId}};
    if (!label.isEmpty())
        event.insert(QStringLiteral("label"), label);
    record(event);
}

void UsageReportClient::beginLogPageView(const QString &pageName)
{
    if (!isStarted())
        return;
    m_openPages[pageName].start();
}

void UsageReportClient::endLogPageView(const QString &pageName)
{
    const auto page = m_openPages.constFind(pageName);
    if (page == m_openPages.constEnd())
        return;
    const qint64 duration = page->elapsed();
    m_openPages.erase(page);
    record({{QStringLiteral("kind"), QStringLiteral("page")},
            {QStringLiteral("pageName"), pageName},
            {QStringLiteral("durationMs"), duration}});
}

void UsageReportClient::record(QVariantMap record)
{
    if (!isStarted())
        return;
    record.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    QDir().mkpath(QFileInfo(recordsPath()).absolutePath());
    QFile file(recordsPath());
    if (!file.open(QIODevice::Append))
        return;
    file.write(QJsonDocument(QJsonObject::fromVariantMap(record)).toJson(QJsonDocument::Compact) + '\n');
}

QList<QVariantMap> UsageReportClient::records()
{
    QList<QVariantMap> list;
    QFile file(recordsPath());
    if (!file.open(QIODevice::ReadOnly))
        return list;
    while (!file.atEnd()) {
        const QJsonDocument line = QJsonDocument::fromJson(file.readLine());
        if (line.isObject())
            list.append(line.object().toVariantMap());
    }
    return list;
}

} // namespace platform
