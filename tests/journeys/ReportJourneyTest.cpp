/*
 * Files two reports through the client's own screens, one with a voice and a photo and one with a
 * video, and follows them from the form to the portal and back into the list. Both cases share the
 * same path: the form is opened from the home menu, filled, sent, and the list is awaited with the
 * new report first. Recorder and camera input are replaced by files named in the settings, which
 * are set before the launch. The uploaded voice is decoded with LAME to prove that it is real
 * sound and not just a file with the right name.
 */
#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "reports/ClassificationView.h"
#include "reports/MySubmitListViewController.h"
#include "reports/RecorderConversion.h"
#include "reports/RecorderToolBarView.h"
#include "reports/RecorderViewController.h"
#include "reports/SubmitCardCell.h"
#include "reports/SubmitContentViewController.h"
#include "reports/SubmitPicTableViewCell.h"
#include "reports/SubmitViewController.h"
#include "reports/SubmitVoicePlayer.h"
#include "reports/WhiteSomeViewController.h"
#include "widgets/TopView.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <utility>

#include <lame/lame.h>

using namespace platform;

namespace {

// Whole stereo frames LAME's decoder finds in the bytes; negative when they are no MP3.
qint64 reportJourneyMp3Frames(QByteArray bytes)
{
    // The bytes are taken by value because the decoder wants a pointer to writable data. The
    // decoder handle belongs to this function and is released on the single way out, also after an
    // error.
    hip_t hip = hip_decode_init();
    // Room for 4608 samples per channel, four times the 1152 of one MPEG-1 Layer III frame.
    std::vector<short> left(1152 * 4);
    std::vector<short> right(1152 * 4);
    qint64 frames = 0;
    // Each call gives at most one frame's samples, and none for the encoder's header frame.
    bool broken = false;
    constexpr qsizetype chunk = 512;
    for (qsizetype at = 0; at < bytes.size() && !broken; at += chunk) {
        // Feeds the bytes in pieces, the last one cut to what is left: 1300 bytes go in as 512,
        // 512 and 276. An answer of 0 means that the decoder needs more input, a negative one that
        // it met an error.
        int samples = hip_decode1(hip, reinterpret_cast<unsigned char *>(bytes.data() + at), size_t(std::min(chunk, bytes.size() - at)),
                                  left.data(), right.data());
        while (samples > 0) {
            frames += samples;
            // Called without new input, this fetches frames still waiting in the decoder. It has
            // to run until nothing comes, as one piece may complete more than one frame.
            samples = hip_decode1(hip, nullptr, 0, left.data(), right.data());
        }
        broken = samples < 0;
    }
    hip_decode_exit(hip);
    return broken ? -1 : frames;
}

} // namespace

// 随手拍: a person writes a report with a category, a text, a voice recorded on the spot and a
// photo from the album, sends it, finds it on top of the list, plays its voice in place, opens
// it, and finds it again under 我的报料.
class ReportJourneyTest : public QObject
{
    Q_OBJECT

    // Launches the client and opens from its home menu 随手拍 with its first page (shot), then
    // the report form of its 我要爆料; none where either does not come.
    static std::pair<SubmitViewController *, WhiteSomeViewController *> openReportForm(LaunchedApp &client, JourneyAlbum &album)
    {
        // On an early failure both pointers are null. If only the form fails to appear, the list
        // is set and the form is null, so checking the form covers every case.
        if (!client.launch())
            return {};
        auto *list = qobject_cast<SubmitViewController *>(client.openFromTheHomeMenu(QStringLiteral("随手拍")));
        // The first page counts as loaded when it has ten reports; the form is opened from a list
        // at rest.
        if (!list || !Touch::waitFor([list] { return list->dataArray().size() == 10; }, 10000)
            || !album.shootWhenStill(client.app->window(), "list"))
            return {};
        Touch::tap(list->askBtn());
        // The form can be on top before its fields are built, so it is accepted only once its
        // contact field exists.
        auto *form = waitForTop<WhiteSomeViewController>(client.sideMenu(),
                                                         [](WhiteSomeViewController *shown) { return shown->contactText() != nullptr; });
        return {list, form};
    }

    // Sends the form; the alert that says it went, or none.
    static AlertView *send(WhiteSomeViewController *form, DeviceWindow *window)
    {
        Touch::tap(form->navigationBar()->rightButton());
        AlertView *done = nullptr;
        Touch::waitFor(
            [&] {
                // Looked up on each poll, as another alert may be the first one found for a while.
                // The text is tested again after the wait for the same reason: a timeout can leave
                // a pointer to an alert that says something else.
                done = ViewQuery::first<AlertView>(window, false);
                return done && done->message() == QStringLiteral("提交成功");
            },
            15000);
        return done && done->message() == QStringLiteral("提交成功") ? done : nullptr;
    }

