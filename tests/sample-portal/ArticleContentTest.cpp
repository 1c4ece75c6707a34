/*
 * Requests article bodies from the sample portal over HTTP and follows what they refer to:
 * pictures, links, source pages and a PDF. The ids to check come from the portal's own lists, card
 * lists and pushed messages, gathered by listedArticleIds, so an article newly listed there is
 * checked without a change here. get and post both end in finished, which waits for the network
 * reply and returns a plain Answer, so a test reads as a straight sequence of calls. Each test
 * runs against its own TestHarness, made in init and dropped in cleanup.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrlQuery>

// The portal's article bodies (infocontent.do): every article item it lists or pushes has one,
// and what a body shows or links to is served.
class ArticleContentTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void everyListedAndPushedArticleHasABody()
    {
        const QStringList ids = listedArticleIds();
        // If the list requests came back empty, the loop below would check nothing and still pass.
        // The ids are distinct by now, so the count is of articles, not of listings.
        QVERIFY2(ids.size() > 300, qPrintable(QString::number(ids.size())));
        QVERIFY(ids.contains(QStringLiteral("230101"))); // a card list's
        QVERIFY(ids.contains(QStringLiteral("9001")));   // a pushed message's
        QVERIFY(ids.contains(QStringLiteral("1001001"))); // a banner's

        const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
        const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\""));
        // Many bodies may show the same picture or link; the sets keep each address once, so it is
        // fetched once, after all bodies are read.
        QSet<QString> pictures;
        QSet<QString> links;
        for (const QString &id : ids) {
            const Answer answer = post(QStringLiteral("/app/interfaces/infocontent.do"), {{QStringLiteral("titleid"), id}});
            QCOMPARE(answer.status, 200);
            const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
            const QString body = reply.value(QStringLiteral("titlecontent")).toString();
            qsizetype count = 0;
            for (const QRegularExpressionMatch &match : picture.globalMatch(body)) {
                ++count;
                pictures.insert(match.captured(1));
            }
            // A reply that does not parse gives an empty body, hence no picture, and fails here
            // with the article's id.
            QVERIFY2(count >= 1 && count <= 5, qPrintable(id));
            for (const QRegularExpressionMatch &match : link.globalMatch(body))
                links.insert(match.captured(1));
            // Both addresses come from the reply itself. The failure text joins id and key, as in
            // "230101downurl".
            for (const QString &key : {QStringLiteral("url"), QStringLiteral("downurl")}) {
                const Answer page = get(reply.value(key).toString());
                QVERIFY2(page.status == 200 && page.contentType.startsWith("text/html"), qPrintable(id + key));
            }
        }
        for (const QString &address : std::as_const(pictures)) {
            // Addresses must be absolute and on this harness's portal, slash included, so that a
            // longer port number with the same first digits does not match.
            QVERIFY2(address.startsWith(m_harness->portalUrl() + QLatin1Char('/')), qPrintable(address));
            QVERIFY2(get(address).contentType.startsWith("image/"), qPrintable(address));
        }
        // The count is of distinct addresses over all bodies together, so a new link in the
        // article data changes it.
        QCOMPARE(links.size(), 3);
        for (const QString &address : std::as_const(links)) {
            // An https address is not fetched, so the test does not depend on a server outside the
            // harness.
            if (address.startsWith(QLatin1String("https://")))
                continue;
            QVERIFY2(address.startsWith(m_harness->portalUrl() + QLatin1Char('/')), qPrintable(address));
            const Answer file = get(address);
            QCOMPARE(file.status, 200);
            if (address.endsWith(QLatin1String(".pdf"))) {
                QCOMPARE(file.contentType, QByteArray("application/pdf"));
                QVERIFY(isWellFormedPdf(file.body));
            } else {
                QVERIFY(address.endsWith(QLatin1String(".html")));
                QVERIFY(file.contentType.startsWith("text/html"));
            }
        }
    }

    // The attachment the bodies link to reads in Chinese, an invented text of the sample
    // ministry, with no word of another language on it.
    void theAttachmentReadsInChinese()
    {
        const Answer file = get(m_harness->portalUrl() + QStringLiteral("/articles/files/guide.pdf"));
        QCOMPARE(file.status, 200);
        // The document reads from the buffer rather than from a copy made here, so the buffer is
        // declared first and is destroyed after it.
        QBuffer bytes;
        bytes.setData(file.body);
        bytes.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&bytes);
        QCOMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), 1);
        // The face draws a few ideographs with the glyphs of their radicals, whose code points
        // the text layer then gives: compatibility normalisation reads them as the ideographs.
        const QString text = document.getAllText(0).text().normalized(QString::NormalizationForm_KC);
        QVERIFY2(text.contains(QStringLiteral("山河资源政策解读")) && text.contains(QStringLiteral("虚构")), qPrintable(text));
        // A single Latin letter fails the test; digits and punctuation do not.
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
    }

    void theAboutPage()
    {
        // The about page is an article like the others, asked for by its fixed id through the same
        // route.
        const Answer answer = post(QStringLiteral("/app/interfaces/infocontent.do"), {{QStringLiteral("titleid"), QStringLiteral("2458")}});
        const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
        QVERIFY(reply.value(QStringLiteral("titlecontent")).toString().contains(QStringLiteral("山河资源客户端")));
        const Answer page = get(reply.value(QStringLiteral("url")).toString());
        QCOMPARE(page.status, 200);
        QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("关于山河资源客户端")));
    }

    // The component catalogue's sample article: its body with two pictures, its source page, and
    // the lookup server's article page the readers first link it to.
    void theCatalogueSampleArticle()
    {
        const Answer answer = post(QStringLiteral("/app/interfaces/infocontent.do"), {{QStringLiteral("titleid"), QStringLiteral("101011")}});
        const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
        const QString body = reply.value(QStringLiteral("titlecontent")).toString();
        QVERIFY(body.contains(QStringLiteral("年度国土绿化状况公报")));
        // The portal's address is part of the text counted, so a picture with a relative address
        // or on another host would not make up the two.
        QCOMPARE(body.count(QStringLiteral("<img src=\"") + m_harness->portalUrl()), 2);
        for (const QString &key : {QStringLiteral("url"), QStringLiteral("downurl")})
            QCOMPARE(get(reply.value(key).toString()).status, 200);
        const Answer page = get(m_harness->portalUrl() + QStringLiteral("/Interface/art/article.jsp"));
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        const QString text = QString::fromUtf8(page.body);
        QVERIFY(text.contains(QStringLiteral("山河资源部发布年度国土绿化状况公报")));
        QVERIFY(text.contains(QStringLiteral("来源：山河资源导报")));
    }

    void otherIdsAreRefused_data()
    {
        QTest::addColumn<QString>("titleId");
        QTest::newRow("none") << "";
        QTest::newRow("unknown") << "999999";
        // This id does appear in a list, so being listed is not enough to be given a body;
        // listedArticleIds leaves such items out by their type.
        QTest::newRow("a listed map item, not an article") << "101002";
        // The id 2458 exists, as theAboutPage shows, so it is the path before it that must cause
        // the refusal.
        QTest::newRow("a path") << "../2458";
    }

    void otherIdsAreRefused()
    {
        QFETCH(QString, titleId);
        const Answer answer = post(QStringLiteral("/app/interfaces/infocontent.do"), {{QStringLiteral("titleid"), titleId}});
        // A refusal is still HTTP 200 and shows only in the body's errorCode, while the source
        // page for the same id answers a plain 404.
        QCOMPARE(answer.status, 200);
        QCOMPARE(QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("errorCode")).toString(), QStringLiteral("1"));
        QCOMPARE(get(m_harness->portalUrl() + QStringLiteral("/articles/source/%1.html").arg(titleId)).status, 404);
    }

    void theRouteMisbehavesOnRequest_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status"); // 0: no answer
        QTest::addColumn<QString>("key"); // of the parsed reply; empty: it does not parse
        QTest::newRow("refusal") << "errorCode" << 200 << "errorCode";
        QTest::newRow("broken JSON") << "brokenJson" << 200 << "";
        // The error status comes with the usual body, so the status alone tells this reply from a
        // good one.
        QTest::newRow("server error") << "http500" << 500 << "titlecontent";
        QTest::newRow("dropped") << "drop" << 0 << "";
    }

    void theRouteMisbehavesOnRequest()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, key);
        // The behaviour is set for one path and must be in place before the request below, which
        // asks for an article that would otherwise be answered.
        post(QStringLiteral("/__test__/behaviour"), {{QStringLiteral("path"), QStringLiteral("/app/interfaces/infocontent.do")},
                                                      {QStringLiteral("kind"), kind}});
        const Answer answer = post(QStringLiteral("/app/interfaces/infocontent.do"), {{QStringLiteral("titleid"), QStringLiteral("101001")}});
        QCOMPARE(answer.status, status);
        const QJsonDocument parsed = QJsonDocument::fromJson(answer.body);
        // Broken JSON and an empty body both parse to a null document, which is not an object; the
        // rows with an empty key expect that.
        QCOMPARE(parsed.isObject(), !key.isEmpty());
        if (!key.isEmpty())
            QVERIFY(parsed.object().contains(key));
    }

private:
    // What a test needs from a finished reply. The order of the fields matters, as finished fills
    // them by position.
    struct Answer
    {
        // Stays 0 when the connection is dropped, since the reply then has no status attribute and
        // an invalid variant converts to 0.
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    };

    // Takes over the reply: waits up to ten seconds for it, copies out what the tests need and
    // schedules its deletion, so callers must not keep the pointer.
    Answer finished(QNetworkReply *reply)
    {
        Touch::waitFor([reply] { return reply->isFinished(); }, 10000);
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
        reply->deleteLater();
        return answer;
    }

    Answer get(const QString &address) { return finished(m_network.get(QNetworkRequest(QUrl(address)))); }

    Answer post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        // The fields go out as a form body, such as titleid=101001, percent-encoded to plain
        // ASCII.
        QUrlQuery form;
        form.setQueryItems(fields);
        QNetworkRequest request{QUrl(m_harness->portalUrl() + path)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        return finished(m_network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    }

    // A reply that is not a JSON object comes back as an empty one, so loops over its arrays
    // simply run zero times.
    QJsonObject postedObject(const QString &interface, const QList<QPair<QString, QString>> &fields)
    {
        return QJsonDocument::fromJson(post(QStringLiteral("/app/interfaces/") + interface, fields).body).object();
    }

    // The ids of the article items (information types 1 to 3) the portal's lists, card lists
    // and pushed messages answer with.
    QStringList listedArticleIds()
    {
        QJsonArray items;
        const auto addAll = [&items](const QJsonArray &more) {
            for (const QJsonValue &item : more)
                items.append(item);
        };
        const QString data = m_harness->portal().data().folder();
        // The data files only supply the column ids: chopping the five characters of ".json" turns
        // "12.json" into "12". The items themselves are read from the portal's replies, so the
        // lists are tested as a client sees them.
        for (const QString &name : QDir(data + QStringLiteral("/columns/lists")).entryList({QStringLiteral("*.json")})) {
            const QJsonObject reply = postedObject(QStringLiteral("infolist.do"), {{QStringLiteral("resourceid"), name.chopped(5)},
                                                                                   {QStringLiteral("page"), QStringLiteral("1000")}});
            for (const QJsonValue &group : reply.value(QStringLiteral("resource")).toArray())
                addAll(group.toObject().value(QStringLiteral("resourcetitle")).toArray());
        }
        for (const QString &name : QDir(data + QStringLiteral("/columns/cards")).entryList({QStringLiteral("*.json")})) {
            const QJsonObject reply = postedObject(QStringLiteral("cardinfolist.do"), {{QStringLiteral("resourceid"), name.chopped(5)},
                                                                                       {QStringLiteral("page"), QStringLiteral("1000")}});
            // Card lists group their items under "tag" where the other two replies use "resource";
            // the inner array has the same name in all three.
            for (const QJsonValue &tag : reply.value(QStringLiteral("tag")).toArray())
                addAll(tag.toObject().value(QStringLiteral("resourcetitle")).toArray());
        }
        for (const QJsonValue &group : postedObject(QStringLiteral("pushinfolist.do"), {}).value(QStringLiteral("resource")).toArray())
            addAll(group.toObject().value(QStringLiteral("resourcetitle")).toArray());

        QStringList ids;
        for (const QJsonValue &value : std::as_const(items)) {
            const QJsonObject item = value.toObject();
            const QString type = item.value(QStringLiteral("infotype")).toString();
            // Types are compared as text. An infotype written as a JSON number would read as an
            // empty string here and its item would be left out.
            if (type == QLatin1String("1") || type == QLatin1String("2") || type == QLatin1String("3"))
                ids.append(item.value(QStringLiteral("titleid")).toString());
        }
        // One article may stand in several lists, and each should be requested once.
        ids.removeDuplicates();
        return ids;
    }

    // A PDF whose cross-reference table points at each of its objects.
    static bool isWellFormedPdf(const QByteArray &pdf)
    {
        // A PDF may carry several startxref marks after incremental updates; the last is the one
        // in force.
        const qsizetype start = pdf.lastIndexOf("startxref");
        if (!pdf.startsWith("%PDF-") || start < 0 || !pdf.trimmed().endsWith("%%EOF"))
            return false;
        // The number after the nine letters of "startxref" is the byte offset of the table. Text
        // that is not a number gives 0, where the file header stands instead of "xref", so the
        // next check refuses it.
        const qsizetype table = pdf.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong();
        const QList<QByteArray> lines = pdf.mid(table).split('\n');
        if (lines.value(0).trimmed() != "xref")
            return false;
        // The line after "xref" reads like "0 6": first object 0, six entries. That gives a count
        // of 6 and objects 1 to 5 to check, object 0 being the head of the free list.
        const int count = lines.value(1).split(' ').value(1).toInt();
        for (int object = 1; object < count; ++object) {
            // Entries start on the third line, so object 1 is on line index 3. An entry such as
            // "0000000015 00000 n" says the object is in use and that "1 0 obj" must stand at byte
            // 15. value gives an empty entry past the end, so a table cut short is refused.
            const QList<QByteArray> entry = lines.value(2 + object).split(' ');
            if (entry.value(2) != "n" || !pdf.mid(entry.value(0).toLongLong()).startsWith(QByteArray::number(object) + " 0 obj"))
                return false;
        }
        // A count that is missing or unreadable becomes 0 and skips the loop, so it must not pass
        // as a good table.
        return count > 1;
    }

    std::unique_ptr<TestHarness> m_harness;
    // Shared by all the tests, while the harness it talks to changes with each.
    QNetworkAccessManager m_network;
};

PORTAL_TEST(ArticleContentTest)
#include "ArticleContentTest.moc"
