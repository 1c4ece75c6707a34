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
    SdkTransport::post(this, addressOf(QStringLiteral("/sdk/push/register")), SdkTransport::Effect::Changes,
                       {{QStringLiteral("token"), m_token},
                        {QStringLiteral("accessid"), QString::number(m_accessId)},
                        {QStringLiteral("account"), m_account},
                        {QStringLiteral("tags"), tags.join(QLatin1Char(','))}},
                       [this](const std::optional<QVariantMap> &reply, const QString &) {
                           emit registrationEnded(reply && reply->value(QStringLiteral("result")) == QLatin1String("ok"));
                       });
    if (!m_polling) {
        m_polling = true;
        poll();
    }
}

void PushClient::poll()
{
    // The server hands out every push until a poll confirms it: a reply lost on the way hands
    // its pushes out again, and a confirmation lost on the way is sent again with the next poll.
    const QStringList confirming = m_unconfirmed;
    SdkTransport::post(this, addressOf(QStringLiteral("/sdk/push/poll")), SdkTransport::Effect::Reads,
                       {{QStringLiteral("token"), m_token}, {QStringLiteral("received"), confirming.join(QLatin1Char(','))}},
                       [this, confirming](const std::optional<QVariantMap> &reply, const QString &) {
                           // Only an answer that hands out pushes says the confirmations were taken.
                           const QVariant pushes = reply ? reply->value(QStringLiteral("pushes")) : QVariant();
                           if (pushes.typeId() == QMetaType::QVariantList) {
                               for (const QString &id : confirming)
                                   m_unconfirmed.removeOne(id);
                               for (const QVariant &push : pushes.toList()) {
                                   const QVariantMap fields = push.toMap();
                                   m_unconfirmed.append(fields.value(QStringLiteral("id")).toString());
                                   emit notificationReceived(fields.value(QStringLiteral("payload")).toMap());
                               }
                           }
                           const int interval = Settings::instance().value(QStringLiteral("push-poll-interval")).toInt();
                           m_pollTimer->start(interval > 0 ? interval : 3000);
                       });
}

void PushClient::report(const QString &path, const QVariantMap &dictionary)
{
    if (!isStarted())
        return;
    SdkTransport::post(this, addressOf(path), SdkTransport::Effect::Changes,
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
