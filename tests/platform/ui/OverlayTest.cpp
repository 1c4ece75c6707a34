#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace platform;

class OverlayTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceWindow> m_window;
    View *m_screen = nullptr;

private slots:
    void init()
    {
        m_window = std::make_unique<DeviceWindow>();
        m_screen = new View(QRectF(0, 0, 320, 568));
        m_window->setRootView(m_screen);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void overlayShowsAndHidesItselfAfterTheDelay()
    {
        auto *hud = new ProgressHud(m_screen);
        hud->setMode(ProgressHud::Mode::Text);
        hud->setLabelText(QStringLiteral("评论成功"));
        hud->setRemoveFromSuperViewOnHide(true);
        QSignalSpy hidden(hud, &ProgressHud::hidden);
        hud->show(true);
        hud->hide(true, 0.2);
        QVERIFY(hud->isVisible());
        QCOMPARE(ProgressHud::allHudsForView(m_screen).size(), 1);
        QVERIFY(Touch::waitFor([&] { return !hidden.isEmpty(); }));
        QVERIFY(Touch::waitFor([&] { return ProgressHud::allHudsForView(m_screen).isEmpty(); }));
    }

    void boxFollowsModeOffsetsAndSquareness()
    {
        ProgressHud hud(m_screen);
        hud.setMode(ProgressHud::Mode::Text);
        hud.setLabelText(QStringLiteral("网络原因请求失败"));
        const QRectF centred = hud.boxFrame();
        QCOMPARE(centred.center(), QPointF(160, 284));
        hud.setXOffset(0);
        hud.setYOffset(-50);
        QCOMPARE(hud.boxFrame().center(), QPointF(160, 234));
        hud.setMode(ProgressHud::Mode::Indeterminate);
        QVERIFY(hud.boxFrame().height() > centred.height());
        hud.setSquare(true);
        QCOMPARE(hud.boxFrame().width(), hud.boxFrame().height());
    }

    void workRunsOffTheMainThreadAndCompletesOnIt()
    {
        auto *hud = new ProgressHud(m_screen);
        // The work runs on a thread of its own, which a wait that gave up leaves behind.
        const auto workedOffMain = std::make_shared<std::atomic<bool>>(false);
        QThread *completionThread = nullptr;
        bool hiddenWhenCompleted = false;
        hud->showWhileExecuting([workedOffMain] { *workedOffMain = QThread::currentThread() != qApp->thread(); }, true, [&] {
            completionThread = QThread::currentThread();
            hiddenWhenCompleted = !hud->isShowing() && !hud->isVisible();
        });
        QVERIFY(hud->isShowing());
        QVERIFY(Touch::waitFor([&] { return completionThread != nullptr; }));
        QVERIFY(workedOffMain->load());
        QCOMPARE(completionThread, qApp->thread());
        QVERIFY(hiddenWhenCompleted);
    }

    void hidingAllOverlaysOfAView()
    {
        for (int i = 0; i < 2; ++i)
            (new ProgressHud(m_screen))->show(false);
        QCOMPARE(ProgressHud::hideAllHudsForView(m_screen, false), 2);
        QVERIFY(Touch::waitFor([&] { return ProgressHud::allHudsForView(m_screen).isEmpty(); }));
    }

    void alertViewReportsTheTappedButton_data()
    {
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("index");
        QTest::newRow("cancel of two") << QStringList{"取消"} << "确定" << 0;
        QTest::newRow("other of two") << QStringList{"取消"} << "取消" << 1;
        QTest::newRow("last of three") << QStringList{"立即更新", "以后再说"} << "以后再说" << 2;
    }

    void alertViewReportsTheTappedButton()
    {
        QFETCH(QStringList, others);
        QFETCH(QString, tapped);
        QFETCH(int, index);
        auto *alert = new AlertView(QStringLiteral("有新的版本发布"), QStringLiteral("修复了一些问题"), QStringLiteral("确定"), others);
        alert->setTag(100);
        int clicked = -1;
        int clickedTag = 0;
        alert->setClickedButtonAtIndex([&](AlertView *view, int buttonIndex) {
            clicked = buttonIndex;
            clickedTag = view->tag();
        });
        QPointer<AlertView> guard(alert);
        alert->show();
        QVERIFY(ViewQuery::byTag(m_window.get(), 100));
        QWidget *button = ViewQuery::byText(m_window.get(), tapped);
        QVERIFY(button);
        Touch::tap(button);
        QCOMPARE(clicked, index);
        QCOMPARE(clickedTag, 100);
        QVERIFY(Touch::waitFor([&] { return guard.isNull(); }));
    }

    void alertViewWithoutDelegateJustCloses()
    {
        auto *alert = new AlertView({}, QStringLiteral("您已上传5个附件，不能上传啦~"), QStringLiteral("知道了"));
        QVERIFY(!alert->delegateAnswersClickedButtonAtIndex());
        QSignalSpy dismissed(alert, &AlertView::dismissed);
        alert->show();
        Touch::tap(ViewQuery::byText(m_window.get(), QStringLiteral("知道了")));
        QVERIFY(Touch::waitFor([&] { return !dismissed.isEmpty(); }));
        QCOMPARE(dismissed.first().first().toInt(), 0);
    }

    void alertControllerRunsTheChosenActionAfterClosing()
    {
        auto *navigation = new NavigationController(new ViewController);
        m_window->setRootViewController(navigation);
        auto *alert = new AlertController(QStringLiteral("有新的版本发布"), QStringLiteral("立即更新吗？"), AlertController::Style::Alert);
        QString chosen;
        bool closedFirst = false;
        auto handler = [&](const AlertAction &action) {
            chosen = action.title;
            closedFirst = !navigation->topViewController()->presentedViewController();
        };
        alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, handler});
        alert->addAction({QStringLiteral("立即更新"), AlertAction::Style::Default, handler});
        bool shown = false;
        navigation->presentViewController(alert, true, [&] { shown = true; });
        QVERIFY(Touch::waitFor([&] { return shown; }));
        // An alert lies over the screen: the screen under it stays on screen.
        QVERIFY(navigation->topViewController()->isOnScreen());
        Touch::tap(ViewQuery::byText(m_window.get(), QStringLiteral("立即更新")));
        QVERIFY(Touch::waitFor([&] { return !chosen.isEmpty(); }));
        QCOMPARE(chosen, QStringLiteral("立即更新"));
        QVERIFY(closedFirst);
    }

    void sheetGrowsToHoldWhatTheCallerLaysOnIt()
    {
        auto *navigation = new NavigationController(new ViewController);
        m_window->setRootViewController(navigation);
        auto *sheet = new AlertController({}, {}, AlertController::Style::ActionSheet);
        for (int i = 0; i < 2; ++i)
            sheet->addAction({QString(), AlertAction::Style::Default, {}});
        auto *content = new View(QRectF(-8, 44, 320, 156), sheet->view());
        content->setBackgroundColor(Qt::white);
        bool shown = false;
        navigation->presentViewController(sheet, false, [&] { shown = true; });
        QVERIFY(shown);
        QCOMPARE(sheet->view()->frame().height(), 200.0);
        QCOMPARE(sheet->view()->frame().bottom(), 568.0 - AlertController::sheetMargin);
    }

    // A sheet, an alert or an alert controller that a screen keeps is shown again after it has
    // closed, answering each time, as on the device; it goes with the screen. One nobody keeps
    // goes once closed.
    void aKeptOneShowsAgainAndGoesWithItsOwner_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        for (const char *kind : {"action sheet", "alert view", "alert controller"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, kept").arg(QLatin1String(kind)))) << kind << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, not kept").arg(QLatin1String(kind)))) << kind << false;
        }
    }

    void aKeptOneShowsAgainAndGoesWithItsOwner()
    {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        auto *navigation = new NavigationController(new ViewController);
        m_window->setRootViewController(navigation);
        auto *owner = new QObject;
        QList<int> answers;
        QObject *shown = nullptr;
        std::function<void()> show;
        std::function<bool()> onScreen;
        if (kind == QLatin1String("action sheet")) {
            auto *sheet = new ActionSheet(QStringLiteral("是否删除所选城市"), QStringLiteral("取消"), QStringLiteral("删除"));
            sheet->setClickedButtonAtIndex([&](ActionSheet *, int index) { answers.append(index); });
            show = [sheet, this] { sheet->showInView(m_screen); };
            onScreen = [sheet] { return sheet->isVisibleOnScreen() && sheet->isVisible(); };
            if (kept)
                sheet->keepBy(owner);
            shown = sheet;
        } else if (kind == QLatin1String("alert view")) {
            auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("是否删除所选城市"), QStringLiteral("取消"), {QStringLiteral("删除")});
            alert->setClickedButtonAtIndex([&](AlertView *, int index) { answers.append(index); });
            show = [alert] { alert->show(); };
            onScreen = [alert] { return alert->isVisibleOnScreen() && alert->isVisible(); };
            if (kept)
                alert->keepBy(owner);
            shown = alert;
        } else {
            auto *alert = new AlertController(QStringLiteral("提示"), QStringLiteral("是否删除所选城市"), AlertController::Style::Alert);
            alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, [&](const AlertAction &) { answers.append(0); }});
            alert->addAction({QStringLiteral("删除"), AlertAction::Style::Destructive, [&](const AlertAction &) { answers.append(1); }});
            show = [alert, navigation] { navigation->presentViewController(alert, true); };
            onScreen = [alert] { return alert->isOnScreen(); };
            if (kept)
                alert->keepBy(owner);
            shown = alert;
        }
        QPointer<QObject> guard(shown);
        const auto answer = [&](const QString &title) {
            show();
            if (!Touch::waitFor(onScreen) || !Touch::waitUntilStill(m_window.get()))
                return false;
            Touch::tap(ViewQuery::byText(m_window.get(), title));
            return Touch::waitFor([&] { return !guard || !onScreen(); }) && Touch::waitUntilStill(m_window.get());
        };

        QVERIFY(answer(QStringLiteral("取消")));
        if (!kept) {
            QVERIFY(Touch::waitFor([&] { return guard.isNull(); }));
            QCOMPARE(answers.size(), 1);
            delete owner;
            return;
        }
        // What the closing left to the event loop has run: the kept one is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QVERIFY(!onScreen());
        QVERIFY(answer(QStringLiteral("删除")));
        QCOMPARE(answers, (QList<int>{kind == QLatin1String("action sheet") ? 1 : 0, kind == QLatin1String("action sheet") ? 0 : 1}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        delete owner;
        QVERIFY(Touch::waitFor([&] { return guard.isNull(); }));
    }

    void actionSheetNumbersItsButtons()
    {
        auto *sheet = new ActionSheet(QStringLiteral("是否删除所选城市"), QStringLiteral("取消"), QStringLiteral("删除"));
        QCOMPARE(sheet->destructiveButtonIndex(), 0);
        QCOMPARE(sheet->cancelButtonIndex(), 1);
        QCOMPARE(sheet->addButtonWithTitle(QStringLiteral("拍照")), 1);
        QCOMPARE(sheet->cancelButtonIndex(), 2);
        int clicked = -1;
        sheet->setClickedButtonAtIndex([&](ActionSheet *, int index) { clicked = index; });
        sheet->showInView(m_screen);
        QVERIFY(Touch::waitFor([&] { return sheet->frame().bottom() <= 568.0; }));
        Touch::tap(ViewQuery::byText(m_window.get(), QStringLiteral("删除")));
        QCOMPARE(clicked, 0);
    }
};

PORTAL_TEST(OverlayTest)
#include "OverlayTest.moc"
