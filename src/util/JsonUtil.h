#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// JSON text to values and objects, and back.
class JsonUtil
{
public:
    // A dictionary, array, string, number or the null marker; a bare value at the top level
    // is allowed. Nothing for a null text and for text that is not JSON.
    static std::optional<QVariant> jsonStringToObject(const QString &text);
    // Each dictionary made an object of the type (parseResult): an array gives a QVariantList of
    // QObject pointers, a dictionary one QObject pointer; the caller owns them. Nothing else.
    static std::optional<QVariant> jsonStringToObject(const QString &text, const QMetaObject &objectType);
    // A new object (Q_INVOKABLE default constructor) whose property named by each key is set to
    // the key's value unchanged; a key without a declared property becomes a dynamic property.
    static QObject *parseResult(const QVariantMap &dictionary, const QMetaObject &type);
    // Indented JSON of the named properties; nothing when they do not form a JSON object.
    static std::optional<QString> objectToJsonString(const QObject *object, const QStringList &propertiesName);
};
