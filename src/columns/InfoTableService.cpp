#include "columns/InfoTableService.h"

#include "columns/TitleDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/StringUtil.h"


using platform::Values;

void InfoTableService::requsetInfoList(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(Values::textOf(params, QStringLiteral("url")), m_owner);
    const std::pair<const char *, const char *> fields[] = {
        {"resourceid", "resourceid"}, {"ordertype", "ordertype"}, {"topid", "topid"}, {"orderid", "max_id"},
        {"time", "max_id"},           {"page", "page"},           {"type", "type"},   {"flag", "flag"},
    };
    for (const auto &[field, key] : fields)
        request->setPostValue(QString::fromLatin1(field), Values::textOf(params, QString::fromLatin1(key)));
    PortalFormPost::start(request, timeOutSeconds, std::move(success), std::move(failed));
}

QList<TitleEntity> InfoTableService::findInfoList(const QVariantMap &params)
{
    const QVariant pageSize = params.value(QStringLiteral("pagesize"));
    const int size = StringUtil::isEmpty(pageSize, true) ? defaultPageSize : Values::intValue(Values::textOf(params, QStringLiteral("pagesize")));
    return TitleDao().findTitles(params, 1, size);
}
