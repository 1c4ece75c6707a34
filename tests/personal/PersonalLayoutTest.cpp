/*
 * Opens the user menu's screens on a stage of a given size and checks how they are laid out and
 * drawn. A test asks openAt() for a screen by name; that builds a fresh PersonalStage, and open()
 * makes the screen, pushes it and waits until its first content has settled. The tests then either
 * inspect the widgets, through LayoutCheck or label by label, or grab the window as a picture and
 * read single pixels. The stage is shared through m_stage and dropped after each data row, so a
 * screen pointer is good for one row.
 */
#include "DatabaseTest.h"
#include "LayoutCheck.h"
#include "PersonalStage.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ScreenMakers.h"
#include "columns/ListCell.h"
#include "personal/BaseFeedbackViewController.h"
#include "personal/ClientVersionController.h"
#include "personal/FeedbackForm.h"
#include "personal/LoginDao.h"
#include "personal/MessageViewController.h"
#include "personal/MySubscribelistViewController.h"
#include "personal/MySubscriptionTableController.h"
#include "personal/PhoneCodeViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/PhoneRegisteredViewController.h"
#include "personal/SettingViewController.h"
#include "personal/SubscribeService.h"
#include "personal/SubscribeViewController.h"
#include "personal/ThirdPartyLoginViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "reading/CollectionViewController.h"
#include "widgets/TopView.h"

#include <QTest>

#include <functional>

using namespace platform;

namespace {

// A list reaching the foot of the screen shows its last row cut by the screen's edge, as any
// scrolled content is; scrolled so that a row ends at its foot, every row it shows is whole.
void endListsOnARow(QWidget *window)
{
    for (TableView *table : window->findChildren<TableView *>()) {
        const QList<IndexPath> rows = table->indexPathsForVisibleRows();
        // A hidden table does not matter to the picture, and one without visible rows has no last
        // row to ask for.
        if (!table->isVisibleTo(window) || rows.isEmpty())
            continue;
        const double height = table->bounds().height();
        const double last = table->rectForRowAtIndexPath(rows.last()).bottom();
        // A list 400 high at offset 0 whose last visible row ends at 430 is scrolled to 30, so it
        // shows 30 to 430 and ends with that row. A last row that ends above the foot leaves the
        // offset alone.
        if (last > table->contentOffset().y() + height)
            table->setContentOffset(QPointF(0, last - height));
    }
}

QList<QSize> screenSizes()
{
    return {QSize(320, 568), QSize(375, 667)};
}

void addSizeRows()
{
    // Serves the tests whose only column is the size; the rows are named like "320x568".
    QTest::addColumn<QSize>("size");
    for (const QSize size : screenSizes())
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

bool nearly(const QColor &color, const QColor &expected)
{
    // One step of tolerance in each channel absorbs the rounding of blended colours: grey 170 at
    // half opacity over 241 gives 205.5, which may be drawn as 205 or 206, and both match an
    // expected 206.
    return qAbs(color.red() - expected.red()) <= 1 && qAbs(color.green() - expected.green()) <= 1
        && qAbs(color.blue() - expected.blue()) <= 1;
}

} // namespace

// The user menu's screens as a new user first sees them, filled from the sample portal, at the
// two screen sizes.
class PersonalLayoutTest : public DatabaseTest
{
    Q_OBJECT

private:
    // Set by openAt() and emptied by cleanup(); null between data rows.
    std::unique_ptr<PersonalStage> m_stage;

    // Pushes the screen and waits until what it shows first has settled.
    ViewController *show(ViewController *screen, const std::function<bool()> &settled)
    {
        // Null stands for a push that was refused as well as for content that did not settle
        // within ten seconds, so callers need one check for both.
        if (!m_stage->push(screen))
            return nullptr;
        return Touch::waitFor(settled, 10000) ? screen : nullptr;
    }

    // Null covers three cases: the stage is not ready, open() failed, or the screen that came up
    // is not a Screen. Callers must verify the result before they use it.
    template<typename Screen>
    Screen *openAt(const QSize &size, const QString &name)
    {
        m_stage = std::make_unique<PersonalStage>(*m_harness, size);
        return m_stage->ready() ? qobject_cast<Screen *>(open(name)) : nullptr;
    }

