#include "LaunchedApp.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "app/EmbeddedPortal.h"
#include "columns/BaseBannerViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/PictureSlider.h"
#include "columns/ScreenMakers.h"
#include "columns/TiledPageViewController.h"
#include "reading/SharePicture.h"
#include "scaffold/RootNavigation.h"
#include "shell/ClientScreenMakers.h"
#include "shell/HomeMenuViewController.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/CollectionView.h"

#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// Pictures the first run never gets, as when a person quits before they come: an icon of the
// home menu below its first screen, a picture of the 图片新闻 banner and a tile.
const QStringList picturesNotYetSeen = {QStringLiteral("/pictures/menu/kuangquan.png"), QStringLiteral("/pictures/source/registry.jpg"),
                                        QStringLiteral("/pictures/source/farmland.jpg")};

// The picture addresses the screens of one run showed: the home menu's icons, the 图片新闻
// banner's pages and the tiled page's tiles, each screen opened as a person would.
class PictureRound
{
public:
    explicit PictureRound(LaunchedApp &client)
        : m_client(client)
    {
    }

    bool visitHomeMenuBannerAndTiles()
    {
        auto *menu = qobject_cast<HomeMenuViewController *>(m_client.sideMenu()->leftMenu());
        if (!menu || menu->dataSource().isEmpty())
            return false;
        for (const Product1Entity &item : menu->dataSource())
            m_addresses.append(item.firstpic.value_or(QString()));
        // The grid loads the icons of the rows it shows.
        CollectionView *grid = menu->picCollectionView();
        grid->setContentOffset(grid->maximumContentOffset());

        auto *list = qobject_cast<BaseTableDemoViewController *>(m_client.openFromTheHomeMenu(QStringLiteral("图片新闻")));
        BaseBannerViewController *banner = nullptr;
        if (!list || !Touch::waitFor([&] {
                banner = list->infoTable() ? list->infoTable()->findChild<BaseBannerViewController *>() : nullptr;
                return banner && !banner->tableDataList().isEmpty();
            }))
            return false;
        for (const TitleEntity &row : banner->tableDataList())
            m_addresses.append(PictureSlider::firstPicture(row.strInfoPic));

        static const ScreenMakers makers = clientScreenMakers();
        auto *tiles = qobject_cast<TiledPageViewController *>(RootNavigation::push(makers.make(TiledPageViewControllerArgs{}, {})));
        if (!tiles || !Touch::waitFor([tiles] { return !tiles->dataSource().isEmpty(); }))
            return false;
        for (const TiledEntity &tile : tiles->dataSource())
            m_addresses.append(tile.cateimgUrl.value_or(QString()));
        m_addresses.removeAll(QString());
        return true;
    }

    // Waits until every picture but those on the given paths is loaded; names those that are not.
    bool loaded(const QStringList &missingPaths = {}) const
    {
        const auto notLoaded = [&] {
            QStringList missing;
            for (const QString &address : m_addresses) {
                const QUrl url(address);
                if (!missingPaths.contains(url.path()) && ImageLoader::shared().cachedImage(url).isNull())
                    missing.append(address);
            }
            return missing;
        };
        if (Touch::waitFor([&] { return notLoaded().isEmpty(); }, 20000))
            return true;
        qWarning("not loaded: %s", qPrintable(notLoaded().join(QLatin1Char(' '))));
        return false;
    }

    QStringList addresses() const { return m_addresses; }

private:
    LaunchedApp &m_client;
    QStringList m_addresses;
};

quint16 portKept()
{
    QFile file(EmbeddedPortal::portFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toUShort() : 0;
}

void quit(LaunchedApp &client)
{
    Application::sharedApplication().reset();
    client.app.reset();
    // A new process starts with nothing in memory.
    ImageLoader::shared().clearMemory();
    Settings::instance().reset();
}

} // namespace

