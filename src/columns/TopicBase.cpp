#include "columns/TopicBase.h"

#include "columns/BaseTopicNavigationBar.h"
#include "columns/TopicDao.h"
#include "columns/TopicDetailCell.h"
#include "columns/TopicNoPicCell.h"
#include "columns/TopicNormalCell.h"
#include "columns/TopicService.h"
#include "columns/scrollPicCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

using namespace platform;

const QString TopicBase::moreCellIdentifier = QStringLiteral("MoreCell");

namespace {

int showTypeOf(const std::optional<QString> &showType)
{
    return showType ? Values::intValue(*showType) : 0;
}

} // namespace

TopicBase::TopicBase(const QString &url, const QString &resid, const TopicBaseDelegate &delegate, qint32 pagesize,
                     QObject *parent)
    : ViewController(parent)
    , m_delegate(delegate)
    , m_url(url)
    , m_resid(resid)
    , m_pagesize(pagesize)
{
}

TopicBase::TopicBase(const QString &resid, const TopicBaseDelegate &delegate, QObject *parent)
    : ViewController(parent)
    , m_delegate(delegate)
    , m_resid(resid)
{
}

QString TopicBase::cellIdentifierForShowType(const std::optional<QString> &showType)
{
    switch (showTypeOf(showType)) {
    case 107:
        return scrollPicCell::identifier;
    case 105:
        return TopicNormalCell::identifier;
    case 103:
        return TopicDetailCell::identifier;
    default:
        return TopicNoPicCell::identifier;
    }
}

double TopicBase::heightForShowType(const std::optional<QString> &showType)
{
    return showTypeOf(showType) == 107 ? 220 : 90;
}

void TopicBase::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_navigationBar = new BaseTopicNavigationBar(QStringLiteral("BaseTopicnavigationBar.png"),
                                                 QStringLiteral("BaseTopictoolBar_sback.png"), std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("专题"));
    view()->addSubview(m_navigationBar);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, [this] {
        if (NavigationController *navigation = navigationController())
            navigation->popViewController(true);
    });

    const double barBottom = m_navigationBar->frame().bottom();
    const QRectF bounds = view()->bounds();
    m_tableView = new TableView(QRectF(0, barBottom + 1, bounds.width(), bounds.height() - barBottom));
    m_tableView->setBackgroundColor(QColor(245, 245, 245));
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(static_cast<TableViewDelegate *>(this));
    view()->addSubview(m_tableView);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setTintColor(Qt::gray);
    connect(m_refreshControl, &RefreshControl::valueChanged, this, &TopicBase::refreshDtaList);
    m_tableView->addSubview(m_refreshControl);

    m_pageNum = 0;
    m_haveMore = true;
    m_loading = false;

    if (!m_url.isEmpty())
        requestInfoList();
    else if (m_delegate.refreshDtaListWithResid)
        m_delegate.refreshDtaListWithResid(m_resid);
}

void TopicBase::setAllDataList(const QList<TopicEntity> &dataList, bool haveMore)
{
    m_dataList = dataList;
    m_haveMore = haveMore;
}

void TopicBase::endRefreshing()
{
    m_loading = false;
    if (m_refreshControl)
        m_refreshControl->endRefreshing();
    if (m_tableView)
        m_tableView->reloadData();
}

void TopicBase::refreshDtaList()
{
    m_pageNum = 0;
    if (m_delegate.refreshDtaListWithResid)
        m_delegate.refreshDtaListWithResid(m_resid);
    else
        requestInfoList();
}

void TopicBase::requestDtaListMore()
{
    ++m_pageNum;
    if (m_delegate.requestDtaListMoreWithResid)
        m_delegate.requestDtaListMoreWithResid(m_resid);
    else
        requestInfoList();
}

