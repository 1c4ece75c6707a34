/*
 * Turns a route, which is a variant of argument structs, into one line of readable text for
 * QTest's failure output. A toString overload hands the route to routeText, which calls describe;
 * the optional and variant forms of describe unwrap the value until the overload for the concrete
 * struct is reached. That overload builds its text with a short-lived RouteText, chaining one
 * field call per printed member and ending in text(). No state is shared between calls. MaybeRoute
 * and withRecord serve the other side, the expected routes in a test's table.
 */
#pragma once

// Routes as text, so that a failed comparison of two routes shows the screen and every field:
// QCOMPARE finds these toString overloads by argument-dependent lookup.

#include "columns/ChannelTabRouter.h"
#include "columns/ColumnRouter.h"
#include "columns/ItemRouter.h"
#include "shell/CatalogueRouter.h"
#include "shell/MenuRouter.h"
#include "shell/UserMenuRouter.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <variant>

// A table column holding a route or nothing. A column of std::optional<Route> does not compile:
// Qt's type registry takes it for ordered, as it asks only whether the variant declares "<".
template<typename Route>
struct MaybeRoute
{
    // A default-made value means "no route"; a table row that expects nothing uses this one.
    MaybeRoute() = default;
    // Deliberately not explicit, so a row can give a screen's argument struct directly: going
    // through Route first would take two user-defined conversions, which C++ does not chain by
    // itself. Copying a MaybeRoute still picks the implicit copy constructor, since a non-template
    // wins over a template with the same parameter type.
    template<typename Args>
    MaybeRoute(const Args &args)
        : route(Route(args))
    {
    }

    // The member to compare with a router's answer: as a std::optional it has toString overloads
    // below, which MaybeRoute itself has not.
    std::optional<Route> route;
};

// The expected route with the routed record filled in, where it opens an article or a picture
// set: table rows leave the record to the test that makes it.
inline std::optional<ItemRoute> withRecord(std::optional<ItemRoute> route, const TitleEntity &record)
{
    // An expected "nothing" stays nothing, and the dereferences below need a value.
    if (route) {
        // get_if gives null unless the variant holds exactly this struct, so a route to another
        // screen passes through unchanged.
        if (auto *article = std::get_if<BaseAnotherArticleViewControllerArgs>(&*route))
            article->dataObject = record;
        if (auto *pictures = std::get_if<kuTuViewControllerArgs>(&*route))
            pictures->titleEntity = record;
    }
    return route;
}

// "Screen{name=value, ...}", one field after another.
class RouteText
{
public:
    // The screen name is read as Latin-1, as are the field names, so both should be plain ASCII
    // literals.
    explicit RouteText(const char *screen)
        : m_screen(QString::fromLatin1(screen))
    {
    }

    // Text values are quoted, so that an empty string or a trailing space can be seen in the
    // output.
    RouteText &field(const char *name, const QString &value) { return add(name, quoted(value)); }
    // Keeps an absent value apart from an empty one: the first prints as <absent> without quotes,
    // the second as "".
    RouteText &field(const char *name, const std::optional<QString> &value)
    {
        return add(name, value ? quoted(*value) : QStringLiteral("<absent>"));
    }
    // A string literal passed as the value would land here and print "true", because pointer to
    // bool is a standard conversion and beats the one to QString. Pass a QString instead.
    RouteText &field(const char *name, bool value) { return add(name, value ? QStringLiteral("true") : QStringLiteral("false")); }
    RouteText &field(const char *name, int value) { return add(name, QString::number(value)); }
    RouteText &field(const char *name, ScreenDelegate value)
    {
        return add(name, value == ScreenDelegate::Opener ? QStringLiteral("<the opener>") : QStringLiteral("<none>"));
    }
    // A rectangle at 0,44 that is 320 wide and 480 high prints as (0,44 320x480).
    RouteText &field(const char *name, const QRectF &value)
    {
        return add(name, QStringLiteral("(%1,%2 %3x%4)").arg(value.x()).arg(value.y()).arg(value.width()).arg(value.height()));
    }
    // Prints the address in hexadecimal and never follows the pointer, so null is fine and gives
    // 0x0. The number only tells whether two routes name the same controller; it changes from run
    // to run.
    RouteText &field(const char *name, const platform::NavigationController *value)
    {
        return add(name, QStringLiteral("0x%1").arg(quintptr(value), 0, 16));
    }
    // An absent ID or name prints as "" here, just like an empty one, unlike in the optional text
    // overload.
    RouteText &field(const char *name, const Product1Entity &item)
    {
        return add(name, QStringLiteral("item %1 %2").arg(quoted(item.ID.value_or(QString())), quoted(item.name.value_or(QString()))));
    }
    RouteText &field(const char *name, const QList<TitleEntity> &records)
    {
        QStringList described;
        // The four texts go into one arg() call, which fills all the places at once. With chained
        // calls, a title that itself contains "%2" would be taken for a place to fill.
        for (const TitleEntity &record : records) {
            described << QStringLiteral("%1 %2 %3 %4")
                             .arg(quoted(record.strInfoId.value_or(QString())), quoted(record.strInfoTitle.value_or(QString())),
                                  quoted(record.strSource.value_or(QString())), quoted(record.strInfoTime.value_or(QString())));
        }
        // Records keep their list order, separated by "; " because ", " already separates fields.
        // An empty list prints as [].
        return add(name, QLatin1Char('[') + described.join(QStringLiteral("; ")) + QLatin1Char(']'));
    }
    // Nests a second RouteText and passes its text to add, not to field, so it appears unquoted as
    // initialiser=init{frame=(...), resourceId=...}.
    RouteText &field(const char *name, const InfoTableInitialiser &init)
    {
        return add(name, RouteText("init")
                             .field("frame", init.frame)
                             .field("resourceId", init.resourceId)
                             .field("orderType", init.orderType)
                             .field("pageSize", init.pageSize)
                             .field("haveArtical", init.haveArtical)
                             .field("articalStyle", init.articalStyle)
                             .field("articalUrl", init.articalUrl)
                             .field("tableListUrl", init.tableListUrl)
                             .field("tableStyle", init.tableStyle)
                             .field("navigation", init.navigation)
                             .text());
    }

