#include "util/JsonUtil.h"

#include "platform/core/Json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

std::optional<QVariant> JsonUtil::jsonStringToObject(const QString &text)
{
    if (text.isNull())
        return std::nullopt;
    return platform::Json::parse(text.toUtf8());
}

std::optional<QVariant> JsonUtil::jsonStringToObject(const QString &text, const QMetaObject &objectType)
{
    const std::optional<QVariant> value = jsonStringToObject(text);
    if (!value)
        return std::nullopt;
    if (value->metaType().id() == QMetaType::QVariantList) {
        QVariantList objects;
        for (const QVariant &element : value->toList())
            objects.append(QVariant::fromValue(parseResult(element.toMap(), objectType)));
        return QVariant(objects);
    }
    if (value->metaType().id() == QMetaType::QVariantMap)
        return QVariant::fromValue(parseResult(value->toMap(), objectType));
    return std::nullopt;
}

QObject *JsonUtil::parseResult(const QVariantMap &dictionary, const QMetaObject &type)
{
    QObject *object = type.newInstance();
    if (!object)
        return nullptr;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        object->setProperty(it.key().toUtf8().constData(), it.value());
    return object;
}

std::optional<QString> JsonUtil::objectToJsonString(const QObject *object, const QStringList &propertiesName)
{
    if (!object)
        return std::nullopt;
    QJsonObject json;
    for (const QString &name : propertiesName) {
        const QVariant value = object->property(name.toUtf8().constData());
        if (!value.isValid())
            return std::nullopt;
        const QJsonValue jsonValue = QJsonValue::fromVariant(value);
        if (jsonValue.isUndefined() || (jsonValue.isNull() && !value.isNull() && value.metaType().id() != QMetaType::Nullptr))
            return std::nullopt;
        json.insert(name, jsonValue);
    }
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
}
