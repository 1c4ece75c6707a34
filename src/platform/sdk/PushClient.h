#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QTimer;

namespace platform {

// The push service. Once started and given the device token it registers the device with the
// push server (the application sets its address) and asks it for new pushes every
// "push-poll-interval" milliseconds (default 3000); each push arrives as notificationReceived
// with its payload dictionary, on the main thread.
class PushClient : public QObject
{
    Q_OBJECT
public:
    // The one the application uses, whose pushes go to the shared application's
    // receiveRemoteNotification; tests make their own.
    static PushClient &instance();
    explicit PushClient(QObject *parent = nullptr);

    // The token this installation registers with: made once and kept in the app home.
    static QByteArray deviceToken();

    // Where the push server answers; later requests go there.
    void setServerUrl(const QUrl &url) { m_serverUrl = url; }
    QUrl serverUrl() const { return m_serverUrl; }

    void startApp(quint32 accessId, const QString &appKey);
    bool isStarted() const { return m_accessId != 0; }

    // Registers the token and answers it as text (lower-case hexadecimal).
    QString registerDevice(const QByteArray &deviceToken);
    QString deviceTokenText() const { return m_token; }

    // The options the application was launched with, and a payload it received: reported to
    // the push server as opened. A plain launch brings no options and reports nothing.
    void handleLaunching(const std::optional<QVariantMap> &launchOptions);
    void handleReceiveNotification(const QVariantMap &payload);

    void setTag(const QString &tag);
    void delTag(const QString &tag);
    void setAccount(const QString &account);

signals:
    // Once for each push, however often a lost reply makes the server hand it out.
    void notificationReceived(const QVariantMap &payload);
    // Whether the push server took a registration; one that failed is not sent again by itself.
    void registrationEnded(bool registered);

private:
    void sendRegistration();
    void report(const QString &path, const QVariantMap &dictionary);
    void poll();
    QUrl addressOf(const QString &path) const;

    QUrl m_serverUrl;
    quint32 m_accessId = 0;
    QString m_token;
    QString m_account;
    QSet<QString> m_tags;
    bool m_polling = false;
    QTimer *m_pollTimer;
    // The pushes shown since the last poll the server answered, which the next poll confirms.
    QStringList m_unconfirmed;
};

} // namespace platform