    // Joining at the end puts separators only between fields; with no field added the result is
    // the screen's name followed by {}.
    QString text() const { return m_screen + QLatin1Char('{') + m_fields.join(QStringLiteral(", ")) + QLatin1Char('}'); }

private:
    // Quotes inside the value are not escaped: the text is for reading, not for parsing back.
    static QString quoted(const QString &value) { return QLatin1Char('"') + value + QLatin1Char('"'); }
    // All field overloads end here. The returned reference lets calls chain on a temporary
    // RouteText, which lives only to the end of the full expression, so a chain must finish with
    // text() in that same expression.
    RouteText &add(const char *name, const QString &value)
    {
        m_fields << QString::fromLatin1(name) + QLatin1Char('=') + value;
        return *this;
    }

    QString m_screen;
    QStringList m_fields;
};

// The names are typed by hand beside the members, here and in the overloads below. A member that
// takes part in the comparison but is left out would let a test fail with two identical texts, so
// a new member needs a field call too.
inline QString describe(const BaseScrollDemoViewControllerArgs &a)
{
    return RouteText("BaseScrollDemoViewController")
        .field("isFrom", a.isFrom)
        .field("channelid", a.channelid)
        .field("titleName", a.titleName)
        .field("delegate", a.delegate)
        .text();
}

inline QString describe(const BaseTableDemoViewControllerArgs &a)
{
    return RouteText("BaseTableDemoViewController")
        .field("tStyle", a.tStyle)
        .field("isFrom", a.isFrom)
        .field("titleName", a.titleName)
        .field("commontype", a.commontype)
        .field("bannerid", a.bannerid)
        .field("delegate", a.delegate)
        .field("resourceId", a.resourceId)
        .text();
}

inline QString describe(const BaseMultiColumnViewControllerArgs &a)
{
    return RouteText("BaseMultiColumnViewController")
        .field("isNavgation", a.isNavgation)
        .field("resourceId", a.resourceId)
        .field("resourceName", a.resourceName)
        .field("delegate", a.delegate)
        .field("isFrom", a.isFrom)
        .text();
}

inline QString describe(const BaseCardListViewControllerArgs &a)
{
    return RouteText("BaseCardListViewController")
        .field("articalUrl", a.articalUrl)
        .field("isNavgation", a.isNavgation)
        .field("viewFrame", a.viewFrame)
        .field("resourceId", a.resourceId)
        .field("isFrom", a.isFrom)
        .field("titleName", a.titleName)
        .field("delegate", a.delegate)
        .field("pageSize", a.pageSize)
        .text();
}

inline QString describe(const BaseInfoTableViewControllerArgs &a)
{
    return RouteText("BaseInfoTableViewController")
        .field("initialiser", a.initialiser)
        .field("commontype", a.commontype)
        .field("bannerid", a.bannerid)
        .field("resourceName", a.resourceName)
        .text();
}

