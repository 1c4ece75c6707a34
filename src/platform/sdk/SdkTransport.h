#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace platform {

// The outside services' own wire: form posts answered with a JSON object. Kept apart from the
// portal's HTTP client on purpose, as an SDK brings its own.
class SdkTransport : public QObject
{
    Q_OBJECT
public:
    using Fields = QList<QPair<QString, QString>>;
    // The reply object, or nothing with a description of what went wrong.
    using Done = std::function<void(const std::optional<QVariantMap> &reply, const QString &problem)>;

    explicit SdkTransport(QObject *parent = nullptr);

    // With a file path the post is multipart and carries the file under fileField.
    void post(const QUrl &url, const Fields &fields, Done done, const QString &fileField = {},
              const QString &filePath = {});

private:
    QNetworkAccessManager *m_network;
};

} // namespace platform
