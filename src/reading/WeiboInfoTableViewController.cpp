/*
 * Joins the shared article list to a loader of micro-blog posts. The constructor makes the loader
 * and hands it to the base; layout and page number live there, and this class only passes them
 * through. Start-up shows the stored rows and then pulls, and requestInfoList lets a request go on
 * only when the loader has a known layout, so the layout has to be set before initStart runs. Rows
 * are measured and filled from tableDataList(), and a tap pushes the article screen for the same
 * row.
 */
#include "reading/WeiboInfoTableViewController.h"

#include "scaffold/OpenerMarkers.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/WeiBoCell.h"
#include "reading/WeiboPostList.h"

#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include "platform/ui/Button.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QPointer>

using namespace platform;

// The base is initialised before m_posts, so the loader is created inside the base's arguments and
// fetched back through loader(). The static_cast holds only while loader() returns that very
// object.
WeiboInfoTableViewController::WeiboInfoTableViewController(const ScreenMakers &makers, const QRectF &frame, const QString &resourceId,
                                                           const QString &orderType, const QString &pageSize, bool haveArtical,
                                                           int articalStyle, const QString &articalUrl,
                                                           const QString &tableListUrl, const QString &tableStyle,
                                                           const BaseInfoTableViewControllerDelegate &delegate,
                                                           NavigationController *navigation, QObject *parent)
    : BaseInfoTableViewController(makers, frame, resourceId, orderType, pageSize, haveArtical, articalStyle, articalUrl, tableListUrl,
                                  tableStyle, delegate, navigation, new WeiboPostList(resourceId, pageSize, tableListUrl, nullptr),
                                  parent)
    , m_posts(static_cast<WeiboPostList *>(loader()))
{
}

QString WeiboInfoTableViewController::weiboTpye() const
{
    return m_posts->weiboTpye();
}

void WeiboInfoTableViewController::setWeiboTpye(const QString &weiboTpye)
{
    m_posts->setWeiboTpye(weiboTpye);
}

QString WeiboInfoTableViewController::nowpage() const
{
    return m_posts->nowpage();
}

void WeiboInfoTableViewController::initStart()
{
    // Comes first because the next lines use the refresh control and the table.
    buildTable();
    refreshControl()->setTintColor(Qt::gray);
    // Reading the stored page leaves the loader's page number alone, so showing it does not shift
    // what the next request asks for.
    if (m_posts->readCachedPage())
        tableView()->reloadData();
    pullToRefresh();
}

void WeiboInfoTableViewController::requestInfoList(PagedListLoader::Kind kind)
{
    if (m_posts->hasLayout()) {
        BaseInfoTableViewController::requestInfoList(kind);
        return;
    }
    // Nothing is asked, so nothing else would end the pull or the footer.
    refreshControl()->endRefreshing();
    loadMoreControl()->endLoading();
}

// The height follows the text: words measuring 40 give a row of 125 without a picture and 225 with
// one. An absent text is measured as an empty one.
float WeiboInfoTableViewController::heightForPost(const TitleEntity &record)
{
    const float textHeight = PentharUtil::calculateHeightOfLabelWithLableText(record.strInfoSubtext.value_or(QString()));
    return StringUtil::isEmpty(record.strInfoPic, true) ? textHeight + 85.0f : textHeight + 185.0f;
}

TableViewCell *WeiboInfoTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // The cast gives null both when no cell is waiting and when the waiting one is of another
    // class; either way a new cell is made.
    auto *cell = qobject_cast<WeiBoCell *>(table->dequeueReusableCellWithIdentifier(WeiBoCell::reuseId));
    if (!cell)
        cell = new WeiBoCell(TableViewCell::Style::Default, WeiBoCell::reuseId);
    cell->setCellData(tableDataList(), indexPath.row);
    return cell;
}

double WeiboInfoTableViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return heightForPost(tableDataList().at(indexPath.row));
}

void WeiboInfoTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    // Checked before the article is built, so without a navigation controller the tap only clears
    // the highlight and no screen is left without an owner.
    NavigationController *pushedOn = navigation();
    if (!pushedOn)
        return;
    // The article keeps this callback and may outlive the list; the guarded pointer then turns the
    // call into nothing.
    const QPointer<WeiboInfoTableViewController> self(this);
    BaseAnotherArticleViewControllerDelegate delegate;
    delegate.scanningInfoListViewControllerIsReadWithCurrentNum = [self](int row) {
        if (self)
            self->scanningInfoListViewControllerIsReadWithCurrentNum(row);
    };
    auto *article = new BaseAnotherArticleViewController(tableDataList().at(indexPath.row), articalUrl(), delegate, indexPath.row);
    // A post is its offline copy: nothing to save, share, comment on or resize.
    article->setIsFrom(OpenerMarkers::microBlog);
    // The tool bar is used before the article is pushed, so it must exist as soon as the article
    // is constructed.
    ToolBarView *toolBar = article->toolBar();
    for (Button *button : {toolBar->collectButton(), toolBar->shareButton(), toolBar->originButton(), toolBar->commentButton(),
                           toolBar->setFontButton()})
        button->setHidden(true);
    pushedOn->pushViewController(article, true);
}
