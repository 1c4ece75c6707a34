#include "LaunchedApp.h"
#include "PageScript.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "app/EmbeddedPortal.h"
#include "columns/BaseBannerViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/ItemRouter.h"
#include "columns/PictureSlider.h"
#include "columns/ScreenMakers.h"
#include "columns/TiledPageViewController.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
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
#include <QSet>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

// Pictures the first run never gets, as when a person quits before they come: an icon of the
// home menu below its first screen, a picture of the 图片新闻 banner and a tile.
const QStringList picturesNotYetSeen = {QStringLiteral("/pictures/menu/kuangquan.png"), QStringLiteral("/pictures/source/registry.jpg"),
                                        QStringLiteral("/pictures/source/farmland.jpg")};

const ScreenMakers &makers()
{
    static const ScreenMakers made = clientScreenMakers();
    return made;
}

// The picture addresses the screens of one run showed, each screen opened as a person would.
class PictureRound
{
public:
    explicit PictureRound(LaunchedApp &client)
        : m_client(client)
    {
    }

    // The home menu's icons.
    bool visitHomeMenu()
    {
        auto *menu = qobject_cast<HomeMenuViewController *>(m_client.sideMenu()->leftMenu());
        if (!menu || menu->dataSource().isEmpty())
            return false;
        for (const Product1Entity &item : menu->dataSource())
            m_addresses.append(item.firstpic.value_or(QString()));
        // The grid loads the icons of the rows it shows.
        CollectionView *grid = menu->picCollectionView();
        grid->setContentOffset(grid->maximumContentOffset());
        m_addresses.removeAll(QString());
        return true;
    }

    // The banner of the 要闻 tab of the first channel, the one under the home menu; that tab, or
    // null when its rows do not come.
    BaseInfoTableViewController *visitFirstChannel()
    {
        BaseInfoTableViewController *news = nullptr;
        BaseBannerViewController *banner = nullptr;
        if (!Touch::waitFor([&] {
                auto *channel = qobject_cast<BaseScrollDemoViewController *>(m_client.sideMenu()->topViewController());
                const QList<BaseInfoTableViewController *> tabs =
                    channel ? channel->findChildren<BaseInfoTableViewController *>() : QList<BaseInfoTableViewController *>();
                const auto found = std::find_if(tabs.cbegin(), tabs.cend(), [](BaseInfoTableViewController *tab) {
                    return tab->resourceId() == QLatin1String("101") && !tab->tableDataList().isEmpty();
                });
                news = found == tabs.cend() ? nullptr : *found;
                banner = news ? news->findChild<BaseBannerViewController *>() : nullptr;
                return banner && !banner->tableDataList().isEmpty();
            }))
            return nullptr;
        addBanner(banner);
        return news;
    }

    // The pictures of the 图片新闻 banner and the tiled page's tiles.
    bool visitBannerAndTiles()
    {
        auto *list = qobject_cast<BaseTableDemoViewController *>(m_client.openFromTheHomeMenu(QStringLiteral("图片新闻")));
        BaseBannerViewController *banner = nullptr;
        if (!list || !Touch::waitFor([&] {
                banner = list->infoTable() ? list->infoTable()->findChild<BaseBannerViewController *>() : nullptr;
                return banner && !banner->tableDataList().isEmpty();
            }))
            return false;
        addBanner(banner);

        auto *tiles = qobject_cast<TiledPageViewController *>(RootNavigation::push(makers().make(TiledPageViewControllerArgs{}, {})));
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
    void addBanner(const BaseBannerViewController *banner)
    {
        for (const TitleEntity &row : banner->tableDataList())
            m_addresses.append(PictureSlider::firstPicture(row.strInfoPic));
        m_addresses.removeAll(QString());
    }

    LaunchedApp &m_client;
    QStringList m_addresses;
};

// The paths of the pictures a portal was asked for.
class AskedPictures
{
public:
    explicit AskedPictures(SamplePortal &portal)
    {
        QObject::connect(&portal, &SamplePortal::requestReceived, &m_listener, [this](const PostedRequest &request) {
            if (request.path.startsWith(QLatin1String("/pictures/")))
                m_paths.insert(request.path);
        });
    }

    QSet<QString> paths() const { return m_paths; }

    // Waits until the portal has been asked for every one of the paths; names those it was not.
    bool include(const QSet<QString> &paths) const
    {
        if (Touch::waitFor([&] { return m_paths.contains(paths); }, 20000))
            return true;
        qWarning("never asked: %s", qPrintable(QStringList((paths - m_paths).values()).join(QLatin1Char(' '))));
        return false;
    }

private:
    QObject m_listener;
    QSet<QString> m_paths;
};

// The first row of the list of one of the information types.
int firstRowOfType(const BaseInfoTableViewController *list, const QStringList &types)
{
    const QList<TitleEntity> &rows = list->tableDataList();
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&](const TitleEntity &row) { return types.contains(row.infoType.value_or(QString())); });
    return found == rows.cend() ? -1 : int(found - rows.cbegin());
}

