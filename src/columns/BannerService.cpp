#include "columns/BannerService.h"

#include "columns/InfoListMerge.h"
#include "columns/InfoTableService.h"

void BannerService::requsetInfoList(const QVariantMap &params, Success success, Failed failed)
{
    InfoTableService(m_owner).requsetInfoList(
        params,
        [success, failed](const QString &replyText) {
            CacheMerge::handOn(insertInfoTable(replyText), success, failed);
        },
        failed);
}

CacheMerge::Outcome BannerService::insertInfoTable(const QString &replyText)
{
    return InfoListMerge().insertInfoTable(replyText);
}