    // Closes the alert and waits for the list on top again with the report that begins so first.
    static bool backOnTheListWith(AlertView *done, SubmitViewController *list, SideMenuController *navigation, const QString &beginning)
    {
        Touch::tap(done->buttons().value(0));
        // The list reloads after it has come back, so being on top is not enough: its first title
        // must begin with the text of the report just sent.
        return waitForTop<SubmitViewController>(navigation) && Touch::waitFor([list, beginning] {
                   return !list->dataArray().isEmpty() && list->dataArray().first().value("title").toString().startsWith(beginning);
               }, 10000);
    }

private slots:
    void fileAReportWithVoiceAndPhoto()
    {
        // Checked before anything is started, as this case depends on the sound file set below
        // being the recorder's input.
        if (AudioRecorder::hasCaptureDevice())
            QSKIP("a capture device is present, so the recorder would listen to it");
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(), TestHarness::dataPath("media/tone-stereo-44100.wav"));
        JourneyAlbum album(QStringLiteral("report"));
        LaunchedApp client;
        const auto [list, form] = openReportForm(client, album);
        QVERIFY(form);
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();
        // The second category button; the portal is expected to receive it as classid 2, which is
        // checked after sending.
        Touch::tap(form->classificationView()->buttonList().at(1));
        Touch::type(form->textView(), QStringLiteral("半山腰有人私自开采石料，每天傍晚都有货车进出"));
        QVERIFY(album.shoot(window, "form-written"));

        Touch::tap(form->voiceBtn());
        QVERIFY(album.shoot(window, "voice-chooser"));
        Touch::tap(form->secondButton());
        RecorderViewController *recorder = nullptr;
        QVERIFY(Touch::waitFor([&] {
            recorder = qobject_cast<RecorderViewController *>(navigation->presentedViewController());
            return recorder && recorder->isOnScreen();
        }));
        // One button both starts and stops the recording, so the same tap appears again after the
        // pause.
        Touch::tap(recorder->toolBar()->recorderButton());
        // A person speaks for a second and a half.
        QTest::qWait(1500);
        QVERIFY(album.shootWhenStill(window, "recording"));
        Touch::tap(recorder->toolBar()->recorderButton());
        QVERIFY(album.shoot(window, "recorded"));
        // In this journey the play button is what ends the recorder: the screen is expected to go
        // away after the tap.
        Touch::tap(recorder->toolBar()->playButton());
        QVERIFY(Touch::waitFor([navigation] { return !navigation->presentedViewController(); }));
        // The recording is converted in the background. Sending earlier could leave the voice out
        // of the request, so both the end of the conversion and the voice's place in the form are
        // awaited.
        QVERIFY(Touch::waitFor([form] { return !RecorderConversion::shared().isConverting() && !form->voiceView()->frame().isEmpty(); }, 10000));

