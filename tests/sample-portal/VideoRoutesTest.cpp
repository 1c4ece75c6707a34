/*
 * Checks that the sample portal's article lists give video items an address under the portal's own
 * media folder, and that a GET there returns the stored clip byte for byte. The lists are asked
 * over real HTTP, their addresses gathered and then fetched one after another. The expected bytes
 * are read straight from the harness's data, so the served copy is compared with its source.
 * init() builds a fresh harness for each test and cleanup() drops it.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

// The video items' clip: what the lists give as their address, and what is served there.
class VideoRoutesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;
    QNetworkAccessManager m_network;

    // Turns the asynchronous reply into one the caller can read on the next line. deleteLater()
    // only queues the deletion, so status, headers and body can still be read in the calling test.
    QNetworkReply *finished(QNetworkReply *reply)
    {
        Touch::waitFor([reply] { return reply->isFinished(); }, 10000);
        reply->deleteLater();
        return reply;
    }

    // The addresses of the video items of one article list, as the portal sends the list.
    QStringList videosOfList(const QString &resourceId)
    {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("resourceid"), resourceId);
        form.addQueryItem(QStringLiteral("page"), QStringLiteral("1000"));
        QNetworkRequest request{QUrl(m_harness->portalUrl() + QStringLiteral("/app/interfaces/infolist.do"))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *reply = finished(m_network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
        // Qt's JSON accessors answer a missing key or a wrong type with an empty value, so a
        // malformed list gives no videos here, and the minimum count in
        // everyListedVideoPlaysTheClip() catches it.
        const QJsonArray groups = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("resource")).toArray();
        QStringList videos;
        for (const QJsonValue &item : groups.at(0).toObject().value(QStringLiteral("resourcetitle")).toArray()) {
            // The type is compared as text: a JSON number 6 would read as an empty string and be
            // skipped.
            if (item.toObject().value(QStringLiteral("infotype")).toString() == QLatin1String("6"))
                videos.append(item.toObject().value(QStringLiteral("url")).toString());
        }
        return videos;
    }

    QByteArray clip() const { return m_harness->portal().data().file(QStringLiteral("videos/clip.mp4")); }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    // A few tens of kilobytes in the phone's own format: H.264 video and AAC sound in MP4, its
    // index first so that it plays while it streams.
    void clipIsSmallH264AndAacInMp4()
    {
        const QByteArray bytes = clip();
        // An MP4 box starts with a four-byte size followed by its four-letter type, so the first
        // type sits at bytes 4 to 7.
        QCOMPARE(bytes.mid(4, 4), QByteArray("ftyp"));
        QVERIFY(bytes.indexOf("moov") < bytes.indexOf("mdat"));
        QVERIFY(bytes.contains("avc1"));
        QVERIFY(bytes.contains("mp4a"));
        QVERIFY(bytes.size() > 10 * 1024);
        QVERIFY(bytes.size() < 100 * 1024);
    }

    void everyListedVideoPlaysTheClip()
    {
        // The list files are named after their resource ids, so the base name is what gets posted.
        const QStringList lists = QDir(m_harness->portal().data().folder() + QStringLiteral("/columns/lists"))
                                      .entryList({QStringLiteral("*.json")}, QDir::Files);
        QVERIFY(!lists.isEmpty());
        QStringList videos;
        for (const QString &list : lists)
            videos += videosOfList(QFileInfo(list).completeBaseName());
        // Keeps the loop below from passing over an empty or nearly empty set.
        QVERIFY(videos.size() >= 10);

        const QString folder = m_harness->portalUrl() + QStringLiteral("/media/video/");
        for (const QString &video : std::as_const(videos)) {
            QVERIFY2(video.startsWith(folder) && video.endsWith(QLatin1String(".mp4")), qPrintable(video));
            QNetworkReply *reply = finished(m_network.get(QNetworkRequest(QUrl(video))));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("video/mp4"));
            QCOMPARE(reply->readAll(), clip());
        }
    }

    void otherAddressesAreNotFound_data()
    {
        QTest::addColumn<QString>("path");

        QTest::newRow("no such item") << "/media/video/1.mp4";
        QTest::newRow("an article item") << "/media/video/101001.mp4";
        // A listed-looking number is not enough: the extension has to match too.
        QTest::newRow("another container") << "/media/video/101004.webm";
        QTest::newRow("the folder") << "/media/video/";
    }

    void otherAddressesAreNotFound()
    {
        QFETCH(QString, path);
        QNetworkReply *reply = finished(m_network.get(QNetworkRequest(QUrl(m_harness->portalUrl() + path))));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    }
};

PORTAL_TEST(VideoRoutesTest)
#include "VideoRoutesTest.moc"
