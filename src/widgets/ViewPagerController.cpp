#include "widgets/ViewPagerController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextMeasurement.h"
#include "util/Console.h"

#include <QEvent>

using namespace platform;

namespace {
// Room on each side of a tab's text.
constexpr double tabPadding = 15;
// How far the search layout lies below the usual one, for the channel screen's search box.
constexpr double searchBoxHeight = 39;

QString describe(const QWidget *view)
{
    const QRect frame = view ? view->geometry() : QRect();
    return QStringLiteral("<%1: 0x%2; frame = (%3 %4; %5 %6)>")
        .arg(view ? QString::fromLatin1(view->metaObject()->className()) : QStringLiteral("nil"))
        .arg(reinterpret_cast<quintptr>(view), 0, 16)
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}
} // namespace

ViewPagerController::ViewPagerController(QObject *parent)
    : ViewController(parent)
{
    defaultSettings();
}

ViewPagerController::~ViewPagerController() = default;

void ViewPagerController::defaultSettings()
{
    m_tabHeight = 40;
    m_tabOffset = 0;
    m_tabLocation = 1;
    m_startFromSecondTab = 0;
    m_centerCurrentTab = 0;
    m_headerLabelSize = QSizeF(0, 0);
    m_tabsViewBackgroundColor = QColor::fromRgbF(1, 1, 1, 0.75f);
    m_contentViewBackgroundColor = QColor::fromRgbF(248 / 255.0f, 248 / 255.0f, 248 / 255.0f, 0.75f);
    m_animatingToTab = false;

    m_pageViewController = new PageViewController(this);

    // The pager hears the page scroll view first and passes everything on to the delegate the
    // page controller gave it.
    ScrollView *pageScrollView = m_pageViewController->scrollView();
    m_origPageScrollViewDelegate = pageScrollView->delegate();
    ScrollViewDelegate watcher = m_origPageScrollViewDelegate;
    watcher.scrollViewDidScroll = [this](ScrollView *scrollView) {
        if (m_origPageScrollViewDelegate.scrollViewDidScroll)
            m_origPageScrollViewDelegate.scrollViewDidScroll(scrollView);
        if (!m_animatingToTab)
            followSwipe(scrollView);
    };
    pageScrollView->setDelegate(watcher);

    PageViewControllerDataSource pages;
    pages.viewControllerBeforeViewController = [this](PageViewController *, ViewController *page) -> ViewController * {
        const qsizetype index = indexForViewController(page);
        return index > 0 ? viewControllerAtIndex(static_cast<unsigned>(index - 1)) : nullptr;
    };
    pages.viewControllerAfterViewController = [this](PageViewController *, ViewController *page) -> ViewController * {
        const qsizetype index = indexForViewController(page);
        return index >= 0 ? viewControllerAtIndex(static_cast<unsigned>(index + 1)) : nullptr;
    };
    m_pageViewController->setDataSource(pages);

    PageViewControllerDelegate turns;
    turns.didFinishAnimating = [this](PageViewController *controller, bool, const QList<ViewController *> &, bool) {
        const qsizetype index = indexForViewController(controller->viewControllers().value(0));
        if (index >= 0)
            setActiveTabIndex(static_cast<unsigned>(index));
    };
    m_pageViewController->setDelegate(turns);
}

void ViewPagerController::viewDidLoad()
{
    view()->installEventFilter(this);
    reloadData();
}

bool ViewPagerController::eventFilter(QObject *watched, QEvent *event)
{
    // The type goes first: a view in its destructor still sends events, and must not be cast.
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
        if (isViewLoaded() && watched == view())
            layoutSubviews();
        break;
    default:
        break;
    }
    return ViewController::eventFilter(watched, event);
}

QList<TabView *> ViewPagerController::tabs() const
{
    QList<TabView *> built;
    for (const QPointer<TabView> &tab : m_tabs)
        built.append(tab);
    return built;
}

QList<ViewController *> ViewPagerController::contents() const
{
    QList<ViewController *> built;
    for (const QPointer<ViewController> &page : m_contents)
        built.append(page);
    return built;
}

