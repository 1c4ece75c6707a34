#include "AtBothSizes.h"
#include "PageScript.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "reports/SubmitContentViewController.h"
#include "weather/StreetWebViewViewController.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QTest>

using namespace platform;

namespace {

const QString streetLocation = QStringLiteral("39.9130,116.4070");
const QString listedVideo = QStringLiteral("/media/video/101004.webm");

} // namespace

// Screens that a real window once left plain or showed wrong: the street view and the report
// detail page are drawn, and the movie player shows its picture with its bars over it, not the
// screen under it.
class ScreensDrawnTest : public AtBothSizes
{
    Q_OBJECT

private slots:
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
