#include "platform/ui/PageViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QEvent>

namespace platform {

namespace {
// Offsets within half a point of a page edge count as resting on it.
constexpr double restTolerance = 0.5;
} // namespace

PageViewController::PageViewController(QObject *parent)
    : ViewController(parent)
{
}

PageViewController::~PageViewController() = default;

QList<ViewController *> PageViewController::viewControllers() const
{
    if (m_current)
        return {m_current.data()};
    return {};
}

ScrollView *PageViewController::scrollView()
{
    view();
    return m_scrollView;
}

void PageViewController::loadView()
{
    auto *container = new View(QRectF(QPointF(), QSizeF(Screen::size())));
    m_scrollView = new ScrollView(container->bounds(), container);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    ScrollViewDelegate scrollDelegate;
    scrollDelegate.scrollViewDidScroll = [this](ScrollView *) { scrolled(); };
    scrollDelegate.scrollViewDidEndDragging = [this](ScrollView *, bool willDecelerate) {
        if (!willDecelerate)
            settled();
    };
    scrollDelegate.scrollViewDidEndDecelerating = [this](ScrollView *) { settled(); };
    scrollDelegate.scrollViewDidEndScrollingAnimation = [this](ScrollView *) {
        if (m_incoming)
            finishProgrammaticTurn();
    };
    m_scrollView->setDelegate(scrollDelegate);
    m_scrollView->setMayBeginDragging([this](const QPointF &translation) { return hasNeighbourToward(translation); });
    container->installEventFilter(this);
    setView(container);
    layoutPages();
}

bool PageViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The type goes first: a view in its destructor still sends events, and must not be cast.
    if (event->type() == QEvent::Resize && watched == view())
        layoutPages();
    return ViewController::eventFilter(watched, event);
}

void PageViewController::layoutPages()
{
    const QSizeF page = view()->bounds().size();
    m_scrollView->setFrame(QRectF(QPointF(), page));
    m_scrollView->setContentSize(QSizeF(page.width() * 3, page.height()));
    place(m_before, Before);
    place(m_current, Current);
    place(m_after, After);
    if (m_incoming)
        place(m_incoming, m_incoming == m_after ? After : Before);
    if (!m_scrollView->isDragging() && !m_scrollView->isDecelerating() && !m_incoming)
        rest();
}

void PageViewController::place(ViewController *page, Slot slot)
{
    if (!page)
        return;
    View *pageView = page->view();
    if (pageView->parentWidget() != m_scrollView->contentWidget())
        m_scrollView->addSubview(pageView);
    const QSizeF size = m_scrollView->bounds().size();
    pageView->setFrame(QRectF(QPointF(size.width() * static_cast<int>(slot), 0), size));
    pageView->show();
}

void PageViewController::adopt(ViewController *page)
{
    if (page && !page->parent())
        page->setParentViewController(this);
}

void PageViewController::letGo(ViewController *page)
{
    if (!page || page == m_current || page == m_incoming)
        return;
    if (page->isViewLoaded())
        page->view()->hide();
    if (page->parent() == this)
        releaseLater(page);
}

void PageViewController::rest()
{
    m_scrollView->setContentInset(QMarginsF());
    m_scrollView->setContentOffset(QPointF(m_scrollView->bounds().width(), 0));
}

void PageViewController::setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction,
                                            bool animated, std::function<void(bool finished)> completion)
{
    if (controllers.isEmpty())
        return;
    ViewController *page = controllers.first();
    view();
    if (m_incoming)
        finishProgrammaticTurn();
    for (ViewController *neighbour : {m_before.data(), m_after.data()}) {
        if (neighbour != page)
            letGo(neighbour);
    }
    m_before = nullptr;
    m_after = nullptr;
    m_askedBefore = false;
    m_askedAfter = false;
    adopt(page);
    if (!animated || !m_current || page == m_current) {
        turnTo(page, Current);
        if (completion)
            completion(true);
        return;
    }
    const Slot slot = direction == NavigationDirection::Forward ? After : Before;
    m_incoming = page;
    m_incomingCompletion = std::move(completion);
    place(page, slot);
    if (isOnScreen()) {
        m_current->beginAppearanceTransition(false, true);
        page->beginAppearanceTransition(true, true);
    }
    // The page slides in untouched, as on the device.
    m_scrollView->setScrollEnabled(false);
    m_scrollView->setContentInset(QMarginsF());
    m_scrollView->setContentOffset(QPointF(m_scrollView->bounds().width() * static_cast<int>(slot), 0), true);
}