void ViewPagerController::reloadData()
{
    if (!isViewLoaded()) {
        // Loading the view reloads.
        view();
        return;
    }
    View *pagerView = view();

    // The pages of the old data that the pager owns go, unless the new data takes them again
    // before control returns to the event loop.
    const QList<ViewController *> owned = findChildren<ViewController *>(Qt::FindDirectChildrenOnly);
    for (ViewController *page : owned) {
        if (page != m_pageViewController)
            ViewController::releaseLater(page);
    }
    const QList<QPointer<TabView>> oldTabs = m_tabs;
    m_tabs.clear();
    m_contents.clear();
    m_tabCount = m_dataSource.numberOfTabsForViewPager ? m_dataSource.numberOfTabsForViewPager(this) : 0;
    m_tabs.resize(m_tabCount);
    m_contents.resize(m_tabCount);

    const QRectF stripFrame(0, 0, pagerView->bounds().width(), m_tabHeight);
    if (m_tabsView) {
        m_tabsView->setFrame(stripFrame);
        // A reload may come from a tap on one of these tabs, so they go once it has returned.
        for (const QPointer<TabView> &tab : oldTabs) {
            if (tab) {
                tab->removeFromSuperview();
                tab->deleteLater();
            }
        }
    } else {
        m_tabsView = new ScrollView(stripFrame);
    }
    m_tabsView->setBackgroundColor(m_tabsViewBackgroundColor);
    m_tabsView->setShowsHorizontalScrollIndicator(false);
    m_tabsView->setShowsVerticalScrollIndicator(false);
    m_tabsView->setParent(pagerView);
    m_tabsView->show();
    m_tabsView->lower();

    double contentWidth = 0;
    for (unsigned index = 0; index < m_tabCount; ++index) {
        TabView *tab = tabViewAtIndex(index);
        if (!tab)
            continue;
        const QRectF frame = tab->frame();
        tab->setFrame(contentWidth, frame.y(), frame.width(), frame.height());
        contentWidth += frame.width();
        m_tabsView->addSubview(tab);
        auto *tap = new TapGestureRecognizer(tab);
        connect(tap, &GestureRecognizer::triggered, this, &ViewPagerController::handleTapGesture);
    }
    m_tabsView->setContentSize(QSizeF(contentWidth, m_tabHeight));

    if (!Layer::viewWithTag(pagerView, contentViewTag)) {
        m_contentView = m_pageViewController->view();
        m_contentView->setBackgroundColor(m_contentViewBackgroundColor);
        m_contentView->setFrame(QRectF(QPointF(), pagerView->bounds().size()));
        m_contentView->setTag(contentViewTag);
        m_contentView->setParent(pagerView);
        m_contentView->show();
        m_contentView->lower();
    }

    const unsigned start = static_cast<unsigned>(qMax(0.0, m_startFromSecondTab));
    ViewController *page = viewControllerAtIndex(start);
    if (!page)
        page = blankPage();
    m_pageViewController->setViewControllers({page}, PageViewController::NavigationDirection::Forward, false);
    setActiveTabIndex(start);
    layoutSubviews();
}

TabView *ViewPagerController::tabViewAtIndex(unsigned index)
{
    if (index >= m_tabCount || index >= m_tabs.size())
        return nullptr;
    if (m_tabs.at(index))
        return m_tabs.at(index);

    Label *label = m_dataSource.viewForTabAtIndex ? m_dataSource.viewForTabAtIndex(this, index) : nullptr;
    const QSizeF text = label
        ? TextMeasurement::boundingSize(label->text(), label->font(), QSizeF(500, 60),
                                        TextMeasurement::Option::UsesLineFragmentOrigin | TextMeasurement::Option::UsesFontLeading
                                            | TextMeasurement::Option::TruncatesLastVisibleLine)
        : QSizeF();
    TabView *tab = nullptr;
    if (static_cast<float>(m_headerLabelSize.width()) > 0)
        tab = new TabView(QRectF(QPointF(), m_headerLabelSize));
    else
        tab = new TabView(QRectF(0, 0, text.width() + 2 * tabPadding, m_tabHeight));
    if (label) {
        label->setFrame(QRectF(label->frame().topLeft(), text));
        tab->addSubview(label);
        tab->setClipsToBounds(false);
        label->setCenter(tab->bounds().center());
    }
    m_tabs[index] = tab;
    return tab;
}

ViewController *ViewPagerController::viewControllerAtIndex(unsigned index)
{
    if (index >= m_tabCount || index >= m_contents.size())
        return nullptr;
    if (m_contents.at(index))
        return m_contents.at(index);

    ViewController *page = nullptr;
    if (m_dataSource.contentViewControllerForTabAtIndex) {
        page = m_dataSource.contentViewControllerForTabAtIndex(this, index);
    } else if (m_dataSource.contentViewForTabAtIndex) {
        if (View *content = m_dataSource.contentViewForTabAtIndex(this, index)) {
            content->setFrame(m_contentView ? m_contentView->bounds() : view()->bounds());
            page = new ViewController(this);
            page->setView(content);
        }
    }
    if (!page)
        page = blankPage();
    else if (!page->parent())
        page->setParent(this);
    m_contents[index] = page;
    return page;
}

ViewController *ViewPagerController::blankPage()
{
    return new ViewController(this);
}

qsizetype ViewPagerController::indexForViewController(ViewController *controller) const
{
    qsizetype index = -1;
    for (qsizetype i = 0; controller && i < m_contents.size(); ++i) {
        if (m_contents.at(i) == controller) {
            index = i;
            break;
        }
    }
    Console::write(QString::number(index));
    return index;
}

