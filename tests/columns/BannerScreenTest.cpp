/*
 * Runs the banner controller against a staged portal and checks what it shows and what it posts.
 * Each test sets the stage first (the items handler, or cached rows and a flag), then opens a
 * controller, because opening starts the request; results that need the reply are awaited with
 * QTRY_COMPARE. Qt Test pairs a slot with its _data slot by name and calls cleanup() after each
 * row, which is where the controllers are deleted.
 */
#include "ListScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseBannerViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "util/FlagDao.h"
#include "util/ServerAddresses.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QTest>

using namespace platform;

namespace {
const QString bannerId = QStringLiteral("90");

// findChildren searches the whole tree under the scroll view and says nothing about position on
// screen, so a caller that cares about left-to-right order has to sort by frame.
QList<ImageView *> pages(BaseBannerViewController *banner)
{
    return banner->bigImageScrollView()->findChildren<ImageView *>();
}
} // namespace

// The picture banner over an article list: pages, dots, titles, taps and its requests.
class BannerScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    // Runs after a failed row too. A row may have opened one controller, the other or neither:
    // deleting null does nothing, and resetting the pointers keeps the next row from deleting the
    // same object again.
    void cleanup()
    {
        delete m_banner;
        m_banner = nullptr;
        delete m_list;
        m_list = nullptr;
        ListScreenTest::cleanup();
    }

    // pageXs holds the left edge of each picture, which is the item's index times 320. In the
    // first row the pictures sit at indexes 0, 2, 4 and 5, giving 0, 640, 1280 and 1600, while the
    // dots still count all six items.
    void pagesFollowThePictures_data()
    {
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QList<double>>("pageXs");
        QTest::addColumn<int>("dots");

        QTest::newRow("six items, some with pictures")
            << QStringList{"a.png", "", "c.png", "", "e.png", "f.png"} << QList<double>{0, 640, 1280, 1600} << 6;
        // With no picture at all there are no dots, although the strip is still three items (960)
        // wide.
        QTest::newRow("no item with a picture") << QStringList{"", " ", ""} << QList<double>{} << 0;
        QTest::newRow("one item") << QStringList{"a.png"} << QList<double>{0} << 1;
        // Only the first address of an item counts: "a.png,b.png" makes one page, and ",c.png"
        // none because its first address is empty. Both items still get a dot.
        QTest::newRow("two addresses, then a leading comma")
            << QStringList{"a.png,b.png", ",c.png"} << QList<double>{0} << 2;
    }

    void pagesFollowThePictures()
    {
        QFETCH(QStringList, pictures);
        QFETCH(QList<double>, pageXs);
        QFETCH(int, dots);
        // The handler runs later, when the request arrives, so it holds its own copy of pictures.
        m_stage->items = [this, pictures](const PostedRequest &) {
            QVariantList items;
            for (int i = 0; i < pictures.size(); ++i) {
                QStringList urls;
                // Blank names go into the reply unchanged; turning them into an address would make
                // them look like real pictures.
                for (const QString &name : pictures.at(i).split(','))
                    urls.append(name.trimmed().isEmpty() ? name : m_stage->pictureUrl(name));
                items.append(ListScreenStage::item(QString::number(900 + i), i + 1, QStringLiteral("图片新闻 %1").arg(i + 1),
                                                   QString(), urls.join(',')));
            }
            return items;
        };
        openBanner();
        QTRY_COMPARE(m_banner->tableDataList().size(), pictures.size());

        // The width follows the items, not the pages, so an item without a picture leaves a gap of
        // 320 instead of moving the later pages up.
        QCOMPARE(m_banner->bigImageScrollView()->contentSize(), QSizeF(pictures.size() * 320.0, 180));
        QList<double> xs;
        for (ImageView *page : pages(m_banner)) {
            xs.append(page->frame().x());
            QCOMPARE(page->frame().size(), QSizeF(320, 180));
            QCOMPARE(page->contentMode(), ImageView::ContentMode::ScaleAspectFill);
        }
        // Brings the pages into left-to-right order before they are compared with pageXs.
        std::sort(xs.begin(), xs.end());
        QCOMPARE(xs, pageXs);
        QCOMPARE(m_banner->pageControl()->numberOfPages(), dots);
        // A single dot is not drawn.
        QVERIFY(m_banner->pageControl()->hidesForSinglePage());
        // The title comes from the first item even in the row where no item has a picture.
        QCOMPARE(m_banner->titleLable()->text(), QStringLiteral("图片新闻 1"));
    }

    void aSwipeMovesTitleAndDotsAndATapHandsOverTheIndex_data()
    {
        QTest::addColumn<bool>("answersTap");
        QTest::newRow("delegate answers the tap") << true;
        // BannerPicTap stays unset in this row; the tap must then pass without any effect.
        QTest::newRow("delegate without the call") << false;
    }

    void aSwipeMovesTitleAndDotsAndATapHandsOverTheIndex()
    {
        QFETCH(bool, answersTap);
        m_stage->items = [this](const PostedRequest &) {
            QVariantList items;
            for (int i = 0; i < 3; ++i)
                items.append(ListScreenStage::item(QString::number(900 + i), i + 1, QStringLiteral("图片新闻 %1").arg(i + 1),
                                                   QString(), m_stage->pictureUrl(QStringLiteral("p%1.png").arg(i))));
            return items;
        };
        QList<int> tapped;
        BaseBannerViewControllerDelegate delegate;
        if (answersTap)
            delegate.BannerPicTap = [&tapped](const QList<TitleEntity> &list, int index) {
                // Size and index go into one flat list, so a single tap on the last of three pages
                // reads {3, 2} and a second call would show up as extra numbers.
                tapped.append(int(list.size()));
                tapped.append(index);
            };
        openBanner(delegate);
        QTRY_COMPARE(m_banner->tableDataList().size(), 3);

        ScrollView *strip = m_banner->bigImageScrollView();
        // Each swipe runs 240 to the left and must settle on exactly one page further, 320 and
        // then 640. Waiting for the offset keeps the second swipe from starting while the first is
        // still moving.
        for (int page = 1; page <= 2; ++page) {
            Touch::swipe(strip, QPoint(280, 90), QPoint(40, 90));
            QTRY_COMPARE(strip->contentOffset().x(), page * 320.0);
        }
        QCOMPARE(m_banner->currentIndex(), 2);
        QCOMPARE(m_banner->pageControl()->currentPage(), 2);
        QCOMPARE(m_banner->titleLable()->text(), QStringLiteral("图片新闻 3"));

        Touch::tap(strip, QPoint(160, 90));
        // Compared without waiting, so the tap has to reach the delegate before Touch::tap
        // returns.
        QCOMPARE(tapped, (answersTap ? QList<int>{3, 2} : QList<int>{}));
    }

    // orderType is only an expectation: openBanner() takes no order type, so every row has to name
    // the one the banner is opened with. maxId is the order id of the first cached item, or empty
    // without a cache.
    void theRequestAnchorsOnTheFirstCachedItem_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QString>("maxId");

        QTest::newRow("order type 1, cached") << "1" << true << "5";
        QTest::newRow("order type 1, nothing cached") << "1" << false << "";
    }

    void theRequestAnchorsOnTheFirstCachedItem()
    {
        QFETCH(QString, orderType);
        QFETCH(bool, cached);
        QFETCH(QString, maxId);
        // Cache and flag must be in the database before the banner opens, since the request built
        // on opening carries both.
        if (cached)
            ListScreenStage::cache(bannerId, 3, 5);
        ListScreenStage::stamp(bannerId, QStringLiteral("b7"));
        openBanner();
        // No waiting here: the cached rows have to be there as soon as the banner is opened.
        QCOMPARE(m_banner->tableDataList().size(), cached ? 3 : 0);
        QTRY_COMPARE(m_stage->posted().size(), 1);
        const PostedRequest request = m_stage->posted().first();
        QCOMPARE(request.field("type"), QStringLiteral("1"));
        QCOMPARE(request.field("resourceid"), bannerId);
        QCOMPARE(request.field("ordertype"), orderType);
        QCOMPARE(request.field("page"), QStringLiteral("6"));
        QCOMPARE(request.field("orderid"), maxId);
        // QString() equals an empty string in this comparison, so the row without a cache accepts
        // either an empty field or none.
        QCOMPARE(request.field("topid"), cached ? QStringLiteral("0") : QString());
        // The stored flag is posted in both rows, whether or not any items are cached.
        QCOMPARE(request.field("flag"), QStringLiteral("b7"));
    }

    void anArticleListOfKindTwoCarriesTheBanner()
    {
        // One handler answers both the list and its banner, told apart by resourceid. Ids from 900
        // and from 200 keep the two sets of items distinct.
        m_stage->items = [this](const PostedRequest &request) {
            QVariantList items;
            const bool banner = request.field(QStringLiteral("resourceid")) == bannerId;
            const QStringList titles = banner ? QStringList{QStringLiteral("全国山河资源工作会议在青岚召开"), QStringLiteral("春季植树造林全面展开")}
                                              : QStringList{QStringLiteral("山河资源部召开新闻发布会"), QStringLiteral("全国土地变更调查工作部署"),
                                                            QStringLiteral("海洋生态保护修复取得新进展"), QStringLiteral("地质灾害防治工作视频会议召开")};
            for (int i = 0; i < titles.size(); ++i)
                items.append(ListScreenStage::item(QString::number((banner ? 900 : 200) + i), i + 1, titles.at(i), QString(),
                                                   banner ? m_stage->pictureUrl(QStringLiteral("b%1.png").arg(i)) : QString()));
            return items;
        };
        m_list = new BaseInfoTableViewController(m_stage->makers, QRectF(0, 0, 320, 568), QStringLiteral("11"), QStringLiteral("1"),
                                                 QStringLiteral("20"), true, 2,
                                                 ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                 ServerAddresses::portalInterface(QStringLiteral("infolist.do")), QString(),
                                                 BaseInfoTableViewControllerDelegate(), nullptr);
        // Both are set before the list's view is first asked for; the banner is looked up right
        // after that, without waiting.
        m_list->setCommontype(QStringLiteral("2"));
        m_list->setBannerid(bannerId);
        m_stage->view->addSubview(m_list->view());
        // The banner belongs to the list's object tree, so m_banner stays null and deleting m_list
        // takes the banner along.
        auto *banner = m_list->findChild<BaseBannerViewController *>();
        QVERIFY(banner);
        QCOMPARE(m_list->tableView()->tableHeaderView(), banner->view());
        QCOMPARE(banner->view()->frame(), QRectF(0, 0, 320, 205));
        QTRY_COMPARE(banner->tableDataList().size(), 2);
        QTRY_COMPARE(m_list->tableDataList().size(), 4);

        // The stage records the list's own requests as well, so only those with the banner's
        // resourceid are counted; each comparison adds 0 or 1.
        const auto bannerRequests = [this] {
            int count = 0;
            for (const PostedRequest &request : m_stage->posted())
                count += request.field(QStringLiteral("resourceid")) == bannerId;
            return count;
        };
        QCOMPARE(bannerRequests(), 1);
        // Refreshing the list has to refresh its banner too, which raises the count from one to
        // two.
        m_list->pullToRefresh();
        QTRY_COMPARE(bannerRequests(), 2);

        // The pictures arrive after the items, so the screenshot waits for them.
        ListScreenStage::waitForPictures([banner] { return pages(banner); });
        QVERIFY(!m_stage->screenshot(QStringLiteral("article-list-with-banner.png")).isNull());
    }

private:
    // Frame and delegate are set before view() is first called. The banner is created without a
    // parent, so cleanup() has to delete it.
    void openBanner(const BaseBannerViewControllerDelegate &delegate = {})
    {
        m_banner = new BaseBannerViewController(bannerId, QStringLiteral("1"), QStringLiteral("6"),
                                                ServerAddresses::portalInterface(QStringLiteral("infolist.do")));
        m_banner->setBannerFrame(QRectF(0, 0, 320, 205));
        m_banner->setDelegate(delegate);
        m_stage->view->addSubview(m_banner->view());
    }

    // Both are owned by this class and null unless the current row opened them.
    BaseBannerViewController *m_banner = nullptr;
    BaseInfoTableViewController *m_list = nullptr;
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included at
// the end.
PORTAL_TEST(BannerScreenTest)
#include "BannerScreenTest.moc"
