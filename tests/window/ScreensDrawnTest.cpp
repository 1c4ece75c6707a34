#include "AtBothSizes.h"
#include "PageScript.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/SuccessfulLoginView.h"
#include "reading/BaseWebViewViewController.h"
#include "reports/SubmitContentViewController.h"
#include "shell/RightViewController1.h"
#include "weather/StreetWebViewViewController.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QTest>

#include <cmath>

using namespace platform;

namespace {

const QString streetLocation = QStringLiteral("39.9130,116.4070");
const QString listedVideo = QStringLiteral("/media/video/101004.mp4");

// How far the picture stands out from a plain colour behind it: the sum over its pixels of each
// pixel's largest channel difference.
qint64 inkOver(const QImage &picture, const QColor &behind)
{
    qint64 ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            ink += qMax(qAbs(pixel.red() - behind.red()), qMax(qAbs(pixel.green() - behind.green()), qAbs(pixel.blue() - behind.blue())));
        }
    }
    return ink;
}

} // namespace

// Screens that a real window once left plain or showed wrong: the street view and the report
// detail page are drawn, and the movie player shows its picture with its bars over it, not the
// screen under it; a disabled button shows dimmed; the user menu's bar keeps its lower line.
class ScreensDrawnTest : public AtBothSizes
{
    Q_OBJECT

private slots:
    // The in-app page's back arrow shows dimmed while there is no page to go back to, and whole
    // once a second page has been opened.
    void aDisabledButtonIsDimmed()
    {
        m_stage->harness.portal().addRoute(QStringLiteral("/pages/second.html"), [](const PostedRequest &) {
            return RouteReply::html(QByteArrayLiteral("<html><head><title>第二页</title></head><body><p>第二页</p></body></html>"));
        });
        auto *page = new BaseWebViewViewController;
        page->setUrlString(m_stage->url(QStringLiteral("/shell/pages/banshi.html")));
        page->setTitleName(QStringLiteral("办事"));
        m_stage->push(page);
        Button *back = page->topView()->rightButton();
        QVERIFY(Touch::waitFor([page] { return page->isOnScreen() && page->topView()->titleLabel()->text() == QStringLiteral("办事"); }, 15000));
        QVERIFY(!back->isEnabled());
        // The arrow is too small a share of the button for a likeness of the whole to tell its dim:
        // its ink is compared with the ink the widget believes.
        const qint64 believedDim = inkOver(ServerPicture::believed(back), Palette::brandBlue());
        qint64 dimmed = 0;
        QVERIFY2(Touch::waitFor([&] {
                     dimmed = inkOver(ServerPicture::of(back), Palette::brandBlue());
                     return qAbs(dimmed - believedDim) * 10 < believedDim;
                 }),
                 qPrintable(QStringLiteral("shown %1, believed %2").arg(dimmed).arg(believedDim)));

        page->webView()->loadRequest(QUrl(m_stage->url(QStringLiteral("/pages/second.html"))));
        QVERIFY(Touch::waitFor([back] { return back->isEnabled(); }, 15000));
        // The server may take a moment to show the arrow whole: a few pixels differ.
        qint64 whole = 0;
        QVERIFY2(dimmed > 0 && Touch::waitFor([&] {
                     whole = inkOver(ServerPicture::of(back), Palette::brandBlue());
                     return dimmed * 2 < whole;
                 }),
                 qPrintable(QStringLiteral("dimmed %1, whole %2").arg(dimmed).arg(whole)));
        QVERIFY(ServerPicture::showsAsBelieved(back));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("dimmed back arrow %1").arg(sizeTag()));
    }

    // The user menu's grey bar of shortcuts has its hairline along the top and the bottom at
    // every size, signed in or out: the lower one lies a quarter of the width below the upper.
    void theUserMenuBarHasBothLines_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }

    void theUserMenuBarHasBothLines()
    {
        QFETCH(bool, signedIn);
        if (signedIn) {
            LoginEntity user;
            user.loginid = QStringLiteral("wb-20071");
            user.type = QStringLiteral("3");
            user.name = QStringLiteral("山河小编");
            QVERIFY(LoginDao().doInsert(user));
        }
        auto *menu = new RightViewController1;
        m_stage->push(menu);
        QVERIFY(Touch::waitFor([menu] { return menu->isOnScreen(); }));
        QWidget *header = menu->rightTableView()->tableHeaderView();
        QCOMPARE(header, signedIn ? static_cast<QWidget *>(menu->successfulLoginView()) : menu->loginHeadView());
        const QColor hairline(224, 224, 224);
        const QColor bar(251, 251, 251);
        // A pixel row of the header as the server shows it, nearly all of it in the colour: the
        // table's grey under the header differs from the line by little.
        const auto rowShows = [header](int row, const QColor &color) {
            return Touch::waitFor([&] {
                return ServerPicture::shareOf(ServerPicture::of(header, QRect(0, row, header->width(), 1)), color, 4) >= 0.95;
            });
        };
        // Half-point lines at y 224 and at 224.5 + (width / 4 - 1), each in the pixel row its
        // middle lies in.
        const int upper = 224;
        const int lower = int(std::floor(224.5 + Screen::width() / 4.0 - 1 + 0.25));
        QVERIFY(rowShows(upper, hairline));
        QVERIFY(rowShows(upper + 1, bar));
        QVERIFY(rowShows(lower - 1, bar));
        QVERIFY2(rowShows(lower, hairline), qPrintable(QStringLiteral("no line at row %1 of the header").arg(lower)));
    }

    void streetViewIsDrawn()
    {
        auto *street = new StreetWebViewViewController;
        street->setStrPoiLocation(streetLocation);
        m_stage->push(street);
        QVERIFY(Touch::waitFor([street] { return street->isOnScreen(); }));
        QVERIFY(PageScript::answers(street->webView(), QStringLiteral("String(pano.loaded)"), QStringLiteral("true")));
        QVERIFY(ServerPicture::showsContent(street->webView()));
        QVERIFY(ServerPicture::showsAsBelieved(street->view()));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("street view %1").arg(sizeTag()));
    }

    // Opened again and again, as the page once came up blank in most openings.
    void reportDetailIsDrawn()
    {
        for (int opening = 0; opening < 3; ++opening) {
            auto *detail = new SubmitContentViewController;
            detail->setResourceid(QStringLiteral("36"));
            detail->setTitleId(QStringLiteral("5025"));
            detail->setUserName(QStringLiteral("林小溪"));
            detail->setUserImage(QString());
            SideMenuController *root = m_stage->push(detail);
            QVERIFY(Touch::waitFor([detail] { return detail->navigationBar()->titleLabel()->text() == QStringLiteral("提问详情"); }, 15000));
            QVERIFY(PageScript::answers(detail->webview(), QStringLiteral("performance.getEntriesByName('first-contentful-paint').length"),
                                        QStringLiteral("1")));
            QVERIFY2(ServerPicture::showsContent(detail->webview()), qPrintable(QStringLiteral("opening %1").arg(opening + 1)));
            QVERIFY(ServerPicture::showsAsBelieved(detail->webview()));
            QCOMPARE(root->topViewController(), detail);
        }
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("report detail %1").arg(sizeTag()));
    }

    // Over a bright screen, the player's picture moves and is not black, and its bars show the
    // player's black under them; the bars take their taps.
    void moviePlayerShowsItsPicture()
    {
        auto *list = new ViewController;
        list->view()->setBackgroundColor(QColor(250, 210, 40));
        SideMenuController *root = m_stage->push(list);
        auto *player = new MoviePlayerViewController(QUrl(m_stage->harness.portalUrl() + listedVideo));
        root->presentViewController(player, false);
        QVERIFY(Touch::waitFor([player] { return player->isOnScreen() && player->isPlaying(); }, 15000));

        const QRect picture = player->view()->rect().adjusted(0, Screen::statusBarHeight + 44, 0, -44);
        QVERIFY(ServerPicture::showsContent(player->view(), picture, 0.9));

        auto *playButton = qobject_cast<Button *>(ViewQuery::byText(player->view(), QStringLiteral("暂停")));
        QVERIFY(playButton);
        QVERIFY(m_stage->tap(playButton));
        QTRY_VERIFY(!player->isPlaying());
        QWidget *bottomBar = playButton->parentWidget();
        QWidget *topBar = ViewQuery::byText(player->view(), MoviePlayerViewController::doneTitle())->parentWidget();
        QVERIFY(ServerPicture::showsAsBelieved(bottomBar));
        QVERIFY(ServerPicture::showsAsBelieved(topBar));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("movie player %1").arg(sizeTag()));
    }
};

PORTAL_TEST(ScreensDrawnTest)
#include "ScreensDrawnTest.moc"
