/*
 * Exercises the picture-set route as a client would: requests go over HTTP, and replies are judged
 * by status, content type and body. pictureSet() fills in the form, post() encodes and sends it,
 * and finished() waits and copies the reply into a plain Answer. The ids to try come straight from
 * the portal's data in the same process, so the test keeps no table of its own. The helpers read
 * portalUrl() from m_harness, so init() must have run before them.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

// The picture sets (pic.do): every picture-set item the portal lists or pushes has 3 to 8
// captioned pictures, served under escaped Chinese names; the route obeys the test API.
class PictureSetRoutesTest : public QObject
{
    Q_OBJECT

private:
    // Holds copies of what a reply carried, so it can be used after the QNetworkReply is gone.
    // Status 0 means that no HTTP status arrived, as after a dropped connection.
    struct Answer
    {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    };

    // Built anew by init() for each test function and each data row, while m_network stays the
    // same for the whole run.
    std::unique_ptr<TestHarness> m_harness;
    QNetworkAccessManager m_network;

    Answer finished(QNetworkReply *reply)
    {
        // The reply is filled in asynchronously, so status, header and body may be read only after
        // this wait.
        Touch::waitFor([reply] { return reply->isFinished(); }, 10000);
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
        // The caller owns the reply. It is deleted from the event loop, after its contents have
        // been copied out.
        reply->deleteLater();
        return answer;
    }

    Answer post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        QUrlQuery form;
        form.setQueryItems(fields);
        QNetworkRequest request{QUrl(m_harness->portalUrl() + path)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        // FullyEncoded writes Chinese text as percent escapes, so the posted bytes are plain
        // ASCII.
        return finished(m_network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    }

    Answer pictureSet(const QString &titleId)
    {
        return post(QStringLiteral("/app/interfaces/pic.do"),
                    {{QStringLiteral("siteid"), QStringLiteral("1")}, {QStringLiteral("titleid"), titleId}, {QStringLiteral("resourceid"), QString()}});
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void everyListedAndPushedPictureSetHasCaptionedPictures()
    {
        QStringList ids;
        for (const QJsonObject &item : m_harness->portal().data().listedItems()) {
            if (item.value(QStringLiteral("infotype")).toString() == QLatin1String("4"))
                ids.append(item.value(QStringLiteral("titleid")).toString());
        }
        // Guards the loop below, which would pass without checking anything if no item had
        // infotype 4.
        QVERIFY2(ids.size() > 100, qPrintable(QString::number(ids.size())));
        QVERIFY(ids.contains(QStringLiteral("101008")));  // a column list's
        QVERIFY(ids.contains(QStringLiteral("1001003"))); // a banner's
        QVERIFY(ids.contains(QStringLiteral("9005")));    // a pushed message's

        const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
        QSet<QString> addresses;
        QSet<int> counts;
        for (const QString &id : std::as_const(ids)) {
            const Answer answer = pictureSet(id);
            QCOMPARE(answer.status, 200);
            // A body that is not a JSON object becomes an empty array here, and the size check
            // then fails with the id as its message.
            const QJsonArray pictures = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("pics")).toArray();
            QVERIFY2(pictures.size() >= 3 && pictures.size() <= 8, qPrintable(id));
            counts.insert(int(pictures.size()));
            QSet<QString> titles;
            for (const QJsonValue &value : pictures) {
                const QJsonObject picture = value.toObject();
                QCOMPARE(picture.value(QStringLiteral("titleid")).toString(), id);
                QVERIFY(chinese.match(picture.value(QStringLiteral("titletext")).toString()).hasMatch());
                QVERIFY(chinese.match(picture.value(QStringLiteral("titlesubtext")).toString()).hasMatch());
                QVERIFY(!picture.value(QStringLiteral("time")).toString().isEmpty());
                QVERIFY(!picture.value(QStringLiteral("source")).toString().isEmpty());
                titles.insert(picture.value(QStringLiteral("titletext")).toString());
                addresses.insert(picture.value(QStringLiteral("picurl")).toString());
            }
            // No picture twice in one set.
            QCOMPARE(titles.size(), pictures.size());
            // Asking again must give the same bytes: size, captions and addresses of a set do not
            // change between two requests.
            QCOMPARE(pictureSet(id).body, answer.body);
        }
        // Sizes 3 to 8 are six different values, so 6 here means that each of them occurred in at
        // least one set.
        QCOMPARE(counts.size(), 6);

        int fetched = 0;
        // A QSet has no defined order, so which addresses get fetched is left open. The counter is
        // raised before it is compared: 20 pictures are fetched and the 21st address ends the
        // loop.
        for (const QString &address : std::as_const(addresses)) {
            // Only a few of them: every set's pictures are the same twelve files.
            if (++fetched > 20)
                break;
            // The reply names the picture in Chinese characters as they are; QUrl turns them into
            // percent escapes for the request.
            QVERIFY2(address.startsWith(m_harness->portalUrl() + QStringLiteral("/picturesets/")) && chinese.match(address).hasMatch(),
                     qPrintable(address));
            const Answer picture = finished(m_network.get(QNetworkRequest(QUrl(address))));
            QCOMPARE(picture.status, 200);
            QCOMPARE(picture.contentType, QByteArray("image/jpeg"));
            // Decoding the bytes shows that an image was really served, which the content type
            // alone does not.
            QVERIFY(!QImage::fromData(picture.body).isNull());
        }
    }

    void otherIdsAndAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("titleId");
        QTest::addColumn<QString>("picture"); // under /picturesets/

        QTest::newRow("no id") << "" << "/图1.jpg";
        QTest::newRow("unknown") << "999999" << "999999/图1.jpg";
        QTest::newRow("an article item") << "101001" << "101001/图1.jpg";
        // The test above holds sets to 8 pictures at most, so number 9 lies past the end whatever
        // the size of this one.
        QTest::newRow("past the set's last picture") << "101008" << "101008/图9.jpg";
        QTest::newRow("picture 0") << "101008" << "101008/图0.jpg";
    }

    void otherIdsAndAddressesAreRefused()
    {
        QFETCH(QString, titleId);
        QFETCH(QString, picture);
        const QJsonObject reply = QJsonDocument::fromJson(pictureSet(titleId).body).object();
        // 101008 is a real set and only its picture numbers are wrong, so the route itself is not
        // expected to refuse it.
        if (titleId != QLatin1String("101008"))
            QCOMPARE(reply.value(QStringLiteral("errorCode")).toString(), QStringLiteral("1"));
        const QUrl address(m_harness->portalUrl() + QStringLiteral("/picturesets/") + picture);
        QCOMPARE(finished(m_network.get(QNetworkRequest(address))).status, 404);
    }

    void theRouteMisbehavesOnRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QString>("key"); // of the parsed reply; empty: it does not parse

        QTest::newRow("refusal") << "errorCode" << 200 << "errorCode";
        QTest::newRow("broken JSON") << "brokenJson" << 200 << "";
        QTest::newRow("server error") << "http500" << 500 << "pics";
        QTest::newRow("dropped") << "drop" << 0 << "";
    }

    void theRouteMisbehavesOnRequest()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, key);
        // Has to come before the request it is meant to spoil. The route is named by its path
        // alone, without the portal's address.
        post(QStringLiteral("/__test__/behaviour"), {{QStringLiteral("path"), QStringLiteral("/app/interfaces/pic.do")}, {QStringLiteral("kind"), kind}});
        const Answer answer = pictureSet(QStringLiteral("101008"));
        QCOMPARE(answer.status, status);
        const QJsonDocument parsed = QJsonDocument::fromJson(answer.body);
        // fromJson() gives a null document for a broken or empty body, so isObject() separates the
        // rows with a JSON reply from the other two. The HTTP 500 row still has to carry its
        // pictures.
        QCOMPARE(parsed.isObject(), !key.isEmpty());
        if (!key.isEmpty())
            QVERIFY(parsed.object().contains(key));
    }
};

PORTAL_TEST(PictureSetRoutesTest)
#include "PictureSetRoutesTest.moc"
