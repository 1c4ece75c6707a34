/*
 * Exercises the splash screen from its arithmetic up to a whole launch, with the harness's portal
 * answering the network requests. The lower tests call the slide view's sizing functions or run a
 * bare slide view and wait for its animated signal. The service tests follow a reply from request
 * through parsing to picture files, with the stored splash stamp deciding whether pictures are
 * fetched. The upper tests drive the controller and the launched application, where the splash
 * lies over the shell and slides off. Database, portal log and screen size are shared state, so a
 * test sets them before it builds the object that reads them.
 */
#include "ConsoleCapture.h"
#include "DatabaseTest.h"
#include "LaunchedApp.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "shell/SplashReply.h"
#include "shell/SplashService.h"
#include "shell/SplashSlideView.h"
#include "shell/SplashViewController.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "util/FlagDao.h"
#include "util/GuideLocalStorage.h"
#include "util/ServerAddresses.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

const QString splashDo = QStringLiteral("/app/interfaces/splash.do");
const QString picturesPrefix = QStringLiteral("/splash/pictures/");
// One more than the three pictures that are read ahead or kept on disk, so a count of requests (4)
// can be told from a count of files or held images (3).
constexpr int portalPictures = 4;

// Without a flag the entity is just the key for a lookup; with one it is the row to insert. Both
// forms share the same kind and resource id, so what a test inserts is what storedStamp() finds.
FlagEntity splashStamp(const std::optional<QString> &flag = std::nullopt)
{
    return FlagEntity::of(FlagKind::SplashPictures, SplashService::flagResourceId, flag);
}

// Gives nullopt when no stamp is stored and a string, possibly empty, when one is. Tests rely on
// that difference, since an absent stamp and an empty one lead to opposite download decisions.
std::optional<QString> storedStamp()
{
    FlagDao dao;
    // The entity passed here carries no flag, and a true answer is taken to mean that there is no
    // stored stamp to read.
    if (dao.checkSame(splashStamp()))
        return std::nullopt;
    return Values::text(dao.getFlag(splashStamp()));
}

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // QImage leaves its pixels uninitialised after construction, so the fill is what gives the
    // picture a defined content.
    image.fill(Qt::darkCyan);
    return image;
}

// The cross-fade's picture of the old look, a plain label, lies directly in the view while it
// runs.
bool isCrossFading(QWidget *view)
{
    const QList<QLabel *> labels = view->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // findChildren also returns classes derived from QLabel. Comparing the meta-object with
    // QLabel's own keeps those out, so only a label of exactly that class counts as the fade.
    return std::any_of(labels.begin(), labels.end(),
                       [](const QLabel *label) { return label->metaObject() == &QLabel::staticMetaObject; });
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data runs before its namesake, which
// is then repeated once per row. The helpers stay in the plain private section so that they are
// not run as tests.
class SplashTest : public DatabaseTest
{
    Q_OBJECT

private:
    // Adds up the requests the portal has logged for splash-1.png to splash-4.png. A picture
    // fetched twice counts twice, so comparing the sum with an expected number also catches
    // repeated downloads. Requests dropped by clearPosted() are no longer counted.
    int pictureRequests() const
    {
        int count = 0;
        for (int i = 1; i <= portalPictures; ++i)
            count += int(m_harness->portal().posted(picturesPrefix + QStringLiteral("splash-%1.png").arg(i)).size());
        return count;
    }

    // Learns the portal's current stamp by asking for the reply and reading only its flag. The
    // reply is not passed to takeSplashPic(), so no stamp is stored and no picture is fetched.
    // Returns an empty string on a timeout or a reply without a flag, which is why the caller
    // checks for emptiness first.
    QString portalStamp()
    {
        // Declared before the owner, so it is destroyed after it; the answer callback writes to it
        // by reference.
        std::optional<SplashReply> reply;
        QObject owner;
        SplashService(&owner).requestSplashPic({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("splash.do"))}},
                                               [&reply](const SplashReply &answer) { reply = answer; }, {});
        if (!Touch::waitFor([&reply] { return reply.has_value(); }))
            return {};
        // Clears the log of this helper's own post. Without it, a caller that expects exactly one
        // post to the splash address would count two.
        m_harness->portal().clearPosted();
        return reply->flag.value_or(QString());
    }

