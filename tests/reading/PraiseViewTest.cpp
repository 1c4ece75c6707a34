/*
 * Taps a praise view in a window and checks what it shows, what it posts to the sample portal and
 * which delegate callback runs. QtTest calls init() before each row, so a row starts with its own
 * stage, screen and zeroed counters. A test builds its view with place(), may preset the count and
 * a portal behaviour, and then taps, because the behaviour has to be in force when the request
 * arrives. Answers come through the event loop, so results are polled with the QTRY macros, while
 * the absence of a result is checked after a fixed wait.
 */
#include "TestRegistry.h"
#include "Touch.h"
#include "WebScreenStage.h"

#include "reading/PraiseService.h"
#include "reading/PraiseView.h"

#include "platform/ui/FireworksButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberBadge.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace platform;

// The praise view on a screen, against the sample portal: its three forms, one praise per tap
// while none is under way, and what success, a refusal and a failure leave.
class PraiseViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenStage> m_stage;
    // A QPointer owns nothing and turns null once the controller is destroyed.
    QPointer<ViewController> m_screen;
    int m_successes = 0;
    int m_failures = 0;

    // Behaviours and posted requests are both looked up by this path, so it has to match the path
    // the view posts to.
    inline static const QString goodaddPath = QStringLiteral("/app/interfaces/goodadd.do");

