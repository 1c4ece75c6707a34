#pragma once

#include "columns/TitleEntity.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace platform {
class ViewController;
}

// Opens a tapped list item by its information type. Every screen that lists items routes
// them here with its own Copy, which says where its copy of the table differs.
class ItemRouter
{
public:
    enum class Target { None, Article, PictureSet, WebPage, Video, DrivingRoute, StreetView, ColumnList, Channel };
    enum class MapChoice { ByPoiType, StreetViewAlways };

    struct Copy
    {
        // The article screen's content address.
        QString articalUrl;
        // The last information type the screen handles: "9", or "4" for the favourites.
        int lastType = 9;
        // The web page's title: the article list's column name, empty elsewhere.
        QString webPageTitle;
        MapChoice mapChoice = MapChoice::ByPoiType;
    };

    struct Route
    {
        Target target = Target::None;
        // The values the target is given, under its property names.
        QVariantMap values;
    };

    static Copy infoList(const QString &articalUrl, const QString &resourceName);
    static Copy cardList(const QString &articalUrl);
    static Copy search();
    static Copy favourites(const QString &url);
    static Copy messageCentre();
    static Copy push();

    // A row outside the list opens nothing, whatever the copy.
    static Route route(const Copy &copy, const QList<TitleEntity> &list, int index);
    // Pushes the route's screen on the root navigation; none for targets not in the application.
    static platform::ViewController *open(const Route &route);
};
