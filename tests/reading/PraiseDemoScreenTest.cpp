/*
 * Opens the praise demonstration screen in a test window and checks its layout, the message each
 * kind of praise outcome brings, and the back button's call to its delegate. The tests get the
 * screen from open() and pick its praise views by position. They tap through the window and then
 * wait for the portal to log the request and for the view to finish. A portal behaviour has to be
 * set before the tap, because the tap sends the request. Each data row needs a portal that has
 * forgotten earlier praises, which init() provides with a new stage.
 */
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "WebScreenStage.h"

#include "reading/PraiseDemoViewController.h"
#include "reading/PraiseView.h"
#include "widgets/TopView.h"

#include "platform/ui/FireworksButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberBadge.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace platform;

// The praise demonstration screen: its bar and three praise views, the messages their praises
// bring, and back.
class PraiseDemoScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenStage> m_stage;

    inline static const QString goodaddPath = QStringLiteral("/app/interfaces/goodadd.do");

private slots:
    void init()
    {
        m_stage = std::make_unique<WebScreenStage>();
        QVERIFY(m_stage->ready());
    }

    void cleanup() { m_stage.reset(); }

    void showsABarAndThreePraiseViews()
    {
        PraiseDemoViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->view()->backgroundColor(), QColor(Qt::white));
        TopView *bar = screen->topView();
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("点赞功能"));
        QCOMPARE(bar->background()->backgroundColor(), QColor(0x31, 0x68, 0xB7));
        // Both sides are turned into images so that the pixels are compared.
        QCOMPARE(bar->leftButton()->imageForState(Button::State::Normal).toImage(),
                 Image::named(QStringLiteral("backButton.png")).toImage());
        QVERIFY(!bar->rightButton());

        const QList<PraiseView *> views = praiseViews(screen);
        // Stops the test before at() is called with an index that does not exist.
        QCOMPARE(views.size(), 3);
        QCOMPARE(views.at(0)->frame(), QRectF(10, 100, 70, 20));
        QCOMPARE(views.at(0)->isFrom(), PraiseView::commentPraise);
        QCOMPARE(views.at(0)->fireLable()->text(), QStringLiteral("10"));
        QCOMPARE(views.at(0)->titleid(), QStringLiteral("10010"));
        QCOMPARE(views.at(1)->frame(), QRectF(120, 90, 65, 60));
        QCOMPARE(views.at(1)->isFrom(), PraiseView::articlePraise);
        // The starting value that a successful praise raises by one;
        // theArticleAndTheBareButtonPraiseTheSameItem waits for 9.
        QCOMPARE(views.at(1)->thingEndBadge()->value(), 8);
        QCOMPARE(views.at(1)->titleid(), QStringLiteral("10011"));
        QCOMPARE(views.at(2)->frame(), QRectF(200, 90, 35, 30));
        QCOMPARE(views.at(2)->isFrom(), QString());
        QCOMPARE(views.at(2)->fireWorkButton()->frame(), QRectF(0, 0, 35, 30));
        // The same id as the second view. With the same type "1" as well, the two stand for one
        // item on the portal.
        QCOMPARE(views.at(2)->titleid(), QStringLiteral("10011"));
        for (PraiseView *praise : views) {
            QCOMPARE(praise->type(), QStringLiteral("1"));
            QCOMPARE(praise->islike(), QStringLiteral("no"));
        }
    }

    void aPraiseSaysHowItWent_data()
    {
        // The position in praiseViews(): 0 is the comment praise, 1 the article praise, 2 the bare
        // button.
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("message");
        QTest::newRow("comment praise through") << 0 << "" << "点赞成功！";
        QTest::newRow("article praise through") << 1 << "" << "点赞成功！";
        QTest::newRow("the bare button through") << 2 << "" << "点赞成功！";
        QTest::newRow("dropped") << 0 << "drop" << "网络原因点赞失败！";
        QTest::newRow("server error page") << 1 << "http500" << "网络原因点赞失败！";
        // An empty message means that no message may appear, in contrast to the two rows above,
        // where the failure is reported on screen.
        QTest::newRow("a refusal says nothing") << 2 << "errorCode" << "";
    }

    void aPraiseSaysHowItWent()
    {
        QFETCH(int, view);
        QFETCH(QString, behaviour);
        QFETCH(QString, message);
        PraiseDemoViewController *screen = open();
        QVERIFY(screen);
        m_stage->harness.portal().setBehaviour(goodaddPath, RouteBehaviour::fromName(behaviour));
        // An announced message must really arrive, or Qt Test fails the row. So this demands the
        // log line for these two behaviours as well as keeping it out of the output.
        if (behaviour == QLatin1String("drop") || behaviour == QLatin1String("http500"))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        PraiseView *praise = praiseViews(screen).at(view);

        tap(praise->fireWorkButton());
        QTRY_VERIFY(!m_stage->harness.portal().posted(goodaddPath).isEmpty());
        // The request is logged before its answer is handled, so the view has to drop its praise
        // state before the messages are read.
        QTRY_VERIFY(!praise->isPraise());
        // Gives a message time to appear; the refusal row needs this, as it expects none.
        QTest::qWait(100);
        QCOMPARE(ShownMessages::texts(screen->view()), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void theArticleAndTheBareButtonPraiseTheSameItem()
    {
        PraiseDemoViewController *screen = open();
        QVERIFY(screen);
        const QList<PraiseView *> views = praiseViews(screen);
        tap(views.at(1)->fireWorkButton());
        QTRY_COMPARE(views.at(1)->thingEndBadge()->value(), 9);
        // Waits for the first praise's message to go away, so that one found at the end could only
        // come from the second tap.
        QTRY_VERIFY(ShownMessages::texts(screen->view()).isEmpty());

        // The portal has this device's praise of "10011" already.
        tap(views.at(2)->fireWorkButton());
        // The log holds both taps, so two requests show that the second button did send its own.
        QTRY_COMPARE(m_stage->harness.portal().posted(goodaddPath).size(), 2);
        QTRY_VERIFY(!views.at(2)->isPraise());
        QTest::qWait(100);
        QCOMPARE(views.at(2)->islike(), QStringLiteral("no"));
        QVERIFY(ShownMessages::texts(screen->view()).isEmpty());
    }

    void backAsksTheDelegateWhenItAnswers_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("a delegate that answers") << true;
        QTest::newRow("no answer: nothing happens") << false;
    }

    void backAsksTheDelegateWhenItAnswers()
    {
        QFETCH(bool, answers);
        PraiseDemoViewController *screen = open();
        QVERIFY(screen);
        int asked = 0;
        if (answers)
            screen->setDelegate({[&] { ++asked; }});
        tap(screen->topView()->leftButton());
        // When no delegate is set there is no event to wait for, so both rows use a fixed pause.
        QTest::qWait(100);
        QCOMPARE(asked, answers ? 1 : 0);
        // The delegate here just counts, and the screen stays: the button by itself does not pop
        // it.
        QVERIFY(screen->isOnScreen());
        QCOMPARE(m_stage->navigation->topViewController(), screen);
    }

private:
    // Returns null when the push fails. QVERIFY leaves just the function it stands in, so each
    // caller has to check the result itself.
    PraiseDemoViewController *open()
    {
        auto *screen = new PraiseDemoViewController;
        return m_stage->push(screen) ? screen : nullptr;
    }

    // The tests rely on the order of this list, since they address the views by index.
    static QList<PraiseView *> praiseViews(PraiseDemoViewController *screen)
    {
        return ViewQuery::allOf<PraiseView>(screen->view());
    }

    // Finds the view's centre and converts it to window coordinates, so the tap goes in through
    // the window. For the bare button, 35 by 30, the centre is (17, 14) before the conversion. The
    // view must be a descendant of the window for mapTo to work.
    void tap(QWidget *view) { Touch::tap(m_stage->window.get(), view->mapTo(m_stage->window.get(), view->rect().center())); }
};

PORTAL_TEST(PraiseDemoScreenTest)
#include "PraiseDemoScreenTest.moc"