private slots:
    void init()
    {
        m_stage = std::make_unique<WebScreenStage>();
        // A failed check in init() makes QtTest skip the test body, so no test runs on a stage
        // that is not ready.
        QVERIFY(m_stage->ready());
        m_screen = new ViewController;
        QVERIFY(m_stage->push(m_screen));
        m_screen->view()->setBackgroundColor(Qt::white);
        m_successes = 0;
        m_failures = 0;
    }

    // Tests compare absolute numbers such as one posted praise, so no request or behaviour may
    // carry over to the next stage.
    void cleanup() { m_stage.reset(); }

    void eachFormLaysOutItsParts_data()
    {
        QTest::addColumn<QString>("form"); // an isFrom, or "bare" for the button alone
        QTest::addColumn<QRectF>("buttonFrame");
        QTest::addColumn<bool>("hasLabel");
        QTest::addColumn<bool>("hasBadge");
        // The label ends at x 40 and the button starts at 45, a gap of 5; the button ends at 61.2,
        // inside the 65 wide view.
        QTest::newRow("comment praise") << "评论点赞" << QRectF(45, 0, 16.2, 15) << true << false;
        QTest::newRow("article praise") << "文章点赞" << QRectF(0, 0, 35, 30) << false << true;
        QTest::newRow("another isFrom: the button without a frame") << "其他" << QRectF() << false << false;
        QTest::newRow("the button alone, filling the view") << "bare" << QRectF(0, 0, 65, 60) << false << false;
    }

    void eachFormLaysOutItsParts()
    {
        QFETCH(QString, form);
        QFETCH(QRectF, buttonFrame);
        QFETCH(bool, hasLabel);
        QFETCH(bool, hasBadge);
        PraiseView *praise = place(form, QStringLiteral("no"));
        QCOMPARE(praise->isFrom(), form == QLatin1String("bare") ? QString() : form);
        FireworksButton *button = praise->fireWorkButton();
        QCOMPARE(button->frame(), buttonFrame);
        QCOMPARE(praise->children().last(), button); // added last, so on top
        // Checked before the pixels: two null images compare equal, so without this line a missing
        // Sparkle image would match a particle image that was never set.
        QVERIFY(!button->particleImage().isNull());
        QCOMPARE(button->particleImage().toImage(), Image::named(QStringLiteral("Sparkle")).toImage());
        QCOMPARE(button->particleScale(), 0.05);
        QCOMPARE(button->particleScaleRange(), 0.02);
        QVERIFY(showsImage(praise, "Like.png"));
        QVERIFY(!praise->isPraise());

        QCOMPARE(praise->fireLable() != nullptr, hasLabel);
        if (Label *label = praise->fireLable()) {
            QCOMPARE(label->frame(), QRectF(0, 0, 40, 15));
            QCOMPARE(label->textColor(), QColor(97, 97, 97));
            QCOMPARE(label->textAlignment(), Qt::Alignment(Qt::AlignRight));
            QCOMPARE(label->font(), Font::systemFontOfSize(9));
        }
        QCOMPARE(praise->thingEndBadge() != nullptr, hasBadge);
        if (NumberBadge *badge = praise->thingEndBadge()) {
            // Against a button covering 0,0 to 35,30, the badge spans x 20 to 40 and y -10 to 10,
            // so it reaches past the right and top edges.
            QCOMPARE(badge->frame(), QRectF(20, -10, 20, 20));
            QVERIFY(badge->hideWhenZero());
            QVERIFY(!badge->isShowingValue());
            QVERIFY(!badge->shine() && !badge->shadow());
            QCOMPARE(badge->strokeWidth(), 0.0);
            QCOMPARE(badge->fillColor(), QColor(0xF8, 0x12, 0x34));
            QCOMPARE(badge->alignment(), Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(badge->font(), Font::systemFontOfSize(9));
        }
    }

    void aPraiseGoesThroughOnce_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("countBefore");
        QTest::addColumn<QString>("countAfter");
        QTest::newRow("comment praise: its label counts on") << "评论点赞" << "10" << "11";
        // A blank label counts as 0, so one praise makes it 1.
        QTest::newRow("comment praise from a blank label") << "评论点赞" << "" << "1";
        QTest::newRow("article praise: its badge counts on") << "文章点赞" << "8" << "9";
        QTest::newRow("the button alone") << "bare" << "" << "";
    }

    void aPraiseGoesThroughOnce()
    {
        QFETCH(QString, form);
        QFETCH(QString, countBefore);
        QFETCH(QString, countAfter);
        PraiseView *praise = place(form, QStringLiteral("no"));
        setCount(praise, countBefore);
        // Holds the answer back so that the second tap falls while the first request is still
        // under way.
        m_stage->harness.portal().setBehaviour(goodaddPath, RouteBehaviour::fromName(QStringLiteral("late"), 400));

        tap(praise);
        // The flag is set within the tap itself, before an answer can arrive. It drops again on
        // success, so islike(), not isPraise(), tells that the praise was accepted.
        QVERIFY(praise->isPraise());
        // A second tap while the first is under way sends nothing.
        tap(praise);
        // The checks that follow do not wait, so the image, the burst, the count and the delegate
        // call must all be in place by the time islike() reads "yes".
        QTRY_VERIFY(praise->islike() == QLatin1String("yes"));
        QCOMPARE(m_successes, 1);
        QCOMPARE(m_failures, 0);
        QVERIFY(!praise->isPraise());
        QVERIFY(showsImage(praise, "Like-Blue"));
        QVERIFY(praise->fireWorkButton()->isBursting());
        QCOMPARE(countOf(praise), countAfter);
        if (!countAfter.isEmpty())
            QCOMPARE(praise->numPraise(), countAfter.toLongLong());

        const QList<PostedRequest> posted = m_stage->harness.portal().posted(goodaddPath);
        QCOMPARE(posted.size(), 1);
        // The first four fields are left unchecked; the rest must be exactly these three, in this
        // order.
        QCOMPARE(posted.first().fieldNames().mid(4), (QStringList{"titleid", "type", "resourceid"}));
        QCOMPARE(posted.first().field(QStringLiteral("titleid")), QStringLiteral("10010"));
        QCOMPARE(posted.first().field(QStringLiteral("type")), QStringLiteral("1"));
        // place() sets no resourceid. QString compares null and empty as equal, so it is the list
        // of names above that proves the field was sent at all.
        QCOMPARE(posted.first().field(QStringLiteral("resourceid")), QString());

        // Praised: further taps send nothing.
        tap(praise);
        // A request that should not happen cannot be polled for, so the test gives it time to turn
        // up before counting.
        QTest::qWait(300);
        QCOMPARE(m_stage->harness.portal().posted(goodaddPath).size(), 1);
        QCOMPARE(countOf(praise), countAfter);
    }

    void aRefusedPraiseChangesNothing_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("praised from this device before") << "praised";
        QTest::newRow("an answer without result") << "errorCode";
        QTest::newRow("an answer that does not parse") << "brokenJson";
    }

    void aRefusedPraiseChangesNothing()
    {
        QFETCH(QString, refusal);
        PraiseView *praise = place(QStringLiteral("评论点赞"), QStringLiteral("no"));
        setCount(praise, QStringLiteral("10"));
        // This row is refused by the portal's own record of the earlier praise; the other two get
        // their refusal from a behaviour set by name.
        if (refusal == QLatin1String("praised"))
            praiseFromThisDevice(QStringLiteral("10010"), QStringLiteral("1"));
        else
            m_stage->harness.portal().setBehaviour(goodaddPath, RouteBehaviour::fromName(refusal));
        // Absorbs what praiseFromThisDevice() has already posted: from a baseline of 1, the first
        // tap makes 2 and the repeated one 3.
        const qsizetype sentBefore = m_stage->harness.portal().posted(goodaddPath).size();

        tap(praise);
        QTRY_COMPARE(m_stage->harness.portal().posted(goodaddPath).size(), sentBefore + 1);
        QTRY_VERIFY(!praise->isPraise());
        // Leaves time for a late delegate call, so that the zero below means none was made. A
        // refusal reports neither success nor failure.
        QTest::qWait(100);
        QCOMPARE(praise->islike(), QStringLiteral("no"));
        QVERIFY(showsImage(praise, "Like.png"));
        QVERIFY(!praise->fireWorkButton()->isBursting());
        QCOMPARE(countOf(praise), QStringLiteral("10"));
        QCOMPARE(m_successes + m_failures, 0);

        // A new tap asks again.
        tap(praise);
        QTRY_COMPARE(m_stage->harness.portal().posted(goodaddPath).size(), sentBefore + 2);
    }

    void aFailedPraiseTellsTheDelegate_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("answers");
        QTest::newRow("dropped, to a delegate that answers") << "drop" << true;
        QTest::newRow("server error page, to a delegate that answers") << "http500" << true;
        QTest::newRow("dropped, to a delegate that does not answer") << "drop" << false;
    }

    void aFailedPraiseTellsTheDelegate()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, answers);
        PraiseView *praise = place(QStringLiteral("文章点赞"), QStringLiteral("no"));
        setCount(praise, QStringLiteral("8"));
        // Replaces the callbacks that place() installed with empty ones; the view must then get
        // through the failure without calling them.
        if (!answers)
            praise->setDelegate({});
        m_stage->harness.portal().setBehaviour(goodaddPath, RouteBehaviour::fromName(behaviour));
        // Has to come before the tap. It also demands the message: QtTest fails the row if no info
        // line starting with "error=" is logged.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));

        tap(praise);
        // Cannot pass too early, since the tap has already set isPraise() by the time it returns.
        QTRY_VERIFY(!praise->isPraise());
        QCOMPARE(m_failures, answers ? 1 : 0);
        QCOMPARE(m_successes, 0);
        QCOMPARE(praise->islike(), QStringLiteral("no"));
        QVERIFY(showsImage(praise, "Like.png"));
        QCOMPARE(countOf(praise), QStringLiteral("8"));

        // A new tap asks again; the portal kept the praise before its answer failed, so it
        // turns this one down.
        m_stage->harness.portal().clearBehaviours();
        // Counted afresh after the failure, so that sent + 1 stands for the new tap alone.
        const qsizetype sent = m_stage->harness.portal().posted(goodaddPath).size();
        tap(praise);
        QTRY_COMPARE(m_stage->harness.portal().posted(goodaddPath).size(), sent + 1);
        QTRY_VERIFY(!praise->isPraise());
        QCOMPARE(praise->islike(), QStringLiteral("no"));
    }

    void aViewMadePraisedSendsNothing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("comment praise") << "评论点赞";
        QTest::newRow("the button alone") << "bare";
    }

    void aViewMadePraisedSendsNothing()
    {
        QFETCH(QString, form);
        PraiseView *praise = place(form, QStringLiteral("yes"));
        // True here with no request running: a view made with "yes" starts with the flag set.
        QVERIFY(praise->isPraise());
        QVERIFY(showsImage(praise, "Like-Blue"));
        tap(praise);
        QTest::qWait(300);
        QVERIFY(m_stage->harness.portal().posted(goodaddPath).isEmpty());
    }

    void aViewGoneBeforeTheAnswerHearsNothing()
    {
        PraiseView *praise = place(QStringLiteral("评论点赞"), QStringLiteral("no"));
        m_stage->harness.portal().setBehaviour(goodaddPath, RouteBehaviour::fromName(QStringLiteral("late"), 200));
        tap(praise);
        // Waiting for the request to arrive puts the delete between the request and its delayed
        // answer, which is the case under test.
        QTRY_COMPARE(m_stage->harness.portal().posted(goodaddPath).size(), 1);
        delete praise;
        // Longer than the delay of 200, so the answer has had its chance to reach a callback.
        QTest::qWait(500);
        QCOMPARE(m_successes + m_failures, 0);
    }

