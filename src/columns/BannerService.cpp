#include "columns/BannerService.h"

#include "columns/InfoListMerge.h"
#include "columns/InfoTableService.h"

void BannerService::requsetInfoList(const QVariantMap &params, Success success, Failed failed)
{
    InfoTableService().requsetInfoList(
        params,
        [success](const QString &replyText) {
            BannerService().insertInfoTable(replyText);
            if (success)
                success();
        },
        failed);
}

void BannerService::insertInfoTable(const QString &replyText)
{
    InfoListMerge().insertInfoTable(replyText);
}
