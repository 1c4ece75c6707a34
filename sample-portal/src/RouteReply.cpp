#include "RouteReply.h"

#include <QBuffer>
#include <QJsonDocument>

RouteReply RouteReply::json(const QVariant &value)
{
    return {200, QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact), "application/json;charset=UTF-8"};
}

RouteReply RouteReply::json(const QJsonObject &object)
{
    return {200, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json;charset=UTF-8"};
}

RouteReply RouteReply::refusal(const QString &message)
{
    return json(QJsonObject{{QStringLiteral("errorCode"), QStringLiteral("1")}, {QStringLiteral("errorMsg"), message}});
}

RouteReply RouteReply::html(const QByteArray &page)
{
    return {200, page, "text/html;charset=UTF-8"};
}

RouteReply RouteReply::file(const QByteArray &data, const QByteArray &contentType)
{
    return {200, data, contentType};
}

RouteReply RouteReply::png(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return file(data, "image/png");
}

RouteReply RouteReply::notFound()
{
    return {404, "{\"errorCode\":\"404\",\"errorMsg\":\"not found\"}", "application/json;charset=UTF-8"};
}
