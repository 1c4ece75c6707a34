#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Array helpers of the base library; indices are 32-bit, -1 when not found.
class ArrayUtil
{
public:
    // Every piece between separators, empty ones included; nothing for a null text.
    static std::optional<QStringList> splitString(const QString &text, const QString &separator);
    static bool isContain(const QVariantList &array, const QVariant &searchObj);
    static bool isEmpty(const QVariantList &array);
    static QVariant getObject(const QVariantList &array, int index);
    static int indexOf(const QVariantList &array, const QVariant &searchObj);
    static int lastIndexOf(const QVariantList &array, const QVariant &searchObj);
    static QVariantList subArray(const QVariantList &array, int startIndex, int endIndex);
    // Nil (an invalid QVariant) for an empty array.
    static QVariant lastObject(const QVariantList &array);
    static QVariantList add(const QVariantList &array, const QVariant &obj);
    static QVariantList addAll(const QVariantList &array, const QVariantList &objs);
    static QVariantList coventToMutableArray(const QVariantList &array);
    // The distinct elements in ascending order.
    static QVariantList sort(const QVariantList &array);
    static QVariantList reverse(const QVariantList &array);
};
