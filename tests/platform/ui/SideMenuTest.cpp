#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/SideMenuSwipeQuestions.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace platform;

namespace {

class PlainScreen : public ViewController
{
};

class AnsweringScreen : public ViewController, public SideMenuSwipeQuestions
{
public:
    explicit AnsweringScreen(bool answer)
        : m_answer(answer)
    {
    }
    bool shouldDisplayLeftMenu() override { return m_answer; }
    bool shouldDisplayRightMenu() override { return m_answer; }

private:
    bool m_answer;
};

} // namespace

class SideMenuTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceWindow> m_window;
    SideMenuController *m_menu = nullptr;
    ViewController *m_left = nullptr;
    ViewController *m_right = nullptr;
    QStringList m_posts;

    void build(ViewController *top)
    {
        m_menu = new SideMenuController(top);
        m_left = new PlainScreen;
        m_right = new PlainScreen;
        m_menu->setLeftMenu(m_left);
        m_menu->setRightMenu(m_right);
        m_window->setRootViewController(m_menu);
    }

    bool openedOn(SideMenuController::Menu side)
    {
        return Touch::waitFor([&] { return m_menu->openMenuSide() == side && m_menu->menuProgress() == 1.0; });
    }

    bool closed()
    {
        return Touch::waitFor([&] { return !m_menu->isMenuOpen() && m_menu->menuProgress() == 0.0; });
    }

    void swipeAcross(int dx)
    {
        const int y = 300;
        const int from = dx > 0 ? 20 : 300;
        Touch::swipe(m_window.get(), QPoint(from, y), QPoint(from + dx, y + 5), 12, 16);
    }

