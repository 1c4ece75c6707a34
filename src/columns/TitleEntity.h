#pragma once

#include <QString>

#include <optional>

// One entry of an article list, and one row of TITLE. Every field is text; a new record has
// every field absent, and absent, SQL NULL and "" all read as empty.
struct TitleEntity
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
    Text downurl;
    Text originalurl;

    bool operator==(const TitleEntity &) const = default;
};
