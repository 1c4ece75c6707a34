/*
 * Checks the interaction server's client against the sample portal, and the letters' local files
 * against a test home folder. For the client, run() starts an operation by name through
 * interActiveCall(), whose steps write into a shared outcome, and waits until one of them has run.
 * The tests then compare that outcome with the requests the portal recorded. Stored values such as
 * the SMS code and the login file have to be in place before an operation is called, since they go
 * into what it posts.
 */
#include "HarnessTest.h"
#include "LdxxStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLocalStorage.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "util/PortalReply.h"
#include "util/PentharUtil.h"

#include <QTest>

#include <memory>
#include <optional>

namespace {

// These fields come first in the requests that carry them. Field names are compared as an ordered
// list, so their order here matters as well.
const QStringList interActiveCommon{"uuid", "siteid", "clienttype", "version"};

// Both members are empty until a step runs, and ended() turns true with either of them. An outcome
// that never ends is therefore a meaningful result, used for an owner that has gone.
struct InterActiveOutcome
{
    // What the success step was handed, as text: the page, or the reply's "result".
    std::optional<QString> reply;
    std::optional<Failure> failure;
    bool ended() const { return reply || failure; }
};

// Calls the operation of that name for the owner; the outcome is shared with its steps.
std::shared_ptr<InterActiveOutcome> interActiveCall(QObject *owner, const QString &operation, const QVariantMap &params)
{
    // The steps capture this pointer by value, so the outcome stays alive for a late answer even
    // if the caller has let go of it.
    auto outcome = std::make_shared<InterActiveOutcome>();
    // The service is a local that is destroyed on return, while the answer is still to come. What
    // a request depends on afterwards is the owner, not this object.
    const InterActiveService service(owner);
    const InterActiveService::Failed failed = [outcome](const Failure &failure) { outcome->failure = failure; };
    const auto result = [outcome](const InterActiveReply &reply) { outcome->reply = reply.result; };
    // A name that matches no branch starts nothing. Its outcome would never end, and run() would
    // use up its whole wait.
    if (operation == QLatin1String("requestDepartment"))
        service.requestDepartment(
            params, [outcome](const DepartmentReply &reply) { outcome->reply = QString::number(reply.group.size()); }, failed);
    else if (operation == QLatin1String("sendWriteRequest"))
        service.sendWriteRequest(params, result, failed);
    else if (operation == QLatin1String("submitsendFile"))
        service.submitsendFile(params, result, failed);
    else if (operation == QLatin1String("sendThingListRequest"))
        service.sendThingListRequest(params, [outcome](const ThingListReply &reply) { outcome->reply = reply.result; }, failed);
    else if (operation == QLatin1String("sendThingContentRequest"))
        service.sendThingContentRequest(params, [outcome](const QString &page) { outcome->reply = page; }, failed);
    else if (operation == QLatin1String("requestLogin"))
        service.requestLogin(params, result, failed);
    else if (operation == QLatin1String("sendEvaluationRequest"))
        service.sendEvaluationRequest(params, result, failed);
    else if (operation == QLatin1String("sendPhoneNumberRequest"))
        service.sendPhoneNumberRequest(params, result, failed);
    return outcome;
}

} // namespace

// The interaction server's client over the sample portal: what each operation posts, in which
// order and where, and what reaches its two steps.
class InterActiveServiceTest : public HarnessTest
{
    Q_OBJECT

    InterActiveOutcome run(const QString &operation, const QVariantMap &params)
    {
        // The wait is limited to ten seconds and its result is not looked at here. If time runs
        // out, the copy returned has neither reply nor failure, so callers must check it.
        const std::shared_ptr<InterActiveOutcome> outcome = interActiveCall(this, operation, params);
        Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
        return *outcome;
    }

private slots:
    void eachOperationPostsItsFields_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("common");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");

