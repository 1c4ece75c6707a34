/*
 * Pages through a list of articles under one toolbar shared by all pages. The page view controller
 * asks two callbacks for neighbours, and pageFor() makes them from the list; a completed turn then
 * moves the current page and index, tells the opener and refreshes the favourite mark. Near the
 * end of the list the opener is asked for more and can hand in a longer list through
 * reloadInfoPageDataList(). Toolbar actions work on the current page and do nothing to an article
 * when there is none.
 */
#include "reading/BaseInfoPageViewController.h"

#include "reading/ArticleFontSheet.h"
#include "reading/ArticleToolBar.h"
#include "widgets/ToolBarView.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using namespace platform;

BaseInfoPageViewController::BaseInfoPageViewController(const QRectF &frame, int indexOfPage, const QList<TitleEntity> &dataList,
                                                       int pageSize, int articalStyle, const std::optional<QString> &url,
                                                       BaseInfoPageViewControllerDelegate delegate, QObject *parent)
    : ViewController(parent)
    , m_indexOfPage(indexOfPage)
    , m_articalStyle(articalStyle)
    , m_pageSize(pageSize)
    , m_url(url)
    , m_delegate(std::move(delegate))
{
    // The list goes in before the view is touched, because loading the view runs viewDidLoad(),
    // which takes the first page from it.
    setDataList(dataList);
    view()->setFrame(frame);
}

void BaseInfoPageViewController::setDataList(const QList<TitleEntity> &dataList)
{
    m_infoPageDataList = dataList;
}

// Pages already made are not rebuilt. They keep their index, which is applied to the new list at
// the next turn, so further items belong at the end.
void BaseInfoPageViewController::reloadInfoPageDataList(const QList<TitleEntity> &dataList)
{
    setDataList(dataList);
}

void BaseInfoPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(247, 247, 247));

    m_pageViewController = new PageViewController;
    m_pageViewController->setParentViewController(this);
    PageViewControllerDataSource pages;
    pages.viewControllerBeforeViewController = [this](PageViewController *, ViewController *page) -> ViewController * {
        // The cast holds because every page given to the controller comes from pageFor(). Index 0
        // has nothing before it, and null ends the paging there.
        const int index = static_cast<BaseInfoArticalViewController *>(page)->myIndex();
        return index == 0 ? nullptr : pageFor(index - 1);
    };
    pages.viewControllerAfterViewController = [this](PageViewController *, ViewController *page) -> ViewController * {
        const int index = static_cast<BaseInfoArticalViewController *>(page)->myIndex();
        // With 10 items the page at index 9 is the last, as 9 + 1 equals 10.
        if (index + 1 == m_infoPageDataList.size())
            return nullptr;
        // Runs before the page is made, so a list replaced during the call already serves
        // pageFor(). The test goes by the current page's index, not by the one asked for.
        loadMoreTest();
        return pageFor(index + 1);
    };
    m_pageViewController->setDataSource(pages);
    PageViewControllerDelegate turns;
    turns.didFinishAnimating = [this](PageViewController *, bool, const QList<ViewController *> &, bool transitionCompleted) {
        // A turn that is let go halfway leaves the current page and index alone.
        if (transitionCompleted)
            turnCompleted();
    };
    m_pageViewController->setDelegate(turns);
    m_pageViewController->view()->setFrame(QRectF(0, Screen::statusBarHeight, Screen::width(), Screen::height() - 64));
    // A start index outside the list gives no page, and the controller is then left empty.
    m_currentPage = pageFor(m_indexOfPage);
    if (m_currentPage)
        m_pageViewController->setViewControllers({m_currentPage}, PageViewController::NavigationDirection::Forward, true);
    view()->addSubview(m_pageViewController->view());

    m_toolBar = ArticleToolBar::make();
    // The share button is not answered: the reader shares nothing.
    m_toolBar->setDelegate({.object = this,
                            .actionBack = [this] { actionBack(); },
                            .actionComment = [this] { actionComment(); },
                            .actionSetFont = [this] { actionSetFont(); },
                            .actionCollect = [this] { actionCollect(); },
                            .actionShare = {},
                            .actionOrigin = [this] { actionOrigin(); }});
    view()->addSubview(m_toolBar);
    showFavourite();

    // Reports the opening article; turnCompleted() reports only the later ones.
    if (m_delegate.scanningInfoListViewControllerIsReadWithCurrentNum)
        m_delegate.scanningInfoListViewControllerIsReadWithCurrentNum(m_indexOfPage);
    // An opening near the end of the list asks for more at once.
    loadMoreTest();
}

void BaseInfoPageViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The appearance steps are passed to the child controller by hand. Each begin here is closed
    // by the end call in the matching "did" method, so the two must stay paired.
    m_pageViewController->beginAppearanceTransition(true, animated);
}

void BaseInfoPageViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    m_pageViewController->endAppearanceTransition();
}

void BaseInfoPageViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_pageViewController->beginAppearanceTransition(false, animated);
}

void BaseInfoPageViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_pageViewController->endAppearanceTransition();
}

// Makes a new page on each call and gives it its list index, from which the neighbour callbacks
// and turnCompleted() work.
BaseInfoArticalViewController *BaseInfoPageViewController::pageFor(qsizetype index)
{
    if (index < 0 || index >= m_infoPageDataList.size())
        return nullptr;
    return new BaseInfoArticalViewController(int(index), m_infoPageDataList.at(index), m_articalStyle, m_url);
}

void BaseInfoPageViewController::loadMoreTest()
{
    // With 20 items and a page size of 20, indexes from 17 on ask for more. A list shorter than
    // one page never asks. The arithmetic is unsigned: for fewer than three items count - 3 wraps
    // to a huge number, and the first test fails.
    const auto count = quint64(m_infoPageDataList.size());
    if (quint64(m_indexOfPage) >= count - 3 && count >= quint64(m_pageSize))
        getMoreDelegate();
}

void BaseInfoPageViewController::getMoreDelegate()
{
    if (m_delegate.getMoreDelegate)
        m_delegate.getMoreDelegate();
}

void BaseInfoPageViewController::turnCompleted()
{
    // value(0) gives null for an empty list, so no page means an early return with the index
    // unchanged.
    m_currentPage = qobject_cast<BaseInfoArticalViewController *>(m_pageViewController->viewControllers().value(0));
    if (!m_currentPage)
        return;
    // Updated before the report, and later used by loadMoreTest() and by actionBack() to place the
    // opener's list.
    m_indexOfPage = m_currentPage->myIndex();
    if (m_delegate.scanningInfoListViewControllerIsReadWithCurrentNum)
        m_delegate.scanningInfoListViewControllerIsReadWithCurrentNum(m_indexOfPage);
    showFavourite();
}

std::optional<TitleEntity> BaseInfoPageViewController::itemOnScreen() const
{
    if (!m_currentPage)
        return std::nullopt;
    return m_currentPage->dataObject();
}

// Needed at opening and after each completed turn, since the one toolbar still shows the mark of
// the article before.
void BaseInfoPageViewController::showFavourite()
{
    if (const std::optional<TitleEntity> item = itemOnScreen())
        ArticleToolBar::showFavourite(m_toolBar, *item);
}

void BaseInfoPageViewController::actionBack()
{
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::LightContent);
    // The opener's list is scrolled to the article the reader ended on, before the screen goes.
    if (m_delegate.scrollTableViewToCurrentCell)
        m_delegate.scrollTableViewToCurrentCell(m_indexOfPage);
    // An opener with its own way back does the leaving itself, so the pop below is skipped.
    if (m_delegate.backToViewController) {
        m_delegate.backToViewController();
        return;
    }
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void BaseInfoPageViewController::actionComment()
{
    if (const std::optional<TitleEntity> item = itemOnScreen())
        ArticleToolBar::openComments(*item);
}

void BaseInfoPageViewController::actionSetFont()
{
    ArticleFontSheet::show(this, [this](int selectedSegmentIndex) { selFont(selectedSegmentIndex); });
}

void BaseInfoPageViewController::selFont(int selectedSegmentIndex)
{
    // The size is stored even without a current page. Only the page on screen is told to reload.
    const int fontSize = ArticleFontSheet::store(selectedSegmentIndex);
    if (m_currentPage)
        m_currentPage->setFontReload(fontSize);
}

void BaseInfoPageViewController::actionCollect()
{
    if (const std::optional<TitleEntity> item = itemOnScreen())
        ArticleToolBar::toggleFavourite(m_toolBar, *item, view());
}

void BaseInfoPageViewController::actionOrigin()
{
    // The page opens its own source, as it holds the article's addresses.
    if (m_currentPage)
        m_currentPage->lookAtTheOriginal();
}
