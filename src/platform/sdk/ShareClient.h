#pragma once

#include "platform/sdk/ResponseState.h"
#include "platform/sdk/ShareContent.h"
#include "platform/sdk/ShareError.h"
#include "platform/sdk/SocialCredential.h"
#include "platform/sdk/SocialUser.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {

// Social sharing and sign-in. Platforms are known by their ShareType numbers. Sign-in and
// shares go to the stand-in server whose address the application sets: "/sdk/authorize" answers a
// user, a cancel or a failure, and "/sdk/share" takes the share. Credentials live in the app
// home, so an authorisation outlasts the process. Answers come on the main thread, once.
class ShareClient : public QObject
{
    Q_OBJECT
public:
    using UserInfoResult = std::function<void(ResponseState state, const SocialUser &userInfo, const ShareError &error)>;
    using ShareResult = std::function<void(int type, ResponseState state, const ShareError &error)>;

    // The one the application uses; tests make their own.
    static ShareClient &instance();
    explicit ShareClient(QObject *parent = nullptr);

    // Where the stand-in server answers; later requests go there.
    void setServerUrl(const QUrl &url) { m_serverUrl = url; }
    QUrl serverUrl() const { return m_serverUrl; }

    void registerApp(const QString &appKey);
    bool isRegistered() const { return !m_appKey.isEmpty(); }

    void connectSinaWeibo(const QString &appKey, const QString &appSecret, const QString &redirectUri);
    void connectTencentWeibo(const QString &appKey, const QString &appSecret, const QString &redirectUri);
    void connectQZone(const QString &appKey, const QString &appSecret);
    void connectQQ(const QString &appId);
    // WeChat friends and moments both.
    void connectWeChat(const QString &appId);
    void connectSMS();
    bool isConnected(int type) const;

    // A URL another application opened us with: YES when it calls back one of our platforms.
    bool handleOpenURL(const QUrl &url, const QString &sourceApplication = {}, const QVariant &annotation = {});

    void shareContent(int type, const ShareContent &content, ShareResult result);

    // Authorises the platform and answers the person's record; a cancel or a failure also
    // forgets the platform's earlier credential.
    void getUserInfo(int type, UserInfoResult result);
    std::optional<SocialCredential> getCredential(int type) const;
    bool hasAuthorized(int type) const;
    void cancelAuthorize(int type);

private:
    struct Platform
    {
        QString appKey;
        QString redirectUri;
        QStringList urlSchemes;
    };

    void connectPlatform(int type, const Platform &platform);
    std::optional<ShareError> unusable(int type) const;
    QUrl addressOf(const QString &path) const;

    QUrl m_serverUrl;
    QString m_appKey;
    QHash<int, Platform> m_platforms;
};

} // namespace platform
