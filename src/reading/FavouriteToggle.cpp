/*
 * Saves an item to the favourites or takes it out, deciding by its id in CollectionDao.
 */
#include "reading/FavouriteToggle.h"

#include "reading/CollectionDao.h"
#include "util/PentharUtil.h"

bool FavouriteToggle::isSaved(const TitleEntity &record)
{
    // checksame() is true while the id is not stored yet, hence the negation.
    return !CollectionDao().checksame(record.strInfoId.value_or(QString()));
}

bool FavouriteToggle::toggle(const TitleEntity &record)
{
    // A write that fails leaves the item as it was, and the answer says so.
    const QString infoId = record.strInfoId.value_or(QString());
    CollectionDao dao;
    if (dao.checksame(infoId))
        return dao.doInsert(changeEntity(record));
    // Negated because the answer is the saved state: a removal that fails returns true, still
    // saved.
    return !dao.cleanResource(infoId);
}

CollectionEntity FavouriteToggle::changeEntity(const TitleEntity &record)
{
    CollectionEntity entity{record};
    entity.downurl.reset();
    entity.originalurl.reset();
    entity.collectionTime = getTimeNow();
    return entity;
}

QString FavouriteToggle::getTimeNow()
{
    return PentharUtil::getTimeNow();
}
