#include "reading/FavouriteToggle.h"

#include "reading/CollectionDao.h"
#include "util/PentharUtil.h"

bool FavouriteToggle::isSaved(const TitleEntity &record)
{
    return !CollectionDao().checksame(record.strInfoId.value_or(QString()));
}

bool FavouriteToggle::toggle(const TitleEntity &record)
{
    // A write that fails leaves the item as it was, and the answer says so.
    const QString infoId = record.strInfoId.value_or(QString());
    CollectionDao dao;
    if (dao.checksame(infoId))
        return dao.doInsert(changeEntity(record));
    return !dao.cleanResource(infoId);
}

CollectionEntity FavouriteToggle::changeEntity(const TitleEntity &record)
{
    return {.strInfoId = record.strInfoId,
            .strTopId = record.strTopId,
            .strOrderId = record.strOrderId,
            .strInfoPic = record.strInfoPic,
            .strInfoTitleUrl = record.strInfoTitleUrl,
            .strInfoTitle = record.strInfoTitle,
            .strSubtitle = record.strSubtitle,
            .strInfoSubtext = record.strInfoSubtext,
            .strInfoResourceId = record.strInfoResourceId,
            .strInfoTime = record.strInfoTime,
            .strInfoFrom = record.strInfoFrom,
            .strPoiLocation = record.strPoiLocation,
            .strPoiType = record.strPoiType,
            .strPoiName = record.strPoiName,
            .strSource = record.strSource,
            .ztname = record.ztname,
            .ztid = record.ztid,
            .infoType = record.infoType,
            .listType = record.listType,
            .strInfoIsRead = record.strInfoIsRead,
            .collectionTime = getTimeNow()};
}

QString FavouriteToggle::getTimeNow()
{
    return PentharUtil::getTimeNow();
}