void TopicBase::requestInfoList()
{
    m_loading = true;
    QVariantMap params{{QStringLiteral("url"), m_url},
                       {QStringLiteral("resId"), m_resid},
                       {QStringLiteral("flag"), QStringLiteral("0")},
                       {QStringLiteral("linages"), QString::number(m_pagesize)}};
    if (!m_dataList.isEmpty()) {
        const TopicEntity &anchor = m_pageNum != 0 ? m_dataList.last() : m_dataList.first();
        params.insert(QStringLiteral("Stample"), anchor.numOrderId.value_or(QString()));
    }
    const qint32 pageNum = m_pageNum;
    TopicService(this).requestTopicListWithPara(
        params, [this](const QList<TopicEntity> &topics) { takeTopics(topics); },
        [this, pageNum](const Failure &) { takeTopics(TopicDao().findAllPageNo(pageNum + 1, 4)); });
}

// A page with topics joins the rows (or replaces them on the first page); an empty one ends
// the "more" row and keeps the rows.
void TopicBase::takeTopics(const QList<TopicEntity> &topics)
{
    if (!topics.isEmpty()) {
        if (m_pageNum != 0)
            m_dataList.append(topics);
        else
            m_dataList = topics;
        m_haveMore = true;
    } else {
        m_haveMore = false;
    }
    endRefreshing();
}

void TopicBase::viewWillAppear(bool)
{
    // Dark text over the light picture of the topic bar.
    m_statusBarStyle.appearing(platform::Device::StatusBarStyle::Default);
}

void TopicBase::viewWillDisappear(bool)
{
    m_statusBarStyle.disappearing();
}

void TopicBase::actionBack()
{
    if (m_delegate.actionBack) {
        m_delegate.actionBack();
        return;
    }
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

bool TopicBase::isMoreRow(int row) const
{
    return m_haveMore && row == m_dataList.size();
}

int TopicBase::numberOfRowsInSection(TableView *, int)
{
    if (m_dataList.isEmpty())
        return 0;
    return int(m_dataList.size()) + (m_haveMore ? 1 : 0);
}

double TopicBase::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (isMoreRow(indexPath.row))
        return moreRowHeight;
    return heightForShowType(m_dataList.at(indexPath.row).strShowType);
}

TableViewCell *TopicBase::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    if (isMoreRow(indexPath.row))
        return moreCell(table);
    const int row = indexPath.row;
    const QString identifier = cellIdentifierForShowType(m_dataList.at(row).strShowType);
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (identifier == scrollPicCell::identifier) {
        auto *slider = static_cast<scrollPicCell *>(cell);
        // The screen answers none of the slider's calls, so its delegate stays empty.
        if (!slider)
            slider = new scrollPicCell(TableViewCell::Style::Default, identifier);
        slider->setCellData(m_dataList, row);
        return slider;
    }
    auto *titled = static_cast<TopicTitleCell *>(cell);
    if (!titled) {
        if (identifier == TopicNormalCell::identifier)
            titled = new TopicNormalCell(TableViewCell::Style::Default, identifier);
        else if (identifier == TopicDetailCell::identifier)
            titled = new TopicDetailCell(TableViewCell::Style::Default, identifier);
        else
            titled = new TopicNoPicCell(TableViewCell::Style::Default, identifier);
    }
    titled->setCellData(m_dataList, row);
    return titled;
}

// Asking for the "more" row is what loads the next page.
TableViewCell *TopicBase::moreCell(TableView *table)
{
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(moreCellIdentifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, moreCellIdentifier);
        auto *indicator = new RefreshIndicator(cell->contentView());
        indicator->setObjectName(QStringLiteral("moreIndicator"));
        indicator->setColor(Qt::gray);
        indicator->setFrame(QRectF(QPointF(0, 0), QSizeF(table->frame().width(), moreRowHeight)));
    }
    if (auto *indicator = cell->contentView()->findChild<RefreshIndicator *>(QStringLiteral("moreIndicator")))
        indicator->startAnimating();
    if (!m_loading && m_haveMore)
        requestDtaListMore();
    return cell;
}

void TopicBase::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (isMoreRow(indexPath.row) || indexPath.row >= m_dataList.size())
        return;
    if (m_delegate.didSelectRowAtIndexPath)
        m_delegate.didSelectRowAtIndexPath(this, indexPath, m_dataList.at(indexPath.row));
}
