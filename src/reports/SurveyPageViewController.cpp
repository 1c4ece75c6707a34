/*
 * Shows a list of items as pages to swipe through, above a 44-high toolbar that acts on the item
 * shown. The page controller asks for neighbours one at a time, and each is built on demand from
 * the index its neighbour carries. The shared state is the item list and m_indexOfPage, which
 * moves on when a turn completes and which both opinion buttons read. The list and the starting
 * index have to be set before the view loads, because viewDidLoad builds the first page from them.
 */
#include "reports/SurveyPageViewController.h"

#include "reports/CommentListViewController.h"
#include "reports/SurveyArticleViewController.h"
#include "reports/WriteCommentViewController.h"
#include "widgets/Palette.h"
#include "widgets/ToolBarView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"

using namespace platform;

SurveyPageViewController::SurveyPageViewController(QObject *parent)
    : ViewController(parent)
{
}

void SurveyPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    const double height = Screen::height();
    view()->setBackgroundColor(Qt::white);

    m_pageController = new PageViewController;
    m_pageController->setParentViewController(this);
    PageViewControllerDataSource pages;
    pages.viewControllerBeforeViewController = [this](PageViewController *, ViewController *page) -> ViewController * {
        // The cast is unchecked, so each page handed to this controller has to be a
        // SurveyArticleViewController, as those from viewControllerAtIndex are.
        const int index = static_cast<SurveyArticleViewController *>(page)->myIndex();
        return index == 0 ? nullptr : viewControllerAtIndex(index - 1);
    };
    pages.viewControllerAfterViewController = [this](PageViewController *, ViewController *page) -> ViewController * {
        const qsizetype count = m_pageContent.size();
        // The test uses the page the reader rests on, not the one being asked about. With 10 items
        // it posts from index 7 on. The count check comes first because a shorter list would make
        // the limit negative: with 2 items it would be -1, and index 0 would already pass.
        if (count >= 3 && m_indexOfPage >= count - 3)
            NotificationCenter::defaultCenter().postNotificationName(responseGetMore);
        // After the last item the index equals the count, so viewControllerAtIndex gives null and
        // there is no page to turn to.
        return viewControllerAtIndex(static_cast<SurveyArticleViewController *>(page)->myIndex() + 1);
    };
    m_pageController->setDataSource(pages);
    PageViewControllerDelegate turns;
    turns.didFinishAnimating = [this](PageViewController *, bool, const QList<ViewController *> &, bool transitionCompleted) {
        if (transitionCompleted)
            turnCompleted();
    };
    m_pageController->setDelegate(turns);
    // Leaves the bottom 44 points to the toolbar: on a screen 568 high the pages end at 524.
    m_pageController->view()->setFrame(QRectF(0, 0, width, height - 44));
    // An empty list or a starting index outside it gives no first page; the toolbar is still built
    // below.
    if (SurveyArticleViewController *first = viewControllerAtIndex(m_indexOfPage)) {
        first->view()->setFrame(QRectF(0, 0, width, height - 64));
        m_pageController->setViewControllers({first}, PageViewController::NavigationDirection::Forward, true);
    }
    view()->addSubview(m_pageController->view());

    const QRectF pageArea = m_pageController->view()->frame();
    m_toolBarView = new ToolBarView(std::nullopt, QStringLiteral("BaseTopictoolBar_sback.png"), std::nullopt, std::nullopt,
                                    QStringLiteral("toolBar_intransit.png"), std::nullopt, QStringLiteral("toolBar_original.png"));
    // QRectF's bottom is y plus height, so the bar starts exactly where the pages end, at 524 on a
    // 568-high screen, and fills the rest.
    m_toolBarView->setFrame(0, pageArea.bottom(), width, 44);
    // The bar's collect and origin buttons are put to other uses here: with new frames and images
    // they open the opinion form and the list of opinions.
    Button *submit = m_toolBarView->collectButton();
    submit->setFrame(230, 4, 34, 34);
    submit->setHidden(false);
    submit->setImageNamed(QStringLiteral("SurveySubmit.png"));
    submit->setImageNamed(QStringLiteral("SurveySubmit.png"), Button::State::Highlighted);
    connect(submit, &Button::touchUpInside, this, &SurveyPageViewController::shareButtonAction);
    connect(m_toolBarView->backButton(), &Button::touchUpInside, this, &SurveyPageViewController::backButtonAction);
    Button *opinions = m_toolBarView->originButton();
    opinions->setFrame(280, 3, 34, 34);
    opinions->setImageNamed(QStringLiteral("SurveyLook.png"));
    opinions->setImageNamed(QStringLiteral("SurveyLook.png"), Button::State::Highlighted);
    connect(opinions, &Button::touchUpInside, this, &SurveyPageViewController::originButtonAction);
    m_toolBarView->setBackgroundColor(Palette::pageBackground());
    view()->addSubview(m_toolBarView);
}

void SurveyPageViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Dark text over the light page, which reaches up under the status bar.
    m_statusBarStyle.appearing(platform::Device::StatusBarStyle::Default);
    // Passes this screen's appearance on to the page controller. Each begin here and in
    // viewWillDisappear is closed by the end call in the matching "did" method, so the two have to
    // stay paired.
    m_pageController->beginAppearanceTransition(true, animated);
}

void SurveyPageViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    m_pageController->endAppearanceTransition();
}

void SurveyPageViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // Pairs with the appearing call in viewWillAppear.
    m_statusBarStyle.disappearing();
    m_pageController->beginAppearanceTransition(false, animated);
}

void SurveyPageViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    m_pageController->endAppearanceTransition();
}

// Builds a fresh page on each call and keeps no reference to it, so turning back to an item gives
// a new page. The index stored in the page is what the data source and turnCompleted later use to
// tell where it stands in the list.
SurveyArticleViewController *SurveyPageViewController::viewControllerAtIndex(int index)
{
    if (index < 0 || index >= m_pageContent.size())
        return nullptr;
    auto *page = new SurveyArticleViewController;
    page->setDataObject(m_pageContent.at(index));
    page->setMyIndex(index);
    return page;
}

void SurveyPageViewController::turnCompleted()
{
    // value(0) gives null when the controller holds no page, and the cast passes null through, so
    // the index then stays as it was. After a completed turn from item 4 to item 5, the page held
    // carries 5 and the index follows.
    if (auto *shown = qobject_cast<SurveyArticleViewController *>(m_pageController->viewControllers().value(0)))
        m_indexOfPage = shown->myIndex();
}

void SurveyPageViewController::backButtonAction()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void SurveyPageViewController::shareButtonAction()
{
    NavigationController *navigation = navigationController();
    // The index needs checking here because setIndexOfPage accepts any number and the list may be
    // empty; at() requires an index within the list.
    if (!navigation || m_indexOfPage < 0 || m_indexOfPage >= m_pageContent.size())
        return;
    auto *form = new WriteCommentViewController;
    form->setDataObject(m_pageContent.at(m_indexOfPage));
    navigation->pushViewController(form, true);
}

void SurveyPageViewController::originButtonAction()
{
    NavigationController *navigation = navigationController();
    // The same guard as for the form: without a navigation controller or a valid item, the tap
    // does nothing.
    if (!navigation || m_indexOfPage < 0 || m_indexOfPage >= m_pageContent.size())
        return;
    auto *opinions = new CommentListViewController;
    opinions->setDataObject(m_pageContent.at(m_indexOfPage));
    navigation->pushViewController(opinions, true);
}
