#include "weather/WeaterViewCityController.h"

#include "platform/ui/LayerTransform.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SlideShield.h"
#include "platform/ui/View.h"
#include "weather/ChangeCityViewController.h"
#include "weather/SaveCityViewController.h"

#include <QtMath>

#include <cmath>

using namespace platform;

namespace {
QPointer<WeaterViewCityController> lastWeatherCityContainer;
} // namespace

WeaterViewCityController::WeaterViewCityController(QObject *parent)
    : ViewController(parent)
{
}

WeaterViewCityController *WeaterViewCityController::getMain()
{
    return lastWeatherCityContainer;
}

void WeaterViewCityController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_panes.clear();
    // The panes are shown here but stay screens of their own; the container keeps them.
    auto *set = new ChangeCityViewController(this);
    set->setPageContent(m_pageContent);
    set->setResourceid(m_resourceid);
    auto *main = new SaveCityViewController(this);
    main->setPageContent(m_pageContent);
    main->setDelegate({[this] { pushWeaterViewController(); }, [this] { pushToChangeCityViewController(); }});

    m_scrollView = new ScrollView(view()->bounds());
    m_scrollView->setBackgroundColor(Qt::black);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setBounces(false);
    m_scrollView->setDelegate(ScrollViewDelegate{.scrollViewDidScroll = [this](ScrollView *) { scrollViewDidScroll(); },
                                                 .scrollViewDidEndScrollingAnimation = [this](ScrollView *) {
                                                     if (m_shield)
                                                         m_shield->slideEnded();
                                                 }});
    view()->addSubview(m_scrollView);
    initViewControllerWithMain(main, set);
    lastWeatherCityContainer = this;
}

void WeaterViewCityController::initViewControllerWithMain(SaveCityViewController *main, ChangeCityViewController *set)
{
    m_main = main;
    m_set = set;
    const QRectF bounds = view()->bounds();
    main->view()->setFrame(0, main->view()->frame().y(), bounds.width(), bounds.height());
    set->view()->setFrame(bounds.width(), set->view()->frame().y(), bounds.width(), bounds.height());
    m_scrollView->addSubview(main->view());
    m_scrollView->addSubview(set->view());
    m_panes = {main, set};
    main->view()->setTag(1);
    set->view()->setTag(2);
    m_paneCount = 2;
    m_scrollView->setContentSize(QSizeF(2 * m_scrollView->bounds().width(), m_scrollView->bounds().height()));
    m_scrollView->scrollRectToVisible(main->view()->frame(), true);
    scrollViewDidScroll();
}

void WeaterViewCityController::backView(ViewController *pane)
{
    const int tag = pane->view()->tag();
    if (tag == 2 && tag <= m_paneCount)
        slideTo(m_main->view()->frame());
}

void WeaterViewCityController::pushWeaterViewController()
{
    if (m_delegate.changePageViewIndex)
        m_delegate.changePageViewIndex();
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void WeaterViewCityController::pushToChangeCityViewController()
{
    const double width = m_scrollView->bounds().width();
    slideTo(QRectF(width, 0, width, m_scrollView->bounds().height()));
}

void WeaterViewCityController::slideTo(const QRectF &pane)
{
    if (!m_shield)
        m_shield = new SlideShield(view());
    m_scrollView->scrollRectToVisible(pane, true);
}

double WeaterViewCityController::paneScale(double offset, int index, double width)
{
    return std::abs(std::cos(std::abs((offset - index * width) / width) * M_PI / 5));
}

void WeaterViewCityController::scrollViewDidScroll()
{
    const double x = m_scrollView->contentOffset().x();
    if (x < 0)
        return;
    const double width = m_scrollView->bounds().width();
    for (int index = 0; index < m_panes.size(); ++index) {
        if (ViewController *pane = m_panes.at(index)) {
            const double scale = paneScale(x, index, width);
            LayerTransform::setTransform(pane->view(), QTransform::fromScale(scale, scale));
        }
    }
}
