/*
 * Builds card views by hand on the stage's view, fills them with made-up items and compares
 * frames, texts, pictures and taps with fixed values. Items come from cardItem() and items(), go
 * in through setBaseCardEntity() or setCellData(), and are read back from the labels, the scroll
 * view and the delegate. Pictures arrive later than the call that asks for them, so they are
 * awaited, while layout is compared at once. The last test stacks one card's views in their places
 * on the screen and takes a screenshot.
 */
#include "ListScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseCardListBigCell.h"
#include "columns/BaseCardListHeardView.h"
#include "columns/BaseCardListImageCell.h"
#include "columns/BaseCardListtTileCell.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

#include <QTest>

using namespace platform;

namespace {
// The time is set three hours before now, in milliseconds and as text, so that the time label
// reads "3小时前" whenever the test runs. The source is the text the item cell test expects in the
// source label.
BaseCardEntity cardItem(const QString &title, const QString &pictures)
{
    BaseCardEntity item;
    item.strInfoTitle = title;
    item.strInfoPic = pictures;
    item.strSource = QStringLiteral("山河资源部");
    item.strInfoTime = QString::number(QDateTime::currentMSecsSinceEpoch() - 3 * 3600 * 1000);
    return item;
}
} // namespace

// The views of a card: the head slider, the two item cells and the section header.
class CardListScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void theHeadSliderPagesAndHandsOverTheShownItem_data()
    {
        // The rows give the items at first, the swipes before the first tap, the items after the
        // refill, and the index the second tap must report. An index of -1 means that the second
        // tap must report nothing.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("swipes");
        QTest::addColumn<int>("refill");
        QTest::addColumn<int>("tappedAfterRefill");

        QTest::newRow("one item") << 1 << 0 << 1 << 0;
        QTest::newRow("three items, refilled with as many") << 3 << 2 << 3 << 0;
        QTest::newRow("three items, refilled with fewer") << 3 << 2 << 1 << 0;
        QTest::newRow("three items, refilled with none: the tap is turned away") << 3 << 2 << 0 << -1;
    }

    void theHeadSliderPagesAndHandsOverTheShownItem()
    {
        QFETCH(int, count);
        QFETCH(int, swipes);
        QFETCH(int, refill);
        QFETCH(int, tappedAfterRefill);
        auto *cell = new BaseCardListBigCell(QRectF(7, 0, 306, 170));
        m_stage->view->addSubview(cell);
        cell->show();
        QList<QPair<QString, int>> taps;
        BaseCardListBigCellDelegate delegate;
        // QList::at() must not be given an index outside the list, so a stale index after a refill
        // would stop the test here instead of passing unnoticed.
        delegate.BannerPicTap = [&taps](const QList<BaseCardEntity> &list, int index) {
            taps.append({list.at(index).strInfoTitle.value_or(QString()), index});
        };
        cell->setDelegate(delegate);
        cell->setBaseCardEntity(items(QStringLiteral("第一张卡片"), count));
        cell->setCellData();

        // The slider leaves 10 points free at the left, right and bottom of the 306 by 170 cell,
        // which gives 286 by 160. A page is as wide as the slider, so three items need a content
        // width of 3 * 286 = 858.
        QCOMPARE(cell->bigImageScrollView()->frame(), QRectF(10, 0, 286, 160));
        QCOMPARE(cell->bigImageScrollView()->contentSize(), QSizeF(count * 286.0, 160));
        QCOMPARE(cell->bigImageScrollView()->findChildren<ImageView *>().size(), count);
        QCOMPARE(cell->pageControl()->numberOfPages(), count);
        QVERIFY(cell->pageControl()->hidesForSinglePage());

        // A swipe of 230 points to the left turns one page. The loop waits for the slider to come
        // to rest on each page before the next swipe: the offsets are 286 and then 572.
        for (int page = 1; page <= swipes; ++page) {
            Touch::swipe(cell->bigImageScrollView(), QPoint(260, 80), QPoint(30, 80));
            QTRY_COMPARE(cell->bigImageScrollView()->contentOffset().x(), page * 286.0);
        }
        QCOMPARE(cell->currentIndex(), swipes);
        QCOMPARE(cell->pageControl()->currentPage(), swipes);
        Touch::tap(cell->bigImageScrollView(), QPoint(140, 80));
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().second, swipes);

        // A refill starts the new card on its first page, so a tap never points past its items.
        cell->setBaseCardEntity(items(QStringLiteral("第二张卡片"), refill));
        cell->setCellData();
        QCOMPARE(cell->bigImageScrollView()->findChildren<ImageView *>().size(), refill);
        QCOMPARE(cell->currentIndex(), 0);
        Touch::tap(cell->bigImageScrollView(), QPoint(140, 80));
        // With no items left the tap must not reach the delegate, so the count stays at the one
        // tap made before the refill.
        if (tappedAfterRefill < 0) {
            QCOMPARE(taps.size(), 1);
            return;
        }
        QCOMPARE(taps.size(), 2);
        // Titles count from 1 and indexes from 0, so index 0 goes with the title ending in " 1".
        QCOMPARE(taps.at(1), qMakePair(QStringLiteral("第二张卡片 %1").arg(tappedAfterRefill + 1), tappedAfterRefill));
    }

    void itemCellsShowTextAndPicture_data()
    {
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QRectF>("titleFrame");
        QTest::addColumn<QRectF>("sourceFrame");

        // In both layouts the source label ends at 296, 10 points before the cell's right edge:
        // 176 + 120 and 126 + 170. Without a picture the title starts at 10 instead of 108.
        QTest::newRow("picture cell") << true << QRectF(108, 10, 195, 51) << QRectF(176, 65, 120, 10);
        QTest::newRow("title cell") << false << QRectF(10, 10, 286, 51) << QRectF(126, 65, 170, 10);
    }

    void itemCellsShowTextAndPicture()
    {
        QFETCH(bool, withPicture);
        QFETCH(QRectF, titleFrame);
        QFETCH(QRectF, sourceFrame);
        // The two classes are different pointer types, so one branch is cast to the shared base to
        // give the conditional expression a type.
        CardItemCell *cell = withPicture ? static_cast<CardItemCell *>(new BaseCardListImageCell(QRectF(7, 0, 306, 90)))
                                         : new BaseCardListtTileCell(QRectF(7, 0, 306, 90));
        m_stage->view->addSubview(cell);
        cell->show();
        const QString longTitle = QStringLiteral("山河资源部召开新闻发布会介绍全国国土空间规划纲要编制情况及下一步工作安排和重点任务");
        // The shown item is the second of two, so a cell that ignored the index would show "前一条"
        // and fail below.
        cell->setCellData({cardItem(QStringLiteral("前一条"), {}), cardItem(longTitle, {})}, 1);

        QCOMPARE(cell->titleLable()->frame(), titleFrame);
        QCOMPARE(cell->sourceLable()->frame(), sourceFrame);
        QCOMPARE(cell->bottomBorder()->frame(), QRectF(0, 89, 306, 1));
        QCOMPARE(cell->sourceLable()->text(), QStringLiteral("山河资源部"));
        QCOMPARE(cell->timeLable()->text(), QStringLiteral("3小时前"));
        const QStringList lines = cell->titleLable()->visibleLines();
        // The title is too long for two lines at either width, so the second must end in an
        // ellipsis (U+2026).
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));

        cell->setHighlighted(true);
        QCOMPARE(cell->contentView()->backgroundColor(), QColor(200, 200, 200));
        cell->setHighlighted(false);
        QCOMPARE(cell->contentView()->backgroundColor(), QColor(Qt::white));

        // The cast gives null for the title cell, which skips the picture checks. An item with an
        // empty picture address leaves the placeholder in place.
        if (auto *pictureCell = qobject_cast<BaseCardListImageCell *>(cell)) {
            const QImage placeholder = Image::named(QStringLiteral("infoDefalt.png")).toImage();
            QCOMPARE(pictureCell->imageView()->image().toImage(), placeholder);
            // The full-size address is asked for as given.
            pictureCell->setCellData({cardItem(longTitle, m_stage->pictureUrl(QStringLiteral("big.png")) + QStringLiteral(",x.png"))}, 0);
            // The picture is loaded after setCellData() returns, so the test first waits for the
            // placeholder to go and then compares the pixels.
            QTRY_VERIFY(pictureCell->imageView()->image().toImage() != placeholder);
            QCOMPARE(pictureCell->imageView()->image().toImage(), QImage::fromData(ListScreenStage::picture(QStringLiteral("/pic/source/big.png"))));
        }
    }

    void aCardSectionLooksRight()
    {
        auto *header = new BaseCardListHeardView(QRectF(0, 0, 320, 50));
        header->titleName()->setText(QStringLiteral("政策解读"));
        header->titleTime()->setText(QStringLiteral("3小时前"));
        QCOMPARE(header->bottomView()->frame(), QRectF(7, 20, 306, 30));
        // The name may run on to the time's frame: a name of 100 points on the device is wider here.
        QCOMPARE(header->titleName()->frame(), QRectF(12, 5, 182, 20));
        // The time starts where the name ends: 12 + 182 = 194.
        QCOMPARE(header->titleTime()->frame(), QRectF(194, 5, 100, 20));
        header->titleName()->setText(QStringLiteral("第47个世界地球日"));
        QVERIFY(header->titleName()->showsWholeText());
        header->titleName()->setText(QStringLiteral("政策解读"));
        QCOMPARE(header->titleName()->textColor(), QColor(49, 104, 183));
        m_stage->view->addSubview(header);

        // The views follow each other without gaps: header to 50, slider to 220, picture cell to
        // 310, title cell to 400.
        auto *head = new BaseCardListBigCell(QRectF(7, 50, 306, 170));
        QList<BaseCardEntity> slider;
        for (int i = 0; i < 3; ++i)
            slider.append(cardItem(QStringLiteral("图片 %1").arg(i), m_stage->pictureUrl(QStringLiteral("card%1.png").arg(i))));
        head->setBaseCardEntity(slider);
        head->setCellData();
        m_stage->view->addSubview(head);

        // Entry 0 stands in the slider's place, and the two cells take entries 1 and 2. Entry 2
        // has no picture, as suits the title cell.
        const QList<BaseCardEntity> list{cardItem(QStringLiteral("图片"), {}),
                                         cardItem(QStringLiteral("山河资源部印发关于加强耕地保护的通知"), m_stage->pictureUrl(QStringLiteral("thumb.png"))),
                                         cardItem(QStringLiteral("全国山河资源系统法治建设工作会议召开"), {})};
        auto *image = new BaseCardListImageCell(QRectF(7, 220, 306, 90));
        image->setCellData(list, 1);
        m_stage->view->addSubview(image);
        auto *title = new BaseCardListtTileCell(QRectF(7, 310, 306, 90));
        title->setCellData(list, 2);
        m_stage->view->addSubview(title);
        for (QWidget *part : QList<QWidget *>{header, head, image, title})
            part->show();

        const QImage placeholder = Image::named(QStringLiteral("infoDefalt.png")).toImage();
        // Waiting here keeps the screenshot from showing the placeholder in the picture cell.
        QTRY_VERIFY(image->imageView()->image().toImage() != placeholder);
        QVERIFY(!m_stage->screenshot(QStringLiteral("card-section.png")).isNull());
    }

private:
    QList<BaseCardEntity> items(const QString &title, int count) const
    {
        QList<BaseCardEntity> result;
        // Titles are numbered from 1 but picture names from 0, so the first item is "… 1" with
        // s0.png. A count of 0 gives an empty list.
        for (int i = 0; i < count; ++i)
            result.append(cardItem(QStringLiteral("%1 %2").arg(title).arg(i + 1), m_stage->pictureUrl(QStringLiteral("s%1.png").arg(i))));
        return result;
    }
};

PORTAL_TEST(CardListScreenTest)
#include "CardListScreenTest.moc"