inline QString describe(const TiledPageViewControllerArgs &a)
{
    return RouteText("TiledPageViewController").field("parentsID", a.parentsID).text();
}

inline QString describe(const TopicBaseArgs &a)
{
    // The cast selects the int overload. A wider integer or a floating-point value would convert
    // equally well to int and to bool, and the call would be ambiguous.
    return RouteText("TopicBase").field("url", a.url).field("resid", a.resid).field("pagesize", int(a.pagesize)).text();
}

inline QString describe(const WeaterViewControllerArgs &a)
{
    return RouteText("WeaterViewController").field("resourceId", a.resourceId).field("delegate", a.delegate).text();
}

inline QString describe(const SurveyViewControllerArgs &a)
{
    return RouteText("SurveyViewController").field("delegate", a.delegate).text();
}

inline QString describe(const OnlineTableViewControllerArgs &a)
{
    return RouteText("OnlineTableViewController").field("delegate", a.delegate).text();
}

inline QString describe(const BaseWebViewViewControllerArgs &a)
{
    return RouteText("BaseWebViewViewController")
        .field("delegate", a.delegate)
        .field("isFrom", a.isFrom)
        .field("urlString", a.urlString)
        .field("titleName", a.titleName)
        .text();
}

inline QString describe(const InterActiveViewControllerArgs &a)
{
    return RouteText("InterActiveViewController")
        .field("sysid", a.sysid)
        .field("nvName", a.nvName)
        .field("delegate", a.delegate)
        .field("isFrom", a.isFrom)
        .text();
}

inline QString describe(const SubmitViewControllerArgs &a)
{
    return RouteText("SubmitViewController")
        .field("resourceid", a.resourceid)
        .field("resourcename", a.resourcename)
        .field("delegate", a.delegate)
        .field("isFrom", a.isFrom)
        .text();
}

// Of the routed record only strInfoId is printed, which is enough to tell which article was meant;
// a difference in its other fields does not show in the text.
inline QString describe(const BaseAnotherArticleViewControllerArgs &a)
{
    return RouteText("BaseAnotherArticleViewController")
        .field("dataObject.strInfoId", a.dataObject.strInfoId)
        .field("url", a.url)
        .field("delegate", a.delegate)
        .field("indexOfPage", a.indexOfPage)
        .text();
}

inline QString describe(const kuTuViewControllerArgs &a)
{
    return RouteText("kuTuViewController").field("titleEntity.strInfoId", a.titleEntity.strInfoId).text();
}

inline QString describe(const MoviePlayerViewControllerArgs &a)
{
    return RouteText("MoviePlayerViewController").field("url", a.url).text();
}

inline QString describe(const BaiduMapViewControllerArgs &a)
{
    return RouteText("BaiduMapViewController").field("targetCityName", a.targetCityName).field("strPoiLocation", a.strPoiLocation).text();
}

inline QString describe(const StreetWebViewViewControllerArgs &a)
{
    return RouteText("StreetWebViewViewController").field("strPoiLocation", a.strPoiLocation).text();
}

inline QString describe(const WeiboInfoTableViewControllerArgs &a)
{
    return RouteText("WeiboInfoTableViewController").field("initialiser", a.initialiser).field("weiboTpye", a.weiboTpye).text();
}

inline QString describe(const QWLMDWeiboViewControllerArgs &a)
{
    return RouteText("QWLMDWeiboViewController")
        .field("product", a.product)
        .field("resourcename", a.resourcename)
        .field("delegate", a.delegate)
        .field("isFrom", a.isFrom)
        .text();
}

// The four service hubs have the same values.
template<typename Hub>
QString describeHub(const char *screen, const Hub &a)
{
    // A hub that gains a further member needs its own describe, or the member will be missing from
    // the text.
    return RouteText(screen).field("resourcename", a.resourcename).field("delegate", a.delegate).field("isFrom", a.isFrom).text();
}

inline QString describe(const QWLMViewControllerArgs &a)
{
    return describeHub("QWLMViewController", a);
}

inline QString describe(const JBXXViewControllerArgs &a)
{
    return describeHub("JBXXViewController", a);
}

inline QString describe(const BDRXViewControllerArgs &a)
{
    return describeHub("BDRXViewController", a);
}

inline QString describe(const KYQDJViewControllerArgs &a)
{
    return describeHub("KYQDJViewController", a);
}

inline QString describe(const SettingViewControllerArgs &a)
{
    return RouteText("SettingViewController").field("delegate", a.delegate).text();
}

inline QString describe(const SearchViewControllerArgs &a)
{
    return RouteText("SearchViewController").field("resourceid", a.resourceid).field("type", a.type).text();
}

