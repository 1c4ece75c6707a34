#include "platform/sdk/ShareClient.h"

#include "platform/core/AppHome.h"
#include "platform/sdk/SdkTransport.h"
#include "platform/sdk/ShareType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

namespace platform {

namespace {

QString credentialsPath()
{
    return AppHome::libraryPath() + QStringLiteral("/ShareClient/credentials.json");
}

QJsonObject readCredentials()
{
    QFile file(credentialsPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeCredentials(const QJsonObject &credentials)
{
    QDir().mkpath(QFileInfo(credentialsPath()).absolutePath());
    QSaveFile file(credentialsPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(credentials).toJson(QJsonDocument::Compact));
    file.commit();
}

QString mediaTypeName(ShareContent::MediaType type)
{
    switch (type) {
    case ShareContent::MediaType::Image:
        return QStringLiteral("image");
    case ShareContent::MediaType::News:
        return QStringLiteral("news");
    case ShareContent::MediaType::Text:
        break;
    }
    return QStringLiteral("text");
}

ResponseState stateOf(const QVariantMap &reply)
{
    const QString state = reply.value(QStringLiteral("state")).toString();
    if (state == QLatin1String("success"))
        return ResponseState::Success;
    if (state == QLatin1String("cancel"))
        return ResponseState::Cancel;
    return ResponseState::Fail;
}

ShareError errorOf(const std::optional<QVariantMap> &reply, const QString &problem)
{
    if (!reply)
        return {problem == SdkTransport::unreadableReply ? ShareError::UnreadableReply : ShareError::NetworkError, problem};
    return {reply->value(QStringLiteral("errorCode")).toInt(), reply->value(QStringLiteral("errorDescription")).toString()};
}

} // namespace

ShareClient &ShareClient::instance()
{
    static ShareClient client;
    return client;
}

ShareClient::ShareClient(QObject *parent)
    : QObject(parent)
{
}

void ShareClient::registerApp(const QString &appKey)
{
    m_appKey = appKey;
}

void ShareClient::connectPlatform(int type, const Platform &platform)
{
    m_platforms.insert(type, platform);
}

void ShareClient::connectSinaWeibo(const QString &appKey, const QString &, const QString &redirectUri)
{
    connectPlatform(ShareTypeSinaWeibo, {appKey, redirectUri, {QStringLiteral("wb") + appKey}});
}

void ShareClient::connectTencentWeibo(const QString &appKey, const QString &, const QString &redirectUri)
{
    connectPlatform(ShareTypeTencentWeibo, {appKey, redirectUri, {QStringLiteral("tencentweibo") + appKey}});
}

void ShareClient::connectQZone(const QString &appKey, const QString &)
{
    connectPlatform(ShareTypeQQSpace, {appKey, {}, {QStringLiteral("tencent") + appKey}});
}

void ShareClient::connectQQ(const QString &appId)
{
    connectPlatform(ShareTypeQQ, {appId, {}, {appId}});
}

void ShareClient::connectWeChat(const QString &appId)
{
    connectPlatform(ShareTypeWeixiSession, {appId, {}, {appId}});
    connectPlatform(ShareTypeWeixiTimeline, {appId, {}, {appId}});
}

void ShareClient::connectSMS()
{
    connectPlatform(ShareTypeSMS, {});
}

bool ShareClient::isConnected(int type) const
{
    return m_platforms.contains(type);
}

bool ShareClient::handleOpenURL(const QUrl &url, const QString &, const QVariant &)
{
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return false;
    for (const Platform &platform : m_platforms) {
        for (const QString &candidate : platform.urlSchemes) {
            if (candidate.compare(scheme, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

std::optional<ShareError> ShareClient::unusable(int type) const
{
    if (!isRegistered())
        return ShareError{ShareError::AppNotRegistered, QStringLiteral("应用未注册")};
    if (!isConnected(type))
        return ShareError{ShareError::PlatformNotConnected, QStringLiteral("平台未连接")};
    return std::nullopt;
}

QUrl ShareClient::addressOf(const QString &path) const
{
    QUrl url = m_serverUrl;
    url.setPath(url.path() + path);
    return url;
}

void ShareClient::shareContent(int type, const ShareContent &content, ShareResult result)
{
    if (const std::optional<ShareError> error = unusable(type)) {
        QTimer::singleShot(0, this, [type, error = *error, result] { result(type, ResponseState::Fail, error); });
        return;
    }
    const SdkTransport::Fields fields{{QStringLiteral("platform"), QString::number(type)},
                                      {QStringLiteral("type"), mediaTypeName(content.mediaType)},
                                      {QStringLiteral("title"), content.title},
                                      {QStringLiteral("content"), content.content},
                                      {QStringLiteral("defaultContent"), content.defaultContent},
                                      {QStringLiteral("url"), content.url},
                                      {QStringLiteral("description"), content.description}};
    const QString image = QFile::exists(content.image) ? content.image : QString();
    SdkTransport::post(
        this, addressOf(QStringLiteral("/sdk/share")), SdkTransport::Effect::Changes, fields,
        [type, result](const std::optional<QVariantMap> &reply, const QString &problem) {
            const ResponseState state = reply ? stateOf(*reply) : ResponseState::Fail;
            result(type, state, state == ResponseState::Fail ? errorOf(reply, problem) : ShareError{});
        },
        QStringLiteral("image"), image);
}

void ShareClient::getUserInfo(int type, UserInfoResult result)
{
    if (const std::optional<ShareError> error = unusable(type)) {
        QTimer::singleShot(0, this, [error = *error, result] { result(ResponseState::Fail, {}, error); });
        return;
    }
    const Platform &platform = m_platforms.value(type);
    const SdkTransport::Fields fields{{QStringLiteral("platform"), QString::number(type)},
                                      {QStringLiteral("client_id"), platform.appKey},
                                      {QStringLiteral("redirect_uri"), platform.redirectUri}};
    SdkTransport::post(this, addressOf(QStringLiteral("/sdk/authorize")), SdkTransport::Effect::Changes, fields,
                      [this, type, result](const std::optional<QVariantMap> &reply, const QString &problem) {
                          const ResponseState state = reply ? stateOf(*reply) : ResponseState::Fail;
                          if (state != ResponseState::Success) {
                              // A sign-in that ends without a user keeps no token of the platform.
                              cancelAuthorize(type);
                              result(state, {}, state == ResponseState::Fail ? errorOf(reply, problem) : ShareError{});
                              return;
                          }
                          const SocialUser user{type, reply->value(QStringLiteral("uid")).toString(),
                                                reply->value(QStringLiteral("nickname")).toString(),
                                                reply->value(QStringLiteral("icon")).toString()};
                          QJsonObject credentials = readCredentials();
                          credentials.insert(QString::number(type),
                                             QJsonObject{{QStringLiteral("uid"), user.uid},
                                                         {QStringLiteral("token"), reply->value(QStringLiteral("token")).toString()}});
                          writeCredentials(credentials);
                          result(ResponseState::Success, user, {});
                      });
}

std::optional<SocialCredential> ShareClient::getCredential(int type) const
{
    const QJsonObject credential = readCredentials().value(QString::number(type)).toObject();
    if (credential.isEmpty())
        return std::nullopt;
    return SocialCredential{credential.value(QStringLiteral("uid")).toString(), credential.value(QStringLiteral("token")).toString()};
}

bool ShareClient::hasAuthorized(int type) const
{
    return getCredential(type).has_value();
}

void ShareClient::cancelAuthorize(int type)
{
    QJsonObject credentials = readCredentials();
    if (credentials.contains(QString::number(type))) {
        credentials.remove(QString::number(type));
        writeCredentials(credentials);
    }
}

} // namespace platform
