/*
 * Feeds micro-blog replies of two layouts to WeiBoService and checks the rows and offline pages
 * that come of them, along with the text and time helpers and the posted requests. The storing
 * tests skip the network: store() passes a reply as JSON text, storedPosts() reads the rows back,
 * and BaseInfoPageLocalStorage gives the page kept under the post's id. The request tests run
 * against the sample portal and read its log. Several data rows reuse the id 5001 and expect one
 * stored row, so they rely on a database that starts empty.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/TitleDao.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/WeiBoService.h"
#include "util/ServerAddresses.h"

#include "platform/core/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Used to read the log and to set a failure. It has to match the address the requests get from
// ServerAddresses for blog_c.do.
const QString weiboServicePath = QStringLiteral("/app/interfaces/blog_c.do");

// Stores a reply under resource 901, the one storedPosts() reads. The type chooses the layout, "1"
// for a statuses list and "2" for data.info. The key is spelled "weibotpye" here and in the
// requests, and must be kept that way in both.
CacheMerge::Outcome store(const QString &type, const QJsonObject &reply)
{
    return WeiBoService::responseWeiBoInterfaces({{QStringLiteral("json"), QString::fromUtf8(QJsonDocument(reply).toJson())},
                                           {QStringLiteral("resourceid"), QStringLiteral("901")},
                                           {QStringLiteral("weibotpye"), type}});
}

QList<TitleEntity> storedPosts()
{
    return TitleDao().findByResId({{QStringLiteral("dbResIds"), QStringLiteral("901")}}, QStringLiteral("1"), QStringLiteral("20"));
}

QJsonObject sinaUser()
{
    return {{QStringLiteral("screen_name"), QStringLiteral("山河资源部")}, {QStringLiteral("profile_image_url"), QStringLiteral("http://blog.example/h.jpg")}};
}

} // namespace

// The micro-blog service: each post of either layout becomes one TITLE row and an escaped page
// kept as its offline copy (golden pages), the Sina time, the Tencent paging time, and the
// requests it posts to the sample portal.
class WeiBoServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void eachPostIsStoredWithItsPage_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("subtext");
        QTest::addColumn<QString>("picture");

        // The tags in the text are stripped for the subtext, but what stands between them stays,
        // so alert('x') and the ampersand remain. The row takes bmiddle_pic as its picture, not
        // original_pic. The ampersand and quotes in the original address give the page something
        // to escape.
        const QJsonObject plain{{QStringLiteral("idstr"), QStringLiteral("5001")},
                                {QStringLiteral("created_at"), QStringLiteral("Tue May 31 17:46:55 +0800 2011")},
                                {QStringLiteral("text"), QStringLiteral("霞岭湿地迎来候鸟 <script>alert('x')</script> & 白鹭")},
                                {QStringLiteral("user"), sinaUser()},
                                {QStringLiteral("bmiddle_pic"), QStringLiteral("http://blog.example/pic/m.jpg")},
                                {QStringLiteral("original_pic"), QStringLiteral("http://blog.example/pic/a.jpg?x=1&y='2'")}};
        QTest::newRow("type 1, plain") << "1" << QJsonObject{{QStringLiteral("statuses"), QJsonArray{plain}}} << "weibo-sina-plain.html"
                                       << "霞岭湿地迎来候鸟 alert('x') & 白鹭"
                                       << "http://blog.example/pic/m.jpg";
        // Starts as a copy of the plain post, so it still has its own picture. Subtext and picture
        // are nevertheless expected from the retweeted post: its text, and fm.jpg instead of
        // m.jpg.
        QJsonObject forwarding = plain;
        forwarding.insert(QStringLiteral("text"), QStringLiteral("转发微博"));
        forwarding.insert(QStringLiteral("retweeted_status"),
                          QJsonObject{{QStringLiteral("text"), QStringLiteral("青岚地质调查队完成排查")},
                                      {QStringLiteral("original_pic"), QStringLiteral("http://blog.example/pic/f.jpg")},
                                      {QStringLiteral("bmiddle_pic"), QStringLiteral("http://blog.example/pic/fm.jpg")}});
        QTest::newRow("type 1, forwarded") << "1" << QJsonObject{{QStringLiteral("statuses"), QJsonArray{forwarding}}}
                                           << "weibo-sina-forwarded.html" << "青岚地质调查队完成排查"
                                           << "http://blog.example/pic/fm.jpg";
        // An empty retweeted_status counts as no forwarding, so the post's own text and picture
        // are stored. Without original_pic the row still gets its picture, since that comes from
        // bmiddle_pic.
        QJsonObject emptyRetweet = plain;
        emptyRetweet.insert(QStringLiteral("text"), QStringLiteral("本周六照常办公"));
        emptyRetweet.remove(QStringLiteral("original_pic"));
        emptyRetweet.insert(QStringLiteral("retweeted_status"), QJsonObject());
        QTest::newRow("type 1, empty retweeted_status") << "1" << QJsonObject{{QStringLiteral("statuses"), QJsonArray{emptyRetweet}}}
                                                        << "weibo-sina-empty-retweet.html" << "本周六照常办公"
                                                        << "http://blog.example/pic/m.jpg";

        const QJsonObject own{{QStringLiteral("id"), QStringLiteral("5001")},
                              {QStringLiteral("text"), QStringLiteral("海岸带修复工程完成验收")},
                              {QStringLiteral("type"), 1},
                              {QStringLiteral("head"), QStringLiteral("http://blog.example/head")},
                              {QStringLiteral("timestamp"), 1306835215},
                              {QStringLiteral("nick"), QStringLiteral("澜湖山河资源")},
                              {QStringLiteral("image"), QJsonArray{QStringLiteral("http://blog.example/t/1"), QStringLiteral("http://blog.example/t/2"),
                                                                   QStringLiteral("http://blog.example/t/3")}}};
        // Wraps one post in the data.info nesting that type 2 replies have.
        const auto tencent = [](const QJsonObject &post) {
            return QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("info"), QJsonArray{post}}}}};
        };
        QTest::newRow("type 2, first-hand, 3 pictures") << "2" << tencent(own) << "weibo-tencent-own.html" << "海岸带修复工程完成验收"
                                                        << "http://blog.example/t/1/460";
        // The subtext comes from the source, but the picture is the post's own: own/1/460 and not
        // s/1/460. This differs from the forwarded post of type 1, where both come from the inner
        // post. The type 2 set here is a field of the post and is separate from the layout type.
        QJsonObject rebroadcast = own;
        rebroadcast.insert(QStringLiteral("type"), 2);
        rebroadcast.insert(QStringLiteral("nick"), QStringLiteral("远川国土"));
        rebroadcast.insert(QStringLiteral("text"), QStringLiteral("值得关注 <b>"));
        rebroadcast.insert(QStringLiteral("image"), QJsonArray{QStringLiteral("http://blog.example/own/1")});
        rebroadcast.insert(QStringLiteral("source"),
                           QJsonObject{{QStringLiteral("nick"), QStringLiteral("晨风测绘")},
                                       {QStringLiteral("text"), QStringLiteral("测绘技能竞赛圆满落幕")},
                                       {QStringLiteral("image"), QJsonArray{QStringLiteral("http://blog.example/s/1"), QStringLiteral(" "),
                                                                            QStringLiteral("http://blog.example/s/2")}}});
        QTest::newRow("type 2, rebroadcast") << "2" << tencent(rebroadcast) << "weibo-tencent-rebroadcast.html" << "测绘技能竞赛圆满落幕"
                                             << "http://blog.example/own/1/460";
    }

    void eachPostIsStoredWithItsPage()
    {
        QFETCH(QString, type);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, golden);
        QFETCH(QString, subtext);
        QFETCH(QString, picture);
        QCOMPARE(store(type, reply), CacheMerge::Outcome::Stored);

        const QList<TitleEntity> posts = storedPosts();
        QCOMPARE(posts.size(), 1);
        const TitleEntity &post = posts.first();
        QCOMPARE(post.strInfoId, std::optional<QString>(QStringLiteral("5001")));
        // Both layouts lead to the same milliseconds: 1306835215 seconds with "000" appended. For
        // type 1 the seconds come from created_at, for type 2 from timestamp.
        QCOMPARE(post.strInfoTime, std::optional<QString>(QStringLiteral("1306835215000")));
        QCOMPARE(post.strInfoSubtext, std::optional(subtext));
        QCOMPARE(post.strInfoPic, std::optional(picture));
        QCOMPARE(post.strInfoResourceId, std::optional<QString>(QStringLiteral("901")));
        // The head address is stored with a slash at the end: ".../head" becomes ".../head/".
        if (type == QLatin1String("2"))
            QCOMPARE(post.strInfoFrom, std::optional<QString>(QStringLiteral("http://blog.example/head/")));
        // The whole page is compared with the golden file, so a change to the generated markup,
        // even in white space, calls for a new golden file.
        QCOMPARE(BaseInfoPageLocalStorage().infoText(QStringLiteral("5001")),
                 std::optional(QString::fromUtf8(TestHarness::dataFile(QStringLiteral("reading/") + golden))));
    }

    // A post seen again keeps its first row; only its page is written anew.
    void aPostSeenTwiceIsInsertedOnce()
    {
        // Builds a type 1 reply with a fixed id and a changeable text, so that the second reply
        // looks like an edited version of the same post.
        const auto post = [](const QString &text) {
            return QJsonObject{{QStringLiteral("statuses"),
                                QJsonArray{QJsonObject{{QStringLiteral("idstr"), QStringLiteral("7001")}, {QStringLiteral("text"), text}}}}};
        };
        QCOMPARE(store(QStringLiteral("1"), post(QStringLiteral("第一次"))), CacheMerge::Outcome::Stored);
        // The outcome speaks of the rows: it is Unchanged although the page is replaced.
        QCOMPARE(store(QStringLiteral("1"), post(QStringLiteral("第二次"))), CacheMerge::Outcome::Unchanged);
        const QList<TitleEntity> posts = storedPosts();
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().strInfoSubtext, std::optional<QString>(QStringLiteral("第一次")));
        // With no user, time or picture in the post, the page is just the text.
        QCOMPARE(BaseInfoPageLocalStorage().infoText(QStringLiteral("7001")), std::optional<QString>(QStringLiteral("第二次")));
    }

    void repliesThatStoreNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("outcome");

        // Leaves out the closing brace, so that a row can add a field before closing it. The post
        // inside is usable, which means that a row built on it stores nothing for another reason.
        const QString status = QStringLiteral("{\"statuses\": [{\"idstr\": \"7001\", \"text\": \"微博\"}]");
        // An errorCode next to a usable post refuses the whole reply.
        QTest::newRow("type 1 refusal") << "1" << QString(status + QStringLiteral(", \"errorCode\": \"1\"}"))
                                        << int(CacheMerge::Outcome::ErrorCodeReply);
        QTest::newRow("not JSON") << "1" << "<html>500</html>" << int(CacheMerge::Outcome::UnparseableReply);
        // An id of blanks counts as missing. The post is skipped and the reply is not treated as
        // an error.
        QTest::newRow("post without id") << "1" << "{\"statuses\": [{\"idstr\": \" \", \"text\": \"微博\"}]}"
                                         << int(CacheMerge::Outcome::Unchanged);
        QTest::newRow("type 2 null data") << "2" << "{\"data\": null}" << int(CacheMerge::Outcome::Unchanged);
        // A layout other than "1" or "2" is ignored even when the post is sound, and so is a blank
        // type. The result is Unchanged, not an error outcome.
        QTest::newRow("type 3") << "3" << QString(status + QLatin1Char('}')) << int(CacheMerge::Outcome::Unchanged);
        QTest::newRow("blank type") << " " << QString(status + QLatin1Char('}')) << int(CacheMerge::Outcome::Unchanged);
    }

    void repliesThatStoreNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, json);
        QFETCH(int, outcome);
        // Called directly and not through store(), which takes a JSON object and so could not pass
        // on text that is not JSON.
        QCOMPARE(WeiBoService::responseWeiBoInterfaces(
                     {{QStringLiteral("json"), json}, {QStringLiteral("resourceid"), QStringLiteral("901")}, {QStringLiteral("weibotpye"), type}}),
                 CacheMerge::Outcome(outcome));
        QVERIFY(storedPosts().isEmpty());
    }

    void sinaTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");

        // Both times are 09:46:55 UTC: 17:46:55 less 8 hours, and 04:46:55 plus 5 hours. They must
        // give the same seconds.
        QTest::newRow("east of UTC") << "Tue May 31 17:46:55 +0800 2011" << qint64(1306835215);
        QTest::newRow("west of UTC") << "Tue May 31 04:46:55 -0500 2011" << qint64(1306835215);
        QTest::newRow("not a date") << "yesterday" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        // A time without a zone is rejected with 0 like other unreadable text, and is not taken as
        // local time.
        QTest::newRow("no zone") << "Tue May 31 17:46:55 2011" << qint64(0);
    }

    void sinaTimes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QCOMPARE(WeiBoService::parseSinaWeiboTime(text), seconds);
    }

    void anUnreadableTimeGivesZeroMilliseconds()
    {
        // The post is stored all the same: an unreadable date does not make it unusable.
        QCOMPARE(store(QStringLiteral("1"), QJsonObject{{QStringLiteral("statuses"),
                                                         QJsonArray{QJsonObject{{QStringLiteral("idstr"), QStringLiteral("7002")},
                                                                                {QStringLiteral("created_at"), QStringLiteral("昨天")}}}}}),
                 CacheMerge::Outcome::Stored);
        // "0000": TITLE keeps the time as the number it reads.
        const QList<TitleEntity> posts = storedPosts();
        QCOMPARE(posts.size(), 1);
        QVERIFY(posts.first().strInfoTime);
        // Compares the number and not the text, so the check holds whether the column gives back
        // "0" or "0000".
        QCOMPARE(platform::Values::longLongValue(*posts.first().strInfoTime), qint64(0));
    }

    void strippedTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stripped");

        // A closing bracket with no opening one before it is ordinary text and stays.
        QTest::newRow("no tag") << "山河 a > b" << "山河 a > b";
        // Tags are removed without a replacement, so the words on either side of a line break are
        // joined.
        QTest::newRow("tags") << "<p>山河<br>资源</p><img src='x'/>" << "山河资源";
        // A tag runs from the first opening bracket to the next closing one. Here "<<b>" is
        // removed, and the "i>" that follows stays because it has no opening bracket left.
        QTest::newRow("a bracket inside a tag") << "<<b>i>文字" << "i>文字";
    }

    void strippedTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, stripped);
        QCOMPARE(WeiBoService::stringByStrippingHTML(text), stripped);
    }

    void cleanedPages()
    {
        const QString page = QStringLiteral("<p>第一段&nbsp;</p><a href='x'>链接</a><br/>\t第二段");
        // This version removes the tags, the &nbsp; and the tab, and leaves the text in one run.
        QCOMPARE(WeiBoService::cleanMessyCode(page), QStringLiteral("第一段链接第二段"));
        // This version keeps the link and the opening <p>. The closing </p> and the <br/> each
        // become a line break, while the &nbsp; and the tab are dropped.
        QCOMPARE(WeiBoService::cleanMessyCodeExceptHerf(page), QStringLiteral("<p>第一段\n<a href='x'>链接</a>\n第二段"));
        // Blank text comes back as it was, with its two spaces.
        QCOMPARE(WeiBoService::cleanMessyCode(QStringLiteral("  ")), QStringLiteral("  "));
    }

    void requestsPostTheirLayoutsFields_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");

        // The four fields expected at the front of both layouts. requestsPostTheirLayoutsFields()
        // skips them by number, so a change in their count must be made there too.
        const QStringList common{"uuid", "siteid", "clienttype", "version"};
        QTest::newRow("type 1") << "1" << QVariantMap{{"count", "20"}, {"page", "2"}, {"resourceid", "901"}}
                                << (common + QStringList{"count", "page", "resourceid"}) << QStringList{"20", "2", "901"};
        // The milliseconds are cut and not rounded: 1306835215999 becomes 1306835215, where
        // rounding would give 1306835216. QVariantMap sorts its keys, so the expected order, with
        // resourceid ahead of reqnum and lastid, is the service's own.
        QTest::newRow("type 2, milliseconds to seconds")
            << "2" << QVariantMap{{"pageflag", "1"}, {"pagetime", "1306835215999"}, {"reqnum", "20"}, {"lastid", "902003"}, {"resourceid", "902"}}
            << (common + QStringList{"pageflag", "pagetime", "resourceid", "reqnum", "lastid"})
            << QStringList{"1", "1306835215", "902", "20", "902003"};
        // A first page has no time yet; its "0" has to pass through the conversion to seconds as
        // "0".
        QTest::newRow("type 2, first page")
            << "2" << QVariantMap{{"pageflag", "0"}, {"pagetime", "0"}, {"reqnum", "20"}, {"lastid", "0"}, {"resourceid", "902"}}
            << (common + QStringList{"pageflag", "pagetime", "resourceid", "reqnum", "lastid"}) << QStringList{"0", "0", "902", "20", "0"};
    }

    void requestsPostTheirLayoutsFields()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        // The address and the layout type steer the request but are not posted: neither is in the
        // expected field names, which are compared in full.
        params.insert(QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("blog_c.do")));
        params.insert(QStringLiteral("weibotpye"), type);
        bool answered = false;
        QObject owner;
        WeiBoService service(&owner);
        // The two layouts have separate request methods, so the type has to pick the method as
        // well as go into the parameters.
        if (type == QLatin1String("1"))
            service.requestWeiBoInterfaces(params, [&] { answered = true; }, {});
        else
            service.requestTenceWeiBoInterfaces(params, [&] { answered = true; }, {});
        QTRY_VERIFY(answered);
        const QList<PostedRequest> posted = m_harness->portal().posted(weiboServicePath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().fieldNames(), fields);
        // Collects the values after the four common fields, whose values are not compared here.
        QStringList sent;
        for (const QString &field : fields.mid(4))
            sent.append(posted.first().field(field));
        QCOMPARE(sent, values);
    }

    void aFailedRequestStoresNothing()
    {
        m_harness->portal().setBehaviour(weiboServicePath, RouteBehaviour::fromName(QStringLiteral("http500")));
        // Stays empty until the failure callback runs, so it serves both as the signal to wait for
        // and as the reason to check.
        std::optional<Failure> failure;
        QObject owner;
        // The service is a temporary and is gone at the end of this statement, before the reply
        // arrives. The callback must therefore still work without it, while owner lives until the
        // test ends. QFAIL in the success callback leaves just that callback, but it marks the
        // test as failed.
        WeiBoService(&owner).requestWeiBoInterfaces(
            {{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("blog_c.do"))}, {QStringLiteral("resourceid"), QStringLiteral("901")},
             {QStringLiteral("weibotpye"), QStringLiteral("1")}},
            [] { QFAIL("a server error is no answer"); }, [&](const Failure &reason) { failure = reason; });
        QTRY_VERIFY(failure);
        QCOMPARE(failure->reason, Failure::Reason::ServerError);
        QVERIFY(storedPosts().isEmpty());
    }
};

PORTAL_TEST(WeiBoServiceTest)
#include "WeiBoServiceTest.moc"
