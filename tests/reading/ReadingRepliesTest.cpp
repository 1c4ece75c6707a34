/*
 * Feeds literal reply texts to the static read() of seven reply types and checks the fields or the
 * failure reason that comes out. Each read() returns a variant holding either the typed reply or a
 * Failure. reasonOf() and shown() flatten those variants and the optional fields into plain
 * strings, so the tables can state expectations as text. QtTest pairs each test with the slot of
 * the same name ending in _data and runs it once per row; rows share no state.
 */
#include "TestRegistry.h"

#include "reading/CommentCountReply.h"
#include "reading/CommentListReply.h"
#include "reading/CommentPostReply.h"
#include "reading/InfoPageReply.h"
#include "reading/PictureSetReply.h"
#include "reading/PraiseReply.h"
#include "reading/SearchReply.h"

#include <QTest>

#include <optional>
#include <variant>

namespace {

// Stands for a field that was not there, which keeps it apart from one that was sent empty.
const QString absent = QStringLiteral("<absent>");

// An optional holding "" gives "", and one holding nothing gives the marker.
QString shown(const std::optional<QString> &text)
{
    return text.value_or(absent);
}

// The reason a reading failed as a row names it, or "" when it read.
template<typename Reply>
QString reasonOf(const std::variant<Reply, Failure> &reply)
{
    // get_if gives null when the variant holds the reply, where std::get would throw.
    const Failure *failure = std::get_if<Failure>(&reply);
    return failure ? Failure::name(failure->reason) : QString();
}

// The quirks every reply shares: what no reply of any kind may read as an answer.
void addUnusableRows()
{
    QTest::newRow("a refusal") << R"({"errorCode":"1","errorMsg":"信息不存在"})" << Failure::name(Failure::Reason::ErrorCode);
    // The error code wins: result and titlecontent would both be readable here, yet the reply must
    // still count as a refusal.
    QTest::newRow("a refusal beside fields") << R"({"errorCode":"2","result":"true","titlecontent":"<p>正文</p>"})"
                                             << Failure::name(Failure::Reason::ErrorCode);
    // Cut off in the middle of a string, as when a transfer ends early.
    QTest::newRow("broken JSON") << "{\"result\": \"tr" << Failure::name(Failure::Reason::Unparseable);
    QTest::newRow("an empty body") << "" << Failure::name(Failure::Reason::Unparseable);
    // Valid JSON, but the readers expect an object at the top, so it is put down as unparseable
    // too.
    QTest::newRow("an array at the top") << R"([{"result":"true"}])" << Failure::name(Failure::Reason::Unparseable);
    QTest::newRow("a server's error page") << "<html><body>500</body></html>" << Failure::name(Failure::Reason::Unparseable);
}

} // namespace