private slots:
    void init()
    {
        m_window = std::make_unique<DeviceWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_posts.clear();
        auto record = [this](const Notification &note) {
            m_posts.append(note.name.mid(QStringLiteral("SideMenuControllerDid").size()) + QLatin1Char(' ')
                           + note.userInfo.value(QStringLiteral("menu")).toString());
        };
        for (const QString &name : {SideMenuController::didOpenNotification(), SideMenuController::didCloseNotification(),
                                    SideMenuController::didRevealNotification()})
            NotificationCenter::defaultCenter().addObserver(this, name, nullptr, record);
    }

    void cleanup()
    {
        NotificationCenter::defaultCenter().removeObserver(this);
        m_window.reset();
    }

    void togglesOpenAndCloseEitherMenu_data()
    {
        QTest::addColumn<bool>("left");
        QTest::newRow("left") << true;
        QTest::newRow("right") << false;
    }

    void togglesOpenAndCloseEitherMenu()
    {
        QFETCH(bool, left);
        build(new PlainScreen);
        const auto side = left ? SideMenuController::Menu::Left : SideMenuController::Menu::Right;
        const QString name = left ? QStringLiteral("left") : QStringLiteral("right");
        left ? m_menu->toggleLeftMenu() : m_menu->toggleRightMenu();
        QVERIFY(openedOn(side));
        // The open menu fills the screen: the centre has gone wholly to the side.
        ViewController *menuScreen = left ? m_left : m_right;
        QVERIFY(menuScreen->isOnScreen());
        QCOMPARE(m_menu->topViewController()->view()->mapTo(m_window.get(), QPoint(0, 0)).x(), left ? 320 : -320);

        bool completed = false;
        left ? m_menu->toggleLeftMenu() : m_menu->toggleRightMenu();
        QVERIFY(closed());
        m_menu->closeMenu([&] { completed = true; });
        QVERIFY(completed);
        QVERIFY(!menuScreen->isOnScreen());
        QCOMPARE(m_posts, QStringList({"Reveal " + name, "Open " + name, "Close " + name}));
    }

    void swipeOpensOnlyWhenTheTopScreenSaysYes_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("opened");
        // screen: 0 answers nothing, 1 answers NO, 2 answers YES; opened: 0 none, 1 left, 2 right
        QTest::newRow("yes, rightward: left menu") << 2 << 200 << 1;
        QTest::newRow("yes, leftward: right menu") << 2 << -200 << 2;
        QTest::newRow("no answer counts as no") << 0 << 200 << 0;
        QTest::newRow("answer no") << 1 << -200 << 0;
    }

    void swipeOpensOnlyWhenTheTopScreenSaysYes()
    {
        QFETCH(int, screen);
        QFETCH(int, dx);
        QFETCH(int, opened);
        ViewController *top = screen == 0 ? static_cast<ViewController *>(new PlainScreen) : new AnsweringScreen(screen == 2);
        build(new PlainScreen);
        m_menu->pushViewController(top, false);
        swipeAcross(dx);
        if (opened == 0) {
            QTest::qWait(2 * int(SideMenuController::menuSeconds * 1000));
            QVERIFY(!m_menu->isMenuOpen());
            QCOMPARE(m_menu->menuProgress(), 0.0);
            QVERIFY(m_posts.isEmpty());
            return;
        }
        QVERIFY(openedOn(opened == 1 ? SideMenuController::Menu::Left : SideMenuController::Menu::Right));
        // Dragging back the other way closes it again.
        swipeAcross(-dx);
        QVERIFY(closed());
    }

    void swipeOpeningCanBeTurnedOff()
    {
        build(new AnsweringScreen(true));
        m_menu->setEnableSwipeGesture(false);
        swipeAcross(200);
        QTest::qWait(2 * int(SideMenuController::menuSeconds * 1000));
        QVERIFY(!m_menu->isMenuOpen());
    }

    void pushWhileOpenClosesTheMenuFirst()
    {
        build(new PlainScreen);
        m_menu->toggleLeftMenu();
        QVERIFY(openedOn(SideMenuController::Menu::Left));
        auto *next = new PlainScreen;
        m_menu->pushViewController(next, false);
        QCOMPARE(m_menu->viewControllers().size(), 1);
        QVERIFY(closed());
        QVERIFY(Touch::waitFor([&] { return m_menu->topViewController() == next && next->isOnScreen(); }));
    }

    void switchGoesBackToTheRootAndClosesTheMenu()
    {
        auto *root = new PlainScreen;
        build(root);
        m_menu->pushViewController(new PlainScreen, false);
        m_menu->toggleLeftMenu();
        QVERIFY(openedOn(SideMenuController::Menu::Left));
        auto *target = new PlainScreen;
        bool completed = false;
        m_menu->popToRootAndSwitchToViewController(target, [&] { completed = true; });
        QVERIFY(Touch::waitFor([&] { return completed; }));
        QCOMPARE(m_menu->viewControllers(), QList<ViewController *>({root, target}));
        QVERIFY(!m_menu->isMenuOpen());
    }

    void revealAnimatorsCarryTheirSettings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("offsetAtStart");
        QTest::addColumn<double>("fadeAtStart");
        QTest::addColumn<double>("scaleAtStart");
        QTest::newRow("none") << 0 << 0.0 << 0.0 << 1.0;
        QTest::newRow("slide") << 1 << 100.0 << 0.0 << 1.0;
        QTest::newRow("fade") << 2 << 0.0 << 0.8 << 1.0;
        QTest::newRow("slide and fade") << 3 << 100.0 << 0.8 << 1.0;
        QTest::newRow("scale") << 4 << 0.0 << 0.0 << 0.9;
        QTest::newRow("scale and fade") << 5 << 0.0 << 0.6 << 0.8;
    }

    void revealAnimatorsCarryTheirSettings()
    {
        QFETCH(int, kind);
        QFETCH(double, offsetAtStart);
        QFETCH(double, fadeAtStart);
        QFETCH(double, scaleAtStart);
        const MenuRevealAnimator animators[] = {
            MenuRevealAnimator::none(),
            MenuRevealAnimator::slide(),
            MenuRevealAnimator::fade(),
            MenuRevealAnimator::slideAndFade(0.8, Qt::black, 100),
            MenuRevealAnimator::scale(),
            MenuRevealAnimator::scaleAndFade(0.6, Qt::black, 0.8),
        };
        const MenuRevealAnimator &animator = animators[kind];
        QCOMPARE(animator.offsetAt(0), offsetAtStart);
        QCOMPARE(animator.fadeAlphaAt(0), fadeAtStart);
        QCOMPARE(animator.scaleAt(0), scaleAtStart);
        // Fully open, every animator leaves the menu plain and in place.
        QCOMPARE(animator.offsetAt(1), 0.0);
        QCOMPARE(animator.fadeAlphaAt(1), 0.0);
        QCOMPARE(animator.scaleAt(1), 1.0);

        build(new PlainScreen);
        m_menu->setMenuRevealAnimator(animator);
        m_menu->toggleLeftMenu();
        QVERIFY(openedOn(SideMenuController::Menu::Left));
        QCOMPARE(m_left->view()->mapTo(m_window.get(), QPoint(0, 0)), QPoint(0, 0));
        QVERIFY(m_left->view()->isVisible());
    }
};

PORTAL_TEST(SideMenuTest)
#include "SideMenuTest.moc"
