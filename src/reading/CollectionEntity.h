#pragma once

#include <QString>

#include <optional>

// A favourite as it is written to COLLECTION: the list item's fields without its two article
// links, and the moment it was saved (milliseconds since 1970, as text).
struct CollectionEntity
{
    using Text = std::optional<QString>;

    Text strInfoId;
    Text strTopId;
    Text strOrderId;
    Text strInfoPic;
    Text strInfoTitleUrl;
    Text strInfoTitle;
    Text strSubtitle;
    Text strInfoSubtext;
    Text strInfoResourceId;
    Text strInfoTime;
    Text strInfoFrom;
    Text strPoiLocation;
    Text strPoiType;
    Text strPoiName;
    Text strSource;
    Text ztname;
    Text ztid;
    Text infoType;
    Text listType;
    Text strInfoIsRead;
    Text collectionTime;

    bool operator==(const CollectionEntity &) const = default;
};
