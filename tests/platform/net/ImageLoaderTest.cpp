#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/net/AddressResolver.h"
#include "platform/net/ImageLoader.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using platform::ImageLoader;

namespace {

const QString picturePrefix = QStringLiteral("/pics/");

RouteReply colouredPicture(QColor colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return RouteReply::png(image);
}

// What one load handed over: how many times, and the colour of the last picture (invalid for none).
struct Delivery
{
    int calls = 0;
    QColor colour;
};

} // namespace

class ImageLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        // /pics/<colour>.png answers a small picture of that colour; other names are not pictures.
        m_harness->portal().addPrefixRoute(picturePrefix, [](const PostedRequest &request) {
            const QString name = request.path.mid(picturePrefix.size()).section(QLatin1Char('.'), 0, 0);
            if (!QColor::isValidColorName(name))
                return RouteReply{200, "<html>no picture</html>", "text/html"};
            return colouredPicture(QColor::fromString(name));
        });
        m_loader = std::make_unique<ImageLoader>();
    }
    void cleanup()
    {
        m_loader.reset();
        m_harness.reset();
    }

    void aCachedPictureIsNotFetchedAgain()
    {
        QObject first;
        QObject second;
        const Delivery &fetched = load(&first, picture(QStringLiteral("red")));
        QTRY_COMPARE(fetched.calls, 1);
        QCOMPARE(fetched.colour, QColor(QStringLiteral("red")));
        QCOMPARE(m_loader->diskCount(), 1);
        QVERIFY(m_loader->diskSize() > 0);
        QVERIFY(QDir(ImageLoader::diskCachePath()).absolutePath().startsWith(m_harness->homePath()));

        // From memory, and before load() returns.
        const Delivery &fromMemory = load(&second, picture(QStringLiteral("red")));
        QCOMPARE(fromMemory.calls, 1);
        QCOMPARE(fromMemory.colour, QColor(QStringLiteral("red")));

        m_loader->clearMemory();
        const Delivery &fromDisk = load(&second, picture(QStringLiteral("red")));
        QCOMPARE(fromDisk.calls, 1);
        QCOMPARE(fromDisk.colour, QColor(QStringLiteral("red")));
        QCOMPARE(requestsFor(QStringLiteral("red")), 1);

        m_loader->clearMemory();
        m_loader->clearDisk();
        QCOMPARE(m_loader->diskCount(), 0);
        QCOMPARE(m_loader->diskSize(), 0);
        const Delivery &again = load(&second, picture(QStringLiteral("red")));
        QCOMPARE(again.calls, 0);
        QTRY_COMPARE(again.calls, 1);
        QCOMPARE(requestsFor(QStringLiteral("red")), 2);
    }

    void aNewerLoadReplacesAnOlderOne()
    {
        m_harness->portal().setBehaviour(picturePrefix + QStringLiteral("blue.png"), {RouteBehaviour::Late, 200});
        QObject view;
        const Delivery &older = load(&view, picture(QStringLiteral("blue")));
        const Delivery &newer = load(&view, picture(QStringLiteral("green")));
        const Delivery &otherSlot = load(&view, picture(QStringLiteral("blue")), 1);
        QTRY_COMPARE(newer.calls, 1);
        QCOMPARE(newer.colour, QColor(QStringLiteral("green")));
        QTRY_COMPARE(m_loader->downloadCount(), 0);
        QCOMPARE(older.calls, 0);
        QCOMPARE(otherSlot.calls, 1);
        QCOMPARE(otherSlot.colour, QColor(QStringLiteral("blue")));
        // The replaced picture still went into the cache, once for both loads.
        QCOMPARE(requestsFor(QStringLiteral("blue")), 1);
        QVERIFY(!m_loader->cachedImage(picture(QStringLiteral("blue"))).isNull());

        // An empty address replaces too, and a view that is gone hears nothing.
        m_harness->portal().setBehaviour(picturePrefix + QStringLiteral("yellow.png"), {RouteBehaviour::Late, 100});
        const Delivery &beforeEmpty = load(&view, picture(QStringLiteral("yellow")));
        const Delivery &empty = load(&view, QUrl());
        auto gone = std::make_unique<QObject>();
        const Delivery &forGone = load(gone.get(), picture(QStringLiteral("cyan")));
        gone.reset();
        QTRY_COMPARE(m_loader->downloadCount(), 0);
        QCOMPARE(beforeEmpty.calls, 0);
        QCOMPARE(empty.calls, 1);
        QVERIFY(!empty.colour.isValid());
        QCOMPARE(forGone.calls, 0);
    }

    void aFailureHandsOverNoPictureAndCachesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("behaviour");
        QTest::newRow("not found") << QStringLiteral("/nothing/here.png") << int(RouteBehaviour::Normal);
        QTest::newRow("not a picture") << QStringLiteral("/pics/nonsense.png") << int(RouteBehaviour::Normal);
        QTest::newRow("server error") << QStringLiteral("/pics/red.png") << int(RouteBehaviour::Http500);
        QTest::newRow("dropped connection") << QStringLiteral("/pics/red.png") << int(RouteBehaviour::Drop);
    }

    void aFailureHandsOverNoPictureAndCachesNothing()
    {
        QFETCH(QString, name);
        QFETCH(int, behaviour);
        m_harness->portal().setBehaviour(name, {RouteBehaviour::Kind(behaviour), 0});
        if (behaviour == RouteBehaviour::Drop)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=")));
        QObject view;
        const QUrl url(m_harness->portalUrl() + name);
        const Delivery &failed = load(&view, url);
        QTRY_COMPARE(failed.calls, 1);
        QVERIFY(!failed.colour.isValid());
        QCOMPARE(m_loader->diskCount(), 0);
        QVERIFY(m_loader->cachedImage(url).isNull());
    }

    // A picture stored at an address its server has left comes from where the resolver sends
    // it, and is cached under the address asked for: asked again, it comes from the disk.
    void aResolvedAddressIsFetchedAndCachedUnderTheOneAsked()
    {
        QUrl gone = picture(QStringLiteral("magenta"));
        gone.setPath(QStringLiteral("/moved") + gone.path());
        platform::AddressResolver::set([](const QUrl &address) {
            QUrl resolved = address;
            resolved.setPath(address.path().remove(QStringLiteral("/moved")));
            return resolved;
        });
        QObject view;
        const Delivery &fetched = load(&view, gone);
        QTRY_COMPARE(fetched.calls, 1);
        QCOMPARE(fetched.colour, QColor(QStringLiteral("magenta")));
        QCOMPARE(requestsFor(QStringLiteral("magenta")), 1);

        m_loader->clearMemory();
        platform::AddressResolver::set({});
        QCOMPARE(m_loader->cachedImage(gone).pixelColor(0, 0), QColor(QStringLiteral("magenta")));
        QVERIFY(m_loader->cachedImage(picture(QStringLiteral("magenta"))).isNull());
        QCOMPARE(requestsFor(QStringLiteral("magenta")), 1);
    }

private:
    // The delivery lives in the test's frame; the loader only calls back while the view lives.
    Delivery &load(QObject *owner, const QUrl &url, int slot = 0)
    {
        m_deliveries.emplace_back(std::make_unique<Delivery>());
        Delivery *delivery = m_deliveries.back().get();
        m_loader->load(
            owner, url,
            [delivery](const QImage &image) {
                ++delivery->calls;
                delivery->colour = image.isNull() ? QColor() : image.pixelColor(0, 0);
            },
            slot);
        return *delivery;
    }

    QUrl picture(const QString &colour) const
    {
        return QUrl(m_harness->portalUrl() + picturePrefix + colour + QStringLiteral(".png"));
    }

    int requestsFor(const QString &colour) const
    {
        return int(m_harness->portal().posted(picturePrefix + colour + QStringLiteral(".png")).size());
    }

    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<ImageLoader> m_loader;
    std::vector<std::unique_ptr<Delivery>> m_deliveries;
};

PORTAL_TEST(ImageLoaderTest)
#include "ImageLoaderTest.moc"
