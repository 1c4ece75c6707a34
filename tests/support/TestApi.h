#pragma once

#include "Touch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <memory>

// Steers the sample portal over its test API, as a script outside the client would.
inline QByteArray postTestApi(const QString &portalUrl, const QString &path, const QList<QPair<QString, QString>> &fields)
{
    QNetworkAccessManager network;
    QByteArrayList pairs;
    for (const auto &[name, value] : fields)
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    QNetworkRequest request{QUrl(portalUrl + path)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, pairs.join('&')));
    Touch::waitFor([&] { return reply->isFinished(); });
    return reply->readAll();
}
