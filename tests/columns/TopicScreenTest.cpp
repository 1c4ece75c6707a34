/*
 * Opens a topic list in the stage's window through open() and follows it by its rows, its flags
 * and the requests the portal has recorded. Show types are first checked as plain lookups of cell
 * identifier and height, then as real cells in the table. Paging ties three things together: the
 * topics in dataList(), haveMore(), which adds the "more" row, and the Stample field of each
 * request, which tells the portal where the next page starts. The slider cell is also tested by
 * itself, without a screen around it.
 */
#include "ColumnFixtures.h"
#include "ListScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/TopicBase.h"
#include "columns/TopicDetailCell.h"
#include "columns/TopicNoPicCell.h"
#include "columns/TopicNormalCell.h"
#include "columns/scrollPicCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

#include "RouteBehaviour.h"

#include <QTest>

using namespace platform;

namespace {



// Makes a topic of show type 107, the one that maps to the slider, with its picture addresses
// joined by commas as the cell expects them.
TopicEntity sliderTopic(const QStringList &pictures)
{
    TopicEntity topic;
    topic.strTopicName = QStringLiteral("山河资源“第三期”规划");
    topic.strShowType = QStringLiteral("107");
    topic.strTopicPic = pictures.join(QLatin1Char(','));
    return topic;
}

} // namespace

