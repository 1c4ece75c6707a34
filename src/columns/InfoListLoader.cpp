#include "columns/InfoListLoader.h"

#include "columns/InfoListMerge.h"
#include "columns/InfoTableService.h"
#include "util/FlagDao.h"
#include "util/RequestParams.h"
#include "util/StringUtil.h"

InfoListLoader::InfoListLoader(const QString &resourceId, const QString &orderType, const QString &pageSize,
                               const std::optional<QString> &tableListUrl, QObject *parent)
    : PagedList(EmptyRefresh::Clears, parent)
    , m_resourceId(resourceId)
    , m_orderType(orderType)
    , m_pageSize(pageSize)
    , m_tableListUrl(tableListUrl)
{
}

bool InfoListLoader::readCachedPage()
{
    QVariantMap params;
    RequestParams::putUnlessBlank(params, QStringLiteral("resourceid"), m_resourceId);
    RequestParams::putUnlessBlank(params, QStringLiteral("ordertype"), m_orderType);
    RequestParams::putUnlessBlank(params, QStringLiteral("pagesize"), m_pageSize);
    const QList<TitleEntity> cached = InfoTableService::findInfoList(params);
    if (cached.isEmpty())
        return false;
    setRows(cached);
    return true;
}

QVariantMap InfoListLoader::fields() const
{
    return {{QStringLiteral("resourceid"), m_resourceId},
            {QStringLiteral("ordertype"), m_orderType},
            {QStringLiteral("page"), m_pageSize},
            {QStringLiteral("url"), m_tableListUrl.value_or(QString())}};
}

QString InfoListLoader::storedStamp() const
{
    return FlagDao::storedStamp(FlagKind::ArticleList, m_resourceId);
}

void InfoListLoader::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    InfoTableService(requestOwner()).requsetInfoList(
        params, [merged = std::move(merged)](const QString &replyText) { merged(InfoListMerge().insertInfoTable(replyText)); },
        std::move(failed));
}

QVariantMap InfoListLoader::anchorOf(Kind kind, const TitleEntity &row) const
{
    const std::optional<QString> anchor = m_orderType == QLatin1String("1") ? row.strOrderId : row.strInfoTime;
    if (kind == Kind::Refresh && StringUtil::isEmpty(anchor, false))
        return {};
    return {{QStringLiteral("max_id"), anchor.value_or(QString())}, {QStringLiteral("topid"), row.strTopId.value_or(QString())}};
}

QList<TitleEntity> InfoListLoader::readPage(const QVariantMap &params)
{
    return InfoTableService::findInfoList(params);
}
