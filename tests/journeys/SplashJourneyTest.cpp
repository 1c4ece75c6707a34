#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "LaunchedApp.h"

#include "shell/SplashSlideView.h"
#include "shell/SplashViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/View.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

class SplashJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    // A first launch: the splash covers the screen until the person taps the enter button, and
    // the home menu lies open under it.
    void theSplashAtFirstLaunch()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("splash-at-first-launch"));
        LaunchedApp client;
        QVERIFY(client.launchUnderTheSplash());
        SplashViewController *splash = client.app->splash();
        QVERIFY(splash);
        SplashSlideView *slide = splash->slideView();
        // The first picture is laid and its cross-fade has run.
        QVERIFY(Touch::waitFor([slide] {
            const QList<QLabel *> labels = slide->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
            return slide->imageView() && std::none_of(labels.begin(), labels.end(), [](const QLabel *label) {
                       return label->metaObject() == &QLabel::staticMetaObject;
                   });
        }));
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("splash")));

        QSignalSpy slid(client.app.get(), &AppDelegate::splashSlidOff);
        Touch::tap(splash->enter());
        QVERIFY(Touch::waitFor([&] { return !slid.isEmpty(); }));
        QCOMPARE(splash->view()->frame().right(), 0.0);
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("home-menu")));
    }
};

PORTAL_TEST(SplashJourneyTest)
#include "SplashJourneyTest.moc"
