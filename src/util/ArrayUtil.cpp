#include "util/ArrayUtil.h"

#include <algorithm>

std::optional<QStringList> ArrayUtil::splitString(const QString &text, const QString &separator)
{
    if (text.isNull())
        return std::nullopt;
    if (separator.isEmpty())
        return QStringList{text};
    return text.split(separator);
}

bool ArrayUtil::isContain(const QVariantList &array, const QVariant &searchObj)
{
    return array.contains(searchObj);
}

bool ArrayUtil::isEmpty(const QVariantList &array)
{
    return array.isEmpty();
}

QVariant ArrayUtil::getObject(const QVariantList &array, int index)
{
    return array.value(index);
}

int ArrayUtil::indexOf(const QVariantList &array, const QVariant &searchObj)
{
    return static_cast<int>(array.indexOf(searchObj));
}

int ArrayUtil::lastIndexOf(const QVariantList &array, const QVariant &searchObj)
{
    return static_cast<int>(array.lastIndexOf(searchObj));
}

QVariantList ArrayUtil::subArray(const QVariantList &array, int startIndex, int endIndex)
{
    return array.mid(startIndex, endIndex - startIndex);
}

QVariant ArrayUtil::lastObject(const QVariantList &array)
{
    return array.isEmpty() ? QVariant() : array.last();
}

QVariantList ArrayUtil::add(const QVariantList &array, const QVariant &obj)
{
    return array + QVariantList{obj};
}

QVariantList ArrayUtil::addAll(const QVariantList &array, const QVariantList &objs)
{
    return array + objs;
}

QVariantList ArrayUtil::coventToMutableArray(const QVariantList &array)
{
    return array;
}

QVariantList ArrayUtil::sort(const QVariantList &array)
{
    const auto less = [](const QVariant &a, const QVariant &b) {
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    };
    QVariantList sorted = array;
    std::stable_sort(sorted.begin(), sorted.end(), less);
    QVariantList distinct;
    for (const QVariant &value : sorted) {
        if (distinct.isEmpty() || QVariant::compare(distinct.last(), value) != QPartialOrdering::Equivalent)
            distinct.append(value);
    }
    return distinct;
}

QVariantList ArrayUtil::reverse(const QVariantList &array)
{
    QVariantList reversed = array;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}