void ViewPagerController::handleTapGesture(GestureRecognizer *recognizer)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs.at(i) && m_tabs.at(i) == recognizer->view()) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return;
    const auto index = static_cast<unsigned>(found);
    ViewController *page = viewControllerAtIndex(index);
    Console::write(describe(m_pageViewController->view()));

    // A tap on the active tab turns no page, so it leaves the flag alone: nothing would clear it.
    if (index != m_activeTabIndex) {
        // Only the latest tap's turn clears the flag: a turn cut short by a newer tap completes
        // while the newer one is still running.
        const unsigned turn = ++m_tapTurn;
        m_animatingToTab = true;
        const auto direction = index < m_activeTabIndex ? PageViewController::NavigationDirection::Reverse
                                                        : PageViewController::NavigationDirection::Forward;
        const QPointer<ViewPagerController> self(this);
        const QPointer<PageViewController> pages(m_pageViewController);
        const QPointer<ViewController> shown(page);
        m_pageViewController->setViewControllers({page}, direction, true, [self, pages, shown, direction, turn](bool) {
            if (self && self->m_tapTurn == turn)
                self->m_animatingToTab = false;
            Dispatch::async([pages, shown, direction] {
                if (pages && shown)
                    pages->setViewControllers({shown.data()}, direction, false);
            });
        });
    }
    setActiveTabIndex(index);
}

void ViewPagerController::setActiveTabIndex(unsigned index)
{
    if (TabView *previous = tabViewAtIndex(m_activeTabIndex))
        previous->setSelected(false);
    TabView *active = tabViewAtIndex(index);
    if (active)
        active->setSelected(true);
    m_activeTabIndex = index;

    // Copied: an answer may set another delegate or reload.
    const ViewPagerDelegate delegate = m_delegate;
    if (delegate.didChangeTabToIndex)
        delegate.didChangeTabToIndex(this, index);

    for (const QPointer<TabView> &tab : std::as_const(m_tabs)) {
        if (!tab)
            continue;
        const QList<Label *> labels = tab->findChildren<Label *>(Qt::FindDirectChildrenOnly);
        for (Label *label : labels)
            label->setTextColor(Qt::black);
    }
    active = tabViewAtIndex(index);
    const QList<Label *> labels = active ? active->findChildren<Label *>(Qt::FindDirectChildrenOnly) : QList<Label *>();
    if (!labels.isEmpty() && delegate.labelDidChangeTabToIndex)
        delegate.labelDidChangeTabToIndex(labels.last(), index);

    const QRectF frame = active ? active->frame() : QRectF();
    scrollStripTo(frame.x(), frame, true);
}

void ViewPagerController::followSwipe(ScrollView *scrollView)
{
    const double page = scrollView->bounds().width();
    if (page <= 0)
        return;
    TabView *active = tabViewAtIndex(m_activeTabIndex);
    const QRectF frame = active ? active->frame() : QRectF();
    // The page scroll view rests one page in, so the strip moves up to one tab either way.
    const double x = frame.x() + frame.width() * (scrollView->contentOffset().x() / page - 1);
    scrollStripTo(x, frame, false);
}

void ViewPagerController::scrollStripTo(double x, const QRectF &activeFrame, bool animated)
{
    if (!m_tabsView)
        return;
    const double stripWidth = m_tabsView->bounds().width();
    if (m_centerCurrentTab == 0) {
        x -= m_tabOffset;
    } else {
        x = x + activeFrame.width() / 2 - stripWidth / 2;
        if (x < 0)
            x = 0;
        const double contentWidth = m_tabsView->contentSize().width();
        if (x + stripWidth > contentWidth)
            x = contentWidth - stripWidth;
    }
    m_tabsView->scrollRectToVisible(QRectF(x, activeFrame.y(), stripWidth, activeFrame.height()), animated);
}

void ViewPagerController::layoutSubviews()
{
    if (m_layingOut || !isViewLoaded())
        return;
    m_layingOut = true;
    const double width = Screen::width();
    const double height = Screen::height();
    const double top = m_isFrom == searchLayoutMarker() ? 64 + searchBoxHeight : 64;
    View *pagerView = view();
    pagerView->setFrame(0, top, width, height - top);

    const QSizeF size = pagerView->bounds().size();
    if (m_tabsView)
        m_tabsView->setFrame(0, m_tabLocation == 0 ? size.height() - m_tabHeight : m_tabOffset, size.width(), m_tabHeight);
    if (m_contentView) {
        const double y = m_tabLocation != 0 ? m_tabHeight + m_tabOffset : m_tabOffset;
        m_contentView->setFrame(0, y, size.width(), size.height() - y);
    }
    m_layingOut = false;
}