private slots:
    // The screen: picture by the screen's height, enter button and word mark by its bottom.
    void layoutFollowsTheScreenHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("pictureName");
        QTest::addColumn<QRectF>("enter");
        QTest::addColumn<QRectF>("wordMark");
        QTest::addColumn<QSizeF>("enlarged");

        // The enter button's top lies 170 points above the screen's bottom and the word mark's 90:
        // 480 - 170 = 310 and 480 - 90 = 390. The word mark is centred, (320 - 231.5) / 2 = 44.25.
        // The picture's frame is 1.2 times the fitted size, so 320 x 480 becomes 384 x 576.
        QTest::newRow("480 points") << 480 << "splash2.jpg" << QRectF(230, 310, 49, 49) << QRectF(44.25, 390, 231.5, 52)
                                    << QSizeF(384, 576);
        QTest::newRow("568 points") << 568 << "splash1.png" << QRectF(230, 398, 49, 49) << QRectF(44.25, 478, 231.5, 52)
                                    << QSizeF(320.0f * 1.2f, 568.0f * 1.2f);
        // The taller screen's picture is neither wider nor taller, so it grows to the height;
        // the sizes are reckoned in single precision.
        QTest::newRow("667 points") << 667 << "splash1.png" << QRectF(230, 497, 49, 49) << QRectF(44.25, 577, 231.5, 52)
                                    << QSizeF(320.0f * (667.0f / 568.0f) * 1.2f, 568.0f * (667.0f / 568.0f) * 1.2f);
    }

    void layoutFollowsTheScreenHeight()
    {
        QFETCH(int, height);
        QFETCH(QString, pictureName);
        QFETCH(QRectF, enter);
        QFETCH(QRectF, wordMark);
        QFETCH(QSizeF, enlarged);
        // The screen's height has to be set before the controller is built, because the picture
        // and the frames follow from it.
        Screen::setSize(QSize(320, height));
        QCOMPARE(SplashViewController::pictureForScreenHeight(height), pictureName);

        SplashViewController splash;
        View *view = splash.view();
        QCOMPARE(view->backgroundColor(), QColor(Qt::black));
        QCOMPARE(splash.imagedata().size(), 1);
        QCOMPARE(splash.imagedata().first(), Image::named(pictureName).toImage());
        QCOMPARE(splash.enter()->frame(), enter);
        QVERIFY(!splash.enter()->backgroundImageForState(Button::State::Normal).isNull());
        QCOMPARE(splash.wordMark()->frame(), wordMark);
        QVERIFY(!splash.wordMark()->image().isNull());
        QCOMPARE(splash.slideView()->frame(), QRectF(0, 0, 320, height));
        // Picture, enter button, word mark on top.
        const QList<QWidget *> stack = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Qt keeps sibling widgets in stacking order, the last one on top, so this compares the
        // order as well as the set: an extra direct child would fail it too.
        QCOMPARE(stack, (QList<QWidget *>{splash.slideView(), splash.enter(), splash.wordMark()}));

        SplashSlideView *slide = splash.slideView();
        QCOMPARE(slide->timeTransition(), 4.0f);
        QVERIFY(slide->isLoop());
        QVERIFY(slide->isLandscape());
        QVERIFY(slide->clipsToBounds());
        // The slide view lays its first picture some time after the view is made, so the image
        // view has to be waited for before its frame can be read.
        QVERIFY(Touch::waitFor([slide] { return slide->imageView(); }));
        // The image view takes the enlarged size and reaches past the slide view's edges, hence
        // the clipping checked above. The picture layer inside keeps the screen's size.
        QCOMPARE(slide->imageView()->frame(), QRectF(QPointF(0, 0), enlarged));
        QCOMPARE(slide->pictureLayer()->frame(), QRectF(0, 0, 320, height));
        // The caption starts 100 points above the bottom and is 80 high, which leaves 20 points
        // below it.
        const QRectF caption(23, height - 100, 270, 80);
        QCOMPARE(slide->caption()->frame(), caption);
        QCOMPARE(slide->caption()->numberOfLines(), 2);
        QCOMPARE(slide->caption()->text(), QString());
    }

    // Covers the choice of ratio by two questions: is the picture wider or taller than the frame,
    // and which side differs more from it. The frame is 320 x 480 throughout; the bounds height is
    // a separate argument and matters in one row.
    void enlargementRatio_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<float>("boundsHeight");
        QTest::addColumn<float>("ratio");

        const QSizeF screen(320, 480);
        QTest::newRow("same size") << QSizeF(320, 480) << screen << 480.0f << 1.0f;
        QTest::newRow("wider, not taller, width differs more") << QSizeF(640, 480) << screen << 480.0f << 0.5f;
        // The width is off by 20 and the height by 380, so the height decides. The ratio comes
        // from the bounds height, 568 / 100 = 5.68, and not from the frame's height, which would
        // give 4.8.
        QTest::newRow("wider, not taller, height differs more: the view's height") << QSizeF(340, 100) << screen << 568.0f << 5.68f;
        // When both sides are too large, the side that differs less sets the ratio. Here the width
        // is off by 480 and the height by 120, so the ratio is 480 / 600 = 0.8. The next row is
        // the reverse: 80 against 520 gives 320 / 400 = 0.8. Either way the scaled picture still
        // covers the frame.
        QTest::newRow("wider and taller, width differs more") << QSizeF(800, 600) << screen << 480.0f << 0.8f;
        QTest::newRow("wider and taller, height differs more") << QSizeF(400, 1000) << screen << 480.0f << 0.8f;
        // For a picture that is only taller, a larger difference in width gives picture height
        // over frame height, 500 / 480, the other way up from the remaining rows. With the height
        // differing more it is frame width over picture width, 320 / 300.
        QTest::newRow("taller, not wider, width differs more") << QSizeF(100, 500) << screen << 480.0f << 500.0f / 480.0f;
        QTest::newRow("taller, not wider, height differs more") << QSizeF(300, 1000) << screen << 480.0f << 320.0f / 300.0f;
        // For a picture smaller on both sides, the side that differs more sets the ratio: the
        // width is off by 220 and the height by 80, so 320 / 100 = 3.2. In the next row the height
        // is off by 280, so 480 / 200 = 2.4.
        QTest::newRow("neither, width differs more") << QSizeF(100, 400) << screen << 480.0f << 3.2f;
        QTest::newRow("neither, height differs more") << QSizeF(300, 200) << screen << 480.0f << 2.4f;
    }

    void enlargementRatio()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, frame);
        QFETCH(float, boundsHeight);
        QFETCH(float, ratio);
        QCOMPARE(SplashSlideView::enlargementRatio(picture, frame, boundsHeight), ratio);
    }

    // Fractions are cut off, not rounded: 2.5 sleeps 2 seconds and 0.9 does not sleep at all. A
    // negative time is held at 0.
    void theLoopSleepsWholeSeconds_data()
    {
        QTest::addColumn<float>("seconds");
        QTest::addColumn<int>("slept");

        QTest::newRow("4.0") << 4.0f << 4;
        QTest::newRow("2.5") << 2.5f << 2;
        QTest::newRow("0.9") << 0.9f << 0;
        QTest::newRow("negative") << -1.0f << 0;
    }

    void theLoopSleepsWholeSeconds()
    {
        QFETCH(float, seconds);
        QFETCH(int, slept);
        QCOMPARE(SplashSlideView::wholeSeconds(seconds), slept);
    }

    void thePictureIsDrawnAtTheScreensSize_data()
    {
        QTest::addColumn<QString>("motion");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSizeF>("drawn");

        const QSizeF enlarged(384, 576);
        QTest::newRow("still, 480 points") << "no" << QSize(320, 480) << QSizeF(320, 480);
        // A screen shorter than 480 points still gets a layer of 480, so a 460-point screen draws
        // 320 x 480.
        QTest::newRow("still, below 480 points") << "no" << QSize(320, 460) << QSizeF(320, 480);
        QTest::newRow("still, 568 points") << "no" << QSize(320, 568) << QSizeF(320, 568);
        QTest::newRow("moving") << "yes" << QSize(320, 568) << enlarged;
    }

    void thePictureIsDrawnAtTheScreensSize()
    {
        QFETCH(QString, motion);
        QFETCH(QSize, screen);
        QFETCH(QSizeF, drawn);
        QCOMPARE(SplashSlideView::pictureLayerSize(motion, QSizeF(384, 576), screen), drawn);
        // Pins the switch to "no". With it the drawn layer follows the screen, and the enlarged
        // size shows only in the image view's frame.
        QCOMPARE(SplashSlideView::motionSwitch, QStringLiteral("no"));
    }

    // One step on a real view: the image view takes the enlarged size, measured against the
    // view as it is or turned.
    void aStepLaysTheEnlargedPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("imageView");

        QTest::newRow("fits the view") << QSize(320, 480) << true << QSizeF(384, 576);
        // The ratio is 320 / 640 = 0.5, and the frame is the picture times 0.5 times 1.2: 640
        // becomes 384 and 480 becomes 288.
        QTest::newRow("twice as wide") << QSize(640, 480) << true << QSizeF(384, 288);
        // With landscape off, the 320 x 480 view is measured as 480 x 320. The picture then fits
        // with a ratio of 1, and only the factor 1.2 remains: 576 x 384.
        QTest::newRow("turned, fits the turned view") << QSize(480, 320) << false << QSizeF(576, 384);
    }

    void aStepLaysTheEnlargedPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, landscape);
        QFETCH(QSizeF, imageView);
        Screen::setSize(QSize(320, 480));
        SplashSlideView view(QRectF(0, 0, 320, 480));
        // The spy is connected before the animation starts, so the first step cannot be missed.
        QSignalSpy animated(&view, &SplashSlideView::animated);

        // The leading :: is needed because the fetched QSize named picture hides the helper
        // function of the same name.
        view.animateWithImages({::picture(picture.width(), picture.height())}, 4.0f, false, landscape);

        QVERIFY(Touch::waitFor([&] { return !animated.isEmpty(); }));
        QCOMPARE(animated.first().first().toInt(), 0);
        QCOMPARE(view.imageView()->frame(), QRectF(QPointF(0, 0), imageView));
        QCOMPARE(view.imageView()->contentMode(), ImageView::ContentMode::ScaleAspectFill);
        QCOMPARE(view.pictureLayer()->frame(), QRectF(0, 0, 320, 480));
        // The layer keeps the picture's own pixels; only the frames are scaled.
        QCOMPARE(view.pictureLayer()->image().size(), picture);
        // The fade's label exists only while the fade runs, so this check has to follow closely on
        // the step's signal.
        QVERIFY(isCrossFading(&view));
    }

    // With the loop on, the one picture is laid anew at every step, replacing the last step's
    // views; the view's end ends the loop, even while it sleeps.
    void theLoopLaysThePictureAgainUntilTheViewGoes()
    {
        auto view = std::make_unique<SplashSlideView>(QRectF(0, 0, 320, 568));
        QSignalSpy animated(view.get(), &SplashSlideView::animated);
        view->animateWithImages({picture(320, 568)}, 1.0f, true, true);
        QVERIFY(Touch::waitFor([&] { return !animated.isEmpty(); }));
        // A QPointer turns null when its object is destroyed, so it can show later that the first
        // step's image view is really gone and not merely replaced.
        const QPointer<ImageView> first = view->imageView();

        QVERIFY(Touch::waitFor([&] { return animated.size() >= 2; }));
        QCOMPARE(animated.size(), 2);
        // The list holds one picture, so the loop wraps round and the second step reports index 0
        // again.
        QCOMPARE(animated.last().first().toInt(), 0);
        QVERIFY(view->imageView() != first);
        // The old view may be deleted only in a later turn of the event loop, so this retries
        // instead of checking once.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(view->findChildren<ImageView *>(Qt::FindDirectChildrenOnly).size(), 1);

        // The loop is still on when the view is destroyed here. The test waits for no further
        // step, so the view goes soon after its second one.
        view.reset();
    }

    // Pictures from addresses: three are read ahead; with no more addresses nothing is shown.
    void picturesFromAddresses_data()
    {
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("steps");

        // Three pictures fill the read-ahead, and a step is taken only when a further address is
        // left to fetch. Four addresses therefore give one step, and three give none although all
        // three are loaded.
        QTest::newRow("four addresses") << 4 << 1;
        QTest::newRow("three addresses") << 3 << 0;
    }

    void picturesFromAddresses()
    {
        QFETCH(int, addresses);
        QFETCH(int, steps);
        QStringList urls;
        for (int i = 1; i <= addresses; ++i)
            urls.append(m_harness->portalUrl() + picturesPrefix + QStringLiteral("splash-%1.png").arg(i));
        SplashSlideView view(QRectF(0, 0, 320, 568));
        QSignalSpy animated(&view, &SplashSlideView::animated);

        view.animateWithURLs(urls, 1.0f, false, true);

        // Both conditions are needed: the array also holds three pictures before the fourth has
        // been asked for, and the request count alone does not show that the pictures have
        // arrived.
        QVERIFY(Touch::waitFor([&] { return view.imagesArray().size() == 3 && pictureRequests() == addresses; }));
        QCOMPARE(animated.size(), steps);
        // Without a step no picture has been laid, so the checks on the picture layer do not
        // apply.
        if (steps == 0)
            return;
        QCOMPARE(view.pictureLayer()->image().size(), QSize(320, 568));
        // The shown picture gave way to the fourth.
        QCOMPARE(view.imagesArray().size(), 3);
    }

    void enterAndSwipeAskTheDelegate_data()
    {
        QTest::addColumn<bool>("swipe");
        QTest::addColumn<bool>("answers");

        QTest::newRow("enter button, delegate answers") << false << true;
        QTest::newRow("swipe, delegate answers") << true << true;
        // The rows without a delegate check that a tap or a swipe is harmless when no callback has
        // been set.
        QTest::newRow("enter button, no delegate") << false << false;
        QTest::newRow("swipe, no delegate") << true << false;
    }

    void enterAndSwipeAskTheDelegate()
    {
        QFETCH(bool, swipe);
        QFETCH(bool, answers);
        SplashViewController splash;
        int asked = 0;
        if (answers)
            splash.setDelegate({[&asked] { ++asked; }});
        View *view = splash.view();
        view->show();

        // The swipe runs 180 points to the left at y = 250, above the enter button, so it is the
        // view that receives it and not the button.
        if (swipe)
            Touch::swipe(view, QPoint(260, 250), QPoint(80, 250));
        else
            Touch::tap(splash.enter());

        QCOMPARE(asked, answers ? 1 : 0);
    }

    // At launch with an answered menu request: over the shell at once, fading, then slid off.
    void theSplashCoversTheShellUntilItSlidesOff()
    {
        LaunchedApp client;
        QVERIFY(client.launchUnderTheSplash());
        SplashViewController *splash = client.app->splash();
        QVERIFY(splash);
        View *view = splash->view();
        DeviceWindow *window = client.app->window();
        QCOMPARE(view->parentWidget(), window);
        QCOMPARE(view->frame(), QRectF(0, 0, 320, 568));
        // Nothing of the window but the status bar lies above it.
        const QList<QWidget *> onWindow = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // The last direct child of the window is the topmost, here the status bar, so the splash
        // has to be the one before it.
        QCOMPARE(onWindow.at(onWindow.size() - 2), view);
        // Connected before any waiting, so that the final count takes in every slide from here on.
        QSignalSpy slid(client.app.get(), &AppDelegate::splashSlidOff);

        QVERIFY(Touch::waitFor([view] { return isCrossFading(view); }, 5000));
        // The splash has not moved yet while the cross-fade runs; the slide comes after it.
        QCOMPARE(view->frame().x(), 0.0);
        QVERIFY(Touch::waitFor([&] { return !slid.isEmpty(); }));
        // The slide moves the view one screen width to the left. It remains a child of the window
        // afterwards and is not removed.
        QCOMPARE(view->frame(), QRectF(-320, 0, 320, 568));
        QCOMPARE(view->parentWidget(), window);
        QCOMPARE(slid.size(), 1);
    }

    // The tap does not cancel the slide already timed at launch. Each slide moves the view 320
    // points from where it stands, so the tap takes it to -320 and the timed slide on to -640,
    // with one signal for each.
    void enterSlidesAtOnceAndTheTimedSlideFollows()
    {
        LaunchedApp client;
        QVERIFY(client.launchUnderTheSplash());
        View *view = client.app->splash()->view();
        QSignalSpy slid(client.app.get(), &AppDelegate::splashSlidOff);

        Touch::tap(client.app->splash()->enter());
        QVERIFY(Touch::waitFor([&] { return slid.size() == 1; }));
        QCOMPARE(view->frame().x(), -320.0);

        QVERIFY(Touch::waitFor([&] { return slid.size() == 2; }));
        QCOMPARE(view->frame().x(), -640.0);
    }

    void noSplashAfterAFailedMenuRequest()
    {
        // Set before the application is built, so that the launch uses it. With no listener on
        // that loopback port the connection is refused, and the menu request fails without a long
        // wait.
        Settings::instance().setCommandLineValue(QStringLiteral("portal-url"), QStringLiteral("http://127.0.0.1:1"));
        LaunchedApp client;
        QVERIFY(client.launchUnderTheSplash());
        QVERIFY(!client.app->splash());
        QVERIFY(client.app->window()->findChildren<SplashSlideView *>().isEmpty());
    }

    // The portal's pictures, kept by the splash stamp: a new or changed stamp brings the first
    // three pictures, anything else nothing.
    void picturesFollowTheStamp_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("downloads");

        QTest::newRow("never stamped") << "<none>" << true;
        QTest::newRow("another stamp") << "old-stamp" << true;
        QTest::newRow("the same stamp") << "<portal>" << false;
        QTest::newRow("an empty stamp") << "" << false;
    }

    void picturesFollowTheStamp()
    {
        QFETCH(QString, stored);
        QFETCH(bool, downloads);
        const QString portalFlag = portalStamp();
        QVERIFY(!portalFlag.isEmpty());
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(splashStamp(stored == QLatin1String("<portal>") ? portalFlag : stored)));
        // Read before the request, since a download replaces the stored stamp. The value serves
        // both as the flag to send and as the stamp expected afterwards when nothing is
        // downloaded.
        const QString sent = storedStamp().value_or(QString());

        // The pictures' downloads are the application's, not the service owner's: what their end
        // writes is a share of its own.
        QObject owner;
        SplashService service(&owner);
        // Shared, because the callbacks may outlive this function if the wait below times out; a
        // captured reference to a local would then dangle.
        const auto done = std::make_shared<bool>(false);
        // Two steps in a chain: the reply callback passes the answer to takeSplashPic(), whose own
        // callback reports the end. That callback also comes when the stamp calls for no download,
        // which lets the same wait serve every row. The service is captured by value, and mutable
        // lets the lambda call a changing method on its copy.
        service.requestSplashPic({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("splash.do"))},
                                  {QStringLiteral("flag"), sent}},
                                 [service, done](const SplashReply &reply) mutable {
                                     service.takeSplashPic(reply, [done] { *done = true; });
                                 },
                                 {});
        QVERIFY(Touch::waitFor([done] { return *done; }));

        const QList<PostedRequest> posted = m_harness->portal().posted(splashDo);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().field(QStringLiteral("flag")), sent);
        // The test does not pass these fields itself, so finding them shows that the service adds
        // them to the post.
        for (const char *common : {"siteid", "clienttype", "version"})
            QVERIFY(posted.first().hasField(QString::fromLatin1(common)));
        // The portal's four pictures are all requested, though fewer files are kept; the count of
        // files in the folder below makes sure that no extra one is written.
        QCOMPARE(pictureRequests(), downloads ? portalPictures : 0);
        for (int index = 0; index < SplashService::storedPictures; ++index) {
            QFile file(SplashService::pictureFile(index));
            QCOMPARE(file.exists(), downloads);
            if (downloads) {
                QVERIFY(file.open(QIODevice::ReadOnly));
                // The files count from 0 and the portal's pictures from 1, so file 0 holds
                // splash-1.png. The bytes must match exactly, so a picture is stored as received
                // and not encoded anew.
                QCOMPARE(file.readAll(), m_harness->portal().data().file(QStringLiteral("splash"),
                                                                       QStringLiteral("splash-%1.png").arg(index + 1)));
            }
        }
        const QString folder = GuideLocalStorage().splashImagePath();
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), downloads ? SplashService::storedPictures : 0);
        // After a download the portal's stamp is stored. In the other rows the earlier stamp
        // stays, including the empty one, which must not turn into an absent one.
        QCOMPARE(storedStamp(), std::optional<QString>(downloads ? portalFlag : sent));
    }

    // Whatever brings no usable reply ends in the failure step with its reason and leaves the
    // stamp alone, so that the pictures still come once the portal answers.
    void failuresLeaveStampAndPictures_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason"); // a Failure::Reason

        QTest::newRow("connection dropped") << "drop" << int(Failure::Reason::Transport);
        QTest::newRow("errorCode") << "errorCode" << int(Failure::Reason::ErrorCode);
        QTest::newRow("broken JSON") << "brokenJson" << int(Failure::Reason::Unparseable);
        QTest::newRow("empty body") << "empty" << int(Failure::Reason::Unparseable);
        // A server's error page fails even when its body is the usual reply.
        QTest::newRow("server error") << "http500" << int(Failure::Reason::ServerError);
    }

    void failuresLeaveStampAndPictures()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(splashDo, RouteBehaviour::fromName(behaviour));
        QList<Failure> failures;
        int answers = 0;
        QObject owner;
        SplashService(&owner).requestSplashPic({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("splash.do"))},
                                                {QStringLiteral("flag"), QString()}},
                                               [&answers](const SplashReply &) { ++answers; },
                                               [&failures](const Failure &failure) { failures.append(failure); });
        // Waits for either outcome, so an unexpected answer fails at the next check instead of
        // running into the timeout.
        QVERIFY(Touch::waitFor([&] { return answers + failures.size() > 0; }));
        QCOMPARE(answers, 0);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(int(failures.first().reason), reason);
        QCOMPARE(storedStamp(), std::nullopt);
        QCOMPARE(pictureRequests(), 0);
        QVERIFY(QDir(GuideLocalStorage().splashImagePath()).isEmpty());
    }

    // The splash reply over the quirks a portal sends: every value becomes text, a missing or
    // null one stays apart from an empty one where it matters (the stamp).
    void theSplashReplyReadsItsQuirks_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("failure"); // a Failure::Reason, or -1 for a reply
        QTest::addColumn<QStringList>("pictures"); // "text|pic|link" per picture
        QTest::addColumn<QString>("flag"); // "<none>" for no stamp

        QTest::newRow("pictures and stamp") << R"({"flag":"s1","pics":[{"text":"山","pic":"http://p/1.png","link":"http://l/1"}]})" << -1
                                            << QStringList{"山|http://p/1.png|http://l/1"} << "s1";
        // A stamp sent as a number is its decimal text; one sent as true, or a picture whose
        // address holds a control character, marks a reply spoiled on its way.
        QTest::newRow("stamp sent as a number") << R"({"flag":20261213,"pics":[]})" << -1 << QStringList() << "20261213";
        QTest::newRow("stamp sent as true") << R"({"flag":true,"pics":[]})" << int(Failure::Reason::Unparseable) << QStringList() << "";
        // In a raw string the backslash sequence reaches the parser untouched, so the JSON itself
        // is well formed. It is the decoded control character in the address that makes the reply
        // unusable.
        QTest::newRow("an escape in a picture's address")
            << R"({"flag":"s4","pics":[{"text":"山","pic":"http://p/\u001b[31m.png"}]})" << int(Failure::Reason::Unparseable) << QStringList() << "";
        QTest::newRow("null stamp") << R"({"flag":null,"pics":[]})" << -1 << QStringList() << "<none>";
        QTest::newRow("no stamp, no pictures") << R"({})" << -1 << QStringList() << "<none>";
        // A null caption and a missing link both read as empty text, which leaves only the address
        // between the two bars.
        QTest::newRow("picture without a link, null caption") << R"({"flag":"s2","pics":[{"text":null,"pic":"http://p/2.png"}]})" << -1
                                                              << QStringList{"|http://p/2.png|"} << "s2";
        // The error code outweighs the rest: the reply also holds a stamp, but it is read as a
        // failure. In the failure rows the pictures and flag columns are fillers, since the test
        // returns before comparing them.
        QTest::newRow("errorCode") << R"({"errorCode":"1","flag":"s3"})" << int(Failure::Reason::ErrorCode) << QStringList() << "";
        QTest::newRow("empty body") << "" << int(Failure::Reason::Unparseable) << QStringList() << "";
        QTest::newRow("broken JSON") << R"({"flag": )" << int(Failure::Reason::Unparseable) << QStringList() << "";
        // This is valid JSON, but the top level has to be an object. An empty object, by contrast,
        // passes as a reply without stamp or pictures.
        QTest::newRow("an array") << R"([{"pic":"http://p/1.png"}])" << int(Failure::Reason::Unparseable) << QStringList() << "";
    }

    void theSplashReplyReadsItsQuirks()
    {
        QFETCH(QString, reply);
        QFETCH(int, failure);
        QFETCH(QStringList, pictures);
        QFETCH(QString, flag);
        const std::variant<SplashReply, Failure> read = SplashReply::read(reply);
        if (failure >= 0) {
            QVERIFY(std::holds_alternative<Failure>(read));
            QCOMPARE(int(std::get<Failure>(read).reason), failure);
            return;
        }
        QVERIFY(std::holds_alternative<SplashReply>(read));
        const SplashReply splash = std::get<SplashReply>(read);
        QStringList shown;
        for (const SplashEntity &pic : splash.pics)
            shown.append(QStringList{pic.text, pic.pic, pic.link}.join(QLatin1Char('|')));
        QCOMPARE(shown, pictures);
        // Compares optionals and not texts, so a missing stamp that was read as an empty string
        // would fail here.
        QCOMPARE(splash.flag, flag == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(flag));
    }

    // The splash screen goes while its request runs: the answer, when it comes, takes no stamp
    // and fetches no picture.
    void aClosedSplashTakesNoAnswer_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("closed before the portal had the post") << false;
        QTest::newRow("closed while the answer is on its way") << true;
    }

    void aClosedSplashTakesNoAnswer()
    {
        QFETCH(bool, reached);
        m_harness->portal().setBehaviour(splashDo, RouteBehaviour::fromName(QStringLiteral("late"), 300));
        // Held by a plain pointer so that the test itself chooses the moment of destruction,
        // before or after the post has reached the portal.
        auto *splash = new SplashViewController;
        splash->requstSplashImage();
        if (reached)
            QVERIFY(Touch::waitFor([this] { return m_harness->portal().posted(splashDo).size() == 1; }));
        delete splash;

        // A later request of the same lateness answers after the closed screen's would have.
        bool probed = false;
        QObject owner;
        // Serves as a clock. Without it the checks below could pass merely because they ran before
        // the first answer was due. It only sets a flag and takes no pictures, so it leaves the
        // stamp and the picture count alone.
        SplashService(&owner).requestSplashPic({{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("splash.do"))}},
                                               [&probed](const SplashReply &) { probed = true; }, {});
        QVERIFY(Touch::waitFor([&probed] { return probed; }));
        QCOMPARE(storedStamp(), std::nullopt);
        QCOMPARE(pictureRequests(), 0);
    }

    // A picture the server will not give is logged by its address without the query, which
    // may carry keys.
    void aMissingPictureIsLoggedWithoutItsQuery()
    {
        const QString address = m_harness->portalUrl() + picturesPrefix + QStringLiteral("none.png");
        SplashService service(nullptr);
        const auto done = std::make_shared<bool>(false);
        // Starts capturing before the request, so the line logged for the failed picture falls
        // inside the capture.
        ConsoleCapture console;
        service.requestImageData({{QStringLiteral("图"), address + QStringLiteral("?token=s3cret"), QString()}}, [done] { *done = true; });
        // The end is reported even though the only picture failed, so a missing picture does not
        // hold up the caller.
        QVERIFY(Touch::waitFor([done] { return *done; }));
        // The line break straight after the address proves that nothing, not even a bare question
        // mark, follows it.
        QVERIFY(console.text().contains(QStringLiteral("HTTP 404 %1\n").arg(address)));
        QVERIFY(!console.text().contains(QStringLiteral("s3cret")));
        // The body of the error answer must not be saved as the first picture.
        QVERIFY(!QFile::exists(SplashService::pictureFile(0)));
    }

    // The splash's own request: the stored stamp goes out, and the pictures land in the folder.
    void requstSplashImagePostsTheStoredStamp()
    {
        QVERIFY(FlagDao().doInsert(splashStamp(QStringLiteral("old-stamp"))));
        SplashViewController splash;

        splash.requstSplashImage();

        QVERIFY(Touch::waitFor([this] { return m_harness->portal().posted(splashDo).size() == 1; }));
        const PostedRequest posted = m_harness->portal().posted(splashDo).first();
        QCOMPARE(posted.field(QStringLiteral("flag")), QStringLiteral("old-stamp"));
        QCOMPARE(posted.field(QStringLiteral("siteid")), QStringLiteral("1"));
        QCOMPARE(posted.field(QStringLiteral("clienttype")), QStringLiteral("2"));
        QCOMPARE(posted.field(QStringLiteral("version")), QStringLiteral("1.0"));
        // The controller offers no callback for the end of the downloads, so the test polls for
        // the files themselves.
        QVERIFY(Touch::waitFor([] {
            for (int index = 0; index < SplashService::storedPictures; ++index) {
                if (!QFile::exists(SplashService::pictureFile(index)))
                    return false;
            }
            return true;
        }));
        // The old stamp has to be gone by now, as a stamp left in place would make the next launch
        // fetch the same pictures again.
        QVERIFY(storedStamp() != std::optional<QString>(QStringLiteral("old-stamp")));
    }
};

// The moc output is included after the class because a Q_OBJECT class declared in a source file
// needs its meta-object code compiled in that same file; Qt Test finds the slots through it.
PORTAL_TEST(SplashTest)
#include "SplashTest.moc"