// Two runs of the client on one app home with the sample portal it runs itself, each started
// the way the client starts: no portal address configured.
class RelaunchTest : public QObject
{
    Q_OBJECT

private slots:
    // Every picture of the home menu, the 图片新闻 banner and the tiled page shows on the second
    // run, those the first run never got included, while those it cached stay in reach; whether
    // the portal gets its port back or has to take another.
    void theSecondRunShowsEveryPicture_data()
    {
        QTest::addColumn<bool>("portTaken");
        QTest::newRow("the home's port is free") << false;
        QTest::newRow("another program holds the home's port") << true;
    }

    void theSecondRunShowsEveryPicture()
    {
        QFETCH(bool, portTaken);
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings::instance().reset();
        LaunchedApp client;

        quint16 firstPort = 0;
        QStringList cachedByTheFirstRun;
        {
            const std::unique_ptr<EmbeddedPortal> first = EmbeddedPortal::startIfNeeded();
            QVERIFY(first);
            firstPort = first->portal().port();
            for (const QString &path : picturesNotYetSeen)
                first->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("drop")));
            QVERIFY(client.launch());
            PictureRound round(client);
            QVERIFY(round.visitHomeMenuBannerAndTiles());
            QVERIFY(round.loaded(picturesNotYetSeen));
            for (const QString &path : picturesNotYetSeen)
                QTRY_VERIFY(!first->portal().posted(path).isEmpty());
            cachedByTheFirstRun = round.addresses();
            cachedByTheFirstRun.removeIf([](const QString &address) { return picturesNotYetSeen.contains(QUrl(address).path()); });
            quit(client);
        }
        QVERIFY(!cachedByTheFirstRun.isEmpty());
        // Under the addresses the stored lists hold, whatever port this run takes.
        for (const QString &address : cachedByTheFirstRun)
            QVERIFY2(!ImageLoader::shared().cachedImage(QUrl(address)).isNull(), qPrintable(address));

        QTcpServer otherProgram;
        if (portTaken)
            QVERIFY(otherProgram.listen(QHostAddress::LocalHost, firstPort));
        const std::unique_ptr<EmbeddedPortal> second = EmbeddedPortal::startIfNeeded();
        QVERIFY(second);
        QVERIFY(client.launch());
        PictureRound round(client);
        QVERIFY(round.visitHomeMenuBannerAndTiles());
        QVERIFY(round.loaded());
        QCOMPARE(second->portal().port() == firstPort, !portTaken);
        QCOMPARE(portKept(), second->portal().port());
        quit(client);
    }

    // Only addresses of the previous run of the portal move: on loopback, over plain HTTP, at the
    // port the app home kept (%2 below, now another program's), unless a configured server is
    // there. Another service on loopback keeps its requests (%1 is this run's port).
    void onlyThePreviousRunsAddressesMove_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("keptPort"); // the app home names the previous run's port
        QTest::addColumn<bool>("moves");
        QTest::newRow("the previous run's picture") << "http://127.0.0.1:%2/pictures/menu/yaowen.png?v=2" << true << true;
        QTest::newRow("the previous run's, with no port kept") << "http://127.0.0.1:%2/pictures/a.png" << false << false;
        QTest::newRow("another loopback service") << "http://127.0.0.1:%3/pictures/a.png" << true << false;
        QTest::newRow("this run's") << "http://127.0.0.1:%1/pictures/menu/yaowen.png" << true << false;
        QTest::newRow("the lookup server configured on loopback") << "http://127.0.0.1:9/lookups/hotline/icon.png" << true << false;
        QTest::newRow("another host") << "http://tu.shanhe.example:%2/pictures/a.png" << true << false;
        QTest::newRow("another scheme") << "https://127.0.0.1:%2/pictures/a.png" << true << false;
        QTest::newRow("no port") << "http://127.0.0.1/pictures/a.png" << true << false;
    }

    void onlyThePreviousRunsAddressesMove()
    {
        QFETCH(QString, address);
        QFETCH(bool, keptPort);
        QFETCH(bool, moves);
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings &settings = Settings::instance();
        settings.reset();
        settings.setCommandLineValue(QStringLiteral("lookup-url"), QStringLiteral("http://127.0.0.1:9"));
        // The previous run's port and another service's, both taken by other programs now.
        QTcpServer previousRun;
        QTcpServer otherService;
        QVERIFY(previousRun.listen(QHostAddress::LocalHost, 0));
        QVERIFY(otherService.listen(QHostAddress::LocalHost, 0));
        if (keptPort) {
            QFile file(EmbeddedPortal::portFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(previousRun.serverPort()) + '\n');
        }
        const std::unique_ptr<EmbeddedPortal> embedded = EmbeddedPortal::startIfNeeded();
        QVERIFY(embedded);
        const quint16 port = embedded->portal().port();
        QCOMPARE(settings.value(QStringLiteral("portal-url")), embedded->portal().baseUrl().toString());
        QCOMPARE(settings.value(QStringLiteral("interaction-url")), embedded->portal().baseUrl().toString());
        QCOMPARE(settings.value(QStringLiteral("lookup-url")), QStringLiteral("http://127.0.0.1:9"));

        const QUrl asked(QString(address)
                             .replace(QLatin1String("%1"), QString::number(port))
                             .replace(QLatin1String("%2"), QString::number(previousRun.serverPort()))
                             .replace(QLatin1String("%3"), QString::number(otherService.serverPort())));
        QUrl expected = asked;
        if (moves)
            expected.setPort(port);
        QCOMPARE(embedded->resolved(asked), expected);
        Settings::instance().reset();
    }

    // With an earlier run's port taken by another program, what that run stored is reached at
    // this run's: a listed video plays and a favourite's share finds its picture.
    void anEarlierRunsVideoAndSharePictureReachThisRun()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings::instance().reset();
        QTcpServer otherProgram;
        QVERIFY(otherProgram.listen(QHostAddress::LocalHost, 0));
        {
            QFile file(EmbeddedPortal::portFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(otherProgram.serverPort()) + '\n');
        }
        const std::unique_ptr<EmbeddedPortal> embedded = EmbeddedPortal::startIfNeeded();
        QVERIFY(embedded);
        QVERIFY(embedded->portal().port() != otherProgram.serverPort());
        const QString earlierRun = QStringLiteral("http://127.0.0.1:%1").arg(otherProgram.serverPort());

        MoviePlayerViewController player(QUrl(earlierRun + QStringLiteral("/media/video/101004.mp4")));
        player.play();
        QVERIFY(Touch::waitFor([&] { return !embedded->portal().posted(QStringLiteral("/media/video/101004.mp4")).isEmpty(); }, 15000));
        QVERIFY(player.isPlaying());

        QObject owner;
        QString found;
        SharePicture::find(earlierRun + QStringLiteral("/pictures/menu/yaowen.png"), &owner,
                           [&found](const QString &path) { found = path.isEmpty() ? QStringLiteral("-") : path; });
        QVERIFY(Touch::waitFor([&] { return !found.isEmpty(); }, 15000));
        QVERIFY(!QImage(found).isNull());
        Settings::instance().reset();
    }

    // A configured portal needs none; a port file that names no port is passed over.
    void theEmbeddedPortalStartsOnlyWithoutAPortal()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        QVERIFY(!EmbeddedPortal::startIfNeeded());
        Settings::instance().reset();
        QFile file(EmbeddedPortal::portFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no port here\n");
        file.close();
        const std::unique_ptr<EmbeddedPortal> embedded = EmbeddedPortal::startIfNeeded();
        QVERIFY(embedded);
        QVERIFY(embedded->portal().port() != 0);
        QCOMPARE(portKept(), embedded->portal().port());
        Settings::instance().reset();
    }
};

PORTAL_TEST(RelaunchTest)
#include "RelaunchTest.moc"
