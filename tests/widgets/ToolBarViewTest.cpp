#include "TestRegistry.h"
#include "Touch.h"
#include "ViewStage.h"

#include "widgets/ToolBarView.h"

#include "platform/ui/Font.h"

#include <optional>

using namespace platform;

namespace {
using Name = std::optional<QString>;

const QString background = QStringLiteral("toolBar_background.png");
const QString back = QStringLiteral("toolBar_sback.png");
const QString font = QStringLiteral("toolBar_fontSet.png");
const QString comment = QStringLiteral("toolBar_comment.png");
const QString collect = QStringLiteral("toolBar_collect.png");
const QString share = QStringLiteral("toolBar_intransit.png");
const QString origin = QStringLiteral("toolBar_original.png");

QList<Button *> buttonsInOrder(const ToolBarView &bar)
{
    return {bar.backButton(), bar.commentButton(), bar.setFontButton(), bar.collectButton(), bar.shareButton(), bar.originButton()};
}
} // namespace

class ToolBarViewTest : public QObject
{
    Q_OBJECT

private slots:
    void linesUpItsButtons_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QList<double>>("xs");

        const QStringList all{"back", "font", "comment", "collect", "share", "origin"};
        QTest::newRow("all six") << all << QList<double>{5, 79, 126, 173, 220, 267};
        // A missing button counts as an empty frame at x 0: the next one goes to x 13.
        QTest::newRow("back, favourite, source page") << QStringList{"back", "collect", "origin"}
                                                      << QList<double>{5, -1, -1, 13, -1, 13};
        QTest::newRow("no comment") << QStringList{"back", "font", "collect", "share", "origin"}
                                    << QList<double>{5, -1, 13, 60, 107, 154};
        QTest::newRow("no font size") << QStringList{"back", "comment", "collect", "share", "origin"}
                                      << QList<double>{5, 79, -1, 13, 60, 107};
    }

    void linesUpItsButtons()
    {
        QFETCH(QStringList, given);
        QFETCH(QList<double>, xs);
        ViewStage stage;
        QVERIFY(stage.ready());
        auto pick = [&](const char *key, const QString &name) { return given.contains(QLatin1String(key)) ? Name(name) : Name(); };

        ToolBarView bar(background, pick("back", back), pick("font", font), pick("comment", comment), pick("collect", collect),
                        pick("share", share), pick("origin", origin));

        QCOMPARE(bar.frame(), QRectF(0, 524, 320, 44));
        QCOMPARE(bar.background()->frame(), QRectF(0, 0, 320, 44));
        // x of back, comment, font size, favourite, share and source page; -1 for one not made.
        QList<double> chain;
        for (Button *button : buttonsInOrder(bar)) {
            chain.append(button ? button->frame().x() : -1);
            if (button)
                QCOMPARE(button->frame(), QRectF(button->frame().x(), 4, 34, 34));
        }
        QCOMPARE(chain, xs);
        QCOMPARE(bar.thingEndBadge() != nullptr, given.contains(QStringLiteral("comment")));
    }

    void pressedButtonsShowTheirSelectedPictures()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        ToolBarView bar(background, back, font, comment, collect, share, origin);
        for (Button *button : {bar.backButton(), bar.commentButton(), bar.setFontButton(), bar.shareButton(), bar.originButton()}) {
            QVERIFY(!button->imageForState(Button::State::Normal).isNull());
            QVERIFY(!button->imageForState(Button::State::Highlighted).isNull());
            QVERIFY(button->imageForState(Button::State::Highlighted).toImage() != button->imageForState(Button::State::Normal).toImage());
        }
        // The favourite button has no pressed look of its own.
        QCOMPARE(bar.collectButton()->imageForState(Button::State::Highlighted).toImage(),
                 bar.collectButton()->imageForState(Button::State::Normal).toImage());
    }

    void pressesReachOnlyADelegateThatAnswers_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("delegateGone");
        QTest::addColumn<bool>("heard");
        QTest::newRow("answered") << true << false << true;
        QTest::newRow("not answered") << false << false << false;
        QTest::newRow("delegate gone") << true << true << false;
    }

    void pressesReachOnlyADelegateThatAnswers()
    {
        QFETCH(bool, answers);
        QFETCH(bool, delegateGone);
        QFETCH(bool, heard);
        ViewStage stage;
        QVERIFY(stage.ready());
        auto *bar = new ToolBarView(background, back, font, comment, collect, share, origin);
        stage.view->addSubview(bar);

        QStringList calls;
        auto screen = std::make_unique<QObject>();
        ToolBarViewDelegate delegate;
        delegate.object = screen.get();
        if (answers) {
            delegate.actionBack = [&] { calls << "back"; };
            delegate.actionComment = [&] { calls << "comment"; };
            delegate.actionSetFont = [&] { calls << "font"; };
            delegate.actionCollect = [&] { calls << "collect"; };
            delegate.actionShare = [&] { calls << "share"; };
            delegate.actionOrigin = [&] { calls << "origin"; };
        }
        bar->setDelegate(delegate);
        if (delegateGone)
            screen.reset();

        int ownActions = 0;
        QObject listening;
        for (Button *button : buttonsInOrder(*bar)) {
            connect(button, &Button::touchUpInside, &listening, [&] { ++ownActions; });
            Touch::tap(button);
        }
        // The owner's own actions run either way.
        QCOMPARE(ownActions, 6);
        QCOMPARE(calls, heard ? QStringList({"back", "comment", "font", "collect", "share", "origin"}) : QStringList());
    }

    void badgeShowsTheCommentCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("twelve") << 12 << true;
    }

    void badgeShowsTheCommentCount()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        ViewStage stage;
        QVERIFY(stage.ready());
        auto *bar = new ToolBarView(background, back, font, comment, collect, share, origin);
        stage.view->addSubview(bar);
        NumberBadge *badge = bar->thingEndBadge();

        badge->setValue(count);

        QCOMPARE(badge->parentWidget(), bar->commentButton());
        QCOMPARE(badge->frame(), QRectF(20, 0, 20, 20));
        QCOMPARE(badge->fillColor(), QColor(248, 18, 52));
        QCOMPARE(badge->textColor(), QColor(Qt::white));
        QCOMPARE(Font::pointSize(badge->font()), 9.0);
        QVERIFY(!badge->shine() && !badge->shadow());
        QCOMPARE(badge->strokeWidth(), 0.0);
        QCOMPARE(badge->isShowingValue(), shown);
        QCOMPARE(badge->isVisible(), shown);
    }
};

PORTAL_TEST(ToolBarViewTest)
#include "ToolBarViewTest.moc"
