#include "shell/CatalogueRouter.h"

#include <QHash>

namespace {

// The paged reader over the sample article in the given article style.
BaseInfoPageViewControllerArgs reader(const QRectF &bounds, int articalStyle)
{
    return {.frame = bounds,
            .indexOfPage = 0,
            .dataList = {CatalogueRouter::sampleArticle()},
            .pageSize = 1,
            .articalStyle = articalStyle,
            .url = QStringLiteral("/Interface/art/article.jsp")};
}

BaseTableDemoViewControllerArgs listStyle(const QString &tStyle)
{
    return {.tStyle = tStyle};
}

// Every sample but the readers', whose frame is the catalogue's.
QHash<QString, CatalogueRoute> samples()
{
    return {
        {QStringLiteral("左右栏目"), BaseScrollDemoViewControllerArgs{}},
        {QStringLiteral("多级栏目"),
         BaseMultiColumnViewControllerArgs{
             .resourceId = QStringLiteral("83"), .resourceName = QStringLiteral("多级栏目"), .isFrom = QStringLiteral("根栏目")}},
        {QStringLiteral("平级栏目"), TiledPageViewControllerArgs{}},
        {QStringLiteral("专题列表"),
         TopicBaseArgs{.url = QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp"), .resid = QStringLiteral("1"), .pagesize = 10}},
        {QStringLiteral("纯标题"), listStyle(QStringLiteral("1"))},
        {QStringLiteral("标题来源"), listStyle(QStringLiteral("2"))},
        {QStringLiteral("标题摘要"), listStyle(QStringLiteral("3"))},
        {QStringLiteral("左侧图一"), listStyle(QStringLiteral("4"))},
        {QStringLiteral("右侧图一"), listStyle(QStringLiteral("5"))},
        {QStringLiteral("三张图文"), listStyle(QStringLiteral("6"))},
        {QStringLiteral("一张大图"), listStyle(QStringLiteral("7"))},
        {QStringLiteral("纯图左一"), listStyle(QStringLiteral("8"))},
        {QStringLiteral("纯图左二"), listStyle(QStringLiteral("9"))},
        {QStringLiteral("号码通"),
         HMTCXViewControllerArgs{.url = QStringLiteral("/Interface/HMT/HMTCX.jsp"),
                                 .resourceId = QStringLiteral("1"),
                                 .resourceName = QStringLiteral("号码通"),
                                 .hmtdInfoUrl = QStringLiteral("/Interface/HMT/HMTList.jsp"),
                                 .htmDetailUrl = QStringLiteral("/Interface/HMT/HMTArtical.jsp")}},
        {QStringLiteral("天气预报"), WeaterViewControllerArgs{}},
        {QStringLiteral("微博圈"), BaseWeiboViewControllerArgs{}},
        {QStringLiteral("意见征集"), SurveyViewControllerArgs{}},
        {QStringLiteral("网上调查"), OnlineTableViewControllerArgs{}},
        {QStringLiteral("领导信箱"), InterActiveViewControllerArgs{}},
        {QStringLiteral("公积金查询"),
         GJJCXViewControllerArgs{.gjjcxUrl = QStringLiteral("/Interface/GJJCX/GJJCX.jsp"),
                                 .gjjzhUrl = QStringLiteral("/Interface/GJJCX/GJJZH.jsp"),
                                 .grdkzhUrl = QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp"),
                                 .navigationTitle = QStringLiteral("公积金查询")}},
        {QStringLiteral("社保查询"),
         SBGRCXViewControllerArgs{.url = QStringLiteral("/Interface/SBCX/SBCX.jsp"), .navigationTitle = QStringLiteral("社保查询")}},
    };
}

} // namespace

std::optional<CatalogueRoute> CatalogueRouter::route(const QString &itemName, const QRectF &catalogueBounds)
{
    static const QStringList readers = {QStringLiteral("经典文章"), QStringLiteral("斗状文章"), QStringLiteral("创意文章")};
    const qsizetype style = readers.indexOf(itemName);
    if (style >= 0)
        return reader(catalogueBounds, int(style));
    static const QHash<QString, CatalogueRoute> table = samples();
    const auto found = table.constFind(itemName);
    if (found == table.constEnd())
        return std::nullopt;
    return *found;
}

TitleEntity CatalogueRouter::sampleArticle()
{
    TitleEntity article;
    article.strInfoId = QStringLiteral("101011");
    article.strInfoTitle = QStringLiteral("山河资源部发布年度国土绿化状况公报");
    article.strSource = QStringLiteral("山河资源导报");
    article.strInfoTime = QStringLiteral("1394092266000");
    return article;
}
