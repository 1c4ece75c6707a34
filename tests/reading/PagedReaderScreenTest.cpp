/*
 * Opens the paged article reader on made-up articles and checks how it talks to its opener, its
 * page source and its toolbar. The reader reports through a delegate whose callbacks write into a
 * ReaderCalls, and the tests compare that record with the reader's own state. Neighbouring pages
 * are obtained by putting the data source's question directly, while real turns are made with
 * simulated finger drags. Each data row gets its own stage, and the reader is built before it is
 * pushed because some calls are expected from its constructor.
 */
#include "ListScreenStage.h"
#include "Finger.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestRegistry.h"

#include "reading/ArticleCommentViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BaseInfoPageViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/FavouriteToggle.h"
#include "widgets/ToolBarView.h"

#include "platform/ui/PageViewController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"

#include <QTest>

using namespace platform;

namespace {

// The same count gives equal records each time, so a test can build the list again and compare
// with it. Record n has id 8400 + n, so index 1 is "8401"; resource id and type are the same
// throughout.
QList<TitleEntity> readerArticles(int count)
{
    QList<TitleEntity> records;
    for (int n = 0; n < count; ++n) {
        TitleEntity record;
        record.strInfoId = QString::number(8400 + n);
        record.strInfoTitle = QStringLiteral("翻页文章%1").arg(n);
        record.strInfoSubtext = QStringLiteral("第%1篇的摘要").arg(n);
        record.strInfoTime = QStringLiteral("1262304000000");
        record.infoType = QStringLiteral("2");
        record.strInfoResourceId = QStringLiteral("31");
        records.append(record);
    }
    return records;
}

// What the reader told its opener.
struct ReaderCalls
{
    // Rows are kept as lists rather than counts, so order and repeats show up in a comparison.
    int getMore = 0;
    QList<int> read;
    QList<int> scrolledTo;
    int backs = 0;
};

// The callbacks hold a reference to calls, which must therefore outlive their use. Without
// takesBack the back callback stays unset, and that absence is what makes the reader pop itself.
BaseInfoPageViewControllerDelegate readerListening(ReaderCalls &calls, bool takesBack)
{
    BaseInfoPageViewControllerDelegate delegate;
    delegate.getMoreDelegate = [&calls] { ++calls.getMore; };
    delegate.scanningInfoListViewControllerIsReadWithCurrentNum = [&calls](int row) { calls.read.append(row); };
    delegate.scrollTableViewToCurrentCell = [&calls](int row) { calls.scrolledTo.append(row); };
    if (takesBack)
        delegate.backToViewController = [&calls] { ++calls.backs; };
    return delegate;
}

// Recognises the favourite button's state by comparing its image with the two known pictures. The
// fallback text equals neither name, so a failed comparison reports something readable.
QString readerPicture(Button *button)
{
    const QImage shown = button->imageForState(Button::State::Normal).toImage();
    for (const QString &name : {QStringLiteral("toolBar_collect.png"), QStringLiteral("toolBar_after_collect.png")}) {
        if (Image::named(name).toImage() == shown)
            return name;
    }
    return QStringLiteral("<another picture>");
}

// At rest the page on screen sits one width into the scroll view: with a width of 320 the offset
// must be within 0.5 of 320, with no drag or deceleration left. Gives false if that does not
// happen in time.
bool readerAtRest(BaseInfoPageViewController *reader)
{
    ScrollView *scroll = reader->pageViewController()->scrollView();
    return Touch::waitFor([scroll] {
        return !scroll->isDragging() && !scroll->isDecelerating() && qAbs(scroll->contentOffset().x() - scroll->bounds().width()) < 0.5;
    });
}

} // namespace

// The paged reader: when it asks its list for more, which pages lie either side, what a turn
// changes and what its toolbar does.
class PagedReaderScreenTest : public QObject
{
    Q_OBJECT

    BaseInfoPageViewController *open(int count, int pageSize, int index, ReaderCalls &calls, bool takesBack = false)
    {
        return new BaseInfoPageViewController(QRectF(0, 0, 320, 568), index, readerArticles(count), pageSize, 0, std::nullopt,
                                              readerListening(calls, takesBack));
    }