// What a tap on the row opens (a video is played); null when nothing opens.
ViewController *openRow(const BaseInfoTableViewController *list, int row)
{
    const std::optional<ItemRoute> route = ItemRouter::route(ItemRouter::infoList(list->articalUrl(), list->resourceName()), list->tableDataList(), row);
    return route ? ItemRouter::open(*route, makers()) : nullptr;
}

// Waits until every picture of the article's page has come, each at an address of the port.
bool pagePicturesCame(BaseAnotherArticleViewController *article, quint16 port)
{
    const QString pictures = QStringLiteral(
        "(function(){var i=Array.prototype.slice.call(document.images);"
        "return i.every(function(p){return p.complete;})?i.map(function(p){return p.naturalWidth+' '+p.src;}).join('\\n'):'';})()");
    QString last;
    const bool came = PageScript::answers(article->webView(), pictures, [&](const QString &answer) {
        last = answer;
        const QStringList lines = answer.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return !lines.isEmpty() && std::all_of(lines.cbegin(), lines.cend(), [port](const QString &line) {
            return line.section(QLatin1Char(' '), 0, 0).toInt() > 0 && QUrl(line.section(QLatin1Char(' '), 1)).port() == port;
        });
    }, 20000);
    if (!came)
        qWarning("the page's pictures: %s", qPrintable(last));
    return came;
}

