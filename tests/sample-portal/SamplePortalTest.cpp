/*
 * Checks the sample portal itself: what it records of a request, how it misbehaves when told to,
 * and how it serves pictures. Requests go over HTTP through postForm() or the network manager and
 * end in finish(), which turns the reply into an Exchange. The other side is then examined either
 * in the same process through m_harness->portal() or over the /__test__/ addresses. Behaviours are
 * set before the request they should affect, and the record is read after that request has
 * finished.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

namespace {

// Keeps the transport error apart from the HTTP status: a dropped connection has an error and
// status 0, while an HTTP 500 has an error and a status.
struct Exchange
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// Takes over the reply: it is scheduled for deletion here, so callers must not touch it
// afterwards.
Exchange finish(QNetworkReply *reply)
{
    Touch::waitFor([reply] { return reply->isFinished(); }, 10000);
    // Error, status and body are copied while the reply still exists. Without an HTTP status the
    // attribute is an invalid QVariant, and toInt() makes it 0.
    Exchange exchange{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return exchange;
}

// An empty field list still makes a POST, with an empty body; some tests below use that when only
// the answer matters.
Exchange postForm(QNetworkAccessManager &network, const QString &url, const QList<QPair<QString, QString>> &fields)
{
    QUrlQuery form;
    for (const auto &field : fields)
        form.addQueryItem(field.first, field.second);
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // The list is encoded in the order given, which the test of the field order depends on.
    return finish(network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
}

// A reply as a proxy might have spoiled it: served byte for byte.
const QByteArray givenBody = QByteArrayLiteral("{\"hasnew\":7,\"downloadurl\":\"\\u001b[31m\"}");

} // namespace

class SamplePortalTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    // One value holds a space, both separators of a form body and Chinese text. It comes back
    // whole only if it was escaped for sending and unescaped after the fields were split.
    void postedFieldsAreKeptInOrder()
    {
        const QString url = m_harness->portalUrl() + QStringLiteral("/app/interfaces/version.do");
        const Exchange exchange = postForm(m_network, url,
                                           {{QStringLiteral("uuid"), QStringLiteral("0A1B")},
                                            {QStringLiteral("siteid"), QStringLiteral("1")},
                                            {QStringLiteral("title"), QStringLiteral("国土 & 资源=1")}});
        QCOMPARE(exchange.error, QNetworkReply::NoError);
        QCOMPARE(exchange.status, 200);
        const QJsonObject reply = QJsonDocument::fromJson(exchange.body).object();
        QCOMPARE(reply.value(QStringLiteral("hasnew")).toString(), QStringLiteral("0"));

        const QList<PostedRequest> posted = m_harness->portal().posted(QStringLiteral("/app/interfaces/version.do"));
        // The harness is new for each test, so the request just sent is the only one expected
        // under this path.
        QCOMPARE(posted.size(), 1);
        // Comparing string lists checks the order of the names as well as their presence.
        QCOMPARE(posted.first().fieldNames(), (QStringList{"uuid", "siteid", "title"}));
        QCOMPARE(posted.first().field(QStringLiteral("title")), QStringLiteral("国土 & 资源=1"));
    }

    void postedRequestsReadBackOverHttp()
    {
        const QString base = m_harness->portalUrl();
        postForm(m_network, base + QStringLiteral("/app/interfaces/version.do"), {{QStringLiteral("siteid"), QStringLiteral("1")}});
        const Exchange exchange = postForm(m_network, base + QStringLiteral("/__test__/posted"),
                                           {{QStringLiteral("path"), QStringLiteral("/app/interfaces/version.do")}});
        const QJsonArray list = QJsonDocument::fromJson(exchange.body).array();
        QCOMPARE(list.size(), 1);
        // Each field comes as a [name, value] pair inside an array, which keeps the order that a
        // JSON object would not.
        const QJsonArray fields = list.first().toObject().value(QStringLiteral("fields")).toArray();
        QCOMPARE(fields.first().toArray(), (QJsonArray{"siteid", "1"}));
    }

    void multipartFilesAreKept()
    {
        auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart text;
        text.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"content\""));
        text.setBody(QStringLiteral("举报内容").toUtf8());
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"voice.mp3\""));
        file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("audio/mpeg"));
        // The length is passed because the data holds a zero byte, where a plain C string would
        // end. The line starting with two dashes looks like a part boundary, so a parser that
        // split at any such line would cut the file short.
        const QByteArray audio("ID3\x00\x01\r\n--not-a-boundary\r\n\xff\xfb", 26);
        file.setBody(audio);
        multipart->append(text);
        multipart->append(file);
        QNetworkRequest request{QUrl(m_harness->portalUrl() + QStringLiteral("/app/interfaces/broke/brokeadd.do"))};
        QNetworkReply *reply = m_network.post(request, multipart);
        // post() does not take ownership, and the parts must live until the upload is over. As a
        // child of the reply, the multipart is deleted together with it; this has to happen before
        // finish() gives the reply up.
        multipart->setParent(reply);
        finish(reply);

        const QList<PostedRequest> posted = m_harness->portal().posted(QStringLiteral("/app/interfaces/broke/brokeadd.do"));
        QCOMPARE(posted.size(), 1);
        // The text part arrives as an ordinary field, while the part with a file name goes into
        // files.
        QCOMPARE(posted.first().field(QStringLiteral("content")), QStringLiteral("举报内容"));
        QCOMPARE(posted.first().files.size(), 1);
        QCOMPARE(posted.first().files.first().fileName, QStringLiteral("voice.mp3"));
        QCOMPARE(posted.first().files.first().contentType, QStringLiteral("audio/mpeg"));
        // Compared byte for byte, so changed line ends or a stop at the zero byte would show.
        QCOMPARE(posted.first().files.first().data, audio);
    }

    void misbehaviour_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<bool>("transportError");
        QTest::addColumn<QByteArray>("bodyStart");
        // "none" asks for the route's usual answer, which gives the other rows something to be
        // compared with.
        QTest::newRow("normal") << "none" << 200 << false << QByteArray("{\"downloadurl\"");
        QTest::newRow("errorCode") << "errorCode" << 200 << false << QByteArray("{\"errorCode\"");
        QTest::newRow("broken JSON") << "brokenJson" << 200 << false << QByteArray("{\"resource\": [{\"id\": ");
        QTest::newRow("HTTP 500 keeps its body") << "http500" << 500 << false << QByteArray("{\"downloadurl\"");
        // Without an answer there is neither status nor body, so 0 and an empty start are
        // expected. The empty answer below differs from it by its status of 200 and the lack of a
        // transport error.
        QTest::newRow("dropped connection") << "drop" << 0 << true << QByteArray();
        QTest::newRow("empty answer") << "empty" << 200 << false << QByteArray();
        QTest::newRow("a given body, as it stands") << "body" << 200 << false << givenBody;
    }

    void misbehaviour()
    {
        QFETCH(QString, kind);
        QFETCH(int, expectedStatus);
        QFETCH(bool, transportError);
        QFETCH(QByteArray, bodyStart);
        const QString base = m_harness->portalUrl();
        // Set over the test API, as a script or another process would.
        postForm(m_network, base + QStringLiteral("/__test__/behaviour"),
                 {{QStringLiteral("path"), QStringLiteral("/app/interfaces/version.do")},
                  {QStringLiteral("kind"), kind},
                  {QStringLiteral("body"), QString::fromUtf8(givenBody)}});
        const Exchange exchange = postForm(m_network, base + QStringLiteral("/app/interfaces/version.do"), {});
        // Qt reports an HTTP 500 as InternalServerError although a complete answer arrived. It is
        // therefore left out, and what remains counts as a transport error.
        QCOMPARE(exchange.error != QNetworkReply::NoError && exchange.error != QNetworkReply::InternalServerError,
                 transportError);
        QCOMPARE(exchange.status, expectedStatus);
        QVERIFY2(exchange.body.startsWith(bodyStart), exchange.body.constData());
        // Any body starts with an empty QByteArray, so startsWith() proves nothing for the rows
        // that expect no body. This line makes sure that theirs is really empty.
        QCOMPARE(exchange.body.isEmpty(), bodyStart.isEmpty());
        // A prefix would not show changes further on. Parsed and written again by QJsonDocument,
        // the text would have its keys sorted, with "downloadurl" before "hasnew".
        if (kind == QLatin1String("body"))
            QCOMPARE(exchange.body, givenBody);
    }

    // A drop or an empty answer comes after the route has done its work: the comment is kept.
    void aMisbehavingRouteHasStillActed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dropped connection") << "drop";
        QTest::newRow("empty answer") << "empty";
    }

    void aMisbehavingRouteHasStillActed()
    {
        QFETCH(QString, kind);
        const QString add = QStringLiteral("/app/interfaces/commentadd.do");
        // Set directly on the portal, with the same kind names that the test API takes. Only the
        // adding route is spoiled; the list route still answers as usual.
        m_harness->portal().setBehaviour(add, RouteBehaviour::fromName(kind));
        const QList<QPair<QString, QString>> comment{{QStringLiteral("context"), QStringLiteral("山河资源部的来信很及时")},
                                                     {QStringLiteral("titleid"), QStringLiteral("4711")},
                                                     {QStringLiteral("ctype"), QStringLiteral("1")},
                                                     {QStringLiteral("lgname"), QStringLiteral("shanhe01")}};
        // The result is ignored on purpose, since neither kind returns anything to read. Whether
        // the comment was stored is seen from the list below.
        postForm(m_network, m_harness->portalUrl() + add, comment);
        QVERIFY(!m_harness->portal().posted(add).isEmpty());
        const Exchange list = postForm(m_network, m_harness->portalUrl() + QStringLiteral("/app/interfaces/commentlist.do"),
                                       {{QStringLiteral("titleid"), QStringLiteral("4711")}, {QStringLiteral("ctype"), QStringLiteral("1")},
                                        {QStringLiteral("page"), QStringLiteral("10")}});
        // The body is decoded from UTF-8 before the search, and printed as it came if the comment
        // is missing.
        QVERIFY2(QString::fromUtf8(list.body).contains(QStringLiteral("山河资源部的来信很及时")), list.body.constData());
    }

    void lateReplyArrivesAfterItsDelay()
    {
        m_harness->portal().setBehaviour(QStringLiteral("/app/interfaces/version.do"), {RouteBehaviour::Late, 700});
        QElapsedTimer clock;
        // Started before the request is sent, so the time covers the whole round trip.
        clock.start();
        const Exchange exchange = postForm(m_network, m_harness->portalUrl() + QStringLiteral("/app/interfaces/version.do"), {});
        // 50 ms less than the delay of 700, so a timer that fires slightly early does not fail the
        // test. There is no upper bound here, as a busy machine may take longer.
        QVERIFY(clock.elapsed() >= 650);
        QCOMPARE(exchange.status, 200);
    }

    void picturesAreServedAndPathsStayInside_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("picture") << "/pictures/sample.png" << 200;
        QTest::newRow("missing") << "/pictures/none.png" << 404;
        // Once decoded, %2E%2E is "..", which would lead out of /pictures/. The answer must be the
        // same 404 as for a missing file.
        QTest::newRow("escape") << "/pictures/%2E%2E/version.json" << 404;
    }

    void picturesAreServedAndPathsStayInside()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QNetworkRequest request{QUrl(m_harness->portalUrl() + path)};
        const Exchange exchange = finish(m_network.get(request));
        QCOMPARE(exchange.status, status);
        // These are the first four bytes of the PNG signature, so the file itself was sent and not
        // some page with status 200.
        if (status == 200)
            QVERIFY(exchange.body.startsWith("\x89PNG"));
    }

private:
    // The portal's address is asked of the current harness in each test and not kept, because
    // init() replaces the harness.
    std::unique_ptr<TestHarness> m_harness;
    QNetworkAccessManager m_network;
};

PORTAL_TEST(SamplePortalTest)
#include "SamplePortalTest.moc"
