#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QVariant>

// One answer of a route: status, body and its content type.
struct RouteReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json;charset=UTF-8";
    // Further headers, such as Content-Encoding for a packed body.
    QList<QPair<QByteArray, QByteArray>> headers;

    static RouteReply json(const QVariant &value);
    static RouteReply json(const QJsonObject &object);
    // The portal's refusal of a bad request: {"errorCode": "1", "errorMsg": message}.
    static RouteReply refusal(const QString &message);
    static RouteReply html(const QByteArray &page);
    static RouteReply file(const QByteArray &data, const QByteArray &contentType);
    // The picture as a PNG file.
    static RouteReply png(const QImage &picture);
    static RouteReply notFound();
};