        Touch::tap(form->picBtn());
        Touch::tap(form->secondButton());
        ImagePickerController *picker = nullptr;
        // The album's cells appear after the picker itself, so the first one must exist before it
        // can be tapped.
        QVERIFY(Touch::waitFor([&] {
            picker = qobject_cast<ImagePickerController *>(navigation->presentedViewController());
            return picker && picker->isOnScreen() && picker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(0));
        }, 15000));
        QVERIFY(album.shootWhenStill(window, "album"));
        Touch::tap(picker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(0)));
        QVERIFY(Touch::waitFor([navigation] { return !navigation->presentedViewController(); }));
        QVERIFY(Touch::waitFor([form] { return !form->photoView()->frame().isEmpty(); }));
        // With a photo attached the form no longer takes a video: the button that the other case
        // uses for its video is disabled.
        QVERIFY(!form->audioBtn()->isEnabled());
        QVERIFY(album.shoot(window, "form-attached"));

        AlertView *done = send(form, window);
        QVERIFY(done);
        QVERIFY(album.shoot(window, "submitted"));
        // With no request posted, value(0) gives an empty one and the classid comparison fails,
        // instead of reading past the end of the list.
        const PostedRequest posted = harness.portal().posted("/app/interfaces/broke/brokeadd.do").value(0);
        QCOMPARE(posted.field("classid"), QStringLiteral("2"));
        QStringList parts;
        QByteArray voice;
        // Notes each part as field and file name in the order sent, so the comparison below also
        // fails on an extra, missing or reordered file.
        for (const PostedFile &file : posted.files) {
            parts.append(file.field + ":" + file.fileName);
            if (file.field == QLatin1String("audiofile"))
                voice = file.data;
        }
        QCOMPARE(parts, (QStringList{"picfile:image.png", "audiofile:recordTest.mp3"}));
        // Half a second at 44100 Hz is 22050 frames, while the pause of a second and a half would
        // give about 66150. The low bound leaves room for a slow start, and the -1 of an
        // undecodable file fails as well.
        QVERIFY(reportJourneyMp3Frames(voice) > 44100 / 2);

        QVERIFY(backOnTheListWith(done, list, navigation, QStringLiteral("半山腰")));
        auto *top = qobject_cast<SubmitCardCell *>(list->submitTable()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(top);
        // In this row the voice sits in the view called videoView, as its file name shows; the tap
        // on it below plays the sound.
        QVERIFY(top->videoView()->accessibleName().endsWith("recordTest.mp3"));
        // The spy is set up before the tap, or a signal sent at once would be missed.
        QSignalSpy started(list->voicePlayer(), &SubmitVoicePlayer::started);
        Touch::tap(top->videoView());
        QVERIFY(Touch::waitFor([&] { return !started.isEmpty(); }));
        QVERIFY(album.shootWhenStill(window, "list-voice-playing"));
        Touch::tap(top->videoView());

        // Selects the row by calling the table's handler directly, without a finger, so the tap
        // cannot land on the voice view inside the row.
        list->didSelectRowAtIndexPath(list->submitTable(), IndexPath::forRow(0, 0));
        auto *detail = waitForTop<SubmitContentViewController>(navigation, [](SubmitContentViewController *shown) {
            return shown->navigationBar()->titleLabel()->text() == QStringLiteral("提问详情");
        });
        QVERIFY(detail);
        QVERIFY(detail->page().contains(QStringLiteral("半山腰有人私自开采石料")));
        QVERIFY(album.shootWhenStill(window, "detail"));
        Touch::tap(detail->navigationBar()->leftButton());
        QVERIFY(waitForTop<SubmitViewController>(navigation));

        Touch::tap(list->myListBtn());
        // Exactly one report is expected here, the one this case has sent, whereas the general
        // list holds others too.
        auto *mine = waitForTop<MySubmitListViewController>(navigation, [](MySubmitListViewController *shown) { return shown->dataArray().size() == 1; });
        QVERIFY(mine);
        QVERIFY(album.shootWhenStill(window, "my-reports"));
        Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(), QString());
    }

    // The report filed with a video the camera took, in the phone's own format: the new row's
    // play button opens the player, which plays the clip to its end at the first tap and goes,
    // whether or not the machine can give it a sound output.
    void fileAReportWithAVideoAndPlayIt()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        // The portal's sample clip is written out as a file in the harness's home, to stand for
        // what the camera took. It is closed before its path goes into the settings, so the client
        // reads it complete.
        const QString clip = QDir(harness.homePath()).filePath(QStringLiteral("camera.mp4"));
        QFile file(clip);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(harness.portal().data().file(QStringLiteral("videos/clip.mp4"))) > 0);
        file.close();
        Settings::instance().setCommandLineValue(ImagePickerController::cameraMovieSettingKey(), clip);
        JourneyAlbum album(QStringLiteral("report-video"));
        LaunchedApp client;
        const auto [list, form] = openReportForm(client, album);
        QVERIFY(form);
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();
        Touch::tap(form->classificationView()->buttonList().at(0));
        Touch::type(form->textView(), QStringLiteral("河滩上有人夜里用抽沙船采砂"));
        // The button and view named audio carry the video in this form, and so does audioView in
        // the list row tapped later.
        Touch::tap(form->audioBtn());
        Touch::tap(form->firstButton());
        QVERIFY(Touch::waitFor([form] { return !form->audioView()->frame().isEmpty(); }, 15000));
        QVERIFY(album.shootWhenStill(window, "form-with-video"));

        AlertView *done = send(form, window);
        QVERIFY(done);
        QVERIFY(backOnTheListWith(done, list, navigation, QStringLiteral("河滩上")));
        auto *top = qobject_cast<SubmitPicTableViewCell *>(list->submitTable()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(top);
        QVERIFY(album.shootWhenStill(window, "list-with-video"));

        // Declared before the observer and its guard, because the callback writes into it by
        // reference; the guard is destroyed first and ends the observation while the list still
        // exists.
        QList<int> reasons;
        NotificationCenter::defaultCenter().addObserver(this, MoviePlayerViewController::playbackDidFinishNotification(), nullptr,
                                                        [&reasons](const Notification &notification) {
                                                            reasons.append(notification.userInfo.value(MoviePlayerViewController::finishReasonKey()).toInt());
                                                        });
        // A player that tells its end after a failed check must not reach this case's list.
        const auto stopObserving = qScopeGuard([this] { NotificationCenter::defaultCenter().removeObserver(this); });
        // Tapped only now that the observer is in place, so a clip that ends quickly is still
        // noticed.
        Touch::tap(top->audioView());
        MoviePlayerViewController *player = nullptr;
        QVERIFY(Touch::waitFor([&] {
            player = qobject_cast<MoviePlayerViewController *>(navigation->presentedViewController());
            return player && player->isPlaying();
        }, 15000));
        QVERIFY(album.shootWhenStill(window, "playing"));
        QVERIFY2(Touch::waitFor([&] { return !reasons.isEmpty(); }, 20000), "the player never told its end");
        // Compares the whole list, so the end must have been told exactly once and as a normal end
        // of playback; another reason or a second notice by then fails here.
        QCOMPARE(reasons, QList<int>{int(MoviePlayerViewController::FinishReason::PlaybackEnded)});
        QVERIFY(Touch::waitFor([navigation] { return !navigation->presentedViewController(); }));
        Settings::instance().setCommandLineValue(ImagePickerController::cameraMovieSettingKey(), QString());
    }
};

PORTAL_TEST(ReportJourneyTest)
#include "ReportJourneyTest.moc"
