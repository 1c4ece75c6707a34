#include "util/RequestParams.h"

#include "util/StringUtil.h"

void RequestParams::putUnlessBlank(QVariantMap &params, const QString &key, const QString &value)
{
    if (!StringUtil::isEmpty(value, true))
        params.insert(key, value);
}
