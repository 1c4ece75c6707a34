#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/AppHome.h"
#include "platform/net/HttpRequest.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <zlib.h>

#include <memory>

using platform::HttpRequest;

namespace {

const QString echoPath = QStringLiteral("/test/echo.do");
const QByteArray chineseBody = "{\"result\":\"成功\"}";

struct Outcome
{
    int completions = 0;
    int failures = 0;
    bool onMainThread = true;
    int status = 0;
    QString body;
    QString error;
    bool timedOut = false;
    bool cancelled = false;
    QPointer<HttpRequest> request;
};

// Starts the request and waits until one of its callbacks has run.
std::shared_ptr<Outcome> run(HttpRequest *request)
{
    auto outcome = std::make_shared<Outcome>();
    outcome->request = request;
    const auto record = [outcome](const HttpRequest &ended, int Outcome::*counter) {
        ++((*outcome).*counter);
        outcome->onMainThread = outcome->onMainThread && QThread::currentThread() == qApp->thread();
        outcome->status = ended.responseStatusCode();
        outcome->body = ended.responseString();
        outcome->error = ended.error();
        outcome->timedOut = ended.isTimedOut();
    };
    request->setCompletionBlock([record](const HttpRequest &ended) { record(ended, &Outcome::completions); });
    request->setFailedBlock([record](const HttpRequest &ended) { record(ended, &Outcome::failures); });
    request->startAsynchronous();
    Touch::waitFor([outcome] { return outcome->completions + outcome->failures > 0; }, 10000);
    return outcome;
}

QByteArray compress(const QByteArray &data, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace

class HttpRequestTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_harness->portal().addRoute(echoPath, [](const PostedRequest &) {
            return RouteReply{200, chineseBody, "application/json;charset=UTF-8"};
        });
    }
    void cleanup() { m_harness.reset(); }

