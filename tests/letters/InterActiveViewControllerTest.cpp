/*
 * Opens the letters hub on a test stage and checks where its rows lead, with the test portal
 * answering its requests. A test pushes a hub with its sysid and title, taps a row by index, waits
 * for the expected screen to reach the top of the stack and reads back the values handed to it,
 * above all the sysid. State outside the hub steers some outcomes: the portal's reply for the
 * departments and the login file on disk. Sign-in and sign-out are started by calling the hub's
 * methods directly.
 */
#include "LettersScreenTest.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/ChannelWithAllCell.h"
#include "letters/DepartmentTableViewController.h"
#include "letters/HandleFilesViewController.h"
#include "letters/InterActiveViewController.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxNavigationBar.h"
#include "letters/LoginViewController.h"
#include "letters/ThingTableViewController.h"
#include "letters/UsinghelpViewController.h"
#include "letters/WriteViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "widgets/TopView.h"

#include <QTest>

using namespace platform;

namespace {

// Polls because the table may not have built the cell yet right after the hub is pushed. The
// assignment inside the lambda both ends the wait and leaves the found cell in the outer variable
// for the tap.
void hubTapRow(InterActiveViewController *hub, int row)
{
    TableViewCell *cell = nullptr;
    Touch::waitFor([&] { return (cell = hub->resourceTable()->cellForRowAtIndexPath(IndexPath::forRow(row, 0))) != nullptr; });
    Touch::tap(cell);
}

} // namespace

// The letters hub: its rows and where each leads, the module sign-in and sign-out, the usage help.
class InterActiveViewControllerTest : public LettersScreenTest
{
    Q_OBJECT

    InterActiveViewController *openHub(const QString &sysid = QStringLiteral("121"), const QString &title = QStringLiteral("信访举报"))
    {
        // The values are set before the push, so they are in place when the screen loads. A failed
        // push gives null, which is why the callers check the hub before using it.
        auto *hub = new InterActiveViewController;
        hub->setSysid(sysid);
        hub->setNvName(title);
        return m_stage->push(hub) ? hub : nullptr;
    }

private slots:
    void theRows()
    {
        InterActiveViewController *hub = openHub();
        QVERIFY(hub);
        QCOMPARE(hub->navigationBar()->titleLabel()->text(), QStringLiteral("信访举报"));
        QCOMPARE(hub->dataArray(), (QStringList{"领导信箱", "办件查询", "公开办件", "使用帮助"}));
        QTRY_COMPARE(hub->resourceTable()->visibleCells().size(), 4);
        // Rows count from 0, so row 2 holds the third title of dataArray.
        auto *cell = qobject_cast<ChannelWithAllCell *>(hub->resourceTable()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->setName()->text(), QStringLiteral("公开办件"));
        QCOMPARE(cell->imagebg()->backgroundColor(), QColor(Qt::white));
        cell->setHighlighted(true);
        QCOMPARE(cell->imagebg()->backgroundColor(), QColor(198, 198, 198));
        cell->setHighlighted(false);
        QCOMPARE(cell->imagebg()->backgroundColor(), QColor(Qt::white));
    }