// The port the app home keeps for its next run: the last it names.
quint16 portKept()
{
    QFile file(EmbeddedPortal::portFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().split('\n').last().toUShort() : 0;
}

// Writes the port file as earlier runs on those ports, the last the previous, would have left it.
bool keepPorts(const QList<quint16> &ports)
{
    QFile file(EmbeddedPortal::portFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (quint16 port : ports)
        file.write(QByteArray::number(port) + '\n');
    return true;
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

// Runs of the client on one app home with the sample portal it runs itself, each started the
// way the client starts: no portal address configured.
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
            QVERIFY(round.visitHomeMenu());
            QVERIFY(round.visitBannerAndTiles());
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
        QVERIFY(round.visitHomeMenu());
        QVERIFY(round.visitBannerAndTiles());
        QVERIFY(round.loaded());
        QCOMPARE(second->portal().port() == firstPort, !portTaken);
        QCOMPARE(portKept(), second->portal().port());
        quit(client);
    }

    // Three runs on one app home: the first on its port, the second while another program holds
    // that port, the third after the system emptied the picture cache, on the second run's port
    // or, when another program holds that too, on a third. What the first run stored (the home
    // menu, the first channel's lists, an article's page) still names its port: every picture of
    // them and a row's video reach the third run's portal.
    void everyEarlierRunsAddressReachesTheThirdRun_data()
    {
        QTest::addColumn<bool>("secondPortTaken");
        QTest::newRow("the second run's port is free") << false;
        QTest::newRow("another program holds the second run's port") << true;
    }

    void everyEarlierRunsAddressReachesTheThirdRun()
    {
        QFETCH(bool, secondPortTaken);
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings::instance().reset();
        LaunchedApp client;

        quint16 firstPort = 0;
        QSet<QString> askedByTheFirstRun;
        std::optional<QString> articleId;
        {
            const std::unique_ptr<EmbeddedPortal> first = EmbeddedPortal::startIfNeeded();
            QVERIFY(first);
            firstPort = first->portal().port();
            const AskedPictures asked(first->portal());
            QVERIFY(client.launch());
            PictureRound round(client);
            QVERIFY(round.visitHomeMenu());
            BaseInfoTableViewController *news = round.visitFirstChannel();
            QVERIFY(news);
            QVERIFY(round.loaded());
            askedByTheFirstRun = asked.paths();
            client.app->backToViewController();
            QVERIFY(client.waitForMenu(std::nullopt));
            const int row = firstRowOfType(news, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
            QVERIFY(row >= 0);
            articleId = news->tableDataList().at(row).strInfoId;
            auto *article = qobject_cast<BaseAnotherArticleViewController *>(openRow(news, row));
            QVERIFY(article);
            QVERIFY(pagePicturesCame(article, firstPort));
            QVERIFY(BaseInfoPageLocalStorage().infoText(articleId.value_or(QString())));
            quit(client);
        }

        quint16 secondPort = 0;
        {
            QTcpServer otherProgram;
            QVERIFY(otherProgram.listen(QHostAddress::LocalHost, firstPort));
            const std::unique_ptr<EmbeddedPortal> second = EmbeddedPortal::startIfNeeded();
            QVERIFY(second);
            secondPort = second->portal().port();
            QVERIFY(client.launch());
            PictureRound round(client);
            QVERIFY(round.visitHomeMenu());
            QVERIFY(round.loaded());
            quit(client);
        }

        ImageLoader::shared().clearDisk();
        QTcpServer otherProgram;
        if (secondPortTaken)
            QVERIFY(otherProgram.listen(QHostAddress::LocalHost, secondPort));
        const std::unique_ptr<EmbeddedPortal> third = EmbeddedPortal::startIfNeeded();
        QVERIFY(third);
        QCOMPARE(third->portal().port() == secondPort, !secondPortTaken);
        const AskedPictures asked(third->portal());
        QVERIFY(client.launch());
        PictureRound round(client);
        QVERIFY(round.visitHomeMenu());
        QCOMPARE(QUrl(round.addresses().first()).port(), int(firstPort));
        BaseInfoTableViewController *news = round.visitFirstChannel();
        QVERIFY(news);
        QVERIFY(round.loaded());
        // The pictures of the channel's rows as well.
        QVERIFY(asked.include(askedByTheFirstRun));

        // The article from its stored page, as when its content request fails.
        client.app->backToViewController();
        QVERIFY(client.waitForMenu(std::nullopt));
        third->portal().setBehaviour(QStringLiteral("/app/interfaces/infocontent.do"), RouteBehaviour::fromName(QStringLiteral("drop")));
        const QList<TitleEntity> &rows = news->tableDataList();
        const auto stored = std::find_if(rows.cbegin(), rows.cend(), [&](const TitleEntity &row) { return row.strInfoId == articleId; });
        QVERIFY(stored != rows.cend());
        auto *article = qobject_cast<BaseAnotherArticleViewController *>(openRow(news, int(stored - rows.cbegin())));
        QVERIFY(article);
        QVERIFY(pagePicturesCame(article, firstPort));

        const int videoRow = firstRowOfType(news, {QStringLiteral("6")});
        QVERIFY(videoRow >= 0);
        const QUrl video(news->tableDataList().at(videoRow).strInfoTitleUrl.value_or(QString()));
        QCOMPARE(video.port(), int(firstPort));
        QVERIFY(openRow(news, videoRow));
        QVERIFY(Touch::waitFor([&] { return !third->portal().posted(video.path()).isEmpty(); }, 15000));
        quit(client);
    }

    // A request for a loopback address reaches this run's portal when a run of the app home's
    // portal listened there (each port now another program's), and the service there when none
    // did.
    void aLoopbackAddressReachesWhatListensThere_data()
    {
        QTest::addColumn<int>("run"); // the run whose port the address names: 0, 1, or none (-1)
        QTest::addColumn<bool>("thisRunIsAsked");
        QTest::newRow("the first run's port") << 0 << true;
        QTest::newRow("the previous run's port") << 1 << true;
        QTest::newRow("another service's port, which no run used") << -1 << false;
    }

    void aLoopbackAddressReachesWhatListensThere()
    {
        QFETCH(int, run);
        QFETCH(bool, thisRunIsAsked);
        // The harness's portal is the other service.
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings::instance().reset();
        QTcpServer earlierRuns[2];
        for (QTcpServer &program : earlierRuns)
            QVERIFY(program.listen(QHostAddress::LocalHost, 0));
        QVERIFY(keepPorts({earlierRuns[0].serverPort(), earlierRuns[1].serverPort()}));
        const std::unique_ptr<EmbeddedPortal> embedded = EmbeddedPortal::startIfNeeded();
        QVERIFY(embedded);

        const QString path = QStringLiteral("/pictures/menu/yaowen.png");
        const quint16 port = run < 0 ? harness.portal().port() : earlierRuns[run].serverPort();
        QObject owner;
        std::optional<QImage> loaded;
        ImageLoader::shared().load(&owner, QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)),
                                   [&loaded](const QImage &image) { loaded = image; });
        QVERIFY(Touch::waitFor([&] { return loaded.has_value(); }, 20000));
        QVERIFY(!loaded->isNull());
        QCOMPARE(embedded->portal().posted(path).isEmpty(), !thisRunIsAsked);
        QCOMPARE(harness.portal().posted(path).isEmpty(), thisRunIsAsked);
        Settings::instance().reset();
    }

    // Only addresses of an earlier run of the portal move: on loopback, over plain HTTP, at a port
    // the app home kept (%2 below, the previous run's, now another program's), unless a
    // configured server is there. Another service on loopback keeps its requests (%1 is this
    // run's port).
    void onlyAnEarlierRunsAddressesMove_data()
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

    void onlyAnEarlierRunsAddressesMove()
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
        if (keptPort)
            QVERIFY(keepPorts({previousRun.serverPort()}));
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
        QVERIFY(keepPorts({otherProgram.serverPort()}));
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