    void formFieldsGoOutInCallOrderAndSettingAgainReplacesInPlace()
    {
        auto *request = new HttpRequest(url(echoPath));
        QCOMPARE(request->requestMethod(), QByteArray("GET"));
        request->setPostValue(QStringLiteral("uuid"), QStringLiteral("0A1B-2C"));
        request->setPostValue(QStringLiteral("siteid"), QStringLiteral("1"));
        request->setPostValue(QStringLiteral("keyword"), QStringLiteral("国土 资源&a=b+c%"));
        request->setPostValue(QStringLiteral("siteid"), QStringLiteral("2"));
        request->setPostValue(QStringLiteral("flag"), QString());
        const QList<QPair<QString, QString>> expected{{QStringLiteral("uuid"), QStringLiteral("0A1B-2C")},
                                                      {QStringLiteral("siteid"), QStringLiteral("2")},
                                                      {QStringLiteral("keyword"), QStringLiteral("国土 资源&a=b+c%")},
                                                      {QStringLiteral("flag"), QString()}};
        QCOMPARE(request->postFields(), expected);
        QCOMPARE(request->requestMethod(), QByteArray("POST"));

        const auto outcome = run(request);
        QCOMPARE(outcome->completions, 1);
        QCOMPARE(outcome->body, QString::fromUtf8(chineseBody));
        const QList<PostedRequest> posted = m_harness->portal().posted(echoPath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        QCOMPARE(posted.first().fields, expected);
    }

    void aFormWithoutFieldsPostsAnEmptyBody()
    {
        auto *request = new HttpRequest(url(echoPath));
        request->setPostsForm(true);
        QCOMPARE(request->requestMethod(), QByteArray("POST"));
        const auto outcome = run(request);
        QCOMPARE(outcome->completions, 1);
        const QList<PostedRequest> posted = m_harness->portal().posted(echoPath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        QVERIFY(posted.first().fields.isEmpty());
        QVERIFY(posted.first().body.isEmpty());
    }

    void multipartCarriesFieldsThenFileParts()
    {
        const QString path = platform::AppHome::tmpPath() + QStringLiteral("/voice.mp3");
        QByteArray voice(70000, '\0');
        for (int i = 0; i < voice.size(); ++i)
            voice[i] = char(i * 7);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(voice);
        file.close();

        auto *request = new HttpRequest(url(echoPath));
        request->setPostValue(QStringLiteral("title"), QStringLiteral("举报标题"));
        request->setPostValue(QStringLiteral("loginid"), QStringLiteral("42"));
        request->addFile(path, QString(), QStringLiteral("audio/mpeg"), QStringLiteral("file"));
        request->addData("\xFF\xD8jpeg", QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"), QStringLiteral("pic"));
        QCOMPARE(run(request)->completions, 1);

        const PostedRequest posted = m_harness->portal().posted(echoPath).value(0);
        QCOMPARE(posted.fieldNames(), (QStringList{QStringLiteral("title"), QStringLiteral("loginid")}));
        QCOMPARE(posted.field(QStringLiteral("title")), QStringLiteral("举报标题"));
        QCOMPARE(posted.files.size(), 2);
        QCOMPARE(posted.files[0].field, QStringLiteral("file"));
        QCOMPARE(posted.files[0].fileName, QStringLiteral("voice.mp3"));
        QCOMPARE(posted.files[0].contentType, QStringLiteral("audio/mpeg"));
        QCOMPARE(posted.files[0].data, voice);
        QCOMPARE(posted.files[1].fileName, QStringLiteral("photo.jpg"));
        QCOMPARE(posted.files[1].data, QByteArray("\xFF\xD8jpeg"));
    }

    void everyAnsweredExchangeCompletesAndTransportTroubleFails_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<double>("timeOutSeconds");
        QTest::addColumn<bool>("completes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");

        QTest::newRow("ok") << int(RouteBehaviour::Normal) << 0 << 7.0 << true << 200 << QString();
        QTest::newRow("late but in time") << int(RouteBehaviour::Late) << 100 << 7.0 << true << 200 << QString();
        QTest::newRow("http 500 is an answer") << int(RouteBehaviour::Http500) << 0 << 7.0 << true << 500 << QString();
        QTest::newRow("dropped connection") << int(RouteBehaviour::Drop) << 0 << 7.0 << false << 0 << QString();
        QTest::newRow("late past the time-out")
            << int(RouteBehaviour::Late) << 700 << 0.2 << false << 0 << QStringLiteral("The request timed out");
    }

    void everyAnsweredExchangeCompletesAndTransportTroubleFails()
    {
        QFETCH(int, behaviour);
        QFETCH(int, delayMs);
        QFETCH(double, timeOutSeconds);
        QFETCH(bool, completes);
        QFETCH(int, status);
        QFETCH(QString, error);

        m_harness->portal().setBehaviour(echoPath, {RouteBehaviour::Kind(behaviour), delayMs});
        if (!completes)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        auto *request = new HttpRequest(url(echoPath, QStringLiteral("appkey=s3cret")));
        request->setPostValue(QStringLiteral("siteid"), QStringLiteral("1"));
        request->setTimeOutSeconds(timeOutSeconds);
        const auto outcome = run(request);

        QCOMPARE(outcome->completions, completes ? 1 : 0);
        QCOMPARE(outcome->failures, completes ? 0 : 1);
        QVERIFY(outcome->onMainThread);
        QCOMPARE(outcome->status, status);
        if (completes) {
            QCOMPARE(outcome->body, QString::fromUtf8(chineseBody));
            QVERIFY(outcome->error.isEmpty());
        } else {
            QVERIFY(!outcome->error.isEmpty());
            QVERIFY(!outcome->error.contains(QStringLiteral("s3cret")));
            if (!error.isEmpty())
                QCOMPARE(outcome->error, error);
        }
        QCOMPARE(outcome->timedOut, error == QLatin1String("The request timed out"));
        // A reply that comes after the time-out changes nothing: one callback, and the request is gone.
        if (delayMs > 0)
            QTest::qWait(delayMs);
        QTRY_VERIFY(outcome->request.isNull());
        QCOMPARE(outcome->completions + outcome->failures, 1);
    }

    void aPostThatChangesTheServerReachesItAtMostOnce_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("completes");

        QTest::newRow("form answered") << int(RouteBehaviour::Normal) << false << true;
        QTest::newRow("multipart answered") << int(RouteBehaviour::Normal) << true << true;
        QTest::newRow("form dropped") << int(RouteBehaviour::Drop) << false << false;
        QTest::newRow("multipart dropped") << int(RouteBehaviour::Drop) << true << false;
    }

    void aPostThatChangesTheServerReachesItAtMostOnce()
    {
        QFETCH(int, behaviour);
        QFETCH(bool, withFile);
        QFETCH(bool, completes);

        // A connection the server has used before, as a second tap would find it.
        QVERIFY(run(new HttpRequest(url(echoPath)))->completions == 1);
        m_harness->portal().clearPosted();
        m_harness->portal().setBehaviour(echoPath, {RouteBehaviour::Kind(behaviour), 0});
        if (!completes)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        auto *request = new HttpRequest(url(echoPath));
        request->setChangesServer(true);
        request->setPostValue(QStringLiteral("title"), QStringLiteral("来信标题"));
        if (withFile)
            request->addData(QByteArray(70000, 'v'), QStringLiteral("voice.mp3"), QStringLiteral("audio/mpeg"), QStringLiteral("file"));
        const auto outcome = run(request);

        QCOMPARE(outcome->completions, completes ? 1 : 0);
        QCOMPARE(outcome->failures, completes ? 0 : 1);
        // Qt gives up instead of sending again, so nothing more can arrive once the failure ran.
        const QList<PostedRequest> posted = m_harness->portal().posted(echoPath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().field(QStringLiteral("title")), QStringLiteral("来信标题"));
        QCOMPARE(posted.first().files.size(), withFile ? 1 : 0);
        if (withFile)
            QCOMPARE(posted.first().files.first().data.size(), 70000);
        if (completes)
            QCOMPARE(outcome->body, QString::fromUtf8(chineseBody));
        else
            QCOMPARE(outcome->error, QStringLiteral("The connection closed before the reply; the post was not sent again"));
    }

    void aReadMayBeSentAgainAfterADrop()
    {
        m_harness->portal().setBehaviour(echoPath, {RouteBehaviour::Drop, 0});
        // Only the first arrival is dropped (the behaviour goes once it has been acted on); Qt's
        // resend of a read is then answered.
        connect(
            &m_harness->portal(), &SamplePortal::requestReceived, this, [this] { m_harness->portal().clearBehaviours(); },
            Qt::QueuedConnection);
        auto *request = new HttpRequest(url(echoPath));
        request->setPostValue(QStringLiteral("page"), QStringLiteral("1"));
        const auto outcome = run(request);
        QCOMPARE(outcome->completions, 1);
        QCOMPARE(m_harness->portal().posted(echoPath).size(), 2);
    }

    void logsShowAddressesWithoutQueryOrUser_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "http://portal.example/app/a.do" << "http://portal.example/app/a.do";
        QTest::newRow("query") << "http://portal.example/app/a.do?appkey=s3cret&id=1" << "http://portal.example/app/a.do";
        QTest::newRow("user information") << "http://me:s3cret@portal.example/pic/1.png" << "http://portal.example/pic/1.png";
        QTest::newRow("fragment") << "http://portal.example/page.html#top" << "http://portal.example/page.html";
    }