// Every typed reply of the reading screens over the quirks real replies show: each either reads
// into its fields, text as the screens show it, or says why there is no answer.
class ReadingRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void anUnusableReplyIsNoAnswerOfAnyKind_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("reason");
        addUnusableRows();
    }

    void anUnusableReplyIsNoAnswerOfAnyKind()
    {
        QFETCH(QString, reply);
        QFETCH(QString, reason);
        // All seven readers run on the same text, so a reader that treats a shared quirk
        // differently shows up at its own position in the list.
        const QStringList reasons{reasonOf(PictureSetReply::read(reply)), reasonOf(InfoPageReply::read(reply)),
                                  reasonOf(PraiseReply::read(reply)),     reasonOf(CommentCountReply::read(reply)),
                                  reasonOf(CommentPostReply::read(reply)), reasonOf(CommentListReply::read(reply)),
                                  reasonOf(SearchReply::read(reply))};
        // Seven copies of the expected reason, one for each reader above; a reader added there
        // needs this number raised.
        QCOMPARE(reasons, QStringList(7, reason));
    }

    void anArticleBody_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("fields"); // titlecontent, url, downurl

        QTest::newRow("every field") << R"({"titlecontent":"<p>正文</p>","url":"http://portal/a/1.html","downurl":"http://portal/d/1"})"
                                     << QStringList{"<p>正文</p>", "http://portal/a/1.html", "http://portal/d/1"};
        QTest::newRow("no body") << R"({"url":"http://portal/a/1.html"})" << QStringList{absent, "http://portal/a/1.html", absent};
        // JSON null is treated like a missing key: url is null and downurl is not sent, and both
        // come out absent.
        QTest::newRow("a null marker body") << R"({"titlecontent":null,"url":null})" << QStringList{absent, absent, absent};
        // An empty string is kept as a value, unlike null.
        QTest::newRow("an empty body is a body") << R"({"titlecontent":""})" << QStringList{"", absent, absent};
        // The doubled backslashes leave JSON escapes in the reply, which the reader turns into a
        // real carriage return, line feed and tab. These control characters are allowed in text,
        // unlike those in the rows for spoiled answers.
        QTest::newRow("a body with line ends and tabs") << "{\"titlecontent\":\"<p>一</p>\\r\\n\\t<p>二</p>\"}"
                                                        << QStringList{"<p>一</p>\r\n\t<p>二</p>", absent, absent};
        QTest::newRow("an empty object") << "{}" << QStringList{absent, absent, absent};
        // Numbers are accepted where text belongs and come out as their digits, so 2.5 reads as
        // "2.5".
        QTest::newRow("numbers sent as numbers") << R"({"titlecontent":12,"url":101,"downurl":2.5})" << QStringList{"12", "101", "2.5"};
    }

    // An answer whose fields are not text (a boolean, an object or a list where text belongs, a
    // control character) was spoiled on its way: it is refused as one that does not parse.
    void aSpoiledAnswerIsRefused_data()
    {
        QTest::addColumn<QString>("reply");
        // Names the reader whose result counts for the row; it must be one of the keys of the hash
        // built in the test.
        QTest::addColumn<QString>("reader");
        QTest::newRow("a body sent as an object") << R"({"titlecontent":{"p":"正文"}})" << "article";
        QTest::newRow("addresses sent as booleans") << R"({"titlecontent":"x","url":true,"downurl":false})" << "article";
        QTest::newRow("a NUL in the body") << R"({"titlecontent":"<p>正\u0000文</p>"})" << "article";
        QTest::newRow("an escape in the source page") << R"({"titlecontent":"x","url":"http://portal/\u001b[31m"})" << "article";
        // The counterpart to the text "true", which reads as praised: a bare JSON true is refused
        // instead of being converted.
        QTest::newRow("praised as a JSON boolean") << R"({"result":true})" << "praise";
        QTest::newRow("a count that is true") << R"({"commentnum":true})" << "count";
        QTest::newRow("JSON booleans on a posted comment") << R"({"result":true,"autoaudit":true})" << "comment post";
    }

    void aSpoiledAnswerIsRefused()
    {
        QFETCH(QString, reply);
        QFETCH(QString, reader);
        // Building the hash runs all four readers on each row, but just the one the row names is
        // compared; the others may read the text or not.
        const QHash<QString, QString> reasons{{QStringLiteral("article"), reasonOf(InfoPageReply::read(reply))},
                                              {QStringLiteral("praise"), reasonOf(PraiseReply::read(reply))},
                                              {QStringLiteral("count"), reasonOf(CommentCountReply::read(reply))},
                                              {QStringLiteral("comment post"), reasonOf(CommentPostReply::read(reply))}};
        // A reader name missing from the hash gives an empty string, so a misspelt row fails
        // instead of passing unnoticed.
        QCOMPARE(reasons.value(reader), Failure::name(Failure::Reason::Unparseable));
    }

    void anArticleBody()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, fields);
        const auto read = InfoPageReply::read(reply);
        // Comes before std::get, which throws if the variant holds a Failure. The reference taken
        // below points into read, so read has to outlive it.
        QVERIFY(std::holds_alternative<InfoPageReply>(read));
        const InfoPageReply &page = std::get<InfoPageReply>(read);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QStringList{shown(page.titlecontent), shown(page.url), shown(page.downurl)}), fields);
    }

    void thePicturesOfASet_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("pictures"); // url|title|titleid|time of each, in reply order

        QTest::newRow("pictures in reply order")
            << R"({"pics":[{"picurl":"http://p/1.jpg","titletext":"山","titleid":"7","time":"2026-01-02"},{"picurl":"http://p/2.jpg","titletext":"河"}]})"
            << QStringList{"http://p/1.jpg|山|7|2026-01-02", "http://p/2.jpg|河|<absent>|<absent>"};
        // The time is too large for 32 bits and must still come out as plain digits, not rounded
        // or in exponent form.
        QTest::newRow("numbers sent as numbers") << R"({"pics":[{"picurl":"u","titleid":101008,"time":1700000000000}]})"
                                                 << QStringList{"u|<absent>|101008|1700000000000"};
        QTest::newRow("a null marker") << R"({"pics":[{"picurl":null,"titletext":"湖"}]})" << QStringList{"<absent>|湖|<absent>|<absent>"};
        QTest::newRow("an empty set") << R"({"pics":[]})" << QStringList();
        // A reply without the array reads as an empty set, the same as an empty array, not as a
        // failure.
        QTest::newRow("no pics array") << R"({"result":"true"})" << QStringList();
    }

    void thePicturesOfASet()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, pictures);
        const auto read = PictureSetReply::read(reply);
        QVERIFY(std::holds_alternative<PictureSetReply>(read));
        QStringList got;
        // Absent fields put the marker in their place, so each picture gives four parts and a
        // value cannot slide into its neighbour's position.
        for (const PhotoEntity &photo : std::get<PictureSetReply>(read).pictures)
            got.append(QStringList{shown(photo.strUrl), shown(photo.strTitle), shown(photo.strTitleId), shown(photo.strTime)}.join('|'));
        QCOMPARE(got, pictures);
    }

    void aPraiseAndACount_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("praised");
        // Both readers get each row's reply, so a row about a praise also states the count, and a
        // row about a count also states that nothing was praised.
        QTest::addColumn<QString>("commentnum");

        QTest::newRow("praised as text") << R"({"result":"true"})" << true << absent;

        // "false" is an answer that was read, with praised unset; it is not a Failure.
        QTest::newRow("praised before from this device") << R"({"result":"false"})" << false << absent;
        // An empty object is also a readable answer: not praised, and no count.
        QTest::newRow("no result") << "{}" << false << absent;
        QTest::newRow("a count sent as text") << R"({"commentnum":"12"})" << false << "12";
        QTest::newRow("a count sent as a number") << R"({"commentnum":12})" << false << "12";
        QTest::newRow("a null marker count") << R"({"commentnum":null})" << false << absent;
    }

    void aPraiseAndACount()
    {
        QFETCH(QString, reply);
        QFETCH(bool, praised);
        QFETCH(QString, commentnum);
        // The same text goes through two independent readers, and neither may fail on a reply that
        // lacks its own field.
        const auto praise = PraiseReply::read(reply);
        QVERIFY(std::holds_alternative<PraiseReply>(praise));
        QCOMPARE(std::get<PraiseReply>(praise).praised, praised);
        const auto count = CommentCountReply::read(reply);
        QVERIFY(std::holds_alternative<CommentCountReply>(count));
        QCOMPARE(shown(std::get<CommentCountReply>(count).commentnum), commentnum);
    }

    void aPostedComment_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("autoaudit");

        QTest::newRow("published at once") << R"({"result":"true","autoaudit":"true"})" << true << true;
        QTest::newRow("waiting for review") << R"({"result":"true","autoaudit":"false"})" << true << false;

        // The two flags are read independently: autoaudit stays true though the comment was turned
        // down, so it says nothing about acceptance by itself.
        QTest::newRow("turned down") << R"({"result":"false","autoaudit":"true"})" << false << true;
        QTest::newRow("no result") << R"({"autoaudit":"true"})" << false << true;
        // Null and missing both end as false: result is null here and autoaudit is not sent.
        QTest::newRow("a null marker result") << R"({"result":null})" << false << false;
    }

    void aPostedComment()
    {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QFETCH(bool, autoaudit);
        const auto read = CommentPostReply::read(reply);
        QVERIFY(std::holds_alternative<CommentPostReply>(read));
        QCOMPARE(std::get<CommentPostReply>(read).accepted, accepted);
        QCOMPARE(std::get<CommentPostReply>(read).autoaudit, autoaudit);
    }

    void aPageOfComments_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("commentids");

        QTest::newRow("items in reply order") << R"({"infolist":[{"commentid":"9"},{"commentid":"7"}]})" << QStringList{"9", "7"};
        // An object without an id stays in the list, so the page still has two items.
        QTest::newRow("an item without an id") << R"({"infolist":[{"commentid":"9"},{"context":"好"}]})" << QStringList{"9", absent};
        QTest::newRow("an id sent as a number") << R"({"infolist":[{"commentid":101001026}]})" << QStringList{"101001026"};
        // Entries that are not objects are dropped and the rest keep their order: of three
        // entries, the one with id 7 remains.
        QTest::newRow("an item that is no object") << R"({"infolist":["9",{"commentid":"7"},null]})" << QStringList{"7"};
        QTest::newRow("an empty array") << R"({"infolist":[]})" << QStringList();
        QTest::newRow("no array") << R"({"result":"true"})" << QStringList();
        // Null in place of the array gives an empty page, just like an empty or missing array.
        QTest::newRow("a null marker array") << R"({"infolist":null})" << QStringList();
    }

    void aPageOfComments()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, commentids);
        const auto read = CommentListReply::read(reply);
        QVERIFY(std::holds_alternative<CommentListReply>(read));
        QStringList ids;
        // Items stay raw maps, so contains() is needed: value() on a missing key would give an
        // empty string, which looks the same as an id sent empty.
        for (const QVariantMap &item : std::get<CommentListReply>(read).items)
            ids.append(item.contains(QStringLiteral("commentid")) ? item.value(QStringLiteral("commentid")).toString() : absent);
        QCOMPARE(ids, commentids);
    }

    void searchResults_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("items"); // id|resourceid of each, in reply order
        QTest::addColumn<int>("emptyGroups");

        // The second item keeps its own column 102 although its group says 101. The two adjacent
        // literals below join into one JSON text.
        QTest::newRow("groups in reply order, each item its own column")
            << R"({"resource":[{"resourceid":"101","resourcetitle":[{"titleid":"1","resourceid":"101"},{"titleid":"2","resourceid":"102"}]},)"
               R"({"resourceid":"103","resourcetitle":[{"titleid":"3","resourceid":"103"}]}]})"
            << QStringList{"1|101", "2|102", "3|103"} << 0;
        QTest::newRow("ids sent as numbers") << R"({"resource":[{"resourcetitle":[{"titleid":11,"resourceid":101}]}]})"
                                             << QStringList{"11|101"} << 0;
        // The group's 101 is not passed down to an item that has no column of its own.
        QTest::newRow("an item without a column") << R"({"resource":[{"resourceid":"101","resourcetitle":[{"titleid":"1"}]}]})"
                                                  << QStringList{"1|<absent>"} << 0;
        // An empty resourcetitle and a missing one both count as an empty group, which makes 2.
        QTest::newRow("groups without items") << R"({"resource":[{"resourceid":"101","resourcetitle":[]},{"resourceid":"102"}]})"
                                              << QStringList() << 2;
        // Without groups there is nothing to count, so emptyGroups is 0 and not 1.
        QTest::newRow("no groups") << R"({"resource":[]})" << QStringList() << 0;
        QTest::newRow("no resource array") << "{}" << QStringList() << 0;
    }

    void searchResults()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, items);
        QFETCH(int, emptyGroups);
        const auto read = SearchReply::read(reply);
        QVERIFY(std::holds_alternative<SearchReply>(read));
        const SearchReply &results = std::get<SearchReply>(read);
        QStringList got;
        // The groups are already flattened into one list here; titleid arrives as strInfoId and
        // resourceid as strInfoResourceId.
        for (const TitleEntity &item : results.items)
            got.append(shown(item.strInfoId) + QLatin1Char('|') + shown(item.strInfoResourceId));
        QCOMPARE(got, items);
        // Groups without items leave no trace in the flat list, so this counter is what tells them
        // apart from a reply with no groups.
        QCOMPARE(results.emptyGroups, emptyGroups);
    }
};

PORTAL_TEST(ReadingRepliesTest)
#include "ReadingRepliesTest.moc"
