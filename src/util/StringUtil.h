#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Text helpers of the base library. A null QString stands for nil where an operation tells
// nil apart (trim, replace, the searches); indices are 32-bit, -1 when not found.
class StringUtil
{
public:
    // The universal empty test: nil, the null marker, "" and (with needTrim) blank text.
    static bool isEmpty(const QVariant &value, bool needTrim);
    static bool isEmpty(const QString &value, bool needTrim);
    static bool isEmpty(const std::optional<QString> &value, bool needTrim);
    static QString trim(const QString &text);
    // Nil (an invalid QVariant) when the value is empty after trimming, else the value.
    static QVariant getValue(const QVariant &value);

    // Writes "range:%lu" with the position found (the device's not-found value when absent).
    static bool isContain(const QString &text, const QString &searchStr);
    static bool startWith(const QString &text, const QString &searchStr);
    static bool endWith(const QString &text, const QString &searchStr);
    static int indexOf(const QString &text, const QString &searchStr);
    static int lastIndexOf(const QString &text, const QString &searchStr);
    static bool equals(const QString &text, const QString &otherStr);
    static bool equalsIgnoreCase(const QString &text, const QString &otherStr);
    static QString replace(const QString &text, const QString &searchStr, const QString &replaceStr);
    static QString jion(const QStringList &array, const QString &separator);
    static QString subString(const QString &text, int startIndex, int endIndex);
    static QString subString(const QString &text, int startIndex);

    static QString encodeURI(const QString &text);
    static QString uuidString();
    static QString escapeSql(const QString &text);
    static QString stringToBase64(const QString &text);
    // Nothing when the decoded bytes are not UTF-8.
    static std::optional<QString> base64ToString(const QString &text);

    // A null QString when the application installs no such resource.
    static QString getAppFileByName(const QString &name, const QString &type);
    static QString getDocPath();
    static QString getCachePath();
    static QString getTmpPath();
    static QString getAppPath();
    static QString getDocFilePathByName(const QString &name);
    static QString getCacheFilePathByName(const QString &name);
    static QString getTmpFilePathByName(const QString &name);
};
