#pragma once

#include "columns/BaseScrollDemoViewControllerDelegate.h"
#include "columns/ScrollColumnEntity.h"
#include "util/CacheMerge.h"

#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <optional>

class ScreenMakers;

namespace platform {
class Label;
}

// The channel screen: a top bar with the channel's title, a search box, and one tab per column
// of the channel, each showing the screen its column calls for. The tabs come from the cached
// columns at once, then from the portal's reply. Made plain, given its values by the setters.
class BaseScrollDemoViewController : public platform::ViewController, public platform::SideMenuSwipeQuestions
{
    Q_OBJECT
public:
    explicit BaseScrollDemoViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString channelid() const { return m_channelid; }
    void setChannelid(const QString &channelid) { m_channelid = channelid; }
    QString titleName() const { return m_titleName; }
    void setTitleName(const QString &titleName) { m_titleName = titleName; }
    // "侧边栏推出" when opened from the side-menu frame.
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    BaseScrollDemoViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(const BaseScrollDemoViewControllerDelegate &delegate) { m_delegate = delegate; }

    const QList<ScrollColumnEntity> &scrollColumnArray() const { return m_scrollColumnArray; }
    // The column of the active tab; none before the pager has reported one.
    std::optional<QString> resourceId() const { return m_resourceId; }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::SearchBar *localSearchBar() const { return m_localSearchBar; }
    ViewPagerController *controller() const { return m_controller; }
    platform::Button *blackButton() const { return m_blackButton; }

    void actionBack();
    void extraButton();
    void rightButton();
    // The side-swipe rule for a finished drag of (dx, dy).
    void leftGes(const QPointF &translation);
    void hiddenBlackButton();
    void requsetColumn();
    [[nodiscard]] CacheMerge::Outcome insertInfoTable(const QString &replyText);
    bool shouldDisplayLeftMenu() override;
    bool shouldDisplayRightMenu() override;

    // The area a tab's screen is given: the screen's bounds less the bar, box and tab strip.
    QRectF contentFrame();

    static constexpr double contentInset = 143;
    static constexpr double pagerTop = 103;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildTopBar();
    void buildSearchBar();
    void buildPager();
    platform::Label *viewForTabAtIndex(unsigned index) const;
    platform::ViewController *contentViewControllerForTabAtIndex(unsigned index);
    void searchButtonClicked();
    bool gestureShouldBegin();

    const ScreenMakers &m_makers;
    QString m_channelid;
    QString m_titleName;
    QString m_isFrom;
    BaseScrollDemoViewControllerDelegate m_delegate;
    QList<ScrollColumnEntity> m_scrollColumnArray;
    std::optional<QString> m_resourceId;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::SearchBar> m_localSearchBar;
    QPointer<ViewPagerController> m_controller;
    QPointer<platform::Button> m_blackButton;
    QPointer<platform::PanGestureRecognizer> m_pan;
};
