/*
 * Drives a navigation controller inside a device window and checks the order in which screens are
 * told to load, appear and disappear, along with the stack's contents and the fate of popped or
 * refused screens. Screens append their calls to one shared log, which a test clears just before
 * the step it examines, so the expected list holds that step alone. A fresh window precedes every
 * test run, and animated steps are waited out before the log is compared.
 */
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// A screen that writes each call it gets into a shared log, as "name:call".
class LoggingScreen : public ViewController
{
public:
    // The log is borrowed, so it must outlive the screen, which may still write to it while a
    // transition finishes.
    LoggingScreen(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
    }

protected:
    // The overrides drop the animated flag, so animated and immediate runs leave identical entries
    // and can share one expected list.
    void viewDidLoad() override { note(QStringLiteral("load")); }
    void viewWillAppear(bool) override { note(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { note(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { note(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { note(QStringLiteral("didDisappear")); }

private:
    void note(const QString &call) { m_log->append(m_name + QLatin1Char(':') + call); }

    QString m_name;
    QStringList *m_log;
};

} // namespace

// Qt Test runs the private slots as tests; the helpers sit in the plain private section so that
// they are not taken for tests.
class NavigationTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceWindow> m_window;
    QStringList m_log;

    // The root's load, willAppear and didAppear are already logged when this returns, so a test
    // interested in a later step clears the log after calling it.
    NavigationController *showStack()
    {
        auto *navigation = new NavigationController(new LoggingScreen(QStringLiteral("root"), &m_log));
        m_window->setRootViewController(navigation);
        return navigation;
    }

    // Depth alone does not tell whether the top screen has appeared, so both must hold. The result
    // is returned for the caller's QVERIFY, which ends the test if the wait fails.
    bool settled(NavigationController *navigation, int depth)
    {
        return Touch::waitFor([&] {
            return navigation->viewControllers().size() == depth && navigation->topViewController()->isOnScreen();
        });
    }

private slots:
    void init()
    {
        m_window = std::make_unique<DeviceWindow>();
        m_window->show();
        // Cleared last, so that anything logged while the previous window went away is dropped
        // too.
        m_log.clear();
    }

    // The log is declared after the window and would be destroyed before it; resetting the window
    // here keeps it from outliving the log.
    void cleanup() { m_window.reset(); }

    void rootScreenLoadsAndAppearsWithTheWindow()
    {
        NavigationController *navigation = showStack();
        QCOMPARE(m_log, QStringList({"root:load", "root:willAppear", "root:didAppear"}));
        QVERIFY(navigation->topViewController()->view()->isVisible());
        QCOMPARE(navigation->topViewController()->view()->geometry(), QRect(0, 0, 320, 568));
    }

    void pushAndPopCallAppearanceInOrder_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated") << true;
        QTest::newRow("at once") << false;
    }

    void pushAndPopCallAppearanceInOrder()
    {
        QFETCH(bool, animated);
        NavigationController *navigation = showStack();
        m_log.clear();
        auto *second = new LoggingScreen(QStringLiteral("second"), &m_log);
        navigation->pushViewController(second, animated);
        QVERIFY(settled(navigation, 2));
        // The new screen loads before anyone is told of a change. Then both "will" calls come
        // before both "did" calls, with the leaving screen first in each pair.
        QCOMPARE(m_log, QStringList({"second:load", "root:willDisappear", "second:willAppear", "root:didDisappear", "second:didAppear"}));
        QCOMPARE(second->navigationController(), navigation);
        QVERIFY(!navigation->viewControllers().first()->view()->isVisible());

        m_log.clear();
        // A guarded pointer, because the screen is deleted some time after the pop returns. The
        // comparison with the raw pointer therefore comes before any waiting.
        QPointer<ViewController> popped = navigation->popViewController(animated);
        QCOMPARE(popped.data(), second);
        QVERIFY(settled(navigation, 1));
        QCOMPARE(m_log, QStringList({"second:willDisappear", "root:willAppear", "second:didDisappear", "root:didAppear"}));
        // Nobody took the popped screen over, so it goes.
        QVERIFY(Touch::waitFor([&] { return popped.isNull(); }));
    }

    void popToRootSkipsTheScreensInBetween()
    {
        NavigationController *navigation = showStack();
        auto *second = new LoggingScreen(QStringLiteral("second"), &m_log);
        auto *third = new LoggingScreen(QStringLiteral("third"), &m_log);
        navigation->pushViewController(second, false);
        navigation->pushViewController(third, false);
        m_log.clear();
        const QList<ViewController *> popped = navigation->popToRootViewController(true);
        // The popped screens come back in stack order, lowest first: second, then third. They are
        // compared by address only and not used once the transition has run.
        QCOMPARE(popped, QList<ViewController *>({second, third}));
        QVERIFY(settled(navigation, 1));
        // The second screen was already covered, so it leaves the stack without a single
        // appearance call.
        QCOMPARE(m_log, QStringList({"third:willDisappear", "root:willAppear", "third:didDisappear", "root:didAppear"}));
    }

    // A side-menu container in the stack passes its appearance on to its content.
    void aContainerInTheStackHandsItsAppearanceToItsContent()
    {
        auto *container = new MenuContentController(nullptr, new LoggingScreen(QStringLiteral("content"), &m_log));
        auto *navigation = new NavigationController(container);
        m_window->setRootViewController(navigation);
        // Waits for the content to appear before the log is cleared; a late entry would otherwise
        // land in the list expected for the push.
        QVERIFY(Touch::waitFor([&] { return container->contentViewController()->isOnScreen(); }));

        m_log.clear();
        navigation->pushViewController(new LoggingScreen(QStringLiteral("second"), &m_log), true);
        QVERIFY(settled(navigation, 2));
        // The content's entries stand exactly where a plain root screen's would in a push.
        QCOMPARE(m_log, QStringList({"second:load", "content:willDisappear", "second:willAppear", "content:didDisappear", "second:didAppear"}));
        QVERIFY(!container->contentViewController()->isOnScreen());

        m_log.clear();
        navigation->popViewController(true);
        QVERIFY(settled(navigation, 1));
        QCOMPARE(m_log, QStringList({"second:willDisappear", "content:willAppear", "second:didDisappear", "content:didAppear"}));
        QVERIFY(container->contentViewController()->isOnScreen());
    }

    void popToAScreenAndEdgesOfTheStack()
    {
        NavigationController *navigation = showStack();
        ViewController *root = navigation->topViewController();
        // With only the root left, a pop returns null and a pop to root returns an empty list.
        QVERIFY(!navigation->popViewController(true));
        QVERIFY(navigation->popToRootViewController(false).isEmpty());
        auto *second = new LoggingScreen(QStringLiteral("second"), &m_log);
        navigation->pushViewController(second, false);
        navigation->pushViewController(new LoggingScreen(QStringLiteral("third"), &m_log), false);
        // The target itself stays: from root, second, third only the third is removed, so the
        // returned list has one entry.
        QCOMPARE(navigation->popToViewController(second, false).size(), 1);
        QCOMPARE(navigation->viewControllers(), QList<ViewController *>({root, second}));
        // A screen that is not on the stack is no target.
        LoggingScreen stranger(QStringLiteral("stranger"), &m_log);
        QVERIFY(navigation->popToViewController(&stranger, false).isEmpty());
    }

    // A pop asked for at the root takes the stack's way back, and only there; a stack without
    // one stays as it is.
    void aPopAtTheRootTakesTheWayBack()
    {
        NavigationController *navigation = showStack();
        int wentBack = 0;
        // The callback refers to a local counter, so it must not run after this function returns.
        navigation->setBackFromRoot([&wentBack] { ++wentBack; });
        navigation->pushViewController(new LoggingScreen(QStringLiteral("second"), &m_log), false);
        QVERIFY(navigation->popViewController(false));
        QCOMPARE(wentBack, 0);
        // Null comes back although the callback ran, so a null result does not mean that nothing
        // happened. The root stays on the stack.
        QVERIFY(!navigation->popViewController(true));
        QCOMPARE(wentBack, 1);
        QCOMPARE(navigation->viewControllers().size(), 1);
        // Popping to the root while already there is not a request to go back, so the count stays
        // at 1.
        QVERIFY(navigation->popToRootViewController(false).isEmpty());
        QCOMPARE(wentBack, 1);
    }

    void aPushDuringAnAnimationFinishesTheFirstOne()
    {
        NavigationController *navigation = showStack();
        navigation->pushViewController(new LoggingScreen(QStringLiteral("second"), &m_log), true);
        // Starts while the first push may still be animating. The second screen must still get its
        // didAppear, and then a didDisappear once the third covers it.
        navigation->pushViewController(new LoggingScreen(QStringLiteral("third"), &m_log), true);
        QVERIFY(settled(navigation, 3));
        QVERIFY(m_log.contains("second:didAppear"));
        QVERIFY(m_log.contains("second:didDisappear"));
    }

    void presentAndDismissCoverTheStack_data()
    {
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated") << true;
        QTest::newRow("at once") << false;
    }

    void presentAndDismissCoverTheStack()
    {
        QFETCH(bool, animated);
        NavigationController *navigation = showStack();
        ViewController *root = navigation->topViewController();
        m_log.clear();
        auto *modal = new LoggingScreen(QStringLiteral("modal"), &m_log);
        bool presented = false;
        root->presentViewController(modal, animated, [&] { presented = true; });
        QVERIFY(Touch::waitFor([&] { return presented; }));
        // Unlike a push, presenting tells the arriving screen first in each pair; dismissing puts
        // the leaving screen first again. The completion runs after the last entry, so the log is
        // whole here.
        QCOMPARE(m_log, QStringList({"modal:load", "modal:willAppear", "root:willDisappear", "modal:didAppear", "root:didDisappear"}));
        QCOMPARE(root->presentedViewController(), modal);
        QCOMPARE(modal->presentingViewController(), root);
        // The root presented the modal, not the navigation controller, which still reports it as
        // the visible screen.
        QCOMPARE(navigation->visibleViewController(), modal);
        QCOMPARE(modal->view()->geometry(), QRect(0, 0, 320, 568));

        m_log.clear();
        bool dismissed = false;
        modal->dismissViewController(animated, [&] { dismissed = true; });
        QVERIFY(Touch::waitFor([&] { return dismissed; }));
        QCOMPARE(m_log, QStringList({"modal:willDisappear", "root:willAppear", "modal:didDisappear", "root:didAppear"}));
        QVERIFY(!root->presentedViewController());
    }

    // One screen at a time: a second one is refused, and goes when nobody holds it (a screen is
    // handed over by the call; one with a parent stays with it).
    void aSecondPresentationIsRefusedAndReleased()
    {
        NavigationController *navigation = showStack();
        ViewController *root = navigation->topViewController();
        auto *first = new LoggingScreen(QStringLiteral("first"), &m_log);
        root->presentViewController(first, false);
        QPointer<ViewController> unheld = new LoggingScreen(QStringLiteral("unheld"), &m_log);
        auto *kept = new LoggingScreen(QStringLiteral("kept"), &m_log);
        // The parent is the one difference between the two refused screens, and it decides which
        // of them survives.
        kept->setParent(navigation);
        // Each expected warning must be announced before the call that causes it and covers one
        // message, hence the repeat below.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already presents a screen")));
        root->presentViewController(unheld, false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already presents a screen")));
        root->presentViewController(kept, false);
        QCOMPARE(root->presentedViewController(), first);
        QTRY_VERIFY(unheld.isNull());
        // Gives a pending deletion time to run; checked at once, the kept screen could pass merely
        // because its deletion had not happened yet.
        QTest::qWait(10);
        QCOMPARE(kept->parent(), navigation);
        QVERIFY(!kept->presentingViewController());
    }

    void screenChangesAreAnnounced()
    {
        int changes = 0;
        // The context object ends the connection when it is destroyed. Being declared after the
        // counter, it goes first, so the lambda cannot touch a dead counter.
        QObject listening;
        connect(m_window.get(), &DeviceWindow::screenChanged, &listening, [&] { ++changes; });
        NavigationController *navigation = showStack();
        // Connected before the stack is shown, so setting the root counts as the first change. The
        // unanimated push and pop then add exactly one each: 2, then 3.
        QCOMPARE(changes, 1);
        navigation->pushViewController(new LoggingScreen(QStringLiteral("second"), &m_log), false);
        QCOMPARE(changes, 2);
        navigation->popViewController(false);
        QCOMPARE(changes, 3);
    }
};

PORTAL_TEST(NavigationTest)
#include "NavigationTest.moc"
