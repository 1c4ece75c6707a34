/*
 * Tests the voice recorder and the reply table of a matter. The recorder is presented modally and
 * driven through its bar buttons or action methods; the tests then read its tags and labels and
 * look for the take at recordPath. Its timer is fired by hand, so the whole countdown runs without
 * waiting for real seconds. The reply table is fed by a posted notification that carries the
 * entries as its object and the result and message beside them.
 */
#include "DatabaseTest.h"
#include "LettersScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxNavigationBar.h"
#include "letters/LdxxRecorderToolBarView.h"
#include "letters/LdxxRecorderViewController.h"
#include "letters/ThingContentViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RepeatingTimer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QTest>

using namespace platform;

// The letter's voice recorder, which no control of the form opens: its countdown, playback
// state and the take it keeps or deletes.
class LdxxRecorderViewControllerTest : public LettersScreenTest
{
    Q_OBJECT

    LdxxRecorderViewController *present()
    {
        // Gives null when the recorder does not reach the screen in time, so callers check the
        // result first.
        auto *recorder = new LdxxRecorderViewController;
        m_stage->root->presentViewController(recorder, false);
        return Touch::waitFor([recorder] { return recorder->isOnScreen(); }) ? recorder : nullptr;
    }

    // Puts a file where the recorder keeps its take; the tests look at whether it exists, not at
    // its content. The QFile closes as it goes out of scope, so the file is complete before a
    // button is pressed.
    static void leaveATake()
    {
        QFile take(LdxxLocalStorage().recordPath());
        QVERIFY(take.open(QIODevice::WriteOnly));
        take.write("caff");
    }

private slots:
    // The recording ends by itself at the 180th tick.
    void theCountdownStopsTheRecording()
    {
        LdxxRecorderViewController *recorder = present();
        QVERIFY(recorder);
        // There is nothing to play yet; the button appears once a recording has ended.
        QVERIFY(recorder->playButton()->isHidden());
        Touch::tap(recorder->toolBar()->recorderButton());
        QCOMPARE(recorder->recorderTag(), 1);
        QVERIFY(recorder->toolBar()->recorderButton()->isSelected());
        // A QPointer turns null when its object is deleted, which lets the last check of this test
        // see that the recorder has disposed of the timer.
        QPointer<RepeatingTimer> timer = recorder->timer();
        QVERIFY(timer);
        timer->fire();
        QCOMPARE(recorder->timeLable()->text(), QStringLiteral("179″"));
        // One tick has been fired already and the loop adds ticks 2 to 179, so the label reads 180
        // - 179 = 1 while the recording still runs. The next tick is the 180th and ends it.
        for (int tick = 2; tick < LdxxRecorderViewController::seconds; ++tick)
            timer->fire();
        QCOMPARE(recorder->timeLable()->text(), QStringLiteral("1″"));
        QCOMPARE(recorder->recorderTag(), 1);
        timer->fire();
        QCOMPARE(recorder->recorderTag(), 0);
        // Stopping puts the label back to the full time, ready for another recording, instead of
        // leaving it at 0.
        QCOMPARE(recorder->timeLable()->text(), QStringLiteral("180″"));
        QCOMPARE(recorder->textLable()->text(), LdxxRecorderViewController::hint);
        QVERIFY(!recorder->playButton()->isHidden());
        QVERIFY(!recorder->toolBar()->recorderButton()->isSelected());
        // Waited for, since the timer's deletion may come later than the tick that stopped it.
        QTRY_VERIFY(!timer);
    }

    void aSecondPressStops()
    {
        LdxxRecorderViewController *recorder = present();
        QVERIFY(recorder);
        recorder->actionStart();
        recorder->timer()->fire();
        // The same action starts and stops: recorderTag is 1 after the first call and 0 after the
        // second. Stopping early has to reset the label and show the play button just as running
        // out of time does.
        recorder->actionStart();
        QCOMPARE(recorder->recorderTag(), 0);
        QVERIFY(!recorder->timer());
        QCOMPARE(recorder->timeLable()->text(), QStringLiteral("180″"));
        QVERIFY(!recorder->playButton()->isHidden());
        QCOMPARE(LdxxRecorderViewController::recordSettings().value(AudioRecorder::sampleRateKey()).toDouble(), 44100.0);
    }

    void playTogglesAndEnds()
    {
        LdxxRecorderViewController *recorder = present();
        QVERIFY(recorder);
        recorder->actionPlay();
        QCOMPARE(recorder->playTag(), 1);
        recorder->actionPlay();
        QCOMPARE(recorder->playTag(), 0);
        recorder->actionPlay();
        // The third press has started playback again; this call takes the place of the player's
        // own report that the sound has ended, and must clear the tag as a press would.
        recorder->audioPlayerDidFinishPlaying();
        QCOMPARE(recorder->playTag(), 0);
    }