// The topic list: rows by show type, paging through the "more" row, refresh, failures, the slider.
class TopicScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void rowByShowType_data()
    {
        QTest::addColumn<std::optional<QString>>("showType");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<double>("height");
        QTest::newRow("107 slider") << std::optional<QString>("107") << "kTopPicLargerCell_8" << 220.0;
        QTest::newRow("105 title and picture") << std::optional<QString>("105") << "TopicNormalCell" << 90.0;
        QTest::newRow("103 title, detail, picture") << std::optional<QString>("103") << "TopicDetailCell" << 90.0;
        QTest::newRow("other value") << std::optional<QString>("101") << "TopicNoPicCell" << 90.0;
        // The type is read as a leading number: the blank before it and the letters after it are
        // ignored, so this counts as 107.
        QTest::newRow("number with trailing text") << std::optional<QString>(" 107xyz") << "kTopPicLargerCell_8" << 220.0;
        // Blank and missing types take the same plain row as an unknown number.
        QTest::newRow("blank") << std::optional<QString>("") << "TopicNoPicCell" << 90.0;
        QTest::newRow("missing") << std::optional<QString>() << "TopicNoPicCell" << 90.0;
    }

    void rowByShowType()
    {
        QFETCH(std::optional<QString>, showType);
        QFETCH(QString, identifier);
        QFETCH(double, height);
        QCOMPARE(TopicBase::cellIdentifierForShowType(showType), identifier);
        QCOMPARE(TopicBase::heightForShowType(showType), height);
    }

    void pagesThroughTheMoreRow()
    {
        TopicBase *screen = open();
        // The first page arrives in the background, so its five topics are waited for before
        // anything else is read.
        QTRY_COMPARE(screen->dataList().size(), 5);
        QVERIFY(!screen->isLoading());
        TableView *table = screen->tableView();
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("专题"));
        QCOMPARE(table->frame(), QRectF(0, 65, 320, 504));
        // Five topics and the "more" row, which is counted while haveMore() is true.
        QCOMPARE(table->numberOfRowsInSection(0), 6);
        // The first load sends an empty anchor, and its resourceid is the "1" that open() gives
        // the screen.
        QCOMPARE(m_stage->harness.portal().posted(ColumnFixtures::topicPath).first().field(QStringLiteral("Stample")), QString());
        QCOMPARE(m_stage->harness.portal().posted(ColumnFixtures::topicPath).first().field(QStringLiteral("resourceid")), QStringLiteral("1"));

        // Each row's cell is its show type's, at its height.
        const QList<QPair<QString, double>> expected{{"kTopPicLargerCell_8", 220}, {"TopicNormalCell", 90},
                                                     {"TopicDetailCell", 90}, {"TopicNormalCell", 90}};
        // These four rows take 220 + 3 * 90 = 490 points of the table's 504, so they are in view,
        // with cells to look at, before any scrolling.
        for (int row = 0; row < expected.size(); ++row) {
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            QVERIFY(cell);
            QCOMPARE(cell->reuseIdentifier(), expected.at(row).first);
            QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).height(), expected.at(row).second);
        }
        // The casts here and for row 2 are unchecked; they rest on the identifiers the loop above
        // has just compared.
        auto *slider = static_cast<scrollPicCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QCOMPARE(slider->captionLabel()->text(), QStringLiteral("山河资源“第三期”规划"));
        QVERIFY(!slider->pageControl()->isHidden());
        QCOMPARE(slider->pageControl()->numberOfPages(), slider->pictures().size());
        auto *detail = static_cast<TopicDetailCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        QCOMPARE(detail->titleLabel()->text(), QStringLiteral("全民爱地日"));
        QCOMPARE(detail->detailLabel()->frame(), QRectF(10, 38, 195, 50));
        QCOMPARE(detail->picture()->frame(), QRectF(206, 10, 88, 66));
        QCOMPARE(detail->panel()->frame(), QRectF(7, 5, 306, 85));
        QVERIFY(ListScreenStage::waitForPictures(table));
        QVERIFY(!m_stage->screenshot(QStringLiteral("topic-list.png")).isNull());

        // The "more" row coming into view asks for the page after the last topic, until none come.
        for (int page = 0; page < 4 && screen->haveMore(); ++page) {
            // The count is taken before the scroll, so a higher one proves that this scroll sent a
            // request. Waiting for isLoading() alone could pass too early, before the request has
            // begun.
            const int before = int(m_stage->harness.portal().posted(ColumnFixtures::topicPath).size());
            // The number of topics is also the index of the "more" row: with five topics, rows 0
            // to 4 are topics and row 5 is that one.
            table->scrollToRowAtIndexPath(IndexPath::forRow(int(screen->dataList().size()), 0), TableView::ScrollPosition::Bottom, false);
            QTRY_VERIFY(m_stage->harness.portal().posted(ColumnFixtures::topicPath).size() > before);
            QTRY_VERIFY(!screen->isLoading());
        }
        // The loop gives up after four turns, so a list that never ended would fail here instead
        // of scrolling on for good.
        QVERIFY(!screen->haveMore());
        QCOMPARE(screen->dataList().size(), 12);
        QCOMPARE(ColumnFixtures::topicNames(screen->dataList()).last(), QStringLiteral("地质科普"));
        QStringList anchors;
        for (const PostedRequest &request : m_stage->harness.portal().posted(ColumnFixtures::topicPath))
            anchors << request.field(QStringLiteral("Stample"));
        // Each anchor is the order of the last topic held at that moment: none, then 5, 10 and 12.
        // The request after 12 brings no topic, and that is what turns haveMore() off.
        QCOMPARE(anchors, (QStringList{"", "5", "10", "12"}));
        // The "more" row has gone, so rows and topics are equal in number.
        QCOMPARE(table->numberOfRowsInSection(0), 12);

        // A pull-down (at the top) asks again from the first topic's order and replaces the rows.
        table->setContentOffset(QPointF(0, 0));
        // The signal is sent by hand in place of a drag. The four requests made so far become
        // five.
        emit screen->refreshControl()->valueChanged();
        QTRY_COMPARE(m_stage->harness.portal().posted(ColumnFixtures::topicPath).size(), 5);
        QTRY_VERIFY(!screen->isLoading());
        // A refresh sends the first topic's order, 1, where the very first load sent an empty
        // anchor.
        QCOMPARE(m_stage->harness.portal().posted(ColumnFixtures::topicPath).last().field(QStringLiteral("Stample")), QStringLiteral("1"));
        // Five topics rather than 17 show that the reply replaced the twelve held before, and
        // paging can start over.
        QCOMPARE(screen->dataList().size(), 5);
        QVERIFY(screen->haveMore());
    }

    void failedFirstPageShowsNothing_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("connection dropped") << "drop";
        QTest::newRow("broken reply") << "brokenJson";
    }

    void failedFirstPageShowsNothing()
    {
        QFETCH(QString, behaviour);
        // Set before open(), so that the very first request already meets the failure.
        m_stage->harness.portal().setBehaviour(ColumnFixtures::topicPath, RouteBehaviour::fromName(behaviour));
        TopicBase *screen = open();
        QTRY_VERIFY(!screen->haveMore());
        QVERIFY(!screen->isLoading());
        QVERIFY(screen->dataList().isEmpty());
        // With no topics and haveMore() false there is not even a "more" row.
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 0);
    }

    void backButton_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("opener answers") << true;
        QTest::newRow("nobody answers: pops, but the list is the root") << false;
    }

    void backButton()
    {
        QFETCH(bool, answers);
        int calls = 0;
        TopicBaseDelegate delegate;
        // In the second data row the delegate's function stays empty, which leaves the screen to
        // go back by itself.
        if (answers)
            delegate.actionBack = [&] { ++calls; };
        TopicBase *screen = open(delegate);
        QTRY_VERIFY(screen->isOnScreen());
        screen->actionBack();
        Touch::tap(screen->navigationBar()->leftButton());
        // The direct call and the tap together reach the opener once.
        QCOMPARE(calls, answers ? 1 : 0);
        // The list is the root of its navigation stack, so going back must leave that one screen
        // in place.
        QCOMPARE(m_navigation->viewControllers().size(), 1);
    }

    void sliderPagesFollowThePictures()
    {
        const QString a = m_stage->pictureUrl("a.png"), b = m_stage->pictureUrl("b.png"), c = m_stage->pictureUrl("c.png");
        scrollPicCell cell(TableViewCell::Style::Default, scrollPicCell::identifier);
        cell.setCellData({sliderTopic({a})}, 0);
        QVERIFY(cell.pageControl()->isHidden());
        QCOMPARE(cell.pictures().size(), 1);

        // The same cell is used again, now for the second topic in the list. Its dots come back
        // after a one-picture topic, unlike those of TopPicLargerCell, which stay lost.
        cell.setCellData({sliderTopic({a}), sliderTopic({a, b, c})}, 1);
        QVERIFY(!cell.pageControl()->isHidden());
        QCOMPARE(cell.pageControl()->numberOfPages(), 3);
        // The dots take 16 points a page: 3 * 16 = 48.
        QCOMPARE(cell.pageControl()->frame().size(), QSizeF(48, 16));
        QCOMPARE(cell.pictures().size(), 3);
        // The third page starts at 2 * 320 = 640, and three pages make a strip of 960.
        QCOMPARE(cell.pictures().at(2)->frame(), QRectF(640, 0, 320, 220));
        QCOMPARE(cell.scrollView()->contentSize(), QSizeF(960, 220));

        // 480 / 320 = 1.5, which is rounded down to page 1.
        cell.scrollView()->setContentOffset(QPointF(480, 0));
        QCOMPARE(cell.pageControl()->currentPage(), 1);

        int taps = 0;
        // Called without a delegate first: this must do nothing, and the count of 1 comes from the
        // second call.
        cell.handleSingleTapFrom();
        cell.setDelegate({[&] { ++taps; }});
        cell.handleSingleTapFrom();
        QCOMPARE(taps, 1);
    }

private:
    // Puts a new list at the root of a new navigation controller in the stage's window. What the
    // portal should answer has to be arranged before this call.
    TopicBase *open(const TopicBaseDelegate &delegate = {})
    {
        auto *screen = new TopicBase(ColumnFixtures::topicPath, QStringLiteral("1"), delegate, 10);
        m_navigation = new NavigationController(screen);
        m_stage->window->setRootViewController(m_navigation);
        screen->view();
        return screen;
    }

    // Does not own the controller; it turns null by itself when the controller is deleted.
    QPointer<NavigationController> m_navigation;
};

PORTAL_TEST(TopicScreenTest)
#include "TopicScreenTest.moc"
