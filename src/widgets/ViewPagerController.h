#pragma once

#include "widgets/TabView.h"
#include "widgets/ViewPagerDataSource.h"
#include "widgets/ViewPagerDelegate.h"

#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>

namespace platform {
class GestureRecognizer;
}

// A strip of tabs over an area of pages, kept in step: a tap on a tab turns to its page, a
// swipe between pages moves the active tab. Tabs are built at every reload; pages when first
// needed, then kept until the next reload. The owner adds the pager's view to its own view.
class ViewPagerController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit ViewPagerController(QObject *parent = nullptr);
    ~ViewPagerController() override;

    ViewPagerDataSource dataSource() const { return m_dataSource; }
    void setDataSource(ViewPagerDataSource dataSource) { m_dataSource = std::move(dataSource); }
    ViewPagerDelegate delegate() const { return m_delegate; }
    void setDelegate(ViewPagerDelegate delegate) { m_delegate = std::move(delegate); }

    // "属于检索" lays the pager out under the channel screen's search box.
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }
    double tabHeight() const { return m_tabHeight; }
    void setTabHeight(double height) { m_tabHeight = height; }
    double tabOffset() const { return m_tabOffset; }
    void setTabOffset(double offset) { m_tabOffset = offset; }
    // 0: the strip at the bottom; any other value: on top.
    double tabLocation() const { return m_tabLocation; }
    void setTabLocation(double location) { m_tabLocation = location; }
    // The index of the tab shown after a reload.
    double startFromSecondTab() const { return m_startFromSecondTab; }
    void setStartFromSecondTab(double index) { m_startFromSecondTab = index; }
    // Non-zero: keep the active tab centred in the strip.
    double centerCurrentTab() const { return m_centerCurrentTab; }
    void setCenterCurrentTab(double center) { m_centerCurrentTab = center; }
    QColor indicatorColor() const { return m_indicatorColor; }
    void setIndicatorColor(const QColor &color) { m_indicatorColor = color; }
    QColor tabsViewBackgroundColor() const { return m_tabsViewBackgroundColor; }
    void setTabsViewBackgroundColor(const QColor &color) { m_tabsViewBackgroundColor = color; }
    QColor contentViewBackgroundColor() const { return m_contentViewBackgroundColor; }
    void setContentViewBackgroundColor(const QColor &color) { m_contentViewBackgroundColor = color; }
    // A fixed size for every tab; ignored while its width is 0.
    QSizeF headerLabelSize() const { return m_headerLabelSize; }
    void setHeaderLabelSize(const QSizeF &size) { m_headerLabelSize = size; }

    bool isAnimatingToTab() const { return m_animatingToTab; }
    void setAnimatingToTab(bool animating) { m_animatingToTab = animating; }

    // Re-reads the tabs from the data source and shows the start tab's page.
    void reloadData();
    unsigned activeTabIndex() const { return m_activeTabIndex; }
    void setActiveTabIndex(unsigned index);

    platform::PageViewController *pageViewController() const { return m_pageViewController; }
    platform::ScrollViewDelegate origPageScrollViewDelegate() const { return m_origPageScrollViewDelegate; }
    platform::ScrollView *tabsView() const { return m_tabsView; }
    platform::View *contentView() const { return m_contentView; }
    // One entry per tab; null until built.
    QList<TabView *> tabs() const;
    QList<platform::ViewController *> contents() const;
    unsigned tabCount() const { return m_tabCount; }

    static constexpr int contentViewTag = 34;
    static QString searchLayoutMarker() { return QStringLiteral("属于检索"); }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void defaultSettings();
    TabView *tabViewAtIndex(unsigned index);
    platform::ViewController *viewControllerAtIndex(unsigned index);
    platform::ViewController *blankPage();
    qsizetype indexForViewController(platform::ViewController *controller) const;
    void handleTapGesture(platform::GestureRecognizer *recognizer);
    void followSwipe(platform::ScrollView *scrollView);
    void scrollStripTo(double x, const QRectF &activeFrame, bool animated);
    void layoutSubviews();

    bool m_animatingToTab = false;
    ViewPagerDataSource m_dataSource;
    ViewPagerDelegate m_delegate;
    QString m_isFrom;
    double m_tabHeight = 40;
    double m_tabOffset = 0;
    double m_tabLocation = 1;
    double m_startFromSecondTab = 0;
    double m_centerCurrentTab = 0;
    QColor m_indicatorColor;
    QColor m_tabsViewBackgroundColor;
    QColor m_contentViewBackgroundColor;
    platform::PageViewController *m_pageViewController = nullptr;
    platform::ScrollViewDelegate m_origPageScrollViewDelegate;
    QPointer<platform::ScrollView> m_tabsView;
    QPointer<platform::View> m_contentView;
    QList<QPointer<TabView>> m_tabs;
    QList<QPointer<platform::ViewController>> m_contents;
    unsigned m_tabCount = 0;
    unsigned m_activeTabIndex = 0;
    QSizeF m_headerLabelSize;
    bool m_layingOut = false;
    unsigned m_tapTurn = 0;
};
