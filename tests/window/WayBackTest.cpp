#include "EngineRenderers.h"
#include "PageMoves.h"
#include "ServerPicture.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "VirtualDisplay.h"
#include "WindowHand.h"

#include "lookups/HMTCXViewController.h"
#include "reading/BaseInfoArticalViewController.h"
#include "reading/BaseInfoPageViewController.h"
#include "shell/CatalogueAppDelegate.h"
#include "shell/CatalogueRouter.h"
#include "shell/SlideUICollectionView.h"
#include "shell/SlideUIcollectonCell.h"
#include "util/JdbcDataSource.h"

#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WebView.h"

#include <QGuiApplication>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QString hotlinePath = QStringLiteral("/Interface/HMT/HMTCX.jsp");
// Where a person finds the way back: the arrow at the left of the top bar, or of the paged
// reader's toolbar at the foot.
const QPoint topBarBack(22, 42);
const int toolBarBackFromFoot = 22;

} // namespace

// Every screen a person opens leads back to the one that opened it, and a grid whose request
// failed can be asked again. The catalogue's samples are each the root of a stack of their own
// in place of the catalogue: their back, which pops them, brings the catalogue back.
class WayBackTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_renderersBefore = EngineRenderers::running();
        m_harness = std::make_unique<TestHarness>();
        JdbcDataSource::resetForTests();
        m_catalogue = std::make_unique<CatalogueAppDelegate>();
        Application &application = Application::sharedApplication();
        application.reset();
        application.setDelegate(m_catalogue.get());
        QVERIFY(application.launch());
        m_catalogue->window()->move(20, 20);
        m_hand = std::make_unique<WindowHand>(m_catalogue->window());
    }

    void cleanup()
    {
        m_hand.reset();
        Application::sharedApplication().reset();
        m_catalogue.reset();
        JdbcDataSource::resetForTests();
        m_harness.reset();
        // A page opened while the last case's renderers still go may wait a minute for its own.
        EngineRenderers::waitUntilEnded(m_renderersBefore);
    }

    void eachSampleGoesBackToTheCatalogue_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("backAtTheFoot");
        const QStringList underTopBars = {"左右栏目", "多级栏目", "平级栏目", "专题列表", "纯标题", "标题来源", "标题摘要", "左侧图一",
                                          "右侧图一", "三张图文", "一张大图", "纯图左一", "纯图左二", "号码通", "天气预报", "微博圈",
                                          "意见征集", "网上调查", "领导信箱", "公积金查询", "社保查询"};
        for (const QString &item : underTopBars)
            QTest::newRow(qPrintable(item)) << item << false;
        for (const QString &item : QStringList{"经典文章", "斗状文章", "创意文章"})
            QTest::newRow(qPrintable(item)) << item << true;
    }

    // The back of each sample lands on the catalogue, scrolled where the person left it, with
    // the status bar's white text readable over its black.
    void eachSampleGoesBackToTheCatalogue()
    {
        QFETCH(QString, item);
        QFETCH(bool, backAtTheFoot);
        QVERIFY2(ready(), VirtualDisplay::failure().constData());
        QVERIFY(CatalogueRouter::route(item, QRectF()));
        const QPointF leftAt = openItem(item);
        QVERIFY(sample());
        QVERIFY(Touch::waitFor([this] { return sample()->topViewController()->isOnScreen(); }));
        QVERIFY(Touch::waitUntilStill(m_catalogue->window()));

        const QPoint back = backAtTheFoot ? QPoint(topBarBack.x(), m_catalogue->window()->height() - toolBarBackFromFoot) : topBarBack;
        QVERIFY(m_hand->tap(back));
        SlideUICollectionView *catalogue = nullptr;
        QVERIFY2(Touch::waitFor([&] {
            catalogue = qobject_cast<SlideUICollectionView *>(m_catalogue->container()->contentViewController());
            return catalogue && catalogue->isOnScreen();
        }), "the back did not bring the catalogue back");
        QCOMPARE(catalogue->picCollectionView()->contentOffset(), leftAt);
        QCOMPARE(Device::currentDevice().statusBarStyle(), Device::StatusBarStyle::LightContent);
        QVERIFY2(statusTextReadable(), "the status bar's text does not stand out from what lies under it");
    }

    // A dropped request leaves the hotline grid empty after its alert; a pull asks again and
    // fills it.
    void aFailedHotlineGridFillsOnAPull()
    {
        QVERIFY2(ready(), VirtualDisplay::failure().constData());
        m_harness->portal().setBehaviour(hotlinePath, RouteBehaviour::fromName(QStringLiteral("drop")));
        openItem(QStringLiteral("号码通"));
        auto *grid = qobject_cast<HMTCXViewController *>(sample() ? sample()->topViewController() : nullptr);
        QVERIFY(grid);
        AlertView *alert = nullptr;
        QVERIFY(Touch::waitFor([&] {
            const QList<AlertView *> alerts = ShownMessages::alerts(m_catalogue->window());
            alert = alerts.isEmpty() ? nullptr : alerts.last();
            return alert != nullptr;
        }, 15000));
        QCOMPARE(alert->message(), QStringLiteral("请求超时！"));
        QVERIFY(m_hand->tap(alert->buttons().first()->mapTo(m_catalogue->window(), alert->buttons().first()->rect().center())));
        QVERIFY(Touch::waitFor([this] { return ShownMessages::alerts(m_catalogue->window()).isEmpty(); }));
        QVERIFY(grid->dataArray().isEmpty());

        m_harness->portal().setBehaviour(hotlinePath, RouteBehaviour::fromName(QString()));
        const qsizetype asked = m_harness->portal().posted(hotlinePath).size();
        const QPoint top = grid->collectionTable()->mapTo(m_catalogue->window(), QPoint(160, 40));
        QVERIFY(m_hand->drag(top, top + QPoint(0, 250)));
        QVERIFY(Touch::waitFor([&] { return m_harness->portal().posted(hotlinePath).size() > asked; }));
        QVERIFY(Touch::waitFor([grid] { return !grid->dataArray().isEmpty(); }, 15000));
        const QWidget *firstTile = grid->collectionTable()->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
        QVERIFY(firstTile);
        QVERIFY(ServerPicture::showsContent(firstTile));
    }

    // The paged reader, which only the catalogue opens, moves its page on the screen under a
    // drag: the server shows the page where the page says it is.
    void theReadersPageMovesOnTheScreen()
    {
        QVERIFY2(ready(), VirtualDisplay::failure().constData());
        openItem(QStringLiteral("经典文章"));
        auto *reader = qobject_cast<BaseInfoPageViewController *>(sample() ? sample()->topViewController() : nullptr);
        QVERIFY(reader);
        QVERIFY(Touch::waitFor([reader] { return reader->currentPage() && reader->currentPage()->hasLoadedOnce(); },
                               Patience::coldEngineMilliseconds));
        WebView *web = reader->currentPage()->webView();
        QVERIFY(PageMoves::restsAt(web, [](int offset) { return offset == 0; }));
        QVERIFY(ServerPicture::showsContent(web));
        const QImage before = ServerPicture::of(web);

        const QPoint from = web->mapTo(m_catalogue->window(), QPoint(web->width() / 2, web->height() * 3 / 4));
        QVERIFY(m_hand->drag(from, from - QPoint(0, 250)));
        QVERIFY(PageMoves::restsAt(web, [](int offset) { return offset > 100; }));
        QVERIFY(ServerPicture::showsAsBelieved(web));
        QVERIFY(ServerPicture::likeness(ServerPicture::of(web), before) < 0.9);
    }

