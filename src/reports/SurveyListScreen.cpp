/*
 * Builds the frame of a list screen and leaves the items to subclasses through its pure virtual
 * methods. Row 0 of the table is the banner and row n is item n - 1, a shift made here so that
 * subclasses see item numbers only. viewDidLoad creates the table, ties it to the list through the
 * binding, shows cached rows and then refreshes; each cell the table asks for is also reported to
 * the binding, which decides about loading more.
 */
#include "reports/SurveyListScreen.h"

#include "scaffold/BackRule.h"
#include "reports/BigImageCell.h"
#include "reports/SurveyLoadFooter.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {
const QString bannerIdentifier = QStringLiteral("BigImageCell");
} // namespace

SurveyListScreen::SurveyListScreen(const QString &title, const QString &bannerImage, PagedListLoader *list, QObject *parent)
    : ViewController(parent)
    , m_title(title)
    , m_bannerImage(bannerImage)
    , m_list(list)
{
}

void SurveyListScreen::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    view()->setBackgroundColor(Palette::pageBackground());

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, width, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(m_title);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SurveyListScreen::leftButtonAction);
    view()->addSubview(m_navigationBar);

    m_tableView = new TableView(QRectF(0, TopView::height, width, Screen::height() - TopView::height));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Palette::pageBackground());
    view()->addSubview(m_tableView);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setTintColor(Qt::white);
    // The binding takes the table, so the table has to exist by now.
    m_binding = new PagedTableBinding(m_list, m_tableView, this);
    m_binding->setRefreshControl(m_refreshControl);
    m_binding->loadMoreAtLastRow(pageSize(), &SurveyLoadFooter::make);

    // The cached rows come before the refresh, so that there is something to see while the request
    // runs.
    if (readCachedPage())
        m_tableView->reloadData();
    m_list->refresh();
}

void SurveyListScreen::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void SurveyListScreen::pullToRefresh()
{
    // m_binding is null until viewDidLoad has run, so this and dragToGetMore may be called only
    // after that.
    m_binding->pullToRefresh();
}

void SurveyListScreen::dragToGetMore()
{
    m_binding->dragToGetMore();
}

int SurveyListScreen::numberOfRowsInSection(TableView *, int)
{
    // The extra row is the banner: 10 items make 11 rows, and an empty list still shows the
    // banner.
    return itemCount() + 1;
}

double SurveyListScreen::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.row == 0 ? 100 : 95;
}

TableViewCell *SurveyListScreen::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    // The banner shifts the items by a row: the last-but-one item's row asks for more.
    m_binding->cellRequested(indexPath.row);
    // With 10 items, row 9 shows item 8, the last but one.
    if (indexPath.row > 0)
        return cellForItem(table, indexPath.row - 1);
    // The cast gives null when no cell waits for reuse, and a new one is then made under the same
    // identifier so that it can be found later.
    auto *banner = qobject_cast<BigImageCell *>(table->dequeueReusableCellWithIdentifier(bannerIdentifier));
    if (!banner) {
        banner = new BigImageCell(TableViewCell::Style::Default, bannerIdentifier);
        banner->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    banner->bigImage()->setImageNamed(m_bannerImage);
    return banner;
}

void SurveyListScreen::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // A tap on the banner does nothing; a tap on row 1 selects item 0.
    if (indexPath.row > 0)
        didSelectItem(indexPath.row - 1);
}
