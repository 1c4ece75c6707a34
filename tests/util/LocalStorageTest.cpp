/*
 * Checks the two on-disk stores that live in the caches folder: where their files lie, what a read
 * gives before anything is saved, and how shared pictures, article text and site settings come
 * back after a save. Qt Test runs init() and cleanup() around each test function and data row, so
 * a new harness stands behind each one. Pictures are downloaded over HTTP from the harness's
 * portal, which answers with the requested path as the body, so the bytes of a saved file tell
 * which address it came from.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/PropertyList.h"
#include "util/GuideLocalStorage.h"
#include "util/LocalStorage.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <optional>

// The file stores under Caches.
class LocalStorageTest : public QObject
{
    Q_OBJECT

private slots:
    // A failed QVERIFY here makes Qt Test skip the test function, so the tests can use m_harness
    // without checking it.
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        // Pictures by address: each path serves its own bytes; "missing" paths are not found.
        m_harness->portal().addPrefixRoute(QStringLiteral("/share-pictures/"), [](const PostedRequest &request) {
            // The word may stand anywhere in the path. This test must come before the file reply,
            // or the missing picture would be served like the others.
            if (request.path.contains(QStringLiteral("missing")))
                return RouteReply::notFound();
            return RouteReply::file(request.path.toUtf8(), "image/jpeg");
        });
    }
    void cleanup() { m_harness.reset(); }

    // The check that the folder is absent has to come before the store is built, since building it
    // or asking for its root makes the folder. It also shows that the caches folder starts without
    // one.
    void rootsAreMadeOnFirstUse()
    {
        const QString caches = StringUtil::getCachePath();
        QVERIFY(!QFileInfo::exists(caches + QStringLiteral("/Store_path")));
        LocalStorage store;
        QCOMPARE(store.rootPath(), caches + QStringLiteral("/Store_path"));
        QVERIFY(QFileInfo(store.rootPath()).isDir());
        GuideLocalStorage guide;
        QCOMPARE(guide.rootPath(), caches + QStringLiteral("/RootStorage"));
        QVERIFY(QFileInfo(guide.rootPath()).isDir());
    }

    // Each row gives the call to make, the path it should return below the caches folder, and the
    // folder that must exist afterwards. For the plist rows that folder is the file's parent; for
    // the others it is the returned path itself.
    void locationsAndTheirFolders_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("folder");
        QTest::newRow("font size") << "createfontsizePlist" << "Store_path/setPlist/fontSize.plist" << "Store_path/setPlist";
        QTest::newRow("login") << "userInformationPath" << "Store_path/userInformation/userInformation.plist"
                               << "Store_path/userInformation";
        QTest::newRow("article folder") << "infoPath" << "Store_path/Info/info42" << "Store_path/Info/info42";
        QTest::newRow("questionnaire state") << "onlineState" << "RootStorage/onlineState/onlineState.plist"
                                             << "RootStorage/onlineState";
        QTest::newRow("splash") << "splash" << "RootStorage/splashImagePath" << "RootStorage/splashImagePath";
        // The returned path keeps its trailing slash, while the folder column leaves it out
        // because that column only feeds the directory check.
        QTest::newRow("splash pictures") << "splashPic" << "RootStorage/GuidePath/Splash/" << "RootStorage/GuidePath/Splash";
    }

    // The names in the first column are matched one by one, and a name that matches none falls
    // through to splashPicPath(). A new row therefore needs its own branch.
    void locationsAndTheirFolders()
    {
        QFETCH(QString, which);
        QFETCH(QString, relative);
        QFETCH(QString, folder);
        LocalStorage store;
        GuideLocalStorage guide;
        QString path;
        if (which == QStringLiteral("createfontsizePlist"))
            path = store.createfontsizePlist();
        else if (which == QStringLiteral("userInformationPath"))
            path = store.userInformationPath();
        else if (which == QStringLiteral("infoPath"))
            path = store.infoPath(QStringLiteral("42"));
        else if (which == QStringLiteral("onlineState"))
            path = guide.userInformationPath();
        else if (which == QStringLiteral("splash"))
            path = guide.splashImagePath();
        else
            path = guide.splashPicPath();
        const QString caches = StringUtil::getCachePath() + QLatin1Char('/');
        QCOMPARE(path, caches + relative);
        QVERIFY(QFileInfo(caches + folder).isDir());
        // Asking for a location makes the folder but not the file. Were an empty plist left
        // behind, a reader could no longer tell a fresh store from a written one.
        if (relative.endsWith(QStringLiteral(".plist")))
            QVERIFY(!QFileInfo::exists(path));
    }

    void missingPlistsReadAsNothing()
    {
        LocalStorage store;
        QVERIFY(!store.getLoginDic().has_value());
        // The login plist is written straight to the path the store names, not through the store,
        // so the read below proves that getLoginDic() looks in that same file. The write can rely
        // on the folder, because userInformationPath() has made it.
        QVERIFY(platform::PropertyList::write(store.userInformationPath(), QVariantMap{{QStringLiteral("loginid"), QStringLiteral("u1")}}));
        QCOMPARE(store.getLoginDic()->value(QStringLiteral("loginid")).toString(), QStringLiteral("u1"));
        GuideLocalStorage guide;
        QVERIFY(!guide.getOnlineState().has_value());
    }

    // Each row pairs two addresses that a name built from only part of the address could confuse.
    // The extension column applies to the first address alone: jpg and jpeg both become .JPG, and
    // png and gif are written in capitals too.
    void sharedPicturesAreNamedByTheWholeAddress_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("extension");
        QTest::newRow("same last piece") << "/share-pictures/a/pic/abc.jpg" << "/share-pictures/b/pic/abc.jpg" << ".JPG";
        QTest::newRow("same folder piece, no extension") << "/share-pictures/a/pic/abc.jpeg" << "/share-pictures/a/pic/xyz.jpeg" << ".JPG";
        QTest::newRow("upper-case png") << "/share-pictures/a/one.PNG" << "/share-pictures/b/one.png" << ".PNG";
        // These two differ in the query only. The portal answers by path, so both files hold the
        // same bytes, yet they must still be stored under two names.
        QTest::newRow("gif") << "/share-pictures/a/one.gif" << "/share-pictures/a/one.gif?v=2" << ".GIF";
    }

    void sharedPicturesAreNamedByTheWholeAddress()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, extension);
        LocalStorage store;
        const QString firstUrl = m_harness->portalUrl() + first;
        const QString secondUrl = m_harness->portalUrl() + second;

        // The share's sequence: exist?, else save, then get.
        QVERIFY(!store.isAffixExist(firstUrl));
        QVERIFY(store.saveAffix(firstUrl));
        QVERIFY(store.isAffixExist(firstUrl));
        // This is the check for a name clash: with the first picture saved, the second must still
        // count as absent. If both addresses led to one name, the second would be taken as present
        // and never fetched.
        QVERIFY(!store.isAffixExist(secondUrl));
        QVERIFY(store.saveAffix(secondUrl));

        const QString firstPath = store.getAffix(firstUrl);
        const QString secondPath = store.getAffix(secondUrl);
        QVERIFY(firstPath != secondPath);
        QVERIFY(firstPath.endsWith(extension));
        QCOMPARE(QFileInfo(firstPath).absolutePath(), store.affixPath());
        QFile firstFile(firstPath);
        QFile secondFile(secondPath);
        QVERIFY(firstFile.open(QIODevice::ReadOnly) && secondFile.open(QIODevice::ReadOnly));
        QCOMPARE(firstFile.readAll(), first.toUtf8());
        // The query is cut off before comparing, because the portal's body is the path alone. For
        // the gif row the expected text ends in one.gif, without ?v=2.
        QCOMPARE(secondFile.readAll(), QUrl(secondUrl).path().toUtf8());
    }

    // Two kinds of failure must both give false: a not-found reply from the portal, and an address
    // on port 1 where the harness serves nothing. After the first, the picture must not count as
    // present, or a later share would skip the download.
    void failedDownloadSavesNothing()
    {
        LocalStorage store;
        const QString url = m_harness->portalUrl() + QStringLiteral("/share-pictures/missing/abc.jpg");
        QVERIFY(!store.saveAffix(url));
        QVERIFY(!store.isAffixExist(url));
        QVERIFY(!store.saveAffix(QStringLiteral("http://127.0.0.1:1/abc.jpg")));
    }

    // The steps build on each other: the size is above zero only because the text was just saved,
    // and the second delete gives false because the first one removed it. The final check shows
    // that removeAllFiles() takes the Info folder away as well.
    void articleTextRoundTrip()
    {
        LocalStorage store;
        QVERIFY(!store.infoText(QStringLiteral("7")).has_value());
        QVERIFY(store.saveInfoText(QStringLiteral("<p>正文</p>"), QStringLiteral("7")));
        QCOMPARE(store.infoText(QStringLiteral("7")), std::optional<QString>(QStringLiteral("<p>正文</p>")));
        QVERIFY(LocalStorage::sizeOfFolder() > 0);
        QVERIFY(store.deleteInfoText(QStringLiteral("7")));
        QVERIFY(!store.deleteInfoText(QStringLiteral("7")));
        QVERIFY(store.removeAllFiles());
        QVERIFY(!QFileInfo::exists(store.rootPath() + QStringLiteral("/Info")));
    }

    // The getters are static, so the values must be reachable without the store object that saved
    // them. The city is also expected in a plist below the store's root.
    void webAndCityInfoGoToDefaults()
    {
        LocalStorage store;
        QVERIFY(store.saveWebInfo({{QStringLiteral("webid"), QStringLiteral("3")}, {QStringLiteral("webname"), QStringLiteral("门户")}}));
        QVERIFY(store.savecityIDInfo({{QStringLiteral("cityid"), QStringLiteral("101010100")}}));
        QCOMPARE(LocalStorage::getWebId(), std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(LocalStorage::getWebName(), std::optional<QString>(QStringLiteral("门户")));
        QCOMPARE(LocalStorage::getCityId(), std::optional<QString>(QStringLiteral("101010100")));
        QVERIFY(QFileInfo::exists(store.rootPath() + QStringLiteral("/cityID/cityID.plist")));
    }

    void sizeIsReportedOnTheMainThread()
    {
        LocalStorage store;
        QVERIFY(store.saveInfoText(QString(2048, QLatin1Char('x')), QStringLiteral("1")));
        // The size is counted on a thread of its own, which a wait that gave up leaves behind.
        struct Report
        {
            std::optional<float> size;
            bool onMain = false;
        };
        // The callback holds its own share of the report. If the wait below gives up and the test
        // returns, a late callback still writes to live memory, which a reference to a local
        // variable would not allow.
        const auto reported = std::make_shared<Report>();
        store.sizeOfFolder([reported](float size) {
            reported->size = size;
            reported->onMain = QThread::currentThread() == qApp->thread();
        });
        // The waiting macro keeps the event loop running, which a report handed over to the main
        // thread needs in order to arrive. The size starts without a value, so a reported size of
        // 0 would still end the wait and then fail the last check.
        QTRY_VERIFY(reported->size.has_value());
        QVERIFY(reported->onMain);
        QVERIFY(*reported->size > 0);
    }

private:
    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(LocalStorageTest)
#include "LocalStorageTest.moc"