    void logsShowAddressesWithoutQueryOrUser()
    {
        QFETCH(QString, address);
        QFETCH(QString, logged);
        QCOMPARE(HttpRequest::loggedAddress(QUrl(address)), logged);
    }

    void aServerThatIsNotThereFails()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        const auto outcome = run(new HttpRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/app/interfaces/first.do").arg(port))));
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->completions, 0);
    }

    void compressedBodiesAreInflated_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("completes");

        const QByteArray text = QString::fromUtf8(chineseBody).repeated(50).toUtf8();
        QTest::newRow("gzip") << QByteArray("gzip") << compress(text, 15 + 16) << true;
        QTest::newRow("deflate, zlib stream") << QByteArray("deflate") << compress(text, 15) << true;
        QTest::newRow("deflate, raw stream") << QByteArray("deflate") << compress(text, -15) << true;
        QTest::newRow("gzip cut short") << QByteArray("gzip") << compress(text, 15 + 16).left(20) << false;
    }

    void compressedBodiesAreInflated()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(bool, completes);

        m_harness->portal().addRoute(QStringLiteral("/test/packed.do"), [=](const PostedRequest &) {
            return RouteReply{200, body, "application/json;charset=UTF-8", {{"Content-Encoding", encoding}}};
        });
        if (!completes)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        const auto outcome = run(new HttpRequest(url(QStringLiteral("/test/packed.do"))));
        QCOMPARE(outcome->completions, completes ? 1 : 0);
        if (completes)
            QCOMPARE(outcome->body, QString::fromUtf8(chineseBody).repeated(50));
    }

    void aMissingFilePartFailsWithoutSending()
    {
        auto *request = new HttpRequest(url(echoPath));
        request->addFile(platform::AppHome::tmpPath() + QStringLiteral("/gone.jpg"), QString(), QStringLiteral("image/jpeg"),
                         QStringLiteral("file"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=No file exists at .*gone.jpg$")));
        const auto outcome = run(request);
        QCOMPARE(outcome->failures, 1);
        QVERIFY(m_harness->portal().posted(echoPath).isEmpty());
    }

    void cancelEndsARunningRequestOnceAsAFailure()
    {
        m_harness->portal().setBehaviour(echoPath, {RouteBehaviour::Late, 300});
        auto *request = new HttpRequest(url(echoPath));
        auto outcome = std::make_shared<Outcome>();
        outcome->request = request;
        request->setCompletionBlock([outcome](const HttpRequest &) { ++outcome->completions; });
        request->setFailedBlock([outcome](const HttpRequest &ended) {
            ++outcome->failures;
            outcome->error = ended.error();
            outcome->cancelled = ended.isCancelled();
        });
        request->startAsynchronous();
        QTRY_COMPARE(m_harness->portal().posted(echoPath).size(), 1);
        QTest::ignoreMessage(QtInfoMsg, "error=The request was cancelled");
        request->cancel();
        QCOMPARE(outcome->failures, 0); // never inside the caller's own call
        QTRY_COMPARE(outcome->failures, 1);
        // The request deletes itself once its callback has run: what it knew is read there.
        QVERIFY(outcome->cancelled);
        QCOMPARE(outcome->error, QStringLiteral("The request was cancelled"));
        QTest::qWait(350);
        QCOMPARE(outcome->completions, 0);
        QVERIFY(outcome->request.isNull());
    }

    // A request with a parent is the parent's: it goes with it, the exchange abandoned and no
    // callback run; a callback may itself delete the parent.
    void aRequestGoesWithItsParent_data()
    {
        QTest::addColumn<bool>("deletedByItsCallback");
        QTest::newRow("parent deleted while the request runs") << false;
        QTest::newRow("parent deleted by the request's callback") << true;
    }

    void aRequestGoesWithItsParent()
    {
        QFETCH(bool, deletedByItsCallback);
        m_harness->portal().setBehaviour(echoPath, {RouteBehaviour::Late, 300});
        int callbacks = 0;
        int ends = 0;
        // Held by the case, so that a case that stops early takes the request along.
        auto parent = std::make_unique<QObject>();
        const QPointer<QObject> parentAlive(parent.get());
        auto *request = new HttpRequest(url(echoPath), parent.get());
        const QPointer<HttpRequest> requestAlive(request);
        request->setCompletionBlock([&](const HttpRequest &) {
            ++callbacks;
            if (deletedByItsCallback)
                parent.reset();
        });
        request->setFailedBlock([&](const HttpRequest &) { ++callbacks; });
        connect(request, &HttpRequest::ended, this, [&] { ++ends; });
        request->startAsynchronous();
        QTRY_COMPARE(m_harness->portal().posted(echoPath).size(), 1);
        if (!deletedByItsCallback)
            parent.reset();
        QTRY_VERIFY(parentAlive.isNull());
        QVERIFY(requestAlive.isNull());
        QTest::qWait(400);
        QCOMPARE(callbacks, deletedByItsCallback ? 1 : 0);
        QCOMPARE(ends, 0);
    }

    void blockingFetch_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("completes");
        QTest::newRow("answered") << 0 << true;
        QTest::newRow("too late") << 600 << false;
    }

    void blockingFetch()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, completes);
        if (delayMs > 0)
            m_harness->portal().setBehaviour(echoPath, {RouteBehaviour::Late, delayMs});
        QTest::ignoreMessage(QtWarningMsg, "HttpRequest: blocking fetch on the main thread");
        if (!completes)
            QTest::ignoreMessage(QtInfoMsg, "error=The request timed out");
        HttpRequest request(url(echoPath));
        request.setTimeOutSeconds(0.2);
        bool callbackRan = false;
        request.setCompletionBlock([&](const HttpRequest &) { callbackRan = true; });
        QCOMPARE(request.startSynchronous(), completes);
        QVERIFY(request.isFinished());
        QCOMPARE(request.responseData(), completes ? chineseBody : QByteArray());
        QCoreApplication::processEvents();
        QVERIFY(!callbackRan);
    }

private:
    QUrl url(const QString &path, const QString &query = {}) const
    {
        QUrl address(m_harness->portalUrl() + path);
        address.setQuery(query);
        return address;
    }

    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(HttpRequestTest)
#include "HttpRequestTest.moc"