    // The page after or before the one on screen, as the page view controller asks; the caller
    // owns it.
    static std::unique_ptr<ViewController> neighbour(BaseInfoPageViewController *reader, bool after)
    {
        // Puts the question a turn would put, but turns nothing, so the reader's index and current
        // page stay put. The result is null at either end of the list. Asking for the page after
        // can itself make the reader ask for more.
        PageViewController *pages = reader->pageViewController();
        const PageViewControllerDataSource source = pages->dataSource();
        const auto &question = after ? source.viewControllerAfterViewController : source.viewControllerBeforeViewController;
        return std::unique_ptr<ViewController>(question(pages, reader->currentPage()));
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<ListScreenStage>();
        QVERIFY(m_stage->ready());
    }

    void cleanup() { m_stage.reset(); }

    // On unsigned values: at the last three of a list at least a page long. Asked at set-up, and
    // again whenever the page after the one on screen is asked for.
    void asksForMoreNearTheEnd_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("atOpen");
        QTest::addColumn<int>("afterNext");

        // For two articles 2 - 3 wraps round on unsigned values to a huge number, which no index
        // reaches. So even the last article of two, with page size 0, asks for nothing.
        QTest::newRow("2 articles, page size 1") << 2 << 1 << 0 << 0 << 0;
        QTest::newRow("2 articles, page size 2") << 2 << 2 << 0 << 0 << 0;
        QTest::newRow("2 articles, page size 0, the last") << 2 << 0 << 1 << 0 << 0;
        // 10 - 3 = 7 is the first index that asks: once at set-up and once more for the next page,
        // making 2. Index 6 stays below it and never asks.
        QTest::newRow("10 of 10 at 7") << 10 << 10 << 7 << 1 << 2;
        QTest::newRow("10 of 10 at 8") << 10 << 10 << 8 << 1 << 2;
        QTest::newRow("10 of 10 at 6") << 10 << 10 << 6 << 0 << 0;
        // Index 7 is near enough to the end, but 10 articles are fewer than the page size of 11,
        // so nothing is asked.
        QTest::newRow("10 of 11 at 7: the list is short of a page") << 10 << 11 << 7 << 0 << 0;
        // The smallest list that can ask: 3 - 3 = 0, so the first article already counts as near
        // the end.
        QTest::newRow("3 of 3 at 0") << 3 << 3 << 0 << 1 << 2;
    }

    void asksForMoreNearTheEnd()
    {
        QFETCH(int, count);
        QFETCH(int, pageSize);
        QFETCH(int, index);
        QFETCH(int, atOpen);
        QFETCH(int, afterNext);
        ReaderCalls calls;
        auto *reader = open(count, pageSize, index, calls);
        // The view loads in the constructor: the first page is in place before anything shows it.
        QCOMPARE(calls.getMore, atOpen);
        // Opening counts as reading, so the starting row is reported once before the reader is
        // pushed.
        QCOMPARE(calls.read, QList<int>{index});
        QVERIFY(reader->currentPage());
        QCOMPARE(reader->pageViewController()->viewControllers(), QList<ViewController *>{reader->currentPage()});
        m_stage->push(reader);
        // Holding the page in a unique_ptr deletes it at the end of the test, since it was never
        // put on screen.
        const std::unique_ptr<ViewController> next = neighbour(reader, true);
        QCOMPARE(calls.getMore, afterNext);
        // Being asked for a neighbour must not move the reader; that is left to a completed turn.
        QCOMPARE(reader->indexOfPage(), index);
    }

    // No page before the first nor after the last; the neighbours carry their places.
    void pagesStopAtTheEnds_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("before"); // -1: none
        QTest::addColumn<int>("after");
        QTest::newRow("first") << 0 << -1 << 1;
        QTest::newRow("middle") << 1 << 0 << 2;
        QTest::newRow("last") << 2 << 1 << -1;
    }

    void pagesStopAtTheEnds()
    {
        QFETCH(int, index);
        QFETCH(int, before);
        QFETCH(int, after);
        ReaderCalls calls;
        // Three articles against a page size of 20 keep the list short of a page, so asking for
        // more plays no part here.
        auto *reader = open(3, 20, index, calls);
        m_stage->push(reader);
        QCOMPARE(reader->currentPage()->myIndex(), index);
        QCOMPARE(reader->currentPage()->dataObject(), readerArticles(3).at(index));
        for (const auto &[isAfter, expected] : {std::pair{false, before}, std::pair{true, after}}) {
            const std::unique_ptr<ViewController> page = neighbour(reader, isAfter);
            auto *article = qobject_cast<BaseInfoArticalViewController *>(page.get());
            // A missing page turns into -1, the same value the data uses for "none", so one
            // comparison covers both cases.
            QCOMPARE(article ? article->myIndex() : -1, expected);
            if (article)
                QCOMPARE(article->dataObject(), readerArticles(3).at(expected));
        }
        // Building the neighbours must not mark them as read; the opening article stays the only
        // entry.
        QCOMPARE(calls.read, QList<int>{index});
    }

    // Only a completed turn moves the reader on: it marks the new article read and shows whether
    // it is kept. A turn the finger abandons changes nothing.
    void onlyACompletedTurnCounts_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("completed") << true;
        QTest::newRow("abandoned") << false;
    }

    void onlyACompletedTurnCounts()
    {
        QFETCH(bool, complete);
        // Article 1 is made a favourite before the reader opens while article 0 is not, so the
        // button's picture tells which of them it reflects.
        QVERIFY(FavouriteToggle::toggle(readerArticles(2).at(1)));
        ReaderCalls calls;
        auto *reader = open(2, 20, 0, calls);
        m_stage->push(reader);
        // The drag needs a page that is really on screen, so the test waits for it before touching
        // anything.
        QTRY_VERIFY(reader->currentPage()->isOnScreen());
        // A QPointer becomes null if the page is destroyed during the turn, so a new page at the
        // same address cannot be mistaken for the first.
        QPointer<BaseInfoArticalViewController> first = reader->currentPage();
        Button *favourite = reader->toolBar()->collectButton();
        const QString keep = QStringLiteral("toolBar_collect.png");
        QCOMPARE(readerPicture(favourite), keep);

        ScrollView *scroll = reader->pageViewController()->scrollView();
        if (complete) {
            // A pull of 280 points to the left on a 320 wide page, far enough to complete the
            // turn.
            Finger::drag(scroll, QPoint(300, 200), QPoint(20, 200), 10, 16);
        } else {
            // The finger goes 140 points left, which takes the offset from 320 towards 460, past
            // the 400 checked below. It then returns to 190, ten points from its start, before
            // lifting.
            Finger::press(scroll, QPoint(200, 200));
            Finger::moveTo(scroll, QPoint(200, 200), QPoint(60, 200), 7, 40);
            // The next article lies half in view before the finger turns back.
            QVERIFY(scroll->contentOffset().x() > 400);
            Finger::moveTo(scroll, QPoint(60, 200), QPoint(190, 200), 7, 40);
            Finger::lift(scroll, QPoint(190, 200), 40);
        }
        // Index, page and button are read only after the scrolling has settled, because a turn
        // still in motion has no outcome yet.
        QVERIFY(readerAtRest(reader));

        const int shown = complete ? 1 : 0;
        QCOMPARE(reader->indexOfPage(), shown);
        QCOMPARE(reader->currentPage()->myIndex(), shown);
        // A completed turn must bring a different page object, while an abandoned one must keep
        // the very same object rather than an equal copy.
        QCOMPARE(reader->currentPage() == first, !complete);
        // The 0 comes from opening and the 1 from the completed turn; an abandoned turn adds
        // nothing.
        QCOMPARE(calls.read, complete ? QList<int>({0, 1}) : QList<int>{0});
        QCOMPARE(readerPicture(favourite), complete ? QStringLiteral("toolBar_after_collect.png") : keep);
    }

    // The toolbar acts on the article on screen: its comments, its favourite, its source page,
    // and the font size of its page.
    void toolbarActsOnTheArticleOnScreen()
    {
        ReaderCalls calls;
        // Opens at the middle article of three, so an action that used the first or the last
        // record would show. The article address lets the page load from the portal.
        auto *reader = new BaseInfoPageViewController(QRectF(0, 0, 320, 568), 1, readerArticles(3), 20, 2,
                                                      m_stage->harness.portalUrl() + QStringLiteral("/Interface/art/article.jsp"),
                                                      readerListening(calls, false));
        SideMenuController *root = m_stage->push(reader);
        QVERIFY(PageScript::waitForFirstLoad(reader->currentPage()));
        const TitleEntity onScreen = readerArticles(3).at(1);

        Touch::tap(reader->toolBar()->commentButton());
        // The stack now holds the root, the reader and the comments. The push may still be under
        // way when the tap returns, hence the polling.
        QTRY_COMPARE(root->viewControllers().size(), 3);
        auto *comments = qobject_cast<ArticleCommentViewController *>(root->topViewController());
        QVERIFY(comments);
        QCOMPARE(comments->resourceid(), QStringLiteral("31"));
        QCOMPARE(comments->titleid(), QStringLiteral("8401"));
        QCOMPARE(comments->ctype(), QStringLiteral("1"));
        // Popping without animation puts the reader back on top at once, ready for the next tap.
        root->popViewController(false);

        Touch::tap(reader->toolBar()->collectButton());
        QVERIFY(FavouriteToggle::isSaved(onScreen));
        QVERIFY(ShownMessages::waitForHud(reader->view(), {}, ShownMessages::Phase::Laid));
        QCOMPARE(readerPicture(reader->toolBar()->collectButton()), QStringLiteral("toolBar_after_collect.png"));
        // The second tap undoes the first, so the test covers saving as well as taking out.
        Touch::tap(reader->toolBar()->collectButton());
        QVERIFY(!FavouriteToggle::isSaved(onScreen));

        Touch::tap(reader->toolBar()->originButton());
        QTRY_COMPARE(root->viewControllers().size(), 3);
        auto *source = qobject_cast<BaseWebViewViewController *>(root->topViewController());
        QVERIFY(source);
        // Both sides come from the page on screen, and a page with no original address must hand
        // over an empty string.
        QCOMPARE(source->urlString(), reader->currentPage()->originalUrl().value_or(QString()));
        root->popViewController(false);

        Touch::tap(reader->toolBar()->setFontButton());
        SegmentedControl *sizes = nullptr;
        // The assignment sits inside the retried condition, so the search repeats until the
        // control appears and leaves it in sizes. The extra parentheses keep it a plain
        // expression.
        QTRY_VERIFY((sizes = ViewQuery::first<SegmentedControl>(m_stage->window.get())));
        QCOMPARE(sizes->selectedSegmentIndex(), 1);
        // Emitting the signal stands in for a tap on a segment. Choosing segment 2 must store 3,
        // and the same 3 must reach the page already open.
        emit sizes->valueChanged(2);
        QCOMPARE(BaseInfoPageLocalStorage().getFontSize().toInt(), 3);
        QCOMPARE(reader->currentPage()->fontDelta(), 3);
    }

    // Back tells the list where the reader stands; an opener that takes the reader back keeps it
    // from popping itself.
    void backTellsTheListAndPops_data()
    {
        QTest::addColumn<bool>("takesBack");
        QTest::newRow("the opener takes it back") << true;
        QTest::newRow("the reader pops itself") << false;
    }

    void backTellsTheListAndPops()
    {
        QFETCH(bool, takesBack);
        ReaderCalls calls;
        auto *reader = open(4, 20, 2, calls, takesBack);
        SideMenuController *root = m_stage->push(reader);
        Touch::tap(reader->toolBar()->backButton());
        // The list is told the row in both cases, whether or not the opener takes the reader back.
        QCOMPARE(calls.scrolledTo, QList<int>{2});
        QCOMPARE(calls.backs, takesBack ? 1 : 0);
        // This opener only counts the call and pops nothing, so root and reader remain, making 2.
        // Without the callback the reader removes itself and 1 is left.
        QTRY_COMPARE(root->viewControllers().size(), takesBack ? 2 : 1);
    }

    // A longer list from the opener replaces the reader's, and pages reach into it.
    void aLongerListIsTakenIn()
    {
        ReaderCalls calls;
        auto *reader = open(2, 2, 1, calls);
        m_stage->push(reader);
        // Index 1 is the last of two articles, so there is no page after it until the list grows.
        QVERIFY(!neighbour(reader, true));
        reader->reloadInfoPageDataList(readerArticles(5));
        QCOMPARE(reader->infoPageDataList(), readerArticles(5));
        // The reader still stands at index 1, so the next page is index 2, which exists only in
        // the list of five.
        const std::unique_ptr<ViewController> next = neighbour(reader, true);
        QVERIFY(next);
        QCOMPARE(qobject_cast<BaseInfoArticalViewController *>(next.get())->myIndex(), 2);
    }

private:
    std::unique_ptr<ListScreenStage> m_stage;
};

PORTAL_TEST(PagedReaderScreenTest)
#include "PagedReaderScreenTest.moc"
