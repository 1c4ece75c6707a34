/*
 * Shows messages through QVAlertView, MyToast, LoadMask and TimedMessage on a real view and checks
 * how they look, how long they stay and what remains afterwards. Except for the toast, the checks
 * go through the ProgressHud behind the message, held in a QPointer because an overlay may be
 * deleted while the test still watches it; a null pointer is then the sign that it is gone. Tests
 * first require the stage to be ready, and wait for a condition with a time limit instead of
 * sleeping for a fixed time.
 */
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewStage.h"

#include "widgets/BaseLoadMaskDelegate.h"
#include "widgets/LoadMask.h"
#include "widgets/MyToast.h"
#include "widgets/QVAlertView.h"
#include "widgets/TimedMessage.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ProgressHud.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace platform;

namespace {
// Work that notes the thread it ran on.
class RecordingWork : public BaseLoadMaskDelegate
{
public:
    // The application object lives in the main thread, so its thread is the one to compare with.
    // The flag is atomic because it is written on the working thread and read by the test.
    void doWork() override { ranOffMain = QThread::currentThread() != qApp->thread(); }
    std::atomic<bool> ranOffMain = false;
};
} // namespace

class MessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void messagesStackAndEachLastsItsOwnTime()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        QVAlertView shortMessage;
        QVAlertView longMessage;
        shortMessage.showInView(stage.view, QStringLiteral("评论成功"));
        longMessage.showTextInView(stage.view, QStringLiteral("反馈成功"), 0, -50);
        QPointer<ProgressHud> first = shortMessage.HUD();
        QPointer<ProgressHud> second = longMessage.HUD();

        // Both overlays must be in the view together, in the order they were shown: a second
        // message does not replace the first.
        QCOMPARE(ProgressHud::allHudsForView(stage.view), QList<ProgressHud *>({first.data(), second.data()}));
        QVERIFY(first->isShowing() && second->isShowing());
        // The one-second message goes first; the two-second one is still up a second later.
        QVERIFY(Touch::waitFor([&] { return first.isNull(); }, 3000));
        QVERIFY(second && second->isShowing());
        // Once its overlay is deleted, the message must answer null and not hand out a stale
        // pointer.
        QVERIFY(!shortMessage.HUD());
        QVERIFY(Touch::waitFor([&] { return second.isNull(); }, 3000));
        QVERIFY(ProgressHud::allHudsForView(stage.view).isEmpty());
        QVERIFY(!longMessage.HUD());
    }

    void aMessageOutlivesItsScreen_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("screen closed") << false;
        QTest::newRow("screen destroyed") << true;
    }

    void aMessageOutlivesItsScreen()
    {
        QFETCH(bool, destroyed);
        ViewStage stage;
        QVERIFY(stage.ready());
        // Once removed from its superview the screen belongs to the test, which deletes it in both
        // rows: at once in "screen destroyed", at the end in "screen closed".
        auto *screen = new View(QRectF(0, 64, 320, 504));
        stage.view->addSubview(screen);
        QPointer<ProgressHud> hud;
        {
            // Callers keep no reference to the message.
            QVAlertView message;
            message.showInView(screen, QStringLiteral("请求超时"));
            hud = message.HUD();
        }
        screen->removeFromSuperview();
        if (destroyed)
            delete screen;
        else
            QVERIFY(hud && hud->parentWidget() == screen);

        // In the closed row the overlay has to end by its own time, although neither the message
        // object nor a visible screen is left. In the destroyed row it is a child widget of the
        // screen, and Qt deletes children with their parent.
        QVERIFY(Touch::waitFor([&] { return hud.isNull(); }, 3000));
        if (!destroyed) {
            // Only this row may still ask the screen for its overlays; in the other one it no
            // longer exists.
            QVERIFY(ProgressHud::allHudsForView(screen).isEmpty());
            delete screen;
        }
    }

    void eachFormShowsItsOwnOverlay_data()
    {
        // The form number picks the call in the test's switch; the other columns hold what its
        // overlay must look like.
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("text") << 0 << int(ProgressHud::Mode::Text) << QPointF() << false;
        QTest::newRow("moved text") << 1 << int(ProgressHud::Mode::Text) << QPointF(0, -50) << false;
        QTest::newRow("picture") << 2 << int(ProgressHud::Mode::CustomView) << QPointF() << false;
        // The spinner is the only form here that dims the background.
        QTest::newRow("spinner") << 3 << int(ProgressHud::Mode::Indeterminate) << QPointF() << true;
        QTest::newRow("pie") << 4 << int(ProgressHud::Mode::Determinate) << QPointF() << false;
        QTest::newRow("ring") << 5 << int(ProgressHud::Mode::AnnularDeterminate) << QPointF() << false;
    }

    void eachFormShowsItsOwnOverlay()
    {
        QFETCH(int, form);
        QFETCH(int, mode);
        QFETCH(QPointF, offset);
        QFETCH(bool, dimmed);
        ViewStage stage;
        QVERIFY(stage.ready());
        const QString text = QStringLiteral("加载中...");
        QVAlertView message;
        switch (form) {
        case 0: message.showInView(stage.view, text); break;
        case 1: message.showTextInView(stage.view, text, 0, -50); break;
        case 2: message.showInView(stage.view, text, QStringLiteral("toolBar_after_collect.png")); break;
        // Without the two offsets the same method name gives a dimmed spinner with a text, whereas
        // case 1 gives a plain text message.
        case 3: message.showTextInView(stage.view, text); break;
        case 4: message.showProgress1InView(stage.view, text); break;
        default: message.showProgress2InView(stage.view, text); break;
        }

        QPointer<ProgressHud> hud = message.HUD();
        QVERIFY(hud);
        QCOMPARE(hud->labelText(), text);
        QCOMPARE(int(hud->mode()), mode);
        QCOMPARE(QPointF(hud->xOffset(), hud->yOffset()), offset);
        QCOMPARE(hud->dimBackground(), dimmed);
        // This holds for the moved text too: its -50 is found in yOffset, while the overlay's
        // frame still covers the whole view.
        QCOMPARE(hud->frame(), stage.view->bounds());
        if (form == 2)
            QCOMPARE(hud->customView()->size(), QSize(34, 34));
        // The progress loop ends just above 1: single-precision steps of 0.01 pass 1.0 only
        // on the 101st step (about 5 s, so one form waits for it).
        if (form == 5) {
            // The progress is read while the hidden signal is being sent, because the overlay is
            // deleted afterwards. The listening object is declared after the value and so
            // destroyed before it, which ends the connection before the lambda could write to a
            // variable that is gone.
            float last = 0;
            QObject listening;
            connect(hud.data(), &ProgressHud::hidden, &listening, [&] { last = hud->progress(); });
            QVERIFY(Touch::waitFor([&] { return hud.isNull(); }, 10000));
            // 101 steps of 0.01 come to about 1.01, which lies between the two limits; a loop that
            // stopped at the 100th step would fail the lower one.
            QVERIFY(last > 1.0f && last < 1.02f);
        }
    }

    void toastShowsAtOnceAndFadesOut()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        // The button lies under the toast, and the tap at (160, 284) falls inside both, so the tap
        // is counted only if the toast lets it through.
        auto *underneath = new Button(QRectF(100, 270, 120, 30));
        stage.view->addSubview(underneath);
        QSignalSpy tapped(underneath, &Button::touchUpInside);

        auto *toast = new MyToast;
        // The box is centred on a 320 by 568 screen: (320 - 140) / 2 = 90 and (568 - 40) / 2 =
        // 264. The label sits inside it, 10 from the left and 5 from the top.
        QCOMPARE(toast->grayView()->frame(), QRectF(90, 264, 140, 40));
        QCOMPARE(toast->grayView()->backgroundColor(), QColor(Qt::black));
        QCOMPARE(toast->grayView()->alpha(), 0.9);
        QCOMPARE(toast->grayView()->layer()->cornerRadius(), 5.0);
        QCOMPARE(toast->label()->frame(), QRectF(100, 269, 120, 30));
        QCOMPARE(toast->label()->textColor(), QColor(Qt::white));
        QCOMPARE(Font::pointSize(toast->label()->font()), 15.0);
        QCOMPARE(toast->label()->textAlignment(), Qt::AlignHCenter);
        toast->label()->setText(QStringLiteral("请输入手机号码"));

        toast->showLoadingInView(stage.view);
        // No fade-in to see: a new view is already opaque.
        QCOMPARE(toast->parentWidget(), stage.view);
        QCOMPARE(toast->alpha(), 1.0);
        QVERIFY(toast->grayView()->isVisible() && toast->label()->isVisible());
        // As on the device, the toast takes no touches.
        Touch::tap(stage.view, QPoint(160, 284));
        QCOMPARE(tapped.size(), 1);

        toast->hideLoading();
        // Still visible right after the call, so the toast fades over time and does not vanish at
        // once.
        QVERIFY(toast->alpha() > 0);
        QVERIFY(Touch::waitFor([&] { return toast->alpha() == 0; }, 2000));
        // Fading out only makes the toast transparent; it stays a child of the view.
        QCOMPARE(toast->parentWidget(), stage.view);
    }

    void maskWorksOffTheMainThreadAndGoesWhenHidden()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        // Declared before the mask, so the work object is destroyed after it and outlives the mask
        // that points to it.
        RecordingWork work;
        LoadMask mask(stage.view, false);
        QPointer<ProgressHud> hud = mask.hud();
        QCOMPARE(hud->parentWidget(), stage.view);
        // The mask creates its overlay and places it in the view on construction, but it shows
        // only after show().
        QVERIFY(!hud->isShowing());
        mask.setDelegate(&work);
        // The spy has to listen before show(), since the work returns almost at once and the
        // signal could otherwise be missed.
        QSignalSpy hidden(hud.data(), &ProgressHud::hidden);

        mask.show();
        QVERIFY(hud->isShowing());
        QVERIFY(hud->isSquare());
        QVERIFY(Touch::waitFor([&] { return !hidden.isEmpty(); }));
        // The flag starts out false, so this also proves that the work ran at all.
        QVERIFY(work.ranOffMain);
        // The work object's answer takes the overlay out of the view.
        QVERIFY(ProgressHud::allHudsForView(stage.view).isEmpty());
        // Leaving the view and being deleted are checked apart: the overlay must already be out of
        // the list above, while its deletion is given time to follow.
        QVERIFY(Touch::waitFor([&] { return hud.isNull(); }));
    }

    void maskModes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("mode");
        QTest::newRow("1 pie") << 1 << int(ProgressHud::Mode::Determinate);
        QTest::newRow("2 ring") << 2 << int(ProgressHud::Mode::AnnularDeterminate);
        QTest::newRow("3 text") << 3 << int(ProgressHud::Mode::Text);
        // Only 1, 2 and 3 have a mode of their own; 0, 4 and -1 stand for the values outside that
        // range, which fall back to the spinner.
        QTest::newRow("0 spinner") << 0 << int(ProgressHud::Mode::Indeterminate);
        QTest::newRow("4 spinner") << 4 << int(ProgressHud::Mode::Indeterminate);
        QTest::newRow("-1 spinner") << -1 << int(ProgressHud::Mode::Indeterminate);
    }

    void maskModes()
    {
        QFETCH(int, value);
        QFETCH(int, mode);
        ViewStage stage;
        QVERIFY(stage.ready());
        LoadMask mask(stage.view, true);
        // Text mode is set first so that the spinner rows prove a real change; on a fresh mask
        // they could pass merely because the mode was never touched.
        mask.setMode(3);
        mask.setMode(value);
        QCOMPARE(int(mask.hud()->mode()), mode);
        // Full window or not, the overlay covers the view it was given.
        QCOMPARE(mask.hud()->parentWidget(), stage.view);
    }

    void textOnlyIgnoresItsFlag_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void textOnlyIgnoresItsFlag()
    {
        QFETCH(bool, flag);
        ViewStage stage;
        QVERIFY(stage.ready());
        LoadMask mask(stage.view, false);
        // Both rows expect the same mode, margin and offset, so passing false does not switch text
        // mode off.
        mask.textOnly(flag);
        QCOMPARE(int(mask.hud()->mode()), int(ProgressHud::Mode::Text));
        QCOMPARE(mask.hud()->margin(), 10.0);
        QCOMPARE(mask.hud()->yOffset(), 150.0);
    }
    void timedMessageShowsItsTextForItsTime_data()
    {
        // The overlay column picks the TimedMessage call, shown tells whether the test's own
        // overlay is already up, and shows whether the message must be visible afterwards.
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("shows");
        QTest::newRow("new overlay") << QStringLiteral("new") << false << true;
        QTest::newRow("screen's hidden overlay") << QStringLiteral("showIn") << false << true;
        QTest::newRow("screen's showing overlay") << QStringLiteral("showIn") << true << true;
        QTest::newRow("spinner replaced") << QStringLiteral("replace") << true << true;
        // Replacing a spinner that is already hidden still sets its mode and text, but must not
        // bring it back on screen.
        QTest::newRow("gone spinner stays gone") << QStringLiteral("replace") << false << false;
    }

    void timedMessageShowsItsTextForItsTime()
    {
        QFETCH(QString, overlay);
        QFETCH(bool, shown);
        QFETCH(bool, shows);
        ViewStage stage;
        QVERIFY(stage.ready());
        const QString text = QStringLiteral("网络不给力");
        constexpr double seconds = 0.4;
        QPointer<ProgressHud> hud;
        if (overlay != QStringLiteral("new")) {
            // The test makes this overlay itself, as a screen would, and hands it to the message.
            // In the "new" row the pointer stays empty until show() returns one.
            hud = new ProgressHud(stage.view);
            if (shown)
                hud->show(false);
        }
        // The clock starts before the message does, so the time measured can never be shorter than
        // the message's own and the lower limit of 400 ms is fair.
        QElapsedTimer clock;
        clock.start();
        if (overlay == QStringLiteral("new"))
            hud = TimedMessage::show(stage.view, text, seconds);
        else if (overlay == QStringLiteral("showIn"))
            TimedMessage::showIn(hud, text, seconds);
        else
            TimedMessage::replace(hud, text, seconds);
        QVERIFY(hud);
        QCOMPARE(hud->parentWidget(), stage.view);
        QCOMPARE(hud->mode(), ProgressHud::Mode::Text);
        QCOMPARE(hud->labelText(), text);
        QCOMPARE(hud->isShowing(), shows);
        // An overlay that never came up sends no hidden signal, so waiting for one would only run
        // into the time limit.
        if (!shows)
            return;
        QSignalSpy hidden(hud.data(), &ProgressHud::hidden);
        QVERIFY(Touch::waitFor([&] { return !hidden.isEmpty(); }));
        QVERIFY(clock.elapsed() >= qint64(seconds * 1000));
        // Only the overlay the message made for itself goes with it.
        if (overlay == QStringLiteral("new"))
            QVERIFY(Touch::waitFor([&] { return hud.isNull(); }));
        else
            QVERIFY(hud && !hud->isShowing());
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so its generated .moc has to be included
// here, after the class definition.
PORTAL_TEST(MessagesTest)
#include "MessagesTest.moc"
