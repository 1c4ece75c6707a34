#include "platform/core/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace platform {

std::optional<QVariant> Json::parse(const QByteArray &utf8)
{
    // QJsonDocument takes only objects and arrays; a one-element array carries any fragment.
    QByteArray wrapped;
    wrapped.reserve(utf8.size() + 2);
    wrapped.append('[').append(utf8).append(']');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().first().toVariant();
}

std::optional<QVariant> Json::parse(const QString &text)
{
    return parse(text.toUtf8());
}

QByteArray Json::serialize(const QVariant &value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isObject())
        return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    if (json.isArray())
        return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
    QByteArray fragment = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return fragment.mid(1, fragment.size() - 2);
}

} // namespace platform
