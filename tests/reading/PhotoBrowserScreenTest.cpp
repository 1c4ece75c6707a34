/*
 * Presents the photo browser over the root navigation with pictures served by the sample portal,
 * then works it through taps and swipes. The shared helper sets index, opener, pictures and
 * optional record before presenting, and hands back the screen once it is visible. Results are
 * read where they end up: the bar and caption, the favourites store, the album folder or the
 * presenting controller. Favourites and album files are counted against what was there before, so
 * those tests put their starting content in place before acting.
 */
#include "Finger.h"
#include "PictureStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "scaffold/OpenerMarkers.h"
#include "scaffold/RootNavigation.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/CollectionDao.h"
#include "reading/FavouriteToggle.h"

#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// Used whole for the "n/5" counters and cut to the first two or three where the number of pictures
// does not matter.
const QStringList fivePictures{QStringLiteral("city.jpg"), QStringLiteral("farmland.jpg"), QStringLiteral("ocean.jpg"),
                               QStringLiteral("survey.jpg"), QStringLiteral("wetland.jpg")};

// Gives the picture as a QImage, so a button's image can be compared by its pixels.
QImage named(const QString &name)
{
    return Image::named(name).toImage();
}

QString captionText(BasePhotoBrowserViewController *screen, int tag)
{
    return ViewQuery::textOf(ViewQuery::byTag(screen->captionView(), tag));
}

} // namespace

