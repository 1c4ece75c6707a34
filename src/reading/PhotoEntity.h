#pragma once

#include <QString>

#include <optional>

// One picture of the photo browser, filled by the article pages and by the picture set.
struct PhotoEntity
{
    std::optional<QString> strTitle;
    std::optional<QString> strDetail;
    std::optional<QString> strUrl;
    std::optional<QString> strTitleId;
    std::optional<QString> strTime;
    std::optional<QString> strFrom;
    std::optional<QString> strResourceid;
    std::optional<QString> strTextstyle;

    bool operator==(const PhotoEntity &) const = default;
};