        const QString md5 = PentharUtil::md5(QStringLiteral("123456"));
        // The caller's own sysid and keyword do not reach the server: "121" goes in, "1" is
        // posted, and no keyword field appears.
        QTest::newRow("departments, the dictionary unread")
            << "requestDepartment" << QVariantMap{{"sysid", "121"}, {"keyword", "x"}} << "" << false << "/subObject.jsp" << true
            << QStringList{"sysid"} << QStringList{"1"};
        // The code is not among the parameters; it is taken from the stored one. Fields the caller
        // left out, such as email, are still posted with empty values, so the server sees the same
        // ten fields each time.
        QTest::newRow("letter with the stored code")
            << "sendWriteRequest"
            << QVariantMap{{"ispublic", "1"}, {"title", "标题"}, {"name", "张三"}, {"content", "内容"}, {"groupid", "102"}, {"sysid", "121"}}
            << "654321" << false << "/mailwrite.jsp" << true
            << QStringList{"sysid", "ispublic", "title", "name", "mphone", "email", "content", "filepath", "groupid", "code"}
            << QStringList{"1", "1", "标题", "张三", "", "", "内容", "", "102", "654321"};
        QTest::newRow("letter without a stored code")
            << "sendWriteRequest" << QVariantMap{{"title", "标题"}} << "<none>" << false << "/mailwrite.jsp" << true
            << QStringList{"sysid", "ispublic", "title", "name", "mphone", "email", "content", "filepath", "groupid", "code"}
            << QStringList{"1", "", "标题", "", "", "", "", "", "", ""};
        // A keyword made only of white space drops the field altogether, instead of posting it
        // empty.
        QTest::newRow("matters, blank keyword left out")
            << "sendThingListRequest" << QVariantMap{{"num", "15"}, {"pagenum", "2"}, {"keyword", " \n "}} << "" << false
            << "/getTransactList.jsp" << true << QStringList{"sysid", "num", "pagenum"} << QStringList{"1", "15", "2"};
        // Trimming is used only to decide whether there is a keyword. The value itself keeps its
        // spaces, and the field goes ahead of sysid.
        QTest::newRow("matters, padded keyword sent as typed")
            << "sendThingListRequest" << QVariantMap{{"num", "15"}, {"pagenum", "1"}, {"keyword", " 用地 "}} << "" << false
            << "/getTransactList.jsp" << true << QStringList{"keyword", "sysid", "num", "pagenum"} << QStringList{" 用地 ", "1", "15", "1"};
        // Asking for one's own matters without being signed in is not refused on the client side.
        // The login id and password go out empty.
        QTest::newRow("own matters without the login file")
            << "sendThingListRequest" << QVariantMap{{"num", "15"}, {"pagenum", "1"}, {"isMyThing", "1"}} << "" << false
            << "/getTransactList.jsp" << true << QStringList{"logid", "pwd", "sysid", "num", "pagenum"} << QStringList{"", "", "1", "15", "1"};
        // The presence of isMyThing is what counts, since its value is empty here and the login
        // fields are still sent. The stored pwd is already a digest, and hashing it again would
        // give a value other than the one expected.
        QTest::newRow("own matters send the stored digest as it is")
            << "sendThingListRequest" << QVariantMap{{"num", "15"}, {"pagenum", "1"}, {"isMyThing", ""}} << "" << true
            << "/getTransactList.jsp" << true << QStringList{"logid", "pwd", "sysid", "num", "pagenum"} << QStringList{"sample", md5, "1", "15", "1"};
        // With byQuery "YES" the acceptance number is posted as mailnumber together with its code,
        // and the transactid given alongside is ignored.
        QTest::newRow("matter by its pair")
            << "sendThingContentRequest" << QVariantMap{{"byQuery", "YES"}, {"transactno", "201506120001"}, {"querycode", "271828"}, {"transactid", "5000"}}
            << "" << false << "/searchTransact.jsp" << false << QStringList{"mailnumber", "querycode"} << QStringList{"201506120001", "271828"};
        // The match is case-sensitive: "yes" does not select the lookup by pair, so the matter is
        // asked for by id on the other path.
        QTest::newRow("matter by id")
            << "sendThingContentRequest" << QVariantMap{{"byQuery", "yes"}, {"transactid", "5000"}} << "" << false << "/getTransactByid.jsp" << false
            << QStringList{"transactid"} << QStringList{"5000"};
        // The password is typed in plain but posted as its MD5 digest, and pwd comes before logid.
        QTest::newRow("login") << "requestLogin" << QVariantMap{{"userName", "sample"}, {"passWord", "123456"}} << "" << false << "/landed.jsp"
                               << true << QStringList{"pwd", "logid"} << QStringList{md5, "sample"};
        // An empty password is posted as an empty value, not as the digest of an empty text.
        QTest::newRow("login, empty password has no digest")
            << "requestLogin" << QVariantMap{{"userName", "sample"}, {"passWord", ""}} << "" << false << "/landed.jsp" << true
            << QStringList{"pwd", "logid"} << QStringList{"", "sample"};
        // This path takes no common fields, so sysid comes first. The number and the code, which
        // the caller did not give, are posted empty.
        QTest::newRow("evaluation") << "sendEvaluationRequest" << QVariantMap{{"transactid", "5000"}, {"grade", "5"}} << "" << false << "/evaluate.jsp"
                                    << false << QStringList{"sysid", "transactid", "mailnumber", "querycode", "grade"}
                                    << QStringList{"1", "5000", "", "", "5"};
        QTest::newRow("phone and its digest")
            << "sendPhoneNumberRequest" << QVariantMap{{"phone", "13900001111"}} << "" << false << "/verifycodephone.jsp" << true
            << QStringList{"phone", "strphone"} << QStringList{"13900001111", PentharUtil::md5(QStringLiteral("13900001111"))};
        // With no files to send the request still goes out, carrying the common fields alone.
        QTest::newRow("upload without files") << "submitsendFile" << QVariantMap{} << "" << false << "/upfile.jsp" << true << QStringList{}
                                              << QStringList{};
    }

    void eachOperationPostsItsFields()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantMap, params);
        QFETCH(QString, storedCode);
        QFETCH(bool, signedIn);
        QFETCH(QString, path);
        QFETCH(bool, common);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        // The code and the login file are written before run(), because the service reads them
        // while it builds the request.
        if (storedCode != QStringLiteral("<none>"))
            LdxxStage::storeCode(storedCode);
        if (signedIn)
            QVERIFY(LdxxStage::writeLogin({{"logid", "sample"}, {"pwd", PentharUtil::md5(QStringLiteral("123456"))}, {"name", "样例用户"}}));

        const InterActiveOutcome outcome = run(operation, params);
        QVERIFY(outcome.reply);
        const QList<PostedRequest> posted = m_harness->portal().posted(LdxxStage::path(path));
        // Exactly one request is expected, so an operation that posted twice would fail here.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        // This compares the whole ordered list, so a field that is missing, extra or out of place
        // fails before the values are looked at.
        QCOMPARE(posted.first().fieldNames(), (common ? interActiveCommon : QStringList()) + fields);
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(posted.first().field(fields.at(i)), values.at(i));
        // Joining the three values lets one comparison cover them all. The uuid is checked only
        // for being there, through the list of names.
        if (common)
            QCOMPARE(posted.first().field("siteid") + posted.first().field("clienttype") + posted.first().field("version"), QStringLiteral("121.0"));
    }

    // Every request ends in one of its steps: the reply read, or the failure with its reason.
    void whatReachesTheSteps_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason"); // -1: the reply reaches success
        QTest::newRow("answered") << "" << -1;
        QTest::newRow("errorCode") << "errorCode" << int(Failure::Reason::ErrorCode);
        QTest::newRow("broken JSON") << "brokenJson" << int(Failure::Reason::Unparseable);
        QTest::newRow("HTTP 500") << "http500" << int(Failure::Reason::ServerError);
        // An empty body has the same reason as broken JSON, but isUnusableAnswer() tells them
        // apart: it must be false here and true for the broken text.
        QTest::newRow("empty answer") << "empty" << int(Failure::Reason::Unparseable);
        QTest::newRow("dropped") << "drop" << int(Failure::Reason::Transport);
    }

    void whatReachesTheSteps()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        // The empty name in the first row stands for the portal's ordinary answer. The other names
        // each spoil the reply in one way.
        m_harness->portal().setBehaviour(LdxxStage::path("/subObject.jsp"), RouteBehaviour::fromName(behaviour));
        const InterActiveOutcome outcome = run(QStringLiteral("requestDepartment"), {});
        // Together these two lines require exactly one of the steps to have run, never both and
        // never none.
        QCOMPARE(bool(outcome.reply), reason < 0);
        QCOMPARE(bool(outcome.failure), reason >= 0);
        // requestDepartment hands on the number of departments as text, so "6" means that the
        // sample portal's list was read with its six entries.
        if (reason < 0)
            QCOMPARE(*outcome.reply, QStringLiteral("6"));
        else
            QCOMPARE(int(outcome.failure->reason), reason);
        // The server answered with a body only when its reply is refused or unreadable.
        if (outcome.failure)
            QCOMPARE(PortalReply::isUnusableAnswer(*outcome.failure),
                     behaviour == QLatin1String("errorCode") || behaviour == QLatin1String("brokenJson"));
    }

    // A request whose owner has gone runs neither step, whichever operation it is.
    void aGoneOwnerHearsNothing_data()
    {
        // These rows send no parameters at all. The matter page therefore takes the path by id,
        // since byQuery is not given.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::newRow("departments") << "requestDepartment" << "/subObject.jsp";
        QTest::newRow("letter") << "sendWriteRequest" << "/mailwrite.jsp";
        QTest::newRow("matters") << "sendThingListRequest" << "/getTransactList.jsp";
        QTest::newRow("matter page") << "sendThingContentRequest" << "/getTransactByid.jsp";
        QTest::newRow("login") << "requestLogin" << "/landed.jsp";
        QTest::newRow("SMS code") << "sendPhoneNumberRequest" << "/verifycodephone.jsp";
    }

    void aGoneOwnerHearsNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        m_harness->portal().setBehaviour(LdxxStage::path(path), RouteBehaviour::fromName(QStringLiteral("late"), 1000));
        // The owner is a separate object on the heap, so that it can be destroyed in the middle of
        // the request while the test itself lives on.
        auto owner = std::make_unique<QObject>();
        const std::shared_ptr<InterActiveOutcome> gone = interActiveCall(owner.get(), operation, {});
        // The request must have reached the portal before the owner goes. Otherwise the test might
        // only show that nothing had been sent.
        QTRY_COMPARE(m_harness->portal().posted(LdxxStage::path(path)).size(), 1);
        owner.reset();
        // A request sent after it, to the same late route, ends after it would have.
        const InterActiveOutcome later = run(operation, {});
        QVERIFY(later.ended());
        // The later request has the same delay and has ended, so the first answer has had its
        // time. An outcome that is still empty therefore means that the steps were withheld, not
        // that they are yet to come.
        QVERIFY(!gone->ended());
    }

    void theUploadSendsItsFileParts()
    {
        const QString photo = m_harness->homePath() + QStringLiteral("/photo.jpg");
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg bytes");
        // Closing flushes the bytes to disk, which has to happen before the service reads the file
        // for the upload.
        file.close();
        // The caller passes a path under the field name, and the service sends the content of the
        // file at that path as a part with that name.
        const InterActiveOutcome outcome = run(QStringLiteral("submitsendFile"), {{"imagepath", photo}});
        QVERIFY(outcome.reply);
        // value(0) gives an empty request when nothing was posted, so the size check below fails
        // in an orderly way where first() on an empty list would not.
        const PostedRequest posted = m_harness->portal().posted(LdxxStage::path("/upfile.jsp")).value(0);
        QCOMPARE(posted.files.size(), 1);
        QCOMPARE(posted.files.first().field, QStringLiteral("imagepath"));
        QCOMPARE(posted.files.first().data, QByteArray("jpeg bytes"));
        // The file is recorded apart from the plain fields, so imagepath must not show up among
        // the names.
        QCOMPARE(posted.fieldNames(), interActiveCommon);
    }

    void theValidatorsOfTheClass_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("e-mail") << "email" << "li.si_1%+@mail-box.example.cn" << true;
        // An ending of five letters is refused, while the two-letter "cn" above passes.
        QTest::newRow("e-mail, five-letter ending") << "email" << "a@b.abcde" << false;
        QTest::newRow("e-mail, no at") << "email" << "mail.example.cn" << false;
        QTest::newRow("mobile 139") << "mobile" << "13900001111" << true;
        QTest::newRow("mobile 154") << "mobile" << "15400001111" << false;
        QTest::newRow("mobile 18, comma") << "mobile" << "18,00001111" << true;
        QTest::newRow("mobile, ten digits") << "mobile" << "1390000111" << false;
    }

    void theValidatorsOfTheClass()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Any kind other than "email" is checked as a mobile number.
        QCOMPARE(kind == QStringLiteral("email") ? InterActiveService::validateEmail(text) : InterActiveService::validateMobile(text), valid);
    }

    void theColourOfHexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QColor blue;
        // The expected colour is built from the same hex pairs as fractions of 255: 0x31 is 49,
        // 0x68 is 104 and 0xb7 is 183. The alpha of 0.5 is not part of the text.
        blue.setRgbF(0x31 / 255.0f, 0x68 / 255.0f, 0xb7 / 255.0f, 0.5f);
        // Surrounding white space, a leading hash or 0x, and the case of the digits make no
        // difference to the colour.
        QTest::newRow("hash") << " #3168b7\n" << blue;
        QTest::newRow("0X prefix") << "0x3168B7" << blue;
        // Six digits have to remain once the prefix is gone. Four digits here and eight in the
        // next row both give transparent, and no part of the text is used.
        QTest::newRow("short") << "#3168" << QColor(Qt::transparent);
        QTest::newRow("long") << "3168b7ff" << QColor(Qt::transparent);
    }

    void theColourOfHexText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // The alpha argument is the same for all rows, yet text of the wrong length must still
        // come back fully transparent.
        QCOMPARE(InterActiveService::alphaColorWithHexString(text, 0.5f), colour);
    }

    void theCaptchaReplyIsPostedAsADictionary()
    {
        QVariant posted;
        QObject observer;
        // The observer is registered before the call, and the posted object is compared straight
        // after it without waiting, so the notification has to be delivered during the call.
        platform::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("responceTestImage"), nullptr,
                                                                   [&posted](const platform::Notification &notification) { posted = notification.object; });
        // The reply arrives as JSON text under the "json" key. The observer must get it parsed, so
        // that imgurl can be read from a map, its query part unchanged.
        InterActiveService(this).responceTestImage({{"json", "{\"result\":\"success\",\"imgurl\":\"http://x/c.jpg?id=1\"}"}});
        QCOMPARE(posted.toMap().value("imgurl").toString(), QStringLiteral("http://x/c.jpg?id=1"));
    }
};

