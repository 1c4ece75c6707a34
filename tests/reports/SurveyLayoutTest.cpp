#include "JourneyAlbum.h"
#include "DatabaseTest.h"
#include "LayoutCheck.h"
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

#include <memory>

namespace {

// A device window of the row's size whose side-menu frame holds a plain screen, the lists
// pushed on its navigation as the columns push them.
struct SurveyLayoutStage
{
    explicit SurveyLayoutStage(const QSize &points)
    {
        platform::Screen::setSize(points);
        window = std::make_unique<platform::DeviceWindow>();
        root = new platform::SideMenuController(new platform::ViewController);
        window->setRootViewController(root);
        window->show();
    }

    bool ready() const { return QTest::qWaitForWindowExposed(window.get()); }

    bool push(platform::ViewController *screen)
    {
        root->pushViewController(screen, false);
        return Touch::waitFor([screen] { return screen->isOnScreen(); });
    }

    template<typename Screen>
    Screen *waitForTop() const
    {
        Screen *screen = nullptr;
        Touch::waitFor([&] {
            screen = qobject_cast<Screen *>(root->topViewController());
            return screen && screen->isOnScreen() && screen->view()->geometry().x() == 0;
        });
        return screen;
    }

    // What the check finds on the top bar and on every row of the table, each row brought to
    // the table's top and checked within its cell: a row half past the screen's edge is
    // scrolled away, not cut.
    QStringList findingsOnEveryRow(QWidget *bar, platform::TableView *table, const QString &screen) const
    {
        QStringList found = LayoutCheck::findings(bar, screen);
        const int rows = table->dataSource()->numberOfRowsInSection(table, 0);
        for (int row = 0; row < rows; ++row) {
            const platform::IndexPath path = platform::IndexPath::forRow(row, 0);
            table->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::Top, false);
            QCoreApplication::processEvents();
            platform::TableViewCell *cell = table->cellForRowAtIndexPath(path);
            if (!cell)
                found << QStringLiteral("%1: row %2 does not show").arg(screen).arg(row);
            else
                found << LayoutCheck::findings(cell, QStringLiteral("%1, row %2").arg(screen).arg(row));
        }
        return found;
    }

    // A picture of the screen from the table's top, under build/journeys/survey-layout/, to
    // look at what the check passed.
    bool shootFromTheTop(platform::TableView *table, const QString &name) const
    {
        if (table)
            table->setContentOffset(QPointF(0, 0));
        JourneyAlbum album(QStringLiteral("survey-layout/") + name);
        return album.shootWhenStill(window.get(), name);
    }

    std::unique_ptr<platform::DeviceWindow> window;
    platform::SideMenuController *root = nullptr;
};

// Passes when the check found nothing, else says what it found.
bool noFindings(const QStringList &found)
{
    if (!found.isEmpty())
        qWarning().noquote() << found.join(QLatin1Char('\n'));
    return found.isEmpty();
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
        for (const QSize &size : {QSize(320, 568), QSize(375, 667)}) {
            for (const char *screen : {"solicitations", "solicitation page", "opinions", "questionnaires"})
                QTest::addRow("%s, %dx%d", screen, size.width(), size.height()) << QString::fromLatin1(screen) << size;
        }
    }

    void screensShowTheirTextsWhole()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        SurveyLayoutStage stage(size);
        QVERIFY(stage.ready());
        const QString picture = QStringLiteral("%1-%2x%3").arg(screen).arg(size.width()).arg(size.height()).replace(QLatin1Char(' '), QLatin1Char('-'));
        if (screen == QLatin1String("questionnaires")) {
            auto *questionnaires = new OnlineTableViewController;
            QSignalSpy ready(questionnaires->list(), &PagedListLoader::pageReady);
            QVERIFY(stage.push(questionnaires));
            QTRY_COMPARE(ready.size(), 1);
            QVERIFY(noFindings(stage.findingsOnEveryRow(questionnaires->navigationBar(), questionnaires->tableView(), screen)));
            QVERIFY(stage.shootFromTheTop(questionnaires->tableView(), picture));
            return;
        }
        auto *solicitations = new SurveyViewController;
        QSignalSpy ready(solicitations->list(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(solicitations));
        QTRY_COMPARE(ready.size(), 1);
        if (screen == QLatin1String("solicitations")) {
            QVERIFY(noFindings(stage.findingsOnEveryRow(solicitations->navigationBar(), solicitations->tableView(), screen)));
            QVERIFY(stage.shootFromTheTop(solicitations->tableView(), picture));
            return;
        }
        solicitations->didSelectRowAtIndexPath(solicitations->tableView(), platform::IndexPath::forRow(1, 0));
        auto *reader = stage.waitForTop<SurveyPageViewController>();
        QVERIFY(reader);
        if (screen == QLatin1String("solicitation page")) {
            auto *page = qobject_cast<SurveyArticleViewController *>(reader->pageController()->viewControllers().value(0));
            QVERIFY(page);
            QTRY_VERIFY(!page->shownPage().isEmpty());
            QVERIFY(noFindings(LayoutCheck::findings(stage.window.get(), screen)));
            QVERIFY(stage.shootFromTheTop(nullptr, picture));
            return;
        }
        Touch::tap(reader->toolBarView()->originButton());
        auto *opinions = stage.waitForTop<CommentListViewController>();
        QVERIFY(opinions);
        QTRY_COMPARE(opinions->commentData().size(), 13);
        QVERIFY(noFindings(stage.findingsOnEveryRow(opinions->navigationBar(), opinions->commentListTableView(), screen)));
        QVERIFY(stage.shootFromTheTop(opinions->commentListTableView(), picture));
    }

    // The solicitation list's banner is a picture of its own, as wide as the screen and 100
    // high, not the letters hub's picture.
    void theBannerIsTheSolicitationsOwn()
    {
        SurveyLayoutStage stage(QSize(320, 568));
        QVERIFY(stage.ready());
        auto *solicitations = new SurveyViewController;
        QVERIFY(stage.push(solicitations));
        auto *banner = qobject_cast<BigImageCell *>(solicitations->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
        QVERIFY(banner);
        const QPixmap shown = banner->bigImage()->image();
        QCOMPARE(platform::Image::pointSize(shown), QSizeF(320, 100));
        QVERIFY(shown.toImage() != platform::Image::named(QStringLiteral("SurveyBigImage.png")).toImage());
    }
};

PORTAL_TEST(SurveyLayoutTest)
#include "SurveyLayoutTest.moc"
