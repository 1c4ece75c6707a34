#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>

namespace platform {

class PageViewController;
class ScrollView;

// Where the pages come from: the neighbours of a page, or none at either end. Both answers are
// needed before the user can turn a page that way.
struct PageViewControllerDataSource
{
    std::function<ViewController *(PageViewController *, ViewController *)> viewControllerBeforeViewController;
    std::function<ViewController *(PageViewController *, ViewController *)> viewControllerAfterViewController;
};

// What a screen hears of the turns the user makes. Optional: an empty slot is not answered.
struct PageViewControllerDelegate
{
    // Once a turn the user started has come to rest; completed is false when the page slid back.
    std::function<void(PageViewController *, bool finished, const QList<ViewController *> &previousViewControllers,
                       bool transitionCompleted)>
        didFinishAnimating;
};

// The device's page view controller with the horizontal scroll transition. Its view's first
// subview is the paging scroll view that carries the pages: the page on screen rests at an
// offset of one page width, with its neighbours, asked for when a drag begins that way, to
// the left and right. A page that nobody owns becomes the controller's child and goes when the
// controller lets it go; pages the data source keeps (ones with a parent) stay its own.
class PageViewController : public ViewController
{
    Q_OBJECT
public:
    enum class NavigationDirection { Forward, Reverse };

    explicit PageViewController(QObject *parent = nullptr);
    ~PageViewController() override;

    PageViewControllerDataSource dataSource() const { return m_dataSource; }
    void setDataSource(PageViewControllerDataSource dataSource) { m_dataSource = std::move(dataSource); }
    PageViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(PageViewControllerDelegate delegate) { m_delegate = std::move(delegate); }

    // The page on screen (one page at a time with this transition).
    QList<ViewController *> viewControllers() const;
    // Shows the first of the pages; animated, it slides in from the side the direction names.
    // The completion runs once it is in place (at once without animation).
    void setViewControllers(const QList<ViewController *> &controllers, NavigationDirection direction, bool animated,
                            std::function<void(bool finished)> completion = {});

    ScrollView *scrollView();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Slot { Before = 0, Current = 1, After = 2 };

    void layoutPages();
    void place(ViewController *page, Slot slot);
    void adopt(ViewController *page);
    void letGo(ViewController *page);
    void rest();
    // Asks for the neighbour a sideways drag brings in, once per drag; without one the drag is
    // left to the views around.
    bool hasNeighbourToward(const QPointF &translation);
    void scrolled();
    void settled();
    void askNeighbour(Slot slot);
    void limitToNeighbours();
    void finishProgrammaticTurn();
    void turnTo(ViewController *page, Slot from);

    ScrollView *m_scrollView = nullptr;
    PageViewControllerDataSource m_dataSource;
    PageViewControllerDelegate m_delegate;
    QPointer<ViewController> m_current;
    QPointer<ViewController> m_before;
    QPointer<ViewController> m_after;
    bool m_askedBefore = false;
    bool m_askedAfter = false;
    // Set while code turns the page with animation: the page coming in and what to call after.
    QPointer<ViewController> m_incoming;
    std::function<void(bool)> m_incomingCompletion;
};

} // namespace platform