void PageViewController::finishProgrammaticTurn()
{
    ViewController *page = m_incoming;
    std::function<void(bool)> completion = std::move(m_incomingCompletion);
    m_incoming = nullptr;
    m_incomingCompletion = {};
    m_scrollView->setScrollEnabled(true);
    if (!page)
        return;
    ViewController *previous = m_current;
    m_current = page;
    letGo(previous);
    place(page, Current);
    rest();
    if (previous && previous != page)
        previous->endAppearanceTransition();
    page->endAppearanceTransition();
    if (completion)
        completion(true);
}

void PageViewController::turnTo(ViewController *page, Slot from)
{
    ViewController *previous = m_current;
    const bool turning = previous != page && isOnScreen();
    if (turning) {
        if (previous)
            previous->beginAppearanceTransition(false, from != Current);
        page->beginAppearanceTransition(true, from != Current);
    }
    m_current = page;
    for (ViewController *neighbour : {m_before.data(), m_after.data(), previous})
        letGo(neighbour);
    m_before = nullptr;
    m_after = nullptr;
    m_askedBefore = false;
    m_askedAfter = false;
    place(page, Current);
    rest();
    if (turning) {
        if (previous)
            previous->endAppearanceTransition();
        page->endAppearanceTransition();
    }
}

bool PageViewController::hasNeighbourToward(const QPointF &translation)
{
    if (!m_current)
        return true;
    // The finger moving left brings in the page after, moving right the page before.
    const Slot slot = translation.x() < 0 ? After : Before;
    if (!(slot == After ? m_askedAfter : m_askedBefore))
        askNeighbour(slot);
    return (slot == After ? m_after : m_before) != nullptr;
}


void PageViewController::scrolled()
{
    if (!m_scrollView->isDragging() || !m_current)
        return;
    // A drag that turns back past the resting place wants the other neighbour.
    const double x = m_scrollView->contentOffset().x();
    const double width = m_scrollView->bounds().width();
    if (x > width && !m_askedAfter)
        askNeighbour(After);
    else if (x < width && !m_askedBefore)
        askNeighbour(Before);
}

void PageViewController::askNeighbour(Slot slot)
{
    const bool after = slot == After;
    (after ? m_askedAfter : m_askedBefore) = true;
    const auto &question = after ? m_dataSource.viewControllerAfterViewController : m_dataSource.viewControllerBeforeViewController;
    ViewController *page = question ? question(this, m_current) : nullptr;
    if (page == m_current)
        page = nullptr;
    (after ? m_after : m_before) = page;
    adopt(page);
    place(page, slot);
    limitToNeighbours();
}

void PageViewController::limitToNeighbours()
{
    // An end without a page holds the content at the page on screen.
    const double width = m_scrollView->bounds().width();
    m_scrollView->setContentInset(QMarginsF(m_askedBefore && !m_before ? -width : 0, 0,
                                            m_askedAfter && !m_after ? -width : 0, 0));
}

void PageViewController::settled()
{
    if (!m_current || m_scrollView->isDragging())
        return;
    const double x = m_scrollView->contentOffset().x();
    const double width = m_scrollView->bounds().width();
    ViewController *previous = m_current;
    const bool hadNeighbour = m_before || m_after;
    ViewController *next = nullptr;
    Slot from = Current;
    if (m_after && x >= 2 * width - restTolerance) {
        next = m_after;
        from = After;
    } else if (m_before && x <= restTolerance) {
        next = m_before;
        from = Before;
    }
    turnTo(next ? next : previous, from);
    if (hadNeighbour && m_delegate.didFinishAnimating)
        m_delegate.didFinishAnimating(this, true, {previous}, next != nullptr);
}

void PageViewController::viewWillAppear(bool animated)
{
    if (m_current) {
        place(m_current, Current);
        m_current->beginAppearanceTransition(true, animated);
    }
}

void PageViewController::viewDidAppear(bool)
{
    if (m_current)
        m_current->endAppearanceTransition();
}

void PageViewController::viewWillDisappear(bool animated)
{
    if (m_current)
        m_current->beginAppearanceTransition(false, animated);
}

void PageViewController::viewDidDisappear(bool)
{
    if (m_current)
        m_current->endAppearanceTransition();
}

} // namespace platform
