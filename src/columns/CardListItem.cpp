#include "columns/CardListItem.h"

#include <utility>

namespace {

const std::pair<BaseCardEntity::Text BaseCardEntity::*, TitleEntity::Text TitleEntity::*> fields[] = {
    {&BaseCardEntity::strInfoId, &TitleEntity::strInfoId},
    {&BaseCardEntity::strTopId, &TitleEntity::strTopId},
    {&BaseCardEntity::strOrderId, &TitleEntity::strOrderId},
    {&BaseCardEntity::strInfoPic, &TitleEntity::strInfoPic},
    {&BaseCardEntity::strInfoTitleUrl, &TitleEntity::strInfoTitleUrl},
    {&BaseCardEntity::strInfoTitle, &TitleEntity::strInfoTitle},
    {&BaseCardEntity::strSubtitle, &TitleEntity::strSubtitle},
    {&BaseCardEntity::strInfoSubtext, &TitleEntity::strInfoSubtext},
    {&BaseCardEntity::strInfoResourceId, &TitleEntity::strInfoResourceId},
    {&BaseCardEntity::strInfoTime, &TitleEntity::strInfoTime},
    {&BaseCardEntity::strInfoFrom, &TitleEntity::strInfoFrom},
    {&BaseCardEntity::strPoiLocation, &TitleEntity::strPoiLocation},
    {&BaseCardEntity::strPoiType, &TitleEntity::strPoiType},
    {&BaseCardEntity::strPoiName, &TitleEntity::strPoiName},
    {&BaseCardEntity::strSource, &TitleEntity::strSource},
    {&BaseCardEntity::ztname, &TitleEntity::ztname},
    {&BaseCardEntity::ztid, &TitleEntity::ztid},
    {&BaseCardEntity::infoType, &TitleEntity::infoType},
    {&BaseCardEntity::listType, &TitleEntity::listType},
};

} // namespace

TitleEntity CardListItem::toTitle(const BaseCardEntity &item)
{
    TitleEntity record;
    for (const auto &[cardField, titleField] : fields)
        record.*titleField = item.*cardField;
    return record;
}

BaseCardEntity CardListItem::fromTitle(const TitleEntity &record)
{
    BaseCardEntity item;
    for (const auto &[cardField, titleField] : fields)
        item.*cardField = record.*titleField;
    return item;
}
