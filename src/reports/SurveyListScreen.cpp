#include "reports/SurveyListScreen.h"

#include "scaffold/BackRule.h"
#include "reports/BigImageCell.h"
#include "reports/SurveyLoadFooter.h"
#include "util/Console.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QTimer>

using namespace platform;

namespace {
const QColor surveyListGrey(241, 241, 241);
const QString surveyListBannerIdentifier = QStringLiteral("BigImageCell");
} // namespace

SurveyListScreen::SurveyListScreen(const QString &title, const QString &bannerImage, PagedListLoader *list, QObject *parent)
    : ViewController(parent)
    , m_title(title)
    , m_bannerImage(bannerImage)
    , m_list(list)
{
    connect(m_list, &PagedListLoader::pageReady, this, &SurveyListScreen::pageReady);
    connect(m_list, &PagedListLoader::failed, this, [this] { requestFailed(); });
}

void SurveyListScreen::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    view()->setBackgroundColor(surveyListGrey);

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->setBackgroundColor(QColor(49, 104, 183));
    m_navigationBar->titleLabel()->setText(m_title);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SurveyListScreen::leftButtonAction);
    view()->addSubview(m_navigationBar);

    m_tableView = new TableView(QRectF(0, TopView::height, width, Screen::height() - TopView::height));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(surveyListGrey);
    view()->addSubview(m_tableView);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setTintColor(Qt::white);
    connect(m_refreshControl, &RefreshControl::valueChanged, this, &SurveyListScreen::pullToRefresh);
    m_tableView->addSubview(m_refreshControl);

    if (readCachedPage())
        m_tableView->reloadData();
    requestInfoList(refresh);
}

void SurveyListScreen::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void SurveyListScreen::pullToRefresh()
{
    requestInfoList(refresh);
}

void SurveyListScreen::dragToGetMore()
{
    requestInfoList(more);
}

void SurveyListScreen::requestInfoList(const QString &mode)
{
    m_list->load(mode == more ? PagedListLoader::Kind::More : PagedListLoader::Kind::Refresh);
}

void SurveyListScreen::pageReady(PagedListLoader::Kind kind, bool changed)
{
    if (kind == PagedListLoader::Kind::Refresh) {
        endRefreshing();
        return;
    }
    Console::write(QStringLiteral("EndGetMore"));
    m_isGettingmore = false;
    if (changed)
        m_tableView->reloadData();
    else
        removeTableFooter();
}

void SurveyListScreen::requestFailed()
{
    m_refreshControl->endRefreshing();
    removeTableFooter();
    m_isGettingmore = false;
}

void SurveyListScreen::endRefreshing()
{
    Console::write(QStringLiteral("EndRefreshing"));
    m_refreshControl->endRefreshing();
    m_tableView->reloadData();
}

void SurveyListScreen::createTableFooter()
{
    m_tableView->setTableFooterView(SurveyLoadFooter::make(m_tableView->bounds().width()));
}

void SurveyListScreen::removeTableFooter()
{
    m_tableView->setTableFooterView(nullptr);
}

int SurveyListScreen::numberOfRowsInSection(TableView *, int)
{
    return itemCount() + 1;
}

double SurveyListScreen::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.row == 0 ? 100 : 95;
}

TableViewCell *SurveyListScreen::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    const int count = itemCount();
    if (indexPath.row == count - 1 && count >= pageSize() && !m_isGettingmore) {
        m_isGettingmore = true;
        createTableFooter();
        QTimer::singleShot(0, this, &SurveyListScreen::dragToGetMore);
    }
    if (indexPath.row > 0)
        return cellForItem(table, indexPath.row - 1);
    auto *banner = qobject_cast<BigImageCell *>(table->dequeueReusableCellWithIdentifier(surveyListBannerIdentifier));
    if (!banner) {
        banner = new BigImageCell(TableViewCell::Style::Default, surveyListBannerIdentifier);
        banner->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    banner->bigImage()->setImageNamed(m_bannerImage);
    return banner;
}

void SurveyListScreen::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row > 0)
        didSelectItem(indexPath.row - 1);
}
