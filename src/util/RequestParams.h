#pragma once

#include <QString>
#include <QVariantMap>

// Request dictionaries carry a value only when it says something.
class RequestParams
{
public:
    // Puts the value under the key unless it is blank once trimmed.
    static void putUnlessBlank(QVariantMap &params, const QString &key, const QString &value);
};
