#include "columns/BannerService.h"

#include "columns/InfoListMerge.h"
#include "columns/InfoTableService.h"

void BannerService::requsetInfoList(const QVariantMap &params, Success success, Failed failed)
{
    InfoTableService().requsetInfoList(
        params,
        [success, failed](const QString &replyText) {
            const Failed &next = BannerService().insertInfoTable(replyText) == CacheMerge::Outcome::WriteFailed ? failed : success;
            if (next)
                next();
        },
        failed);
}

CacheMerge::Outcome BannerService::insertInfoTable(const QString &replyText)
{
    return InfoListMerge().insertInfoTable(replyText);
}
