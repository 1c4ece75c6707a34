/*
 * Drives the social sign-in screen by touch and checks what it leaves behind: the message shown,
 * the delegate calls, the login table, the registration posted to the portal and the screen on
 * top. A tap first has the sharing client authorise a platform, then registers the returned user
 * with the portal; only when both succeed is a record stored, the delegate told and the screen
 * closed. steerAuthorize and the portal's route behaviour make either step fail or answer late,
 * and have to be set before the tap they are meant for.
 */
#include "AccountFixtures.h"
#include "DatabaseTest.h"
#include "PersonalStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/LoginDao.h"
#include "personal/LoginService.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "platform/core/Values.h"
#include "platform/sdk/ShareClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QTest>

using namespace AccountFixtures;

namespace {

// The stored login record as "LOGINID|PASSWORD|TYPE|NAME|EXTRAATTRS|EMAIL|PHONE", NULL as "<null>".
QStringList storedRecords()
{
    QStringList rows;
    // The column order is a contract with the tests, which compare the joined text and cut LOGINID
    // and TYPE out of it as sections 0 and 2.
    const BaseDAO::Rows found = BaseDAO().executeQuery(
        QStringLiteral("SELECT LOGINID,PASSWORD,TYPE,NAME,EXTRAATTRS,EMAIL,PHONE FROM THELOGIN"), QVariantList());
    for (const BaseDAO::Row &row : found) {
        QStringList values;
        // NULL gets its own mark because it would otherwise read as empty text. An expected record
        // with nothing between its bars thus demands empty strings, not NULLs, for PASSWORD and
        // the last three columns.
        for (const QVariant &value : row)
            values.append(platform::Values::isNilOrNull(value) ? QStringLiteral("<null>") : value.toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

void steerAuthorize(SamplePortal &portal, int platformNumber, const QString &state)
{
    PostedRequest request;
    request.path = QStringLiteral("/__test__/sdk/authorize");
    request.fields = {{QStringLiteral("platform"), QString::number(platformNumber)}, {QStringLiteral("state"), state}};
    portal.replyFor(request);
}

} // namespace

// The social sign-in screen against the sharing client's stand-in and the portal's accounts.
class ThirdPartyLoginScreenTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void theTitleIsTheGivenOneOrSignIn_data()
    {
        QTest::addColumn<std::optional<QString>>("titleName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("subscribe shortcut") << std::optional<QString>("订阅") << "订阅";
        QTest::newRow("none") << std::optional<QString>() << "登录";
        QTest::newRow("empty") << std::optional<QString>("") << "登录";
        QTest::newRow("blanks") << std::optional<QString>("  ") << "登录";
    }

    void theTitleIsTheGivenOneOrSignIn()
    {
        QFETCH(std::optional<QString>, titleName);
        QFETCH(QString, shown);
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new ThirdPartyLoginViewController;
        screen->setTitleName(titleName);
        QVERIFY(stage.push(screen));
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), shown);
        QVERIFY(ViewQuery::byText(screen->view(), QStringLiteral("提示：如要订阅，请先登录！")));
        for (int tag : {101, 102, 103})
            QVERIFY(qobject_cast<platform::Button *>(ViewQuery::byTag(screen->view(), tag)));
    }

    // Each button signs in on its platform, stores the account under its type and the
    // platform's user id, tells the delegate the platform once, and closes the screen.
    void aButtonSignsInOnItsPlatform_data()
    {
        // Three numbers are kept apart: the button's tag, the platform number told to the delegate
        // and the TYPE stored. For the first row they are 101, 1 and 3; for QQ they are 103, 6 and
        // 2.
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("platformNumber");
        QTest::addColumn<QString>("record");
        QTest::newRow("Sina Weibo") << 101 << 1 << "2763194051||3|山河小微|||";
        QTest::newRow("Tencent Weibo") << 102 << 2 << "tencent_8472615||4|腾讯读者|||";
        QTest::newRow("QQ through QZone") << 103 << 6 << "5E07C3B8A1D24F9E8B6C0A7D3F2E1B94||2|QQ读者|||";
    }

    void aButtonSignsInOnItsPlatform()
    {
        QFETCH(int, tag);
        QFETCH(int, platformNumber);
        QFETCH(QString, record);
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        QList<int> told;
        auto *screen = new ThirdPartyLoginViewController;
        screen->setDelegate({[&told](int number) { told.append(number); }});
        QVERIFY(stage.push(screen));
        const QPointer<ThirdPartyLoginViewController> guard(screen);

        Touch::tap(ViewQuery::byTag(screen->view(), tag));
        // The message marks the end of the whole chain, so the checks after it read the results
        // without waiting.
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("登录成功"), ShownMessages::Phase::Laid, 8000));
        QCOMPARE(told, QList<int>{platformNumber});
        QCOMPARE(storedRecords(), QStringList{record});
        // value(0) gives a default request when nothing was posted, so the comparisons fail
        // instead of reading past the end of the list.
        const PostedRequest posted = m_harness->portal().posted(registPath).value(0);
        QCOMPARE(posted.field("loginid"), record.section('|', 0, 0));
        QCOMPARE(posted.field("type"), record.section('|', 2, 2));
        // Joined into one text, the four fields are empty only if each of them is.
        QCOMPARE(posted.field("password") + posted.field("phonecode") + posted.field("phone") + posted.field("extraattrs"), QString());
        QVERIFY(posted.field("headurl").endsWith(QStringLiteral("/pictures/sample.png")));
        QTRY_VERIFY_WITH_TIMEOUT(stage.top() != screen, 6000);
        // Counted again once the screen has closed, since closing must not tell the delegate a
        // second time.
        QCOMPARE(told.size(), 1);
    }

    void withoutADelegateTheSignInStillStoresAndCloses()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new ThirdPartyLoginViewController;
        QVERIFY(stage.push(screen));
        Touch::tap(ViewQuery::byTag(screen->view(), 101));
        QTRY_VERIFY_WITH_TIMEOUT(stage.top() != screen, 8000);
        QCOMPARE(LoginDao().getLoginID(), QStringLiteral("2763194051"));
    }

    // A refused authorisation or registration keeps the screen open with nothing stored, not
    // even the platform's token.
    void aFailedSignInStoresNothing_data()
    {
        QTest::addColumn<QString>("authorisation");
        QTest::addColumn<QByteArray>("registration");
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("cancelled") << "cancel" << QByteArray() << "";
        QTest::newRow("refused by the platform") << "fail" << QByteArray() << "";
        QTest::newRow("regist.do result false") << "" << QByteArray(R"({"result":"false","message":"x"})") << "";
        // A JSON boolean does not count as success here, although it reads true.
        QTest::newRow("regist.do result true as JSON true") << "" << QByteArray(R"({"result":true})") << "";
        QTest::newRow("regist.do dropped") << "" << QByteArray() << "drop";
    }

    void aFailedSignInStoresNothing()
    {
        QFETCH(QString, authorisation);
        QFETCH(QByteArray, registration);
        QFETCH(QString, behaviour);
        // An empty value leaves its step alone, so each row upsets just one of the two steps. The
        // steered platform is 1, the one behind button 101.
        if (!authorisation.isEmpty())
            steerAuthorize(m_harness->portal(), 1, authorisation);
        if (!registration.isEmpty())
            answerWith(m_harness->portal(), registPath, registration);
        m_harness->portal().setBehaviour(registPath, RouteBehaviour::fromName(behaviour));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        int told = 0;
        auto *screen = new ThirdPartyLoginViewController;
        screen->setDelegate({[&told](int) { ++told; }});
        QVERIFY(stage.push(screen));
        Touch::tap(ViewQuery::byTag(screen->view(), 101));
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("登录失败"), ShownMessages::Phase::Laid, 8000));
        QCOMPARE(storedRecords(), QStringList());
        // In the three registration rows the platform had already authorised the user, so that
        // authorisation has to be dropped again when the registration fails.
        QVERIFY(!platform::ShareClient::instance().hasAuthorized(1));
        QCOMPARE(told, 0);
        QCOMPARE(stage.top(), screen);
    }

    // Closed before the reply: the registration goes with the screen, so nothing is stored, the
    // menu is not told and the screen opened since stays.
    void aClosedScreenTakesNoLateReply()
    {
        // Late enough for the screen to be gone first, even on a busy machine.
        m_harness->portal().setBehaviour(registPath, RouteBehaviour::fromName(QStringLiteral("late"), 2000));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        int told = 0;
        auto *screen = new ThirdPartyLoginViewController;
        screen->setDelegate({[&told](int) { ++told; }});
        QVERIFY(stage.push(screen));
        const QPointer<ThirdPartyLoginViewController> closed(screen);
        Touch::tap(ViewQuery::byTag(screen->view(), 102));
        // Waiting until the portal holds the request makes sure a reply is still due when the
        // screen closes; closing earlier could test a registration that was never sent.
        QTRY_VERIFY(!m_harness->portal().posted(registPath).isEmpty());
        Touch::tap(screen->navigationBar()->leftButton());
        // QPointer turns null once the screen object is destroyed, so this waits for its deletion
        // and not just for it to leave the stack.
        QTRY_VERIFY(!closed);
        auto *next = new platform::ViewController;
        QVERIFY(stage.push(next));

        // A registration sent after it answers after it.
        bool witnessed = false;
        // Sent on the same delayed route but later, this request is answered after the abandoned
        // one would have been, so the checks after it are final. Success or failure makes no
        // difference, only the time counts. It stores no login record itself, or storedRecords
        // would not be empty.
        LoginService(next).requestRegistered({{"loginid", "13900002222"}}, [&witnessed](const AccountReply &) { witnessed = true; },
                                             [&witnessed](const Failure &) { witnessed = true; });
        QTRY_VERIFY(witnessed);
        QCOMPARE(told, 0);
        QCOMPARE(storedRecords(), QStringList());
        QCOMPARE(stage.top(), next);
    }
};

PORTAL_TEST(ThirdPartyLoginScreenTest)
#include "ThirdPartyLoginScreenTest.moc"