    // The write row asks for the departments first.
    void theWriteRowOpens_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("message");
        // Values stream in the order of the columns above. An empty body keeps the portal's own
        // reply, an empty opens means the hub must stay on top, and an empty message skips the
        // message check. Replies without usable departments still lead to the form, while the
        // errorCode and dropped rows end on the hub.
        QTest::newRow("departments") << QByteArray() << "" << "DepartmentTableViewController" << "";
        QTest::newRow("no departments") << QByteArray(R"({"group":[]})") << "" << "WriteViewController" << "";
        QTest::newRow("not JSON") << QByteArray("<html/>") << "" << "WriteViewController" << "";
        QTest::newRow("errorCode") << QByteArray() << "errorCode" << "" << "";
        QTest::newRow("dropped") << QByteArray() << "drop" << "" << "网络原因请求失败";
    }

    void theWriteRowOpens()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, behaviour);
        QFETCH(QString, opens);
        QFETCH(QString, message);
        if (!body.isEmpty())
            m_stage->answerWith(QStringLiteral("/subObject.jsp"), body);
        const QString path = LdxxStage::path(QStringLiteral("/subObject.jsp"));
        // The reply and the behaviour have to be in force before the tap, because the tap is what
        // sends the request.
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(behaviour));
        InterActiveViewController *hub = openHub();
        QVERIFY(hub);
        hubTapRow(hub, 0);
        // A dropped connection may be tried once more by the network stack.
        QTRY_VERIFY(!m_harness->portal().posted(path).isEmpty());
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(hub->view(), message, ShownMessages::Phase::Showing, 8000));
        if (opens.isEmpty()) {
            // The hub is on top from the start, so comparing at once would pass before the reply
            // had been handled. Waiting for the HUD to go makes the comparison speak for the
            // finished request.
            QTRY_VERIFY(!hub->HUD()->isShowing());
            QCOMPARE(m_stage->top(), hub);
            return;
        }
        QTRY_COMPARE(QString::fromLatin1(m_stage->top()->metaObject()->className()), opens);
        if (auto *departments = qobject_cast<DepartmentTableViewController *>(m_stage->top())) {
            QCOMPARE(departments->sysid(), QStringLiteral("121"));
            QCOMPARE(departments->dataList().size(), 6);
            QTRY_COMPARE(departments->table()->visibleCells().size(), 6);
            // Row 2 is the third department; its id, 103, has to travel with the hub's sysid into
            // the form that the tap opens.
            Touch::tap(departments->table()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
            auto *form = m_stage->waitForTop<WriteViewController>();
            QVERIFY(form);
            QCOMPARE(form->groupid(), std::optional<QString>(QStringLiteral("103")));
            QCOMPARE(form->sysid(), QStringLiteral("121"));
        } else {
            auto *form = qobject_cast<WriteViewController *>(m_stage->top());
            // Without a chosen department the groupid is an unset optional, which differs from one
            // holding an empty string.
            QCOMPARE(form->groupid(), std::optional<QString>());
            QCOMPARE(form->sysid(), QStringLiteral("121"));
        }
    }

    // The public-matters row lists the module user's own matters while the login file exists.
    void theMattersRowFollowsTheLoginFile()
    {
        InterActiveViewController *hub = openHub();
        QVERIFY(hub);
        // Written after the hub is already open, so the matters row has to look for the file when
        // it is tapped rather than remember what it found on loading.
        QVERIFY(LdxxStage::writeLogin({{"logid", "sample"}, {"pwd", ""}}));
        hubTapRow(hub, 2);
        auto *own = m_stage->waitForTop<ThingTableViewController>();
        QVERIFY(own);
        QCOMPARE(own->isMyThing(), QStringLiteral("1"));
        QCOMPARE(own->sysid(), QStringLiteral("121"));
        // The next steps act on the hub, so the pop is waited out before they start.
        m_stage->root->popViewController(false);
        QTRY_COMPARE(m_stage->top(), hub);

        hub->logOut();
        QVERIFY(m_stage->waitForAlert(QStringLiteral("确定要退出登录吗")));
        // The answer is given to the hub directly instead of through the alert's buttons. Index 0
        // must leave the login file alone and index 1 must delete it; the same row tapped
        // afterwards then lists the public matters.
        hub->alertViewClickedButtonAtIndex(0);
        QVERIFY(QFileInfo::exists(LdxxLocalStorage().userHavaLoginPath()));
        hub->alertViewClickedButtonAtIndex(1);
        QVERIFY(!QFileInfo::exists(LdxxLocalStorage().userHavaLoginPath()));
        hubTapRow(hub, 2);
        auto *publicOnes = m_stage->waitForTop<ThingTableViewController>();
        QVERIFY(publicOnes);
        // Null, not merely empty: the property was left unset, where the signed-in case had "1".
        QVERIFY(publicOnes->isMyThing().isNull());
    }

    // Rows 1 and 3 open their screens without a department request or a login file, and both hand
    // on the hub's sysid.
    void theOtherRows()
    {
        InterActiveViewController *hub = openHub();
        QVERIFY(hub);
        hubTapRow(hub, 1);
        auto *query = m_stage->waitForTop<HandleFilesViewController>();
        QVERIFY(query);
        QCOMPARE(query->sysid(), QStringLiteral("121"));
        m_stage->root->popViewController(false);
        QTRY_COMPARE(m_stage->top(), hub);
        hubTapRow(hub, 3);
        auto *help = m_stage->waitForTop<UsinghelpViewController>();
        QVERIFY(help);
        QCOMPARE(help->sysid(), QStringLiteral("121"));
    }

    void theUsageHelp_data()
    {
        QTest::addColumn<QString>("sysid");
        QTest::addColumn<bool>("notice");
        QTest::newRow("121") << "121" << true;
        QTest::newRow("none") << QString() << false;
        QTest::newRow("1") << "1" << false;
        // The sysid is compared as it stands: with a leading space, " 121" no longer matches and
        // gets the general note, as does a null one.
        QTest::newRow("121 padded") << " 121" << false;
    }

    void theUsageHelp()
    {
        QFETCH(QString, sysid);
        QFETCH(bool, notice);
        auto *help = new UsinghelpViewController;
        help->setSysid(sysid);
        QVERIFY(m_stage->push(help));
        QCOMPARE(help->textView()->text(), notice ? UsinghelpViewController::reportingNotice : UsinghelpViewController::usageNote);
        QVERIFY(UsinghelpViewController::usageNote.startsWith(QStringLiteral("     注：请认真填写表格（带 * 为必填）。\n    必须")));
    }

    // Opened as the root of its stack, as from the home menu, the back button pops nothing.
    void atTheRootTheBackButtonStays()
    {
        auto *hub = new InterActiveViewController;
        // Replacing the whole stack makes the hub its sole screen, so there is nothing beneath it
        // to go back to. No title was set either, hence the empty label.
        m_stage->root->setViewControllers({hub}, false);
        QTRY_VERIFY(hub->isOnScreen());
        QVERIFY(hub->navigationBar()->titleLabel()->text().isEmpty());
        Touch::tap(hub->navigationBar()->leftButton());
        // Gives a wrongly started pop time to take effect; without the pause the comparison could
        // pass before the tap had done anything.
        QTest::qWait(50);
        QCOMPARE(m_stage->top(), hub);
    }

    // The sign-in, which no control offers, is presented with the hub's values; its call back
    // lists the own matters.
    void theSignInIsPresented()
    {
        InterActiveViewController *hub = openHub();
        QVERIFY(hub);
        hub->logIn();
        LoginViewController *login = nullptr;
        // The cast gives null until the presented screen exists and is a login screen, so the wait
        // covers both conditions.
        QVERIFY(Touch::waitFor([&] { return (login = qobject_cast<LoginViewController *>(m_stage->root->presentedViewController())); }));
        QCOMPARE(login->sysid(), QStringLiteral("121"));
        QCOMPARE(login->logInFrom(), QStringLiteral("fromLoginView"));
        QCOMPARE(login->navigationBar()->titleLabel()->text(), QStringLiteral("登录"));
        QVERIFY(!login->navigationBar()->rightButton());
        QVERIFY(!login->navigationBar()->extraButton());
        // The callback runs here without a sign-in having been made. The list it opens must be
        // marked "1", the same mark the matters row gives when the login file exists.
        login->delegate().pushMythingTable();
        QTRY_VERIFY(qobject_cast<ThingTableViewController *>(m_stage->top()));
        auto *own = qobject_cast<ThingTableViewController *>(m_stage->top());
        QCOMPARE(own->isMyThing(), QStringLiteral("1"));
    }
};

PORTAL_TEST(InterActiveViewControllerTest)
#include "InterActiveViewControllerTest.moc"
