#include "personal/SubscriptionColumnRouter.h"

std::optional<ColumnRoute> SubscriptionColumnRouter::route(const SubListEntity &column, const ColumnRouter::HasSubColumns &hasSubColumns)
{
    MultiColumnEntity entity;
    entity.resourceId = column.resourceid;
    entity.resourceName = column.resourcename;
    entity.resourceType = column.resourcetype;
    entity.cateimgUrl = column.cateimgurl;
    entity.orderid = column.orderid;
    entity.hudongtype = column.hudongtype;
    entity.parentsID = column.parid;
    entity.hudongurl = column.hudongurl;
    entity.commontype = column.commontype;
    entity.bannerid = column.bannerid;
    return ColumnRouter::route(entity, hasSubColumns, false);
}

platform::ViewController *SubscriptionColumnRouter::open(const SubListEntity &column, const ScreenMakers &makers)
{
    const std::optional<ColumnRoute> chosen = route(column);
    return chosen ? ColumnRouter::open(*chosen, makers) : nullptr;
}