    // Turns a data row's name into a settled screen. The screens that pass a condition which is
    // true at once are taken as settled straight after the push; the others wait for their
    // content. A name without a branch ends in null, so a mistyped row fails its test instead of
    // passing unseen.
    ViewController *open(const QString &name)
    {
        if (name == QLatin1String("settings"))
            return show(new SettingViewController, [] { return true; });
        if (name == QLatin1String("about")) {
            auto *about = new ClientVersionController;
            return show(about, [about] { return !about->html().isEmpty(); });
        }
        if (name == QLatin1String("feedback")) {
            auto *feedback = new BaseFeedbackViewController;
            // Waits for exactly twenty opinions, the number noLineCrossesTheFeedbackList() counts
            // on to fill the list.
            return show(feedback, [feedback] { return feedback->datasOfFeed().size() == 20; });
        }
        if (name.startsWith(QLatin1String("message centre"))) {
            auto *messages = new MessageViewController(m_makers);
            // Having messages is not enough: the refresh control must have finished too, so that
            // the layout is judged at rest.
            if (!show(messages, [messages] { return !messages->meesageArray().isEmpty() && !messages->refreshControl()->isRefreshing(); }))
                return nullptr;
            // Scrolling waits until the messages are in, because the furthest offset depends on
            // the content. The name shares its start with "message centre", hence the prefix test
            // above.
            if (name.endsWith(QLatin1String("at its end")))
                messages->tableView()->setContentOffset(messages->tableView()->maximumContentOffset());
            return messages;
        }
        if (name == QLatin1String("my subscriptions") || name == QLatin1String("subscription catalogue")) {
            // The account has to be recorded before the screen is made, so that the screen opens
            // for a signed-in user.
            if (!LoginDao().doInsert({.loginid = QStringLiteral("u-7"), .name = QStringLiteral("绿水青山")}))
                return nullptr;
            auto *mine = new MySubscribelistViewController(m_makers);
            // Settled means both that the service holds no queue any more and that subscriptions
            // have arrived; either alone could be true too early.
            if (!show(mine, [mine] { return !mine->subscribeService()->queue() && !mine->mySublistData().isEmpty(); }))
                return nullptr;
            if (name == QLatin1String("my subscriptions"))
                return mine;
            // The catalogue is reached as a user reaches it, from the settled subscriptions screen
            // through its navigation bar, so the result is the new top screen and not the one
            // pushed here.
            Touch::tap(mine->navigationBar()->extraButton());
            return m_stage->waitForTop<SubscribeViewController>();
        }
        if (name == QLatin1String("favourites"))
            return show(new CollectionViewController(m_makers), [] { return true; });
        if (name == QLatin1String("social sign-in"))
            return show(new ThirdPartyLoginViewController, [] { return true; });
        if (name == QLatin1String("phone sign-in"))
            return show(new PhoneLoginViewController, [] { return true; });
        if (name == QLatin1String("phone code"))
            return show(new PhoneCodeViewController, [] { return true; });
        if (name == QLatin1String("phone registration"))
            return show(new PhoneRegisteredViewController, [] { return true; });
        return nullptr;
    }

private slots:
    void cleanup()
    {
        // The stage was built on the harness, so it goes before the base class tidies up. This
        // cleanup() hides the base class's, which therefore has to be called by name.
        m_stage.reset();
        DatabaseTest::cleanup();
    }

    // No text is cut where the screen did not choose to cut it, none runs past what its views
    // show, none lies over another.
    void textsShowWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // Each name must match a branch of open(). Twelve names at two sizes make 24 rows.
        const QStringList names{"settings", "about", "feedback", "message centre", "message centre at its end", "my subscriptions",
                                "subscription catalogue", "favourites", "social sign-in", "phone sign-in", "phone code",
                                "phone registration"};
        for (const QString &name : names) {
            for (const QSize size : screenSizes())
                QTest::addRow("%s %dx%d", qPrintable(name), size.width(), size.height()) << name << size;
        }
    }

