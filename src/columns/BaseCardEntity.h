#pragma once

#include <QString>

#include <optional>

// A card of a card list or an item of a card: one record for both. A card carries the card
// list's id and the card fields (tagid, tagname, cardTime, cardOrderId); an item carries the
// list-item fields and the id of its card in tagid. Every field is text.
struct BaseCardEntity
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
    Text downurl;
    Text originalurl;
    Text tagid;
    Text tagname;
    Text cardTime;
    Text cardOrderId;

    bool operator==(const BaseCardEntity &) const = default;
};