    void leaving_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("recording");
        // Going back discards the take whether or not a recording is running. Confirming keeps it,
        // and the screen must close even when no delegate has been set.
        QTest::newRow("back while recording") << false << true << true;
        QTest::newRow("back") << false << true << false;
        QTest::newRow("confirm") << true << true << false;
        QTest::newRow("confirm, delegate does not answer") << true << false << true;
    }

    void leaving()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, answers);
        QFETCH(bool, recording);
        // Leaving may delete the recorder, so it is held by a pointer that turns null with it.
        QPointer<LdxxRecorderViewController> recorder = present();
        QVERIFY(recorder);
        int told = 0;
        if (answers)
            recorder->setDelegate({[&told] { ++told; }});
        if (recording)
            recorder->actionStart();
        // Comes after the start, so the file is there when the button is pressed, whatever
        // starting a recording did to that path.
        leaveATake();
        if (confirm)
            Touch::tap(recorder->toolBar()->playButton());
        else
            Touch::tap(recorder->toolBar()->backButton());
        QTRY_VERIFY(!m_stage->root->presentedViewController());
        QCOMPARE(QFileInfo::exists(LdxxLocalStorage().recordPath()), confirm);
        // The delegate is told once on confirm and not at all on back. In the last row the take is
        // kept, yet the count stays 0 because no callback was given.
        QCOMPARE(told, confirm && answers ? 1 : 0);
    }

    void aBarWithoutANamedButtonHasNone()
    {
        LdxxNavigationBar bar(QStringLiteral("LdxxNvbackcolor.png"), QStringLiteral("LdxxBackhomeButton.png"), std::nullopt,
                              QStringLiteral("maillogin"));
        QVERIFY(bar.leftButton());
        QVERIFY(!bar.rightButton());
        // The extra button comes from the fourth image name and is built even though the right one
        // before it is left out.
        QCOMPARE(bar.extraButton()->frame(), QRectF(280, 23, 40, 40));
        QVERIFY(bar.extraButton()->showsTouchWhenHighlighted());
        LdxxRecorderToolBarView tools(std::nullopt, std::nullopt, QStringLiteral("ldxxsvoice.png"), std::nullopt);
        QVERIFY(!tools.backButton() && !tools.playButton());
        // The remaining button keeps its own place in the bar; it does not move to fill the gap of
        // the two left out.
        QCOMPARE(tools.recorderButton()->frame(), QRectF(140, 7, 38, 38));
    }
};

// The matter reply table, which nothing opens: replies come by notification.
class ThingContentViewControllerTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void theRepliesAreTheEntriesAfterTheFirst_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("byQuery");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("message");
        // The first entry is not a reply, so 3 entries give 2 rows, and both 1 and 0 entries give
        // none. Result "1" lists the replies when byQuery is "YES" and otherwise shows the
        // message; result "0" shows the message even by query.
        QTest::newRow("none") << 0 << "2" << "" << 0 << false;
        QTest::newRow("one") << 1 << "2" << "" << 0 << false;
        QTest::newRow("three") << 3 << "2" << "" << 2 << false;
        QTest::newRow("1 by query") << 3 << "1" << "YES" << 2 << false;
        QTest::newRow("1 by id") << 3 << "1" << "" << 0 << true;
        QTest::newRow("refused") << 3 << "0" << "YES" << 0 << true;
    }

    void theRepliesAreTheEntriesAfterTheFirst()
    {
        QFETCH(int, entries);
        QFETCH(QString, result);
        QFETCH(QString, byQuery);
        QFETCH(int, rows);
        QFETCH(bool, message);
        // This class builds its stage itself, as its base provides the harness but no stage.
        LdxxStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *replies = new ThingContentViewController;
        replies->setByQuery(byQuery);
        QVERIFY(stage.push(replies));
        QVariantList list;
        for (int i = 0; i < entries; ++i)
            list.append(QVariantMap{{"date", QStringLiteral("2015-06-1%1").arg(i)}, {"person", "办公室"}, {"content", QStringLiteral("答复%1").arg(i)}});
        // The screen is pushed first because it has to be listening when the notification goes
        // out. The row count is compared right after the post, so the entries must be taken in
        // during the call.
        NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("responceDataRequest"), list,
                                                                 {{"result", result}, {"message", "暂无答复"}});
        QCOMPARE(replies->resourceTable()->numberOfRowsInSection(0), rows);
        QCOMPARE(ViewQuery::byText(replies->view(), QStringLiteral("暂无答复")) != nullptr, message);
        if (rows) {
            QTRY_COMPARE(replies->resourceTable()->visibleCells().size(), rows);
            auto *cell = qobject_cast<ThingContentCell *>(replies->resourceTable()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
            // Row 0 shows the entry with index 1, dated 2015-06-11, which proves that the skipped
            // entry is the first and not the last.
            QCOMPARE(cell->resultContent()->text(), QStringLiteral("答复1"));
            QCOMPARE(cell->resultDate()->text(), QStringLiteral("2015-06-11"));
        }
    }
};

// One moc include serves both test classes, since both are defined in this .cpp.
PORTAL_TEST(LdxxRecorderViewControllerTest)
PORTAL_TEST(ThingContentViewControllerTest)
#include "LdxxRecorderViewControllerTest.moc"
