#include "shell/CatalogueRouter.h"

#include <QHash>

namespace {

using Setter = MenuRoute::Setter;

Setter text(const QString &keyword, const QString &value)
{
    return {keyword, Setter::Kind::Text, value};
}

Setter catalogue(const QString &keyword)
{
    return {keyword, Setter::Kind::TheCatalogue, {}};
}

// The paged reader over one sample article (id "101011", time "1394092266000", a sample title
// and source) in the catalogue's bounds, in the given article style.
MenuRoute reader(const QString &articalStyle)
{
    return {QStringLiteral("BaseInfoPageViewController"),
            {{QStringLiteral("initWithFrameAndUrl"), Setter::Kind::CatalogueBounds, {}},
             text(QStringLiteral("indexOfPage"), QStringLiteral("0")),
             {QStringLiteral("dataList"), Setter::Kind::SampleArticles, {}},
             text(QStringLiteral("pageSize"), QStringLiteral("1")),
             text(QStringLiteral("articalStyle"), articalStyle),
             text(QStringLiteral("url"), QStringLiteral("/Interface/art/article.jsp")),
             catalogue(QStringLiteral("delegate"))}};
}

MenuRoute columnList(const QString &tStyle)
{
    return {QStringLiteral("BaseTableDemoViewController"), {text(QStringLiteral("setTStyle"), tStyle)}};
}

QHash<QString, MenuRoute> routes()
{
    return {
        {QStringLiteral("左右栏目"), {QStringLiteral("BaseScrollDemoViewController"), {}}},
        {QStringLiteral("多级栏目"),
         {QStringLiteral("BaseMultiColumnViewController"),
          {text(QStringLiteral("setResourceName"), QStringLiteral("多级栏目")), text(QStringLiteral("setResourceId"), QStringLiteral("83")),
           text(QStringLiteral("setIsFrom"), QStringLiteral("根栏目"))}}},
        {QStringLiteral("平级栏目"), {QStringLiteral("TiledPageViewController"), {}}},
        {QStringLiteral("专题列表"),
         {QStringLiteral("TopicBase"),
          {text(QStringLiteral("initWithUrl"), QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp")),
           text(QStringLiteral("andWithResid"), QStringLiteral("1")), catalogue(QStringLiteral("Delegate")),
           text(QStringLiteral("PageSize"), QStringLiteral("10")), catalogue(QStringLiteral("setDelegate"))}}},
        {QStringLiteral("纯标题"), columnList(QStringLiteral("1"))},
        {QStringLiteral("标题来源"), columnList(QStringLiteral("2"))},
        {QStringLiteral("标题摘要"), columnList(QStringLiteral("3"))},
        {QStringLiteral("左侧图一"), columnList(QStringLiteral("4"))},
        {QStringLiteral("右侧图一"), columnList(QStringLiteral("5"))},
        {QStringLiteral("三张图文"), columnList(QStringLiteral("6"))},
        {QStringLiteral("一张大图"), columnList(QStringLiteral("7"))},
        {QStringLiteral("纯图左一"), columnList(QStringLiteral("8"))},
        {QStringLiteral("纯图左二"), columnList(QStringLiteral("9"))},
        {QStringLiteral("经典文章"), reader(QStringLiteral("0"))},
        {QStringLiteral("斗状文章"), reader(QStringLiteral("1"))},
        {QStringLiteral("创意文章"), reader(QStringLiteral("2"))},
        {QStringLiteral("号码通"),
         {QStringLiteral("HMTCXViewController"),
          {text(QStringLiteral("initWithUrl"), QStringLiteral("/Interface/HMT/HMTCX.jsp")),
           text(QStringLiteral("andResourceId"), QStringLiteral("1")), text(QStringLiteral("andResourceName"), QStringLiteral("号码通")),
           text(QStringLiteral("andHMTDInfoUrl"), QStringLiteral("/Interface/HMT/HMTList.jsp")),
           text(QStringLiteral("andHTMDetailUrl"), QStringLiteral("/Interface/HMT/HMTArtical.jsp"))}}},
        {QStringLiteral("天气预报"), {QStringLiteral("WeaterViewController"), {}}},
        {QStringLiteral("微博圈"), {QStringLiteral("BaseWeiboViewController"), {}}},
        {QStringLiteral("意见征集"), {QStringLiteral("SurveyViewController"), {}}},
        {QStringLiteral("网上调查"), {QStringLiteral("OnlineTableViewController"), {}}},
        {QStringLiteral("领导信箱"), {QStringLiteral("InterActiveViewController"), {}}},
        {QStringLiteral("公积金查询"),
         {QStringLiteral("GJJCXViewController"),
          {text(QStringLiteral("initWithGJJCXUrl"), QStringLiteral("/Interface/GJJCX/GJJCX.jsp")),
           text(QStringLiteral("andGJJZHurl"), QStringLiteral("/Interface/GJJCX/GJJZH.jsp")),
           text(QStringLiteral("andGRDKZHurl"), QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp")),
           text(QStringLiteral("andNavigationTitle"), QStringLiteral("公积金查询"))}}},
        {QStringLiteral("社保查询"),
         {QStringLiteral("SBGRCXViewController"),
          {text(QStringLiteral("initWithUrl"), QStringLiteral("/Interface/SBCX/SBCX.jsp")),
           text(QStringLiteral("andNavigationTitle"), QStringLiteral("社保查询"))}}},
    };
}

} // namespace

std::optional<MenuRoute> CatalogueRouter::route(const QString &itemName)
{
    static const QHash<QString, MenuRoute> table = routes();
    const auto found = table.constFind(itemName);
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}
