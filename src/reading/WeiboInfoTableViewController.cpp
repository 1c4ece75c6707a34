#include "reading/WeiboInfoTableViewController.h"

#include "scaffold/OpenerMarkers.h"
#include "columns/TitleDao.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/WeiBoCell.h"
#include "reading/WeiBoService.h"

#include "util/PentharUtil.h"
#include "util/StringUtil.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QPointer>

using namespace platform;

WeiboInfoTableViewController::WeiboInfoTableViewController(const QRectF &frame, const QString &resourceId,
                                                           const QString &orderType, const QString &pageSize, bool haveArtical,
                                                           int articalStyle, const QString &articalUrl,
                                                           const QString &tableListUrl, const QString &tableStyle,
                                                           const BaseInfoTableViewControllerDelegate &delegate,
                                                           NavigationController *navigation, QObject *parent)
    : BaseInfoTableViewController(frame, resourceId, orderType, pageSize, haveArtical, articalStyle, articalUrl, tableListUrl,
                                  tableStyle, delegate, navigation, parent)
{
}

void WeiboInfoTableViewController::initStart()
{
    buildTable();
    refreshControl()->setTintColor(Qt::gray);
    const QList<TitleEntity> cached = TitleDao().findByResId({{QStringLiteral("dbResIds"), resourceId()}}, QStringLiteral("1"), pageSize());
    if (!cached.isEmpty()) {
        setDataList(cached);
        tableView()->reloadData();
    }
    pullToRefresh();
}

QList<TitleEntity> WeiboInfoTableViewController::readPage() const
{
    return TitleDao().findByResId({{QStringLiteral("dbResIds"), resourceId()}}, m_nowpage, pageSize());
}

bool WeiboInfoTableViewController::request(const QVariantMap &fields, std::function<void()> answered)
{
    QVariantMap params = fields;
    params.insert(QStringLiteral("resourceid"), resourceId());
    params.insert(QStringLiteral("url"), tableListUrl().value_or(QString()));
    params.insert(QStringLiteral("weibotpye"), m_weiboTpye);
    auto failed = [this](const Failure &failure) { requestFailed(failure); };
    WeiBoService service(this);
    if (m_weiboTpye == QLatin1String("1")) {
        params.insert(QStringLiteral("count"), pageSize());
        params.insert(QStringLiteral("page"), m_nowpage);
        service.requestWeiBoInterfaces(params, std::move(answered), failed);
        return true;
    }
    if (m_weiboTpye == QLatin1String("2")) {
        params.insert(QStringLiteral("pageflag"), m_pageflag);
        params.insert(QStringLiteral("pagetime"), m_pagetime);
        params.insert(QStringLiteral("reqnum"), pageSize());
        params.insert(QStringLiteral("lastid"), m_lastid);
        service.requestTenceWeiBoInterfaces(params, std::move(answered), failed);
        return true;
    }
    return false;
}

void WeiboInfoTableViewController::pullToRefresh()
{
    m_nowpage = QStringLiteral("1");
    if (m_weiboTpye == QLatin1String("2")) {
        m_pageflag = QStringLiteral("0");
        m_pagetime = QStringLiteral("0");
        m_lastid = QStringLiteral("0");
    }
    const bool asked = request({}, [this] {
        refreshControl()->endRefreshing();
        const QList<TitleEntity> page = readPage();
        if (page.isEmpty())
            return;
        setDataListWithRefresh(page);
        configHttpPara();
    });
    // A column of no known layout asks nothing, so nothing else would end the pull.
    if (!asked)
        refreshControl()->endRefreshing();
}

void WeiboInfoTableViewController::dragToGetMore()
{
    if (m_weiboTpye == QLatin1String("2"))
        m_pageflag = QStringLiteral("1");
    const bool asked = request({}, [this] {
        endGetMore(tableDataList() + readPage());
        configHttpPara();
    });
    if (!asked)
        loadMoreControl()->endLoading();
}

void WeiboInfoTableViewController::configHttpPara()
{
    m_nowpage = QString::number(Values::intValue(m_nowpage) + 1);
    if (tableDataList().isEmpty())
        return;
    m_pagetime = tableDataList().last().strInfoTime.value_or(QString());
    m_lastid = tableDataList().last().strInfoId.value_or(QString());
}

float WeiboInfoTableViewController::heightForPost(const TitleEntity &record)
{
    const float textHeight = PentharUtil::calculateHeightOfLabelWithLableText(record.strInfoSubtext.value_or(QString()));
    return StringUtil::isEmpty(record.strInfoPic, true) ? textHeight + 85.0f : textHeight + 185.0f;
}

TableViewCell *WeiboInfoTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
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
    NavigationController *pushedOn = navigation();
    if (!pushedOn)
        return;
    const QPointer<WeiboInfoTableViewController> self(this);
    BaseAnotherArticleViewControllerDelegate delegate;
    delegate.scanningInfoListViewControllerIsReadWithCurrentNum = [self](int row) {
        if (self)
            self->scanningInfoListViewControllerIsReadWithCurrentNum(row);
    };
    auto *article = new BaseAnotherArticleViewController(tableDataList().at(indexPath.row), articalUrl(), delegate, indexPath.row);
    // A post is its offline copy: nothing to save, share, comment on or resize.
    article->setIsFrom(OpenerMarkers::microBlog);
    ToolBarView *toolBar = article->toolBar();
    for (Button *button : {toolBar->collectButton(), toolBar->shareButton(), toolBar->originButton(), toolBar->commentButton(),
                           toolBar->setFontButton()})
        button->setHidden(true);
    pushedOn->pushViewController(article, true);
}