private:
    // A view of the form on the screen, praising "10010" of type "1", reporting to this test.
    PraiseView *place(const QString &form, const QString &islike)
    {
        // "bare" is no isFrom; it selects the constructor that takes none. The 65 by 60 size is
        // what the row for the button alone expects its frame to fill.
        PraiseView *praise = form == QLatin1String("bare") ? new PraiseView(QRectF(120, 90, 65, 60), islike)
                                                            : new PraiseView(QRectF(120, 90, 65, 60), form, islike);
        praise->setTitleid(QStringLiteral("10010"));
        praise->setType(QStringLiteral("1"));
        // The callbacks capture the test, not the view, so the counters can still be read after a
        // view is deleted.
        praise->setDelegate({[this] { ++m_successes; }, [this] { ++m_failures; }});
        m_screen->view()->addSubview(praise);
        return praise;
    }

    static void setCount(PraiseView *praise, const QString &count)
    {
        // A form has a label, a badge or neither; with neither, this does nothing. The badge takes
        // a number, so text that is no number would become 0.
        if (praise->fireLable())
            praise->fireLable()->setText(count);
        if (praise->thingEndBadge())
            praise->thingEndBadge()->setValue(count.toLongLong());
    }

    static QString countOf(PraiseView *praise)
    {
        // Mirrors setCount(): the label's text as it stands, the badge's value as digits, and an
        // empty string for a form without a count.
        if (praise->fireLable())
            return praise->fireLable()->text();
        if (praise->thingEndBadge())
            return QString::number(praise->thingEndBadge()->value());
        return {};
    }

    static bool showsImage(PraiseView *praise, const char *name)
    {
        // Compares pixels, so it holds even when the view and the test loaded the image
        // separately.
        return praise->fireWorkButton()->imageForState(Button::State::Normal).toImage()
            == Image::named(QString::fromLatin1(name)).toImage();
    }

    void tap(PraiseView *praise)
    {
        // The touch is handed to the window, so the button's centre is mapped into window
        // coordinates first.
        FireworksButton *button = praise->fireWorkButton();
        Touch::tap(m_stage->window.get(), button->mapTo(m_stage->window.get(), button->rect().center()));
    }

    // The praise this device sends first, straight through the service.
    void praiseFromThisDevice(const QString &titleid, const QString &type)
    {
        bool answered = false;
        QObject owner;
        // The service is a temporary, gone when this statement ends, while owner lives on through
        // the wait below. The last callback is left empty, so without a reply answered stays false
        // and the wait fails.
        PraiseService(&owner).requestPraise({{QStringLiteral("titleid"), titleid}, {QStringLiteral("type"), type}},
                                            [&](const PraiseReply &) { answered = true; }, {});
        QVERIFY(Touch::waitFor([&] { return answered; }));
    }
};

// The moc file is included after the class because Q_OBJECT is used in a .cpp file, and the
// generated code needs the full class definition.
PORTAL_TEST(PraiseViewTest)
#include "PraiseViewTest.moc"
