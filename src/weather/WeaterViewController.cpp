#include "weather/WeaterViewController.h"

#include "scaffold/BackRule.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/View.h"
#include "weather/ArticleViewController.h"
#include "weather/WeaterDao.h"
#include "weather/WeaterViewCityController.h"

using namespace platform;

WeaterViewController::WeaterViewController(QObject *parent)
    : ViewController(parent)
{
}

QString WeaterViewController::cityIdOf(const QString &cityName)
{
    const QList<CityEntity> found = WeaterDao().findResourceCityId(cityName);
    if (found.isEmpty() || !found.first().cityid)
        return SaveCityFile::defaultCityId;
    return *found.first().cityid;
}

void WeaterViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::black);
    m_pageContent = SaveCityFile::load();
    m_pageIndex = 0;
    m_cityId = cityIdOf(m_pageContent->first());

    m_pageController = new PageViewController;
    m_pageController->setDataSource(
        {[this](PageViewController *, ViewController *shown) -> ViewController * {
             const qint64 index = pageIndexOf(shown);
             return index <= 0 ? nullptr : viewControllerAtIndex(index - 1);
         },
         [this](PageViewController *, ViewController *shown) -> ViewController * {
             const qint64 index = pageIndexOf(shown);
             return index < 0 || index + 1 == m_pageContent->size() ? nullptr : viewControllerAtIndex(index + 1);
         }});
    m_pageController->view()->setFrame(0, 0, Screen::width(), Screen::height());
    m_pageController->setViewControllers({pageViewControllerAt(0)}, PageViewController::NavigationDirection::Forward, true);
    m_pageController->setParentViewController(this);
    view()->addSubview(m_pageController->view());
}

qint64 WeaterViewController::pageIndexOf(ViewController *page) const
{
    const auto *weatherPage = qobject_cast<ArticleViewController *>(page);
    return weatherPage ? weatherPage->myIndex() : -1;
}

ArticleViewController *WeaterViewController::pageViewControllerAt(qsizetype index)
{
    auto *page = new ArticleViewController;
    page->setDelegate({[this] { pushToWeaterViewController(); }, [this] { pushToHomeViewController(); }});
    page->setResourceId(m_resourceId);
    page->setMyIndex(index);
    page->setPageContent(m_pageContent->at(index));
    page->setCityId(m_cityId);
    page->view()->setFrame(0, 0, Screen::width(), Screen::height());
    return page;
}

ArticleViewController *WeaterViewController::viewControllerAtIndex(qsizetype index)
{
    if (!m_pageContent || index < 0 || index >= m_pageContent->size())
        return nullptr;
    m_pageIndex = index;
    m_cityId = cityIdOf(m_pageContent->at(index));
    return pageViewControllerAt(index);
}

void WeaterViewController::pushToWeaterViewController()
{
    auto *cities = new WeaterViewCityController;
    cities->setDelegate({[this] { changePageViewIndex(); }});
    cities->setPageContent(m_pageContent);
    cities->setResourceid(m_resourceId);
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(cities, true);
    else
        delete cities;
}

void WeaterViewController::pushToHomeViewController()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void WeaterViewController::changePageViewIndex()
{
    m_pageIndex = 0;
    m_cityId = cityIdOf(m_pageContent->first());
    QPointer<ArticleViewController> first = pageViewControllerAt(0);
    QPointer<PageViewController> pages = m_pageController;
    pages->setViewControllers({first}, PageViewController::NavigationDirection::Forward, true, [first, pages](bool finished) {
        if (!finished)
            return;
        // Once the animated turn is over, the page is set again so that the page view forgets
        // the neighbours it asked for during the turn.
        Dispatch::async(pages, [first, pages] {
            if (first && pages)
                pages->setViewControllers({first}, PageViewController::NavigationDirection::Forward, false);
        });
    });
}