// The letters' folders and files under Caches/RootStorage.
class LdxxLocalStorageTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void theFoldersAreMadeOnAsk()
    {
        LdxxLocalStorage storage;
        QCOMPARE(storage.rootPath(), m_harness->homePath() + QStringLiteral("/Library/Caches/RootStorage"));
        // The folders are checked right after their paths are asked for, as asking is what makes
        // them. The message names the folder that failed.
        for (const QString &folder : {storage.mailBoxOfLeaderPath(), storage.tempImagePath(), storage.localUploadPath()})
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        const QString login = storage.userHavaLoginPath();
        QCOMPARE(login, storage.rootPath() + QStringLiteral("/userHavaLoginPath/userHavaLoginPath.plist"));
        // Asking for the login path makes the folder around it but not the file, and without the
        // file userHavaLogin() must say no.
        QVERIFY(QFileInfo(QFileInfo(login).path()).isDir());
        QVERIFY(!QFileInfo::exists(login));
        QVERIFY(!storage.userHavaLogin());
    }

    void pairsAreKeptByAcceptanceNumber()
    {
        LdxxLocalStorage storage;
        QVERIFY(storage.mailQuery().isEmpty());
        QVERIFY(storage.storeMailQuery(QStringLiteral("201506120001"), QStringLiteral("111111")));
        QVERIFY(storage.storeMailQuery(QStringLiteral("201506120002"), QStringLiteral("222222")));
        // The same number is stored a second time with another code. The later code must replace
        // the first one and not add an entry.
        QVERIFY(storage.storeMailQuery(QStringLiteral("201506120001"), QStringLiteral("333333")));
        // A second storage object does the reading, so the pairs must have come from the file and
        // not from the memory of the first. Two entries are left, with "333333" for the repeated
        // number.
        QCOMPARE(LdxxLocalStorage().mailQuery(), (QVariantMap{{"201506120001", "333333"}, {"201506120002", "222222"}}));
        QCOMPARE(storage.mailQueryPath(), storage.rootPath() + QStringLiteral("/mailPlist/mailQuery.plist"));
    }

    void anUnreadableListStartsAfresh()
    {
        LdxxLocalStorage storage;
        QFile broken(storage.mailQueryPath());
        // QFile does not create folders, so this open succeeds only if the folder of the list
        // already exists.
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a property list");
        broken.close();
        // A file that is no property list is read as an empty list, without an error to the
        // caller.
        QVERIFY(storage.mailQuery().isEmpty());
        // Storing has to work over the damaged file. The new list holds just this pair, since
        // nothing could be recovered from the old content.
        QVERIFY(storage.storeMailQuery(QStringLiteral("201506120001"), QStringLiteral("111111")));
        QCOMPARE(storage.mailQuery(), (QVariantMap{{"201506120001", "111111"}}));
    }
};

PORTAL_TEST(InterActiveServiceTest)
PORTAL_TEST(LdxxLocalStorageTest)
#include "InterActiveServiceTest.moc"