inline QString describe(const ThirdPartyLoginViewControllerArgs &a)
{
    return RouteText("ThirdPartyLoginViewController").field("titleName", a.titleName).field("delegate", a.delegate).text();
}

// Prints the bare screen name with {}. The overload is still needed, as are the similar ones
// below: std::visit compiles only if describe accepts every alternative of the variant.
inline QString describe(const PhoneLoginViewControllerArgs &)
{
    return RouteText("PhoneLoginViewController").text();
}

inline QString describe(const MySubscribelistViewControllerArgs &)
{
    return RouteText("MySubscribelistViewController").text();
}

inline QString describe(const MessageViewControllerArgs &)
{
    return RouteText("MessageViewController").text();
}

inline QString describe(const CollectionViewControllerArgs &)
{
    return RouteText("CollectionViewController").text();
}

inline QString describe(const BaseFeedbackViewControllerArgs &)
{
    return RouteText("BaseFeedbackViewController").text();
}

// dataList goes through the record list overload, so each record shows its id, title, source and
// time, and a long list makes a long line.
inline QString describe(const BaseInfoPageViewControllerArgs &a)
{
    return RouteText("BaseInfoPageViewController")
        .field("frame", a.frame)
        .field("indexOfPage", a.indexOfPage)
        .field("dataList", a.dataList)
        .field("pageSize", a.pageSize)
        .field("articalStyle", a.articalStyle)
        .field("url", a.url)
        .text();
}

inline QString describe(const HMTCXViewControllerArgs &a)
{
    return RouteText("HMTCXViewController")
        .field("url", a.url)
        .field("resourceId", a.resourceId)
        .field("resourceName", a.resourceName)
        .field("hmtdInfoUrl", a.hmtdInfoUrl)
        .field("htmDetailUrl", a.htmDetailUrl)
        .text();
}

inline QString describe(const BaseWeiboViewControllerArgs &)
{
    return RouteText("BaseWeiboViewController").text();
}

inline QString describe(const GJJCXViewControllerArgs &a)
{
    return RouteText("GJJCXViewController")
        .field("gjjcxUrl", a.gjjcxUrl)
        .field("gjjzhUrl", a.gjjzhUrl)
        .field("grdkzhUrl", a.grdkzhUrl)
        .field("navigationTitle", a.navigationTitle)
        .text();
}

inline QString describe(const SBGRCXViewControllerArgs &a)
{
    return RouteText("SBGRCXViewController").field("url", a.url).field("navigationTitle", a.navigationTitle).text();
}

template<typename... Args>
QString describe(const std::variant<Args...> &route)
{
    // The generic lambda is instantiated once for each alternative, and overload resolution then
    // picks the describe for that struct. A new screen in a route without a describe is therefore
    // a compile error, not a gap in the output.
    return std::visit([](const auto &args) { return describe(args); }, route);
}

template<typename Route>
QString describe(const std::optional<Route> &route)
{
    // An empty optional prints as <nothing>, distinct from the <absent> of a single field.
    return route ? describe(*route) : QStringLiteral("<nothing>");
}

// The text QTest prints for a route that differs from the expected one.
template<typename Route>
char *routeText(const Route &route)
{
    // The UTF-8 bytes belong to a temporary that dies with this statement, so they are copied.
    // qstrdup allocates with new[], and the caller releases the copy with delete[], as QTest does
    // with toString results.
    return qstrdup(describe(route).toUtf8().constData());
}

// These are plain functions, not one template, because a non-template wins over QTest's own
// generic toString. A route type needs both forms, bare and optional, since nothing converts one
// into the other for a const reference without making a new object, and QTest's template would
// match better.
inline char *toString(const MenuRoute &route) { return routeText(route); }
inline char *toString(const std::optional<MenuRoute> &route) { return routeText(route); }
inline char *toString(const UserMenuRoute &route) { return routeText(route); }
inline char *toString(const std::optional<UserMenuRoute> &route) { return routeText(route); }
inline char *toString(const CatalogueRoute &route) { return routeText(route); }
inline char *toString(const std::optional<CatalogueRoute> &route) { return routeText(route); }
inline char *toString(const ItemRoute &route) { return routeText(route); }
inline char *toString(const std::optional<ItemRoute> &route) { return routeText(route); }
inline char *toString(const ColumnRoute &route) { return routeText(route); }
inline char *toString(const std::optional<ColumnRoute> &route) { return routeText(route); }
inline char *toString(const ChannelTabRoute &route) { return routeText(route); }
inline char *toString(const std::optional<ChannelTabRoute> &route) { return routeText(route); }
