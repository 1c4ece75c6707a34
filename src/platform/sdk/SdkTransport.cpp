#include "platform/sdk/SdkTransport.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace platform {

namespace {

constexpr int timeoutMilliseconds = 15000;

QHttpMultiPart *multipartBody(const SdkTransport::Fields &fields, const QString &fileField, const QString &filePath)
{
    auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        part.setBody(value.toUtf8());
        body->append(part);
    }
    auto *file = new QFile(filePath, body);
    if (file->open(QIODevice::ReadOnly)) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(fileField, QFileInfo(filePath).fileName()));
        part.setBodyDevice(file);
        body->append(part);
    }
    return body;
}

} // namespace

SdkTransport::SdkTransport(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
}

void SdkTransport::post(const QUrl &url, const Fields &fields, Done done, const QString &fileField, const QString &filePath)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMilliseconds);
    QNetworkReply *reply = nullptr;
    if (filePath.isEmpty()) {
        QByteArrayList pairs;
        for (const auto &[name, value] : fields)
            pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = m_network->post(request, pairs.join('&'));
    } else {
        QHttpMultiPart *body = multipartBody(fields, fileField, filePath);
        reply = m_network->post(request, body);
        body->setParent(reply);
    }
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            done(std::nullopt, reply->errorString());
            return;
        }
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        if (!document.isObject()) {
            done(std::nullopt, QStringLiteral("unreadable reply"));
            return;
        }
        done(document.object().toVariantMap(), QString());
    });
}

} // namespace platform
