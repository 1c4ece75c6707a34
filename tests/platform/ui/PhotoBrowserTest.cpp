#include "Finger.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/net/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

const QStringList pictureNames{QStringLiteral("city.jpg"), QStringLiteral("farmland.jpg"), QStringLiteral("ocean.jpg"),
                               QStringLiteral("survey.jpg"), QStringLiteral("wetland.jpg")};

} // namespace

// The paged photo browser: pages of remote pictures swiped by a finger, the screen's bar and
// caption over them, shown and hidden by a tap, and a report for each page that comes to rest.
class PhotoBrowserTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<DeviceWindow> m_window;
    QPointer<PhotoBrowser> m_browser;
    QList<int> m_reports;
    QList<int> m_loadedReports;
    QList<QSizeF> m_askedSizes;
    QPointer<View> m_toolbar;
    QPointer<View> m_caption;
    QPointer<Button> m_barButton;
    int m_barButtonTaps = 0;
    // An index past the end stands for a photo the screen has none for.
    int m_missingPhoto = -1;
    bool m_supportsReload = true;

    QString pictureUrl(int index) const
    {
        return m_harness->portalUrl() + QStringLiteral("/pictures/source/") + pictureNames.value(index);
    }

    PhotoBrowser *show(int initialIndex)
    {
        PhotoBrowserDataSource source;
        source.numberOfPhotosInPhotoBrowser = [](PhotoBrowser *) { return int(pictureNames.size()); };
        source.photoAtIndex = [this](PhotoBrowser *, int index) -> std::optional<PhotoBrowserPhoto> {
            if (index == m_missingPhoto)
                return std::nullopt;
            return PhotoBrowserPhoto{QUrl(pictureUrl(index))};
        };
        source.toolbarViewForSize = [this](PhotoBrowser *, const QSizeF &size) {
            m_askedSizes.append(size);
            m_toolbar = new View(QRectF(QPointF(), size));
            m_barButton = new Button(QRectF(0, 20, 60, 40));
            connect(m_barButton, &Button::touchUpInside, this, [this] { ++m_barButtonTaps; });
            m_toolbar->addSubview(m_barButton);
            return m_toolbar.data();
        };
        source.captionViewForSize = [this](PhotoBrowser *, const QSizeF &size) {
            m_askedSizes.append(size);
            m_caption = new View(QRectF(QPointF(), size));
            return m_caption.data();
        };
        PhotoBrowserDelegate delegate;
        delegate.didChangeToPage = [this](PhotoBrowser *, int index) { m_reports.append(index); };
        delegate.currentImageDidFinishLoading = [this](PhotoBrowser *, int index) { m_loadedReports.append(index); };
        delegate.supportReload = [this](PhotoBrowser *) { return m_supportsReload; };
        m_browser = new PhotoBrowser(source, delegate);
        m_browser->setInitialPageIndex(initialIndex);
        m_window->setRootViewController(m_browser);
        return m_browser;
    }

    void swipe(int fromX, int toX)
    {
        Finger::drag(m_browser->pagingScrollView(), QPoint(fromX, 300), QPoint(toX, 300), 12, 16);
    }

    bool settled() const
    {
        ScrollView *pages = m_browser->pagingScrollView();
        return !pages->isDragging() && !pages->isDecelerating();
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        ImageLoader::shared().clearMemory();
        m_window = std::make_unique<DeviceWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_reports.clear();
        m_loadedReports.clear();
        m_askedSizes.clear();
        m_barButtonTaps = 0;
        m_missingPhoto = -1;
        m_supportsReload = true;
    }

    void cleanup()
    {
        m_window.reset();
        m_harness.reset();
    }

    void swipesReportEachPageThatComesToRest_data()
    {
        QTest::addColumn<int>("initialIndex");
        QTest::addColumn<QList<int>>("swipes"); // -1 to the previous page, +1 to the next
        QTest::addColumn<QList<int>>("reports");

        QTest::newRow("from the first, on twice") << 0 << QList<int>{1, 1} << QList<int>{0, 1, 2};
        QTest::newRow("on then back") << 2 << QList<int>{1, -1} << QList<int>{2, 3, 2};
        QTest::newRow("nothing before the first") << 0 << QList<int>{-1} << QList<int>{0};
        QTest::newRow("nothing after the last") << 4 << QList<int>{1} << QList<int>{4};
        QTest::newRow("an index past the end shows the last") << 9 << QList<int>{-1} << QList<int>{4, 3};
    }

    void swipesReportEachPageThatComesToRest()
    {
        QFETCH(int, initialIndex);
        QFETCH(QList<int>, swipes);
        QFETCH(QList<int>, reports);

        show(initialIndex);
        QCOMPARE(m_browser->photoCount(), 5);
        QCOMPARE(m_reports, QList<int>{reports.first()});
        for (int direction : std::as_const(swipes)) {
            if (direction > 0)
                swipe(280, 40);
            else
                swipe(40, 280);
            QTRY_VERIFY(settled());
        }
        QTRY_COMPARE(m_reports, reports);
        QCOMPARE(m_browser->currentIndex(), reports.last());
        QCOMPARE(m_browser->pagingScrollView()->contentOffset().x(), 320.0 * reports.last());
    }

    // Only the page on screen and its neighbours are kept, each with its own picture; the
    // screen hears when the picture on screen has come.
    void pagesLoadTheirPicturesAndOnlyNeighboursAreKept()
    {
        m_missingPhoto = 3;
        show(2);
        QVERIFY(!m_browser->imageViewForPage(0));
        QVERIFY(!m_browser->imageViewForPage(4));
        QTRY_VERIFY(m_browser->isPageLoaded(2));
        QTRY_VERIFY(m_browser->isPageLoaded(1));
        QTRY_VERIFY(m_browser->didPageFail(3));
        const QImage expected = QImage::fromData(m_harness->portal().data().file(QStringLiteral("pictures/source"), pictureNames.at(2)));
        QCOMPARE(m_browser->imageViewForPage(2)->image().toImage().size(), expected.size());
        QVERIFY(m_browser->imageViewForPage(3)->image().isNull());

        QCOMPARE(m_loadedReports, QList<int>{2});

        swipe(40, 280);
        QTRY_COMPARE(m_reports.last(), 1);
        QTRY_VERIFY(m_browser->isPageLoaded(0));
        QVERIFY(!m_browser->imageViewForPage(3));
        // Page 1 was loaded before it came on screen.
        QCOMPARE(m_loadedReports, (QList<int>{2, 1}));
    }

    void containersLieOverThePicturesAtTheSizesAsked()
    {
        show(0);
        QCOMPARE(m_askedSizes, (QList<QSizeF>{QSizeF(320, PhotoBrowser::toolbarHeight), QSizeF(320, PhotoBrowser::captionHeight)}));
        QCOMPARE(m_toolbar->frame(), QRectF(0, 0, 320, PhotoBrowser::toolbarHeight));
        QCOMPARE(m_caption->frame(), QRectF(0, 568 - PhotoBrowser::captionHeight, 320, PhotoBrowser::captionHeight));
        QVERIFY(m_toolbar->isVisible());
        QVERIFY(m_caption->isVisible());
    }

    // A tap on a picture hides both containers, the next shows them; a tap on the bar's own
    // button is the button's.
    void aTapShowsOrHidesTheContainers()
    {
        show(1);
        QTRY_VERIFY(m_browser->isPageLoaded(1));
        Touch::tap(m_browser->pagingScrollView(), QPoint(160, 300));
        QVERIFY(m_browser->barsHidden());
        QTRY_VERIFY(!m_toolbar->isVisible() && !m_caption->isVisible());

        Touch::tap(m_browser->pagingScrollView(), QPoint(160, 300));
        QVERIFY(!m_browser->barsHidden());
        QVERIFY(m_toolbar->isVisible() && m_caption->isVisible());
        QTRY_COMPARE(m_caption->alpha(), 1.0);

        Touch::tap(m_barButton);
        QCOMPARE(m_barButtonTaps, 1);
        QVERIFY(!m_browser->barsHidden());
        QCOMPARE(m_reports, QList<int>{1});
    }

    // A picture that could not be loaded loads again on a tap when the screen allows it;
    // otherwise the tap is a tap like any other.
    void aFailedPictureLoadsAgainOnATap_data()
    {
        QTest::addColumn<bool>("supportsReload");
        QTest::newRow("reload supported") << true;
        QTest::newRow("no reload") << false;
    }

    void aFailedPictureLoadsAgainOnATap()
    {
        QFETCH(bool, supportsReload);
        m_supportsReload = supportsReload;
        const QString path = QStringLiteral("/pictures/source/") + pictureNames.at(0);
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("drop")));
        show(0);
        QTRY_VERIFY(m_browser->didPageFail(0));
        m_harness->portal().clearBehaviours();
        // The transport may try a dropped connection again: count from here.
        const qsizetype asked = m_harness->portal().posted(path).size();

        Touch::tap(m_browser->pagingScrollView(), QPoint(160, 300));
        QCOMPARE(m_browser->barsHidden(), !supportsReload);
        if (supportsReload) {
            QTRY_VERIFY(m_browser->isPageLoaded(0));
        } else {
            QTest::qWait(300);
            QVERIFY(m_browser->didPageFail(0));
        }
        QCOMPARE(m_harness->portal().posted(path).size(), asked + (supportsReload ? 1 : 0));
    }
};

PORTAL_TEST(PhotoBrowserTest)
#include "PhotoBrowserTest.moc"
