/*
 * Builds a portal-style screen from real widgets, switches to its second tab, saves a picture of
 * the window and checks two of its pixels. The list of column names drives the pager: its length
 * gives the number of tabs, and each index picks both a tab's label and the page under it. The
 * data source and delegate are filled in before the pager's view joins the stage, and the picture
 * is taken only after the tab change has ended.
 */
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewStage.h"

#include "widgets/ToolBarView.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenshotRecorder.h"

#include <QDir>
#include <QImage>

using namespace platform;

namespace {
const QStringList columns{QStringLiteral("要闻动态"), QStringLiteral("政务公开"), QStringLiteral("办事服务")};

// A page with a few headlines, as a channel's column shows them.
View *headlines(unsigned column)
{
    auto *page = new View;
    page->setBackgroundColor(Qt::white);
    const QStringList titles{QStringLiteral("山河资源部部务会部署进一步优化政务服务"), QStringLiteral("山河政务服务平台新增一批高频事项"),
                             QStringLiteral("关于做好今年汛期防灾减灾工作的通知")};
    for (int i = 0; i < titles.size(); ++i) {
        auto *title = new Label(QRectF(10, 10 + i * 60, 300, 24), page);
        title->setFont(Font::systemFontOfSize(16));
        title->setTextColor(QColor(0x33, 0x33, 0x33));
        title->setText(titles.at(i));
        auto *source = new Label(QRectF(10, 36 + i * 60, 300, 16), page);
        source->setFont(Font::systemFontOfSize(12));
        source->setTextColor(QColor(0x99, 0x99, 0x99));
        source->setText(columns.at(int(column)) + QStringLiteral("  10分钟前"));
    }
    return page;
}
} // namespace

class WidgetsScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void topBarOverThreeTabs()
    {
        // Locals go in reverse order, so the pager is destroyed before the stage that shows its
        // view.
        ViewStage stage;
        QVERIFY(stage.ready());
        auto *bar = new TopView(std::nullopt, QStringLiteral("home_left_image.png"), std::nullopt, QStringLiteral("home_right_image.png"));
        bar->titleLabel()->setText(QStringLiteral("新闻中心"));
        bar->background()->setBackgroundColor(QColor(49, 104, 183));

        ViewPagerController pager;
        ViewPagerDataSource source;
        source.numberOfTabsForViewPager = [](ViewPagerController *) { return unsigned(columns.size()); };
        source.viewForTabAtIndex = [](ViewPagerController *, unsigned index) {
            auto *label = new Label;
            label->setFont(Font::systemFontOfSize(15));
            label->setText(columns.at(int(index)));
            return label;
        };
        source.contentViewForTabAtIndex = [](ViewPagerController *, unsigned index) { return headlines(index); };
        pager.setDataSource(source);
        ViewPagerDelegate delegate;
        delegate.labelDidChangeTabToIndex = [](Label *label, unsigned) { label->setTextColor(TabView::selectedColor()); };
        pager.setDelegate(delegate);
        stage.view->addSubview(pager.view());
        // Added after the pager's view, so the bar is drawn over it where the two overlap.
        stage.view->addSubview(bar);

        auto *toolBar = new ToolBarView(QStringLiteral("toolBar_background.png"), QStringLiteral("toolBar_sback.png"),
                                        QStringLiteral("toolBar_fontSet.png"), QStringLiteral("toolBar_comment.png"),
                                        QStringLiteral("toolBar_collect.png"), QStringLiteral("toolBar_intransit.png"),
                                        QStringLiteral("toolBar_original.png"));
        toolBar->thingEndBadge()->setValue(12);
        stage.view->addSubview(toolBar);

        Touch::tap(pager.tabs().at(1));
        QVERIFY(Touch::waitFor([&] { return !pager.isAnimatingToTab(); }));
        // Keeps the event loop running a little longer, so that late repaints get into the
        // picture.
        QTest::qWait(400);

        const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/journeys/widgets");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/top-bar-over-three-tabs.png");
        const QImage shot = stage.window->grab().toImage();
        // Saved before the colours are compared, so a failed comparison still leaves a picture to
        // look at.
        QVERIFY(shot.save(path));
        // The bar is the system blue and the active tab is underlined in it.
        QCOMPARE(shot.pixelColor(160, 5), QColor(49, 104, 183));
        const QRectF active = pager.tabs().at(1)->frame();
        // The tab's frame is in the strip's scrolled coordinates, so the scroll offset is taken
        // off: a centre at 150 with an offset of 40 is read at x 110, row 103. Image pixels match
        // these points only at a device pixel ratio of 1.
        QCOMPARE(shot.pixelColor(int(active.center().x() - pager.tabsView()->contentOffset().x()), 64 + 39), QColor(49, 104, 183));
    }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included after it.
PORTAL_TEST(WidgetsScreenshotTest)
#include "WidgetsScreenshotTest.moc"
