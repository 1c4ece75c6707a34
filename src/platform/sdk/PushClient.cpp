#include "platform/sdk/PushClient.h"

#include "platform/core/AppHome.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/sdk/SdkTransport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <QTimer>

namespace platform {

namespace {

constexpr int tokenBytes = 32;

QString tokenPath()
{
    return AppHome::libraryPath() + QStringLiteral("/PushClient/devicetoken");
}

QString jsonText(const QVariantMap &dictionary)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(dictionary)).toJson(QJsonDocument::Compact));
}

} // namespace

PushClient &PushClient::instance()
{
    // The application's pushes reach it as the system delivers them.
    static PushClient *const client = [] {
        static PushClient shared;
        connect(&shared, &PushClient::notificationReceived, &Application::sharedApplication(),
                &Application::receiveRemoteNotification);
        return &shared;
    }();
    return *client;
}

PushClient::PushClient(QObject *parent)
    : QObject(parent)
    , m_pollTimer(new QTimer(this))
    , m_transport(new SdkTransport(this))
{
    m_pollTimer->setSingleShot(true);
    connect(m_pollTimer, &QTimer::timeout, this, &PushClient::poll);
}

QByteArray PushClient::deviceToken()
{
    QFile kept(tokenPath());
    if (kept.open(QIODevice::ReadOnly)) {
        const QByteArray token = QByteArray::fromHex(kept.readAll().trimmed());
        if (token.size() == tokenBytes)
            return token;
    }
    QByteArray token(tokenBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(token.data()), tokenBytes / sizeof(quint32));
    QDir().mkpath(QFileInfo(tokenPath()).absolutePath());
    QSaveFile file(tokenPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(token.toHex());
        file.commit();
    }
    return token;
}

void PushClient::startApp(quint32 accessId, const QString &)
{
    m_accessId = accessId;
    sendRegistration();
}

QString PushClient::registerDevice(const QByteArray &deviceToken)
{
    m_token = QString::fromLatin1(deviceToken.toHex());
    sendRegistration();
    return m_token;
}

QUrl PushClient::addressOf(const QString &path) const
{
    QUrl url = m_serverUrl;
    url.setPath(url.path() + path);
    return url;
}

void PushClient::sendRegistration()
{
    if (!isStarted() || m_token.isEmpty())
        return;
    QStringList tags(m_tags.begin(), m_tags.end());
    tags.sort();
    m_transport->post(addressOf(QStringLiteral("/sdk/push/register")),
                      {{QStringLiteral("token"), m_token},
                       {QStringLiteral("accessid"), QString::number(m_accessId)},
                       {QStringLiteral("account"), m_account},
                       {QStringLiteral("tags"), tags.join(QLatin1Char(','))}},
                      [](const std::optional<QVariantMap> &, const QString &) {});
    if (!m_polling) {
        m_polling = true;
        poll();
    }
}

void PushClient::poll()
{
    m_transport->post(addressOf(QStringLiteral("/sdk/push/poll")), {{QStringLiteral("token"), m_token}},
                      [this](const std::optional<QVariantMap> &reply, const QString &) {
                          if (reply) {
                              const QVariantList messages = reply->value(QStringLiteral("messages")).toList();
                              for (const QVariant &message : messages)
                                  emit notificationReceived(message.toMap());
                          }
                          const int interval = Settings::instance().value(QStringLiteral("push-poll-interval")).toInt();
                          m_pollTimer->start(interval > 0 ? interval : 3000);
                      });
}

void PushClient::report(const QString &path, const QVariantMap &dictionary)
{
    if (!isStarted())
        return;
    m_transport->post(addressOf(path),
                      {{QStringLiteral("token"), m_token},
                       {QStringLiteral("accessid"), QString::number(m_accessId)},
                       {QStringLiteral("payload"), jsonText(dictionary)}},
                      [](const std::optional<QVariantMap> &, const QString &) {});
}

void PushClient::handleLaunching(const std::optional<QVariantMap> &launchOptions)
{
    if (launchOptions)
        report(QStringLiteral("/sdk/push/launch"), *launchOptions);
}

void PushClient::handleReceiveNotification(const QVariantMap &payload)
{
    report(QStringLiteral("/sdk/push/opened"), payload);
}

void PushClient::setTag(const QString &tag)
{
    m_tags.insert(tag);
    sendRegistration();
}

void PushClient::delTag(const QString &tag)
{
    m_tags.remove(tag);
    sendRegistration();
}

void PushClient::setAccount(const QString &account)
{
    m_account = account;
    sendRegistration();
}

} // namespace platform