private:
    bool ready() const
    {
        return VirtualDisplay::isRunning() && QGuiApplication::platformName() == QLatin1String("xcb") && m_harness->isReady()
            && QTest::qWaitForWindowExposed(m_catalogue->window());
    }

    // The stack that holds the sample in place of the catalogue.
    NavigationController *sample() const { return qobject_cast<NavigationController *>(m_catalogue->container()->contentViewController()); }

    // Scrolls the catalogue to the item and taps it; the catalogue's offset at the tap.
    QPointF openItem(const QString &item)
    {
        auto *catalogue = qobject_cast<SlideUICollectionView *>(m_catalogue->container()->contentViewController());
        const std::optional<IndexPath> indexPath = SlideUICollectionView::indexPathOfItem(item);
        if (!catalogue || !indexPath)
            return {};
        CollectionView *grid = catalogue->picCollectionView();
        grid->scrollRectToVisible(grid->collectionViewLayout()->frameForItem(*indexPath), false);
        QWidget *cell = nullptr;
        if (!Touch::waitFor([&] { return (cell = grid->cellForItemAtIndexPath(*indexPath)) && cell->isVisible(); }))
            return {};
        const QPointF offset = grid->contentOffset();
        m_hand->tap(cell->mapTo(m_catalogue->window(), QPoint(30, 30)));
        Touch::waitFor([this] { return sample() != nullptr; });
        return offset;
    }

    // The server shows the status bar as mostly the catalogue's black with white text on it.
    bool statusTextReadable() const
    {
        const StatusBar *bar = m_catalogue->window()->statusBar();
        return ServerPicture::showsColor(bar, Qt::black, 0.6) && ServerPicture::showsColor(bar, Qt::white, 0.02);
    }

    QSet<qint64> m_renderersBefore;
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<CatalogueAppDelegate> m_catalogue;
    std::unique_ptr<WindowHand> m_hand;
};

PORTAL_TEST(WayBackTest)
#include "WayBackTest.moc"
