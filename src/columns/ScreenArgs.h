#pragma once

#include "columns/TitleEntity.h"
#include "scaffold/ScreenDelegate.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace platform {
class NavigationController;
}

// What a router gives the screen it opens: one struct per screen, its initialiser's values and
// its setters by name, each left at the screen's own default when the router sets nothing.
// Here are the columns' screens and the screens of other subsystems that the columns' routers
// open; a screen's maker reads its struct (ScreenMakers).

// The registration-lookup page, which the home menu and the channel of the lookups open.
struct KYQDJViewControllerArgs
{
    QString resourcename;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const KYQDJViewControllerArgs &) const = default;
};

// The channel screen.
struct BaseScrollDemoViewControllerArgs
{
    QString isFrom;
    QString channelid;
    QString titleName;
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const BaseScrollDemoViewControllerArgs &) const = default;
};

// The column list.
struct BaseTableDemoViewControllerArgs
{
    QString tStyle;
    QString isFrom;
    QString titleName;
    QString commontype;
    QString bannerid;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString resourceId;

    bool operator==(const BaseTableDemoViewControllerArgs &) const = default;
};

// The column group.
struct BaseMultiColumnViewControllerArgs
{
    QString isNavgation;
    QString resourceId;
    QString resourceName;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const BaseMultiColumnViewControllerArgs &) const = default;
};

// The card list.
struct BaseCardListViewControllerArgs
{
    QString articalUrl;
    bool isNavgation = false;
    QRectF viewFrame;
    QString resourceId;
    QString isFrom;
    QString titleName;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString pageSize;

    bool operator==(const BaseCardListViewControllerArgs &) const = default;
};

// The article list's initialiser, which the micro-blog list shares. The channel that embeds
// either list is its delegate and answers none of its calls.
struct InfoTableInitialiser
{
    QRectF frame;
    QString resourceId;
    QString orderType;
    QString pageSize;
    bool haveArtical = false;
    int articalStyle = 0;
    QString articalUrl;
    std::optional<QString> tableListUrl;
    QString tableStyle;
    // The embedding screen's navigation, which the list's own screens are pushed on.
    platform::NavigationController *navigation = nullptr;

    bool operator==(const InfoTableInitialiser &) const = default;
};

// The article list of a channel tab.
struct BaseInfoTableViewControllerArgs
{
    InfoTableInitialiser initialiser;
    QString commontype;
    QString bannerid;
    // The web-page items' title; none leaves them their page's own title.
    std::optional<QString> resourceName;

    bool operator==(const BaseInfoTableViewControllerArgs &) const = default;
};

// The tiled page.
struct TiledPageViewControllerArgs
{
    QString parentsID;

    bool operator==(const TiledPageViewControllerArgs &) const = default;
};

// The topic list. Its one opener, the catalogue, answers none of its calls: it gets no delegate.
struct TopicBaseArgs
{
    QString url;
    QString resid;
    qint32 pagesize = 0;

    bool operator==(const TopicBaseArgs &) const = default;
};

// The weather screen.
struct WeaterViewControllerArgs
{
    QString resourceId;
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const WeaterViewControllerArgs &) const = default;
};

// The opinion-solicitation list.
struct SurveyViewControllerArgs
{
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const SurveyViewControllerArgs &) const = default;
};

// The questionnaire list.
struct OnlineTableViewControllerArgs
{
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const OnlineTableViewControllerArgs &) const = default;
};

// The in-app web page.
struct BaseWebViewViewControllerArgs
{
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;
    QString urlString;
    // None shows the page's own title; an empty text is a title too.
    std::optional<QString> titleName;

    bool operator==(const BaseWebViewViewControllerArgs &) const = default;
};

// The letters hub.
struct InterActiveViewControllerArgs
{
    QString sysid;
    QString nvName;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const InterActiveViewControllerArgs &) const = default;
};

// The report list.
struct SubmitViewControllerArgs
{
    QString resourceid;
    QString resourcename;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const SubmitViewControllerArgs &) const = default;
};

// The article screen. Its delegate is the opener, told which row was read when it answers.
struct BaseAnotherArticleViewControllerArgs
{
    TitleEntity dataObject;
    QString url;
    ScreenDelegate delegate = ScreenDelegate::None;
    int indexOfPage = 0;

    bool operator==(const BaseAnotherArticleViewControllerArgs &) const = default;
};

// The picture set, of the routed record.
struct kuTuViewControllerArgs
{
    TitleEntity titleEntity;

    bool operator==(const kuTuViewControllerArgs &) const = default;
};

// The full-screen movie player.
struct MoviePlayerViewControllerArgs
{
    QString url;

    bool operator==(const MoviePlayerViewControllerArgs &) const = default;
};

// The driving-route page.
struct BaiduMapViewControllerArgs
{
    QString targetCityName;
    QString strPoiLocation;

    bool operator==(const BaiduMapViewControllerArgs &) const = default;
};

// The street-view page.
struct StreetWebViewViewControllerArgs
{
    QString strPoiLocation;

    bool operator==(const StreetWebViewViewControllerArgs &) const = default;
};

// The results of a channel's search box.
struct QWLMDSearchViewControllerArgs
{
    QString keyword;
    QString type;
    QString resourceid;

    bool operator==(const QWLMDSearchViewControllerArgs &) const = default;
};

// The micro-blog list of a channel tab.
struct WeiboInfoTableViewControllerArgs
{
    InfoTableInitialiser initialiser;
    QString weiboTpye;

    bool operator==(const WeiboInfoTableViewControllerArgs &) const = default;
};
