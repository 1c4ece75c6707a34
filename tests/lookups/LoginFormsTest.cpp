/*
 * Runs the same checks on two login forms, each filled in and submitted by touch against the
 * stage's portal. The tag of the current data row decides which form is meant, and the helpers for
 * path, address, account and password all follow it. The thread through the tests is the guard
 * read by isPressed(): true while the form will accept a tap, false once a login has gone through,
 * and true again after a failure or on returning to the form.
 */
#include "LookupStage.h"
#include "TestRegistry.h"

#include "lookups/GJJCXViewController.h"
#include "lookups/GJJZHViewController.h"
#include "lookups/SBGRCXViewController.h"
#include "lookups/SBZHViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"

#include <QTest>

using namespace platform;

namespace {

const QString fundPath = QStringLiteral("/Interface/GJJCX/GJJCX.jsp");
const QString socialPath = QStringLiteral("/Interface/SBCX/SBCX.jsp");

} // namespace

// The housing-fund and social-security login forms: the guard, the validation messages, what
// is sent, and what a reply opens.
class LoginFormsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;

    // Tags are part of the logic here: a tag that begins with "fund", in lower case, selects the
    // housing-fund form, and any other, or none, the social-security one. Renaming a row can
    // therefore change the form it tests.
    bool isFund() const { return QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("fund"); }
    QString path() const { return isFund() ? fundPath : socialPath; }

    // The fund form takes two more addresses than the other, for the pages behind the login; the
    // first of them is later expected on the account page as gjjzhUrl.
    LookupLoginViewController *openForm()
    {
        LookupLoginViewController *form = nullptr;
        if (isFund())
            form = new GJJCXViewController(m_stage->url(fundPath), m_stage->url(QStringLiteral("/Interface/GJJCX/GJJZH.jsp")),
                                           m_stage->url(QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp")), QStringLiteral("公积金查询"));
        else
            form = new SBGRCXViewController(m_stage->url(socialPath), QStringLiteral("社保查询"));
        m_stage->show(form);
        return form;
    }

    // The sample accounts of the two modules.
    QString account() const { return isFund() ? QStringLiteral("000000200001") : QStringLiteral("000000300001"); }
    QString password() const { return isFund() ? QStringLiteral("123456") : QStringLiteral("888888"); }

    static void fill(LookupLoginViewController *form, const QString &account, const QString &password)
    {
        form->userName()->setText(account);
        form->passWord()->setText(password);
    }

    // QtTest accepts rows only after a column has been added, so there is one, but the choice of
    // form rests on the row's tag.
    static void addModules()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("fund") << "fund";
        QTest::newRow("social security") << "social";
    }

    // The two modules open account pages of different classes, so the one to wait for depends on
    // the data row as well.
    bool accountPageOnTop()
    {
        if (isFund())
            return m_stage->waitForTop<GJJZHViewController>() != nullptr;
        return m_stage->waitForTop<SBZHViewController>() != nullptr;
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
    }
    void cleanup() { m_stage.reset(); }

    void formIsBuiltFromTheModulesPictures_data() { addModules(); }
    void formIsBuiltFromTheModulesPictures()
    {
        LookupLoginViewController *form = openForm();
        QCOMPARE(form->navigationBar()->titleLabel()->text(), isFund() ? QStringLiteral("公积金查询") : QStringLiteral("社保查询"));
        // The fields touch, the first running from 120 to 155 and the second from 155 to 190, and
        // the button follows 20 below. Margins of 28.5 on both sides of 263 make up the width of
        // 320.
        QCOMPARE(form->userName()->frame(), QRectF(28.5, 120, 263, 35));
        QCOMPARE(form->passWord()->frame(), QRectF(28.5, 155, 263, 35));
        QCOMPARE(form->userName()->placeholder(), isFund() ? QStringLiteral("公积金账号") : QStringLiteral("社保帐号"));
        QVERIFY(form->passWord()->isSecureTextEntry());
        QVERIFY(!form->userName()->isSecureTextEntry());
        QCOMPARE(form->userName()->leftViewMode(), TextField::ViewMode::Always);
        QCOMPARE(form->userName()->clearButtonMode(), TextField::ViewMode::WhileEditing);
        auto *icon = qobject_cast<ImageView *>(form->userName()->leftView());
        QVERIFY(icon && !icon->image().isNull());
        // The picture is as tall as the field, 35.
        QCOMPARE(icon->frame().size(), QSizeF(34.5, 35));
        QCOMPARE(form->loginButton()->frame(), QRectF(28.5, 210, 263, 40));
        QVERIFY(form->loginButton()->showsTouchWhenHighlighted());
        QVERIFY(form->navigationBar()->leftButton()->showsTouchWhenHighlighted());
    }

    void emptyFieldsAreTurnedDownWithoutSending_data()
    {
        // Each row carries the messages of both modules, and the tag picks the one that counts.
        // Spaces and line breaks alone are as good as empty. When both fields are empty, only the
        // account is complained about.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("fundMessage");
        QTest::addColumn<QString>("socialMessage");
        QTest::newRow("fund, both empty: the account first") << "" << "" << "账号不能为空" << "用户名不能为空";
        QTest::newRow("fund, spaces only") << "  \n " << "123456" << "账号不能为空" << "用户名不能为空";
        QTest::newRow("fund, no password") << "000000200001" << "   " << "密码不能为空" << "密码不能为空";
        QTest::newRow("social, both empty: the account first") << "" << "" << "账号不能为空" << "用户名不能为空";
        QTest::newRow("social, no password") << "000000300001" << "" << "密码不能为空" << "密码不能为空";
    }

    void emptyFieldsAreTurnedDownWithoutSending()
    {
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, fundMessage);
        QFETCH(QString, socialMessage);
        LookupLoginViewController *form = openForm();
        fill(form, account, password);
        Touch::tap(form->loginButton());
        // Comparing the whole list also shows that a single alert came up.
        QTRY_COMPARE(m_stage->alertMessages(), QStringList{isFund() ? fundMessage : socialMessage});
        QCOMPARE(m_stage->alerts().first()->title(), QStringLiteral("提示"));
        // A form that was turned down locally must stay ready for the next tap.
        QVERIFY(form->isPressed());
        // The pause gives a request sent by mistake time to reach the portal; the empty list would
        // prove nothing without it.
        QTest::qWait(100);
        QVERIFY(m_stage->posted(path()).isEmpty());
    }

    // Two quick taps send one request, with the password as typed; the account page opens.
    void aLoginSendsOnceAndOpensTheAccount_data() { addModules(); }
    void aLoginSendsOnceAndOpensTheAccount()
    {
        LookupLoginViewController *form = openForm();
        // The leading blank shows that the password is not trimmed before it is sent, although a
        // password of blanks alone is refused as empty.
        fill(form, account(), QStringLiteral(" ") + password());
        Touch::tap(form->loginButton());
        // The second tap follows with no wait for the answer, so it is the guard that must swallow
        // it.
        Touch::tap(form->loginButton());
        QVERIFY(m_stage->waitForPosts(path(), 1));
        // waitForPosts is content with the first post; the extra time would let a second one show
        // up before they are counted.
        QTest::qWait(200);
        QCOMPARE(m_stage->posted(path()).size(), 1);
        QCOMPARE(m_stage->posted(path()).first().field(QStringLiteral("password")), QStringLiteral(" ") + password());
        // The sample server wants the password without the blank.
        QTRY_COMPARE(m_stage->alertMessages(), QStringList{QStringLiteral("账号或密码错误")});
        QVERIFY(form->isPressed());
        QCOMPARE(m_stage->top(), form);
        // The alert has to be gone before the form is used again, and before a further alert could
        // be told from this one.
        m_stage->answerAlerts(0);

        fill(form, account(), password());
        Touch::tap(form->loginButton());
        QVERIFY(accountPageOnTop());
        // After a success the guard stays down while the account page is on top; it is set again
        // only when the form returns.
        QVERIFY(!form->isPressed());
        if (isFund()) {
            auto *summary = qobject_cast<GJJZHViewController *>(m_stage->top());
            // The summary page gets three things from the login: the account as typed, the address
            // it is to ask next, and the fields of the reply.
            QCOMPARE(summary->accoutNumber(), account());
            QCOMPARE(summary->gjjzhUrl(), m_stage->url(QStringLiteral("/Interface/GJJCX/GJJZH.jsp")));
            QCOMPARE(summary->gjjcxDic().value(QStringLiteral("name")).toString(), QStringLiteral("林晓岚"));
        } else {
            auto *page = qobject_cast<SBZHViewController *>(m_stage->top());
            QCOMPARE(page->personalDict().value(QStringLiteral("unit")).toString(), QStringLiteral("青松测绘有限公司（示例）"));
        }

        // Back on the form: fields emptied, the guard armed again.
        m_stage->navigation->popViewController(false);
        QTRY_COMPARE(m_stage->top(), form);
        QVERIFY(form->isPressed());
        QVERIFY(form->userName()->text().isEmpty());
        QVERIFY(form->passWord()->text().isEmpty());
    }

    void failuresReArmTheGuard_data()
    {
        // Three kinds of failure are told apart: no connection has a message of its own; a dropped
        // request, an empty body and HTTP 500 all count as a timeout; a reply that arrives but
        // cannot be read, or is a refusal, is a failed query.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("fund, offline") << "offline" << "网络连接已断开！";
        QTest::newRow("fund, dropped") << "drop" << "请求超时！";
        QTest::newRow("fund, no JSON") << "brokenJson" << "查询失败";
        // A refusal is no account: nothing opens.
        QTest::newRow("fund, errorCode") << "errorCode" << "查询失败";
        // An empty body is the service's to tell, once.
        QTest::newRow("social, empty answer") << "empty" << "请求超时！";
        QTest::newRow("social, HTTP 500") << "http500" << "请求超时！";
        QTest::newRow("social, no JSON") << "brokenJson" << "查询失败";
    }

    void failuresReArmTheGuard()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        LookupLoginViewController *form = openForm();
        // Offline is a state of the app, the other failures are behaviours of the portal's route,
        // named by the row. Both must be in place before the tap sends the login.
        if (how == QLatin1String("offline"))
            Reachability::shared().setOverride(Reachability::NotReachable);
        else
            m_stage->harness.portal().setBehaviour(path(), RouteBehaviour::fromName(how, 0));
        fill(form, account(), password());
        Touch::tap(form->loginButton());
        QTRY_COMPARE(m_stage->alertMessages(), QStringList{message});
        // Waits because the guard may be set again a little after the alert has come up.
        QTRY_VERIFY(form->isPressed());
        QCOMPARE(m_stage->top(), form);
    }

    // As the root of its stack, back only gives up the keyboard.
    void backAtTheRootStays_data() { addModules(); }
    void backAtTheRootStays()
    {
        LookupLoginViewController *form = openForm();
        // Gives the field the focus first, so that there is a keyboard for the back button to give
        // up.
        form->userName()->becomeFirstResponder();
        Touch::tap(form->navigationBar()->leftButton());
        QTest::qWait(100);
        QCOMPARE(m_stage->top(), form);
        QVERIFY(!form->userName()->isFirstResponder());
    }
};

PORTAL_TEST(LoginFormsTest)
#include "LoginFormsTest.moc"
