#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

#include <memory>

// The portal's two mail forms over loopback: the form and its session cookie, whether a
// request brought one, the receipts numbered by the posts, and typed text shown back escaped.
class MailFormRoutesTest : public QObject
{
    Q_OBJECT

    struct MailAnswer
    {
        QByteArray setCookie;
        QByteArray cacheControl;
        QString body;
    };

    std::unique_ptr<TestHarness> m_harness;
    QNetworkAccessManager m_network;

    MailAnswer finished(QNetworkReply *reply)
    {
        Touch::waitFor([reply] { return reply->isFinished(); }, 10000);
        MailAnswer answer{reply->rawHeader("Set-Cookie"), reply->rawHeader("Cache-Control"), QString::fromUtf8(reply->readAll())};
        reply->deleteLater();
        return answer;
    }

    QNetworkRequest request(const QString &path, const QByteArray &cookie) const
    {
        QNetworkRequest request{QUrl(m_harness->portalUrl() + path)};
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        return request;
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        // The client's cookie jar would bring the cookies back by itself.
        m_network.setCookieJar(nullptr);
    }
    void cleanup() { m_harness.reset(); }

    void formsTakeLettersAndAnswerReceipts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("receipt");
        QTest::newRow("letter") << "/mail/report/index.do" << QStringList{"name", "phone", "email", "title", "content"} << "ZX";
        QTest::newRow("report") << "/mail/land/index.do" << QStringList{"reporter", "phone", "category", "place", "time", "facts"} << "JB";
    }

    void formsTakeLettersAndAnswerReceipts()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, receipt);
        const MailAnswer form = finished(m_network.get(request(path, {})));
        QVERIFY(form.setCookie.startsWith("JSESSIONID="));
        QVERIFY(form.setCookie.endsWith("; Path=/mail"));
        QCOMPARE(form.cacheControl, QByteArray("max-age=600"));
        QVERIFY(form.body.contains(QStringLiteral("<form method=\"post\" action=\"%1\"").arg(path)));
        for (const QString &field : fields)
            QVERIFY2(form.body.contains(QStringLiteral("name=\"%1\"").arg(field)), qPrintable(field));
        QVERIFY(form.body.contains(QStringLiteral("本次访问未带会话")));

        const MailAnswer again = finished(m_network.get(request(path, "JSESSIONID=a<b")));
        QVERIFY(again.body.contains(QStringLiteral("本次访问带有会话 JSESSIONID=a&lt;b")));
        QVERIFY(again.setCookie != form.setCookie);

        for (int number = 1; number <= 2; ++number) {
            QUrlQuery letter;
            for (const QString &field : fields)
                letter.addQueryItem(field, QStringLiteral("<i>%1</i>").arg(field));
            QNetworkRequest post = request(path, {});
            post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
            const MailAnswer answer = finished(m_network.post(post, letter.toString(QUrl::FullyEncoded).toUtf8()));
            const QString expected = QStringLiteral("您的信件已提交，编号 ") + receipt + QStringLiteral("20150612%1").arg(number, 3, 10, QLatin1Char('0'));
            QVERIFY2(answer.body.contains(expected), qPrintable(expected));
            QVERIFY(answer.body.contains(QStringLiteral("&lt;i&gt;%1&lt;/i&gt;").arg(fields.first())));
            QVERIFY(!answer.body.contains(QStringLiteral("<i>")));
        }
        const QList<PostedRequest> posted = m_harness->portal().posted(path);
        QCOMPARE(posted.size(), 4);
        QCOMPARE(posted.at(1).cookie, QByteArray("JSESSIONID=a<b"));
        QCOMPARE(posted.last().field(fields.last()), QStringLiteral("<i>%1</i>").arg(fields.last()));
    }
};

PORTAL_TEST(MailFormRoutesTest)
#include "MailFormRoutesTest.moc"
