#pragma once

#include <QString>

#include <optional>

// The kinds of cached resource that carry the server's update stamp, by their stored code.
enum class FlagKind {
    HomeMenu = 1,          // first.do
    ChannelColumns = 2,    // chancates.do: a channel's columns, also a tiled page's
    ArticleList = 3,       // infolist.do: an article list, also a banner's
    ColumnGroup = 4,       // cates.do
    SplashPictures = 5,    // splash.do
    WeatherCities = 6,     // area.do
    PushedMessages = 7,    // pushinfolist.do
    SubscriptionDimensions = 8, // bookcatesdimension.do
    SubscriptionList = 9,  // bookcateslist.do
    CardList = 10,         // cardinfolist.do
};

// The server's update stamp of one cached resource, kept in FLAGS. A resource is its kind
// ("1" to "10") and its id; a new entity has all three fields nil.
struct FlagEntity
{
    std::optional<QString> flag;
    std::optional<QString> type;
    std::optional<QString> resourcesID;

    static QString code(FlagKind kind) { return QString::number(static_cast<int>(kind)); }
    // The stamp a reply brought for a resource.
    static FlagEntity of(FlagKind kind, const std::optional<QString> &resourceId, const std::optional<QString> &stamp)
    {
        return {stamp, code(kind), resourceId};
    }
};