    void textsShowWhole()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QVERIFY(openAt<ViewController>(size, name));
        // Must come before the check: a row cut by the screen's edge would otherwise count as cut
        // text.
        endListsOnARow(m_stage->window.get());
        const QStringList findings = LayoutCheck::findings(m_stage->window.get(), name);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
    }

    // The hint in the empty opinion shows both its lines, about the middle of the frame it is
    // given, and the contact field below stays in its place.
    void theFeedbackHintShowsWhole_data() { addSizeRows(); }

    void theFeedbackHintShowsWhole()
    {
        QFETCH(QSize, size);
        auto *feedback = openAt<BaseFeedbackViewController>(size, QStringLiteral("feedback"));
        QVERIFY(feedback);
        Label *hint = feedback->feedbacktTextPlaceholder();
        QVERIFY(hint->showsWholeText());
        // The lines are joined with nothing between them, so a character lost or added where the
        // text wraps would show as a difference.
        QCOMPARE(hint->visibleLines().join(QString()), FeedbackForm::hint);
        // The expected middle follows the width: 150 on a screen 320 wide, 177.5 on one 375 wide.
        // The contact field's top below is 187 at both sizes.
        QCOMPARE(hint->frame().center(), QPointF(size.width() / 2.0 - 10, 26));
        QCOMPARE(feedback->contactText()->frame().y(), 72 + 105 + 10.0);
    }

    // The opinions' white rows meet: no line of the grey list behind them crosses the list.
    void noLineCrossesTheFeedbackList_data() { addSizeRows(); }

    void noLineCrossesTheFeedbackList()
    {
        QFETCH(QSize, size);
        auto *feedback = openAt<BaseFeedbackViewController>(size, QStringLiteral("feedback"));
        QVERIFY(feedback);
        TableView *list = feedback->theTable();
        // The picture is of the whole window, so the list's place is mapped into window
        // coordinates. The bottom of a QRect is its last row of pixels, not the one after it,
        // which is why the loop below includes it.
        const QRect shown(list->mapTo(m_stage->window.get(), QPoint(0, 0)), list->size());
        const QImage picture = m_stage->window->grab().toImage();
        // Twenty opinions fill the list; left of their texts each row is white from top to foot.
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            QVERIFY2(picture.pixelColor(5, y) == QColor(Qt::white), qPrintable(QStringLiteral("pixel row %1").arg(y)));
    }

    // The settings rows and the subscriptions end on the line the screen gives them.
    void rowsDrawTheirBottomLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // Names the settings rows to look at. It stays empty for the subscriptions, where every
        // visible cell is checked instead.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QColor>("line");
        // Grey 170 at half opacity over the row's grey 241.
        const QColor hairline(206, 206, 206);
        for (const QSize size : screenSizes()) {
            QTest::addRow("settings %d", size.width()) << "settings" << size << QStringList{"版本", "清空缓存", "字体大小"} << QColor(215, 215, 215);
            QTest::addRow("my subscriptions %d", size.width()) << "my subscriptions" << size << QStringList{} << hairline;
        }
    }

    void rowsDrawTheirBottomLines()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(QStringList, rows);
        QFETCH(QColor, line);
        QVERIFY(openAt<ViewController>(size, name));
        QList<TableViewCell *> cells;
        if (auto *settings = qobject_cast<SettingViewController *>(m_stage->top())) {
            // Looks a row up by its title in the screen's own data, so the test does not depend on
            // the order of the settings.
            for (const QString &row : rows)
                cells.append(settings->tableView()->cellForRowAtIndexPath(IndexPath::forRow(int(settings->dataArray().indexOf(row)), 0)));
        } else {
            auto *mine = qobject_cast<MySubscribelistViewController *>(m_stage->top());
            QVERIFY(mine);
            cells = mine->mySublistTable()->tableView()->visibleCells();
            // All the subscriptions must be on screen; otherwise those scrolled out of sight would
            // go unchecked.
            QCOMPARE(cells.size(), mine->mySublistData().size());
        }
        const QImage picture = m_stage->window->grab().toImage();
        for (const TableViewCell *cell : std::as_const(cells)) {
            // A settings title that led to no cell fails here, before the pointer is used.
            QVERIFY(cell);
            // The last row of pixels inside the cell: in a cell 44 high this is its own y 43,
            // mapped into the window.
            const int foot = cell->mapTo(m_stage->window.get(), QPoint(0, cell->height() - 1)).y();
            // Sampling next to both edges and in the middle, at 1, 160 and 318 on a screen 320
            // wide, shows that the line is not inset at either side.
            for (const int x : {1, size.width() / 2, size.width() - 2})
                QVERIFY2(nearly(picture.pixelColor(x, foot), line),
                         qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(foot).arg(picture.pixelColor(x, foot).name())));
        }
    }

    // A pull refreshes the messages into cells handed out again: every title shows whole and
    // its frame holds just its lines, so that it starts at the top of its card.
    void messageTitlesAfterARefresh_data() { addSizeRows(); }

    void messageTitlesAfterARefresh()
    {
        QFETCH(QSize, size);
        auto *messages = openAt<MessageViewController>(size, QStringLiteral("message centre"));
        QVERIFY(messages);
        TableView *list = messages->tableView();
        Scrolling::pullDown(list);
        // Opening the screen posted the first request and the pull posts the second. Waiting for
        // the second comes first, since before it the refresh control may still be idle and the
        // next check would pass too soon.
        QTRY_COMPARE(m_harness->portal().posted(QStringLiteral("/app/interfaces/pushinfolist.do")).size(), 2);
        QTRY_VERIFY(!messages->refreshControl()->isRefreshing() && Scrolling::isResting(list));
        endListsOnARow(m_stage->window.get());
        const QStringList findings = LayoutCheck::findings(m_stage->window.get(), QStringLiteral("message centre"));
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        const QFont titleFont = Font::systemFontOfSize(ListCell::titleFontSize);
        for (TableViewCell *cell : list->visibleCells()) {
            for (const Label *label : cell->findChildren<Label *>()) {
                // Titles are told from a cell's other labels by their font together with an
                // unlimited number of lines.
                if (label->font() != titleFont || label->numberOfLines() != 0)
                    continue;
                // Compares the frame's height with what the text needs at the frame's own width. A
                // reused cell that kept a frame 60 high for a text needing 40 would be off by 20
                // and fail; less than one is left for rounding.
                QVERIFY2(qAbs(label->frame().height() - label->sizeThatFits(label->frame().width()).height()) < 1,
                         qPrintable(label->text()));
            }
        }
    }

private:
    // Handed to the screens that take makers. As a member of the test it outlives each row's
    // stage, which cleanup() drops.
    ScreenMakers m_makers;
};

PORTAL_TEST(PersonalLayoutTest)
#include "PersonalLayoutTest.moc"