// The photo browser screen: its bar for each opener, the caption following the page, saving
// the picture shown to the album and the picture set's favourite, through real taps and swipes
// on pictures the sample portal serves.
class PhotoBrowserScreenTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PictureStage> m_stage;

    // Presented over the root navigation, as an article page opens it; on screen once it returns.
    BasePhotoBrowserViewController *open(const QStringList &addresses, int index, const QString &isFrom,
                                         const std::optional<TitleEntity> &record = std::nullopt)
    {
        // Everything is set before the screen is presented, and the order should stay so, since
        // showing it builds the bar and caption from these values. Without a record setTitleEntity
        // is not called at all.
        auto *screen = new BasePhotoBrowserViewController;
        screen->setIndex(index);
        screen->setIsFrom(isFrom);
        screen->setDataList(PictureStage::photos(addresses));
        if (record)
            screen->setTitleEntity(*record);
        RootNavigation::present(screen);
        // Gives nullptr when the screen does not appear in time, so callers must check the result
        // before using it.
        return Touch::waitFor([screen] { return screen->isOnScreen(); }) ? screen : nullptr;
    }

    // Needs the stage from init, because the addresses point at the portal that belongs to it.
    QStringList sourcePictures(const QStringList &names) const
    {
        QStringList addresses;
        for (const QString &name : names)
            addresses.append(m_stage->picture(name));
        return addresses;
    }

    static void tapPicture(BasePhotoBrowserViewController *screen)
    {
        // The point lies halfway across the 320 wide screen, on the picture and clear of the bar's
        // buttons. A tap there hides the caption or brings it back.
        Touch::tap(screen->browser()->pagingScrollView(), QPoint(160, 250));
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<PictureStage>();
        QVERIFY(m_stage->ready());
    }

    void cleanup() { m_stage.reset(); }

    void barFollowsTheOpener_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<bool>("barHidesWithCaption");

        // The last two rows have the same opener and differ only in the record, which shows that
        // the favourite button depends on the record alone.
        QTest::newRow("article page: stays, back and save") << OpenerMarkers::photoBrowser << false << false << false;
        QTest::newRow("favourites' article screen: no record, no favourite") << "" << false << false << true;
        QTest::newRow("picture set: favourite") << "" << true << true << true;
    }

    void barFollowsTheOpener()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, withRecord);
        QFETCH(bool, favourite);
        QFETCH(bool, barHidesWithCaption);
        // A favourite of another item, which this screen must leave alone.
        TitleEntity other = PictureStage::pictureSet(QStringLiteral("202003"));
        // Leaves one row in the store before the browser opens, which is why the later counts are
        // 1 or 2 and not 0 or 1.
        QVERIFY(FavouriteToggle::toggle(other));

        BasePhotoBrowserViewController *screen =
            open(sourcePictures(fivePictures.mid(0, 3)), 0, isFrom, withRecord ? std::optional(PictureStage::pictureSet()) : std::nullopt);
        QVERIFY(screen);
        BasePhotoNavigationBar *bar = screen->navigationBar();
        QVERIFY(bar);
        QCOMPARE(bar->leftButton()->frame(), QRectF(0, 20, 60, 40));
        QCOMPARE(bar->leftButton()->imageForState(Button::State::Normal).toImage(), named(QStringLiteral("backButton.png")));
        // In the first layout the button spans 240 to 280, right up to where the favourite begins,
        // and keeps that place even when there is no favourite. In the other it starts at 320 - 50
        // = 270 and ends at 314.
        QCOMPARE(bar->rightButton()->frame(), isFrom.isEmpty() ? QRectF(240, 23, 40, 40) : QRectF(320 - 50, 20, 44, 44));
        QCOMPARE(bar->rightButton()->imageForState(Button::State::Normal).toImage(), named(QStringLiteral("toolBar_download.png")));
        QCOMPARE(bar->extraButton() != nullptr, favourite);
        if (favourite) {
            QCOMPARE(bar->extraButton()->frame(), QRectF(280, 23, 40, 40));
            QCOMPARE(bar->extraButton()->imageForState(Button::State::Normal).toImage(),
                     named(BasePhotoBrowserViewController::collectPicture));
        }
        QVERIFY(bar->isVisibleTo(m_stage->window.get()));

        // The caption hides for every opener, the bar only for some. The bar is read as soon as
        // the caption is gone, without a further wait, so both have to change together.
        tapPicture(screen);
        QTRY_VERIFY(!screen->captionView()->isVisible());
        QCOMPARE(bar->isVisibleTo(m_stage->window.get()), !barHidesWithCaption);
        tapPicture(screen);
        QTRY_VERIFY(bar->isVisibleTo(m_stage->window.get()));

        // Without a record there is nothing to store or take out.
        screen->extraButtonAction();
        // With a record the set joins the other favourite, making 2. Without one the action must
        // change nothing and 1 remains.
        QCOMPARE(CollectionDao().findTitles({}, 1, 20).size(), favourite ? 2 : 1);
        QVERIFY(FavouriteToggle::isSaved(other));
    }

    void captionFollowsThePage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("swipes"); // to the next page when positive, back when negative
        QTest::addColumn<QString>("counter");

        // Four rows reach the third picture by different routes, so the caption has to follow the
        // page and not the way there. The last row swipes past the end and must stay at 5/5.
        QTest::newRow("the third tapped") << 2 << 0 << "3/5";
        QTest::newRow("the second, then on") << 1 << 1 << "3/5";
        QTest::newRow("the fourth, then back") << 3 << -1 << "3/5";
        QTest::newRow("the first, then on twice") << 0 << 2 << "3/5";
        QTest::newRow("the last, no further") << 4 << 1 << "5/5";
    }

    void captionFollowsThePage()
    {
        QFETCH(int, index);
        QFETCH(int, swipes);
        QFETCH(QString, counter);
        BasePhotoBrowserViewController *screen = open(sourcePictures(fivePictures), index, OpenerMarkers::photoBrowser);
        QVERIFY(screen);
        // The counter starts from one and the index from zero: index 2 reads "3/5". It is checked
        // before any swipe, so it covers the page the browser opened on.
        QCOMPARE(captionText(screen, BasePhotoBrowserViewController::counterTag), QStringLiteral("%1/5").arg(index + 1));
        ScrollView *pages = screen->browser()->pagingScrollView();
        for (int n = 0; n < qAbs(swipes); ++n) {
            // Dragging left brings in the next picture and dragging right the one before; both
            // cover 240 points.
            if (swipes > 0)
                Finger::drag(pages, QPoint(280, 250), QPoint(40, 250), 12, 16);
            else
                Finger::drag(pages, QPoint(40, 250), QPoint(280, 250), 12, 16);
            // A drag begun while the pages still move would start from an unsettled offset, so
            // each swipe has to come to rest first.
            QTRY_VERIFY(!pages->isDragging() && !pages->isDecelerating());
        }
        QTRY_COMPARE(captionText(screen, BasePhotoBrowserViewController::counterTag), counter);
        // Takes the part before the slash, so "3/5" gives 3. The screen's index must then be 2,
        // and title and detail must both end in 3.
        const int shown = counter.section(QLatin1Char('/'), 0, 0).toInt();
        QCOMPARE(screen->index(), shown - 1);
        QCOMPARE(captionText(screen, BasePhotoBrowserViewController::titleTag), QStringLiteral("说明 %1").arg(shown));
        QCOMPARE(captionText(screen, BasePhotoBrowserViewController::detailTag), QStringLiteral("细节 %1").arg(shown));
    }

    // The favourite button keeps the picture set's record, not a picture, and leaves other
    // favourites alone.
    void favouriteKeepsTheSetsRecord()
    {
        TitleEntity other = PictureStage::pictureSet(QStringLiteral("202003"));
        // Another set is stored first, so a tap that cleared or replaced the whole store would be
        // noticed.
        QVERIFY(FavouriteToggle::toggle(other));
        const TitleEntity set = PictureStage::pictureSet();
        BasePhotoBrowserViewController *screen = open(sourcePictures(fivePictures.mid(0, 3)), 0, QString(), set);
        QVERIFY(screen);
        Button *favourite = screen->navigationBar()->extraButton();

        // The clock is read before the tap and again once the message is up, so the stored time
        // must fall between the two.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        Touch::tap(favourite);
        QTRY_VERIFY(ShownMessages::texts(screen->view()).contains(QStringLiteral("添加收藏")));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(favourite->imageForState(Button::State::Normal).toImage(), named(BasePhotoBrowserViewController::collectedPicture));
        m_stage->screenshot(QStringLiteral("photo-browser-favourite.png"));
        const QList<TitleEntity> stored = CollectionDao().findTitles({}, 1, 20);
        QCOMPARE(stored.size(), 2);
        // Looks the row up by id, so the test does not depend on the order in which favourites
        // come back.
        const auto kept = std::find_if(stored.cbegin(), stored.cend(), [&](const TitleEntity &row) { return row.strInfoId == set.strInfoId; });
        QVERIFY(kept != stored.cend());
        QCOMPARE(kept->strInfoTitle, set.strInfoTitle);
        QCOMPARE(kept->strInfoResourceId, set.strInfoResourceId);
        QCOMPARE(kept->infoType, QStringLiteral("4"));
        // A missing time becomes an empty string and then 0, which lies before the tap and so
        // fails the range check.
        const qint64 time = kept->collectionTime.value_or(QString()).toLongLong();
        QVERIFY(time >= before && time <= after);

        // The second tap must undo all that the first did: the message, the button's picture and
        // the stored row, with the other favourite still in place.
        Touch::tap(favourite);
        QTRY_VERIFY(ShownMessages::texts(screen->view()).contains(QStringLiteral("取消收藏")));
        QCOMPARE(favourite->imageForState(Button::State::Normal).toImage(), named(BasePhotoBrowserViewController::collectPicture));
        QVERIFY(!FavouriteToggle::isSaved(set));
        QVERIFY(FavouriteToggle::isSaved(other));
    }

    // The picture on screen is saved by its escaped address; a picture that cannot be had, or
    // an album that cannot take it, says "保存失败!".
    void savingPutsThePictureShownInTheAlbum_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("albumBlocked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        // The path is joined to the portal's address unescaped, so the Chinese character has to be
        // escaped on the way to the request.
        QTest::newRow("an address with Chinese") << "/picturesets/101008/图2.jpg" << false << "保存成功!"
                                                 << "图片已保存成功 ，可以打开相册查看!";
        QTest::newRow("no picture there") << "/pictures/source/missing.jpg" << false << "保存失败!" << "没有可以保存的图片";
        QTest::newRow("the album cannot take it") << "/pictures/source/ocean.jpg" << true << "保存失败!" << "写入失败";
    }

    void savingPutsThePictureShownInTheAlbum()
    {
        QFETCH(QString, path);
        QFETCH(bool, albumBlocked);
        QFETCH(QString, title);
        QFETCH(QString, message);
        if (albumBlocked) {
            // Only the parent folder is created, then an ordinary file is put where the album
            // folder belongs. Opening it for writing creates it, and with a file in that place no
            // picture can be written inside.
            QVERIFY(QDir().mkpath(QFileInfo(PhotoAlbum::folderPath()).path()));
            QFile blocker(PhotoAlbum::folderPath());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            // The album of a fresh install holds its samples; a save adds to them.
            PhotoAlbum::items(PhotoAlbum::Kind::Picture);
        }
        // Listed after the samples are in place; taken earlier, they would later count as pictures
        // this save had added.
        const QStringList before = PictureStage::albumFiles();
        const QString shown = m_stage->harness.portalUrl() + path;
        // The picture under test is the second page, behind a different first one, so the save has
        // to use the page shown and not simply the first.
        BasePhotoBrowserViewController *screen = open({m_stage->picture(fivePictures.at(0)), shown}, 1, OpenerMarkers::photoBrowser);
        QVERIFY(screen);
        // Either end will do, since one row asks for a picture that is not there. The tap waits
        // for it so that saving meets a settled page.
        QTRY_VERIFY(screen->browser()->isPageLoaded(1) || screen->browser()->didPageFail(1));

        Touch::tap(screen->navigationBar()->rightButton());
        AlertView *alert = m_stage->alert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->message(), message);
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
        const bool saved = title == QStringLiteral("保存成功!");
        // Taking the old names out one by one leaves just the new ones: one after a successful
        // save, none after a failure.
        QStringList added = PictureStage::albumFiles();
        for (const QString &name : before)
            added.removeOne(name);
        QCOMPARE(added.size(), saved ? 1 : 0);
        // Catches a save that overwrote or removed an old file. With 3 files before and 1 added
        // there must be 4; if an old one had gone, only 3 would be left.
        QCOMPARE(PictureStage::albumFiles().size(), before.size() + added.size());
        if (saved) {
            m_stage->screenshot(QStringLiteral("photo-browser-saved.png"));
            // Reads the saved file back. One that cannot be decoded gives a null image, whose size
            // does not match the picture on screen.
            const QImage kept(QDir(PhotoAlbum::folderPath()).filePath(added.first()));
            QCOMPARE(kept.size(), screen->browser()->imageViewForPage(1)->image().toImage().size());
        }
        // The alert may take a moment to leave after the tap, so its absence is polled.
        Touch::tap(alert->buttons().first());
        QTRY_VERIFY(!ViewQuery::first<AlertView>(m_stage->window.get(), false));
    }

    void backDismissesOrAsksTheOpener_data()
    {
        QTest::addColumn<bool>("openerAnswers");
        QTest::newRow("article page: dismissed") << false;
        QTest::newRow("picture set: its opener goes back") << true;
    }

    void backDismissesOrAsksTheOpener()
    {
        QFETCH(bool, openerAnswers);
        int asked = 0;
        // Built here and not through the helper, because the delegate has to be in place before
        // the screen is presented.
        auto *screen = new BasePhotoBrowserViewController;
        screen->setDataList(PictureStage::photos(sourcePictures(fivePictures.mid(0, 2))));
        if (openerAnswers)
            screen->setDelegate({[&asked] { ++asked; }});
        RootNavigation::present(screen);
        QTRY_VERIFY(screen->isOnScreen());
        // Becomes null when the screen is destroyed, which lets the test see that a dismissal also
        // frees it, without touching a dead pointer.
        QPointer<BasePhotoBrowserViewController> guard(screen);

        Touch::tap(screen->navigationBar()->leftButton());
        if (openerAnswers) {
            // The opener is asked within the tap itself, with no waiting. The screen must still be
            // presented afterwards, since taking it away is the opener's part and this one only
            // counts.
            QCOMPARE(asked, 1);
            QCOMPARE(m_stage->root->presentedViewController(), screen);
        } else {
            // First the root lets go of the screen, then the object goes away. Deletion may come
            // later than the dismissal, so each is polled for itself.
            QTRY_VERIFY(!m_stage->root->presentedViewController());
            QTRY_VERIFY(!guard);
        }
    }
};

PORTAL_TEST(PhotoBrowserScreenTest)
#include "PhotoBrowserScreenTest.moc"
