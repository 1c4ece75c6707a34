/*
 * Opens four survey screens at two phone sizes, checks the layout of each and saves a picture of
 * it. The lists are pushed onto a SideMenuStage, the solicitation's page is reached by selecting a
 * row, and its opinions by a tap on that page's toolbar. Each step waits for its data, since a
 * check made earlier would look at an empty screen. A second test compares the solicitation list's
 * banner with another picture.
 */
#include "JourneyAlbum.h"
#include "DatabaseTest.h"
#include "LayoutCheck.h"
#include "SideMenuStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "reports/BigImageCell.h"
#include "reports/CommentListViewController.h"
#include "reports/OnlineTableViewController.h"
#include "reports/SurveyArticleViewController.h"
#include "reports/SurveyPageViewController.h"
#include "reports/SurveyViewController.h"
#include "widgets/ToolBarView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"

#include <QSignalSpy>
#include <QTest>


namespace {

// A picture of the screen from the table's top, under build/journeys/survey-layout/, to look at
// what the check passed.
bool shootFromTheTop(QWidget *window, platform::TableView *table, const QString &name)
{
    // table is null for the solicitation's page; the picture is then taken with the screen as it
    // stands.
    if (table)
        table->setContentOffset(QPointF(0, 0));
    JourneyAlbum album(QStringLiteral("survey-layout/") + name);
    return album.shootWhenStill(window, name);
}

} // namespace

// The solicitation and questionnaire lists, a solicitation's page and its opinions as a new
// user sees them with the sample portal's replies: every text whole or cut where the screen
// means to cut it, nothing drawn over anything else.
class SurveyLayoutTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void screensShowTheirTextsWhole_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        // Two sizes by four screens give eight runs, each with a fresh stage.
        for (const QSize &size : {QSize(320, 568), QSize(375, 667)}) {
            for (const char *screen : {"solicitations", "solicitation page", "opinions", "questionnaires"})
                QTest::addRow("%s, %dx%d", screen, size.width(), size.height()) << QString::fromLatin1(screen) << size;
        }
    }

    void screensShowTheirTextsWhole()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        SideMenuStage stage(*m_harness, size);
        QVERIFY(stage.ready());
        // Spaces become dashes, so the page at the smaller size is saved as
        // "solicitation-page-320x568".
        const QString picture = QStringLiteral("%1-%2x%3").arg(screen).arg(size.width()).arg(size.height()).replace(QLatin1Char(' '), QLatin1Char('-'));
        if (screen == QLatin1String("questionnaires")) {
            auto *questionnaires = new OnlineTableViewController;
            // The spy is made before the push: a pageReady sent while no spy listens would go
            // uncounted, and the wait for 1 would run out.
            QSignalSpy ready(questionnaires->list(), &PagedListLoader::pageReady);
            QVERIFY(stage.push(questionnaires));
            QTRY_COMPARE(ready.size(), 1);
            VERIFY_NOTHING_FOUND(LayoutCheck::findingsRowByRow(stage.window.get(), screen, questionnaires->tableView()));
            QVERIFY(shootFromTheTop(stage.window.get(), questionnaires->tableView(), picture));
            return;
        }
        auto *solicitations = new SurveyViewController;
        QSignalSpy ready(solicitations->list(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(solicitations));
        QTRY_COMPARE(ready.size(), 1);
        if (screen == QLatin1String("solicitations")) {
            VERIFY_NOTHING_FOUND(LayoutCheck::findingsRowByRow(stage.window.get(), screen, solicitations->tableView()));
            QVERIFY(shootFromTheTop(stage.window.get(), solicitations->tableView(), picture));
            return;
        }
        // Row 0 is the banner, so row 1 is the first solicitation. The page and the opinions both
        // pass through here, as the opinions are opened from the reader.
        solicitations->didSelectRowAtIndexPath(solicitations->tableView(), platform::IndexPath::forRow(1, 0));
        auto *reader = stage.waitForTop<SurveyPageViewController>();
        QVERIFY(reader);
        if (screen == QLatin1String("solicitation page")) {
            auto *page = qobject_cast<SurveyArticleViewController *>(reader->pageController()->viewControllers().value(0));
            QVERIFY(page);
            // The reader being on top does not tell that its text is there; this wait keeps the
            // layout check from passing on an empty page.
            QTRY_VERIFY(!page->shownPage().isEmpty());
            VERIFY_NOTHING_FOUND(LayoutCheck::findings(stage.window.get(), screen));
            QVERIFY(shootFromTheTop(stage.window.get(), nullptr, picture));
            return;
        }
        Touch::tap(reader->toolBarView()->originButton());
        auto *opinions = stage.waitForTop<CommentListViewController>();
        QVERIFY(opinions);
        // 13 is the number of opinions in the sample reply, so the check starts with the list
        // filled.
        QTRY_COMPARE(opinions->commentData().size(), 13);
        VERIFY_NOTHING_FOUND(LayoutCheck::findingsRowByRow(stage.window.get(), screen, opinions->commentListTableView()));
        QVERIFY(shootFromTheTop(stage.window.get(), opinions->commentListTableView(), picture));
    }

    // The solicitation list's banner is a picture of its own, as wide as the screen and 100
    // high, not the letters hub's picture.
    void theBannerIsTheSolicitationsOwn()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *solicitations = new SurveyViewController;
        QVERIFY(stage.push(solicitations));
        auto *banner = qobject_cast<BigImageCell *>(solicitations->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
        QVERIFY(banner);
        const QPixmap shown = banner->bigImage()->image();
        QCOMPARE(platform::Image::pointSize(shown), QSizeF(320, 100));
        // Compared as QImage, whose operator looks at the pixels; QPixmap has no such comparison.
        QVERIFY(shown.toImage() != platform::Image::named(QStringLiteral("SurveyBigImage.png")).toImage());
    }
};

PORTAL_TEST(SurveyLayoutTest)
#include "SurveyLayoutTest.moc"
