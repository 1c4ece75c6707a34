/*
 * Checks how an article is turned into share content and how its picture is looked up, first in
 * local storage and then on the portal. The text tests call SharePicture directly with hand-made
 * records. The picture tests go through find(), which collects the callback's results in a Lookup,
 * and wait for the answer before comparing the stored file and the number of portal requests. The
 * picture's address is also its key in LocalStorage, so a test must use the same string for
 * fetching and for checking.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "reading/SharePicture.h"
#include "util/LocalStorage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// The share of an article: its picture address and share text, and the picture file found in
// the Affix folder or fetched from the portal once.
class SharePictureTest : public HarnessTest
{
    Q_OBJECT

    static constexpr const char *picturePath = "/pictures/source/survey.jpg";

    QString pictureAddress() const { return m_harness->portalUrl() + QString::fromLatin1(picturePath); }

    // Counts the requests for this one picture path since the portal started, which tells a reused
    // file from a second download.
    int pictureRequests() const { return int(m_harness->portal().posted(QString::fromLatin1(picturePath)).size()); }

    // Records what a callback delivered. An empty path is a valid answer, so answered is kept
    // apart from path, and answers exposes a callback that runs twice.
    struct Lookup
    {
        bool answered = false;
        int answers = 0;
        QString path;
    };

    // Asks for the picture and checks the answer never comes inside the call.
    static void find(const QString &address, QObject *owner, Lookup &lookup)
    {
        // The callback writes to lookup by reference, so lookup has to live until the answer has
        // come or the owner is gone.
        SharePicture::find(address, owner, [&lookup](const QString &path) {
            lookup.answered = true;
            ++lookup.answers;
            lookup.path = path;
        });
        // A failed check here returns from find() and not from the calling test. The failure is
        // still recorded, but the test goes on.
        QVERIFY(!lookup.answered);
    }

    // Title and subtitle are optional, so a test can tell an absent title from an empty one.
    static TitleEntity record(const std::optional<QString> &title, const std::optional<QString> &subtitle)
    {
        TitleEntity item;
        item.strInfoId = QStringLiteral("1001001");
        item.strInfoTitle = title;
        item.strSubtitle = subtitle;
        return item;
    }

private slots:
    void pictureAddressIsTheFirstPiece_data()
    {
        QTest::addColumn<std::optional<QString>>("strInfoPic");
        QTest::addColumn<QString>("address");
        // The text is cut at the first comma, so "a/photo.jpg,b/x.png" gives "a/photo.jpg".
        QTest::newRow("two pictures") << std::optional<QString>("a/photo.jpg,b/x.png") << "a/photo.jpg";
        QTest::newRow("one picture") << std::optional<QString>("http://pic.example.com/2014/06/photo.JPG")
                                     << "http://pic.example.com/2014/06/photo.JPG";
        QTest::newRow("empty") << std::optional<QString>("") << QString();
        QTest::newRow("blank") << std::optional<QString>(" ") << QString();
        QTest::newRow("absent") << std::optional<QString>() << QString();
        // A blank or empty first piece gives no address at all; the second picture is not used in
        // its place.
        QTest::newRow("blank first piece") << std::optional<QString>(" ,b/x.png") << QString();
        QTest::newRow("empty first piece") << std::optional<QString>(",b/x.png") << QString();
    }
    void pictureAddressIsTheFirstPiece()
    {
        QFETCH(std::optional<QString>, strInfoPic);
        QFETCH(QString, address);
        TitleEntity item;
        item.strInfoPic = strInfoPic;
        QCOMPARE(SharePicture::pictureAddress(item), address);
    }

    void contentCarriesTextLinkAndPicture_data()
    {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<QString>("shareUrl");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("news");
        const std::optional<QString> title(QStringLiteral("霞岭湿地保护区完成年度监测"));
        // The link follows the title with no separator. The last column depends on the picture
        // alone: a record with a picture and an empty link is News, while one with a link and no
        // picture is Text.
        QTest::newRow("link and picture") << title << "http://www.example.com/a/7.html" << "/tmp/Affix/p.JPG"
                                          << "霞岭湿地保护区完成年度监测http://www.example.com/a/7.html" << true;
        QTest::newRow("no link, no picture") << title << QString() << QString() << "霞岭湿地保护区完成年度监测" << false;
        QTest::newRow("empty link") << title << "" << "/tmp/Affix/p.JPG" << "霞岭湿地保护区完成年度监测" << true;
        // The link is tested untrimmed: a blank one still follows the title.
        QTest::newRow("blank link") << title << " " << QString() << "霞岭湿地保护区完成年度监测 " << false;
        QTest::newRow("no title") << std::optional<QString>() << "http://www.example.com/a/7.html" << QString()
                                  << "http://www.example.com/a/7.html" << false;
    }
    void contentCarriesTextLinkAndPicture()
    {
        QFETCH(std::optional<QString>, title);
        QFETCH(QString, shareUrl);
        QFETCH(QString, picture);
        QFETCH(QString, text);
        QFETCH(bool, news);
        const TitleEntity item = record(title, QStringLiteral("年度监测结果发布"));
        QCOMPARE(SharePicture::shareText(item, shareUrl), text);
        const platform::ShareContent content = SharePicture::content(item, shareUrl, picture);
        QCOMPARE(content.content, text);
        QCOMPARE(content.defaultContent, text);
        // An absent title is shared as an empty string.
        QCOMPARE(content.title, title.value_or(QString()));
        QCOMPARE(content.url, shareUrl);
        QCOMPARE(content.description, QStringLiteral("年度监测结果发布"));
        QCOMPARE(content.image, picture);
        QCOMPARE(content.mediaType, news ? platform::ShareContent::MediaType::News : platform::ShareContent::MediaType::Text);
    }

    void fetchedPictureIsStoredAndReusedWithoutDownload()
    {
        const QString address = pictureAddress();
        // The file must not be there yet, or the first lookup could be answered from storage and
        // no download would be tested.
        QVERIFY(!LocalStorage().isAffixExist(address));
        QObject owner;
        Lookup first;
        find(address, &owner, first);
        QVERIFY(Touch::waitFor([&] { return first.answered; }));
        QCOMPARE(first.path, LocalStorage().getAffix(address));
        QFile stored(first.path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Taken straight from the sample data as the reference. The check that it is not empty
        // keeps two empty files from passing as equal.
        const QByteArray served = m_harness->portal().data().file(QStringLiteral("pictures"), QStringLiteral("source/survey.jpg"));
        QVERIFY(!served.isEmpty());
        QCOMPARE(stored.readAll(), served);
        QCOMPARE(pictureRequests(), 1);

        // The second lookup must give the same path while the request count stays at 1, so it was
        // answered from the stored file. find() also checks that this answer comes after the call
        // has returned, although no download is needed.
        Lookup second;
        find(address, &owner, second);
        QVERIFY(Touch::waitFor([&] { return second.answered; }));
        QCOMPARE(second.path, first.path);
        QCOMPARE(pictureRequests(), 1);
        // Checked after the second wait, so that a late repeat of the first answer would be
        // noticed as well.
        QCOMPARE(first.answers, 1);
        QCOMPARE(second.answers, 1);
    }

    void failedFetchAnswersNoPathAndStoresNothing_data()
    {
        QTest::addColumn<QString>("misbehaviour");
        QTest::addColumn<QString>("path");
        QTest::newRow("server error") << "http500" << QString::fromLatin1(picturePath);
        QTest::newRow("connection dropped") << "drop" << QString::fromLatin1(picturePath);
        // No misbehaviour is set here; the portal is asked for a picture that is expected to be
        // missing.
        QTest::newRow("no such picture") << QString() << "/pictures/source/none.jpg";
        QTest::newRow("blank address") << QString() << QString();
    }
    void failedFetchAnswersNoPathAndStoresNothing()
    {
        QFETCH(QString, misbehaviour);
        QFETCH(QString, path);
        if (!misbehaviour.isEmpty())
            m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(misbehaviour));
        // An empty path in the data stands for a blank address, a single space with no portal URL
        // in front of it.
        const QString address = path.isEmpty() ? QStringLiteral(" ") : m_harness->portalUrl() + path;
        // Listens to the whole portal and not to one path, so a blank address that led to a
        // request anywhere would show. It has to be set up before find() is called.
        QSignalSpy requests(&m_harness->portal(), &SamplePortal::requestReceived);
        QObject owner;
        Lookup lookup;
        find(address, &owner, lookup);
        QVERIFY(Touch::waitFor([&] { return lookup.answered; }));
        QCOMPARE(lookup.answers, 1);
        QVERIFY(lookup.path.isEmpty());
        QVERIFY(!LocalStorage().isAffixExist(address));
        // A blank address is never asked for.
        QCOMPARE(requests.isEmpty(), path.isEmpty());
    }

    void ownerGoneBeforeTheReplyHearsNothing()
    {
        // The delayed reply leaves time to delete the owner while the answer is still on its way.
        m_harness->portal().setBehaviour(QString::fromLatin1(picturePath), RouteBehaviour::fromName(QStringLiteral("late"), 300));
        const QString address = pictureAddress();
        auto owner = std::make_unique<QObject>();
        Lookup gone;
        find(address, owner.get(), gone);
        // Waits for the request to arrive first. If the owner went earlier, the request might not
        // be sent and the test would prove nothing about a pending reply.
        QVERIFY(Touch::waitFor([&] { return pictureRequests() == 1; }));
        owner.reset();

        // A second asker waits for its own reply, which comes after the first one's would have.
        QObject other;
        // Waiting for this answer also gives the first one time to arrive. The Lookup of the
        // deleted owner stays in scope, so a wrong callback would be seen in it.
        Lookup kept;
        find(address, &other, kept);
        QVERIFY(Touch::waitFor([&] { return kept.answered; }));
        QCOMPARE(kept.path, LocalStorage().getAffix(address));
        QVERIFY(!gone.answered);
    }
};

PORTAL_TEST(SharePictureTest)
#include "SharePictureTest.moc"
