/*
 * Drives recording, countdown, playback and leaving from the buttons of one screen. m_recorderTag
 * is 0 at rest and 1 while recording; m_playTag is 0 at rest, 1 while playing and 3 while a tap is
 * being handled. Both ways a recording ends, a second tap or the countdown running out, go through
 * endCountdown, which stops the recorder and queues the conversion, and then showIdle. Playback
 * and confirming build on the files this leaves behind, while going back removes them.
 */
#include "reports/RecorderViewController.h"

#include "scaffold/RootNavigation.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RepeatingTimer.h"
#include "platform/core/Screen.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "reports/RecorderConversion.h"
#include "reports/RecorderToolBarView.h"
#include "reports/SubmitLocalStorage.h"
#include "reports/WhiteSomeViewController.h"
#include "util/Console.h"
#include "util/FileUtil.h"

#include <QUrl>

using namespace platform;

RecorderViewController::RecorderViewController(QObject *parent)
    : ViewController(parent)
{
}

RecorderViewController::~RecorderViewController()
{
    if (m_timer)
        m_timer->invalidate();
}

void RecorderViewController::viewDidLoad()
{
    const double w = Screen::width();
    const double h = Screen::height();
    view()->setBackgroundColor(Qt::white);
    m_backgroundImage = new ImageView(QRectF(98.5, (h - 20 - 50 - 128) / 2 + 8, 128, 128), view());
    m_backgroundImage->setImageNamed(QStringLiteral("voicebackground.png"));

    m_textLable = new Label(QRectF(0, h - 120, w, 50), view());
    m_textLable->setTextAlignment(Qt::AlignCenter);
    m_textLable->setFont(Font::systemFontOfSize(20));
    m_textLable->setText(idleText());
    m_timeLable = new Label(QRectF(10, h - 170, w, 50), view());
    m_timeLable->setTextAlignment(Qt::AlignCenter);
    m_timeLable->setFont(Font::systemFontOfSize(20));
    m_timeLable->setText(secondsText(mostSeconds));

    m_playButton = new Button(QRectF(143.5, (h - 20 - 50 - 33) / 2, 33, 33), view());
    m_playButton->setImageNamed(QStringLiteral("voiceplay.png"));
    m_playButton->setShowsTouchWhenHighlighted(true);
    // Stays hidden until a recording has been stopped, and is hidden again while the next one
    // runs.
    m_playButton->setHidden(true);
    connect(m_playButton, &Button::touchUpInside, this, &RecorderViewController::actionPlay);

    m_toolBar = new RecorderToolBarView(std::nullopt, QStringLiteral("voiceno"), QStringLiteral("svoice.png"), QStringLiteral("voiceyes"), view());
    connect(m_toolBar->backButton(), &Button::touchUpInside, this, &RecorderViewController::actionBack);
    connect(m_toolBar->recorderButton(), &Button::touchUpInside, this, &RecorderViewController::actionStart);
    connect(m_toolBar->playButton(), &Button::touchUpInside, this, &RecorderViewController::actionYes);
}

// One button both starts and stops: the tag decides which, and startRecording and showIdle switch
// it over.
void RecorderViewController::actionStart()
{
    if (m_recorderTag == 0) {
        m_time = mostSeconds;
        m_timeLable->setText(secondsText(m_time));
        m_toolBar->recorderButton()->setSelected(true);
        // Playback ends before startRecording switches the audio session to recording.
        stopPlaying();
        startRecording();
        m_playButton->setHidden(true);
        m_timer = RepeatingTimer::scheduledTimer(1.0, this, [this](RepeatingTimer &) { function(); });
        return;
    }
    endCountdown();
    showIdle();
}

// Counts the remaining seconds down from 180: the first tick shows 179, the 179th shows 1, and the
// 180th reaches 0 and stops the recording just as a tap would.
void RecorderViewController::function()
{
    --m_time;
    if (m_time > 0) {
        m_timeLable->setText(secondsText(m_time));
        return;
    }
    endCountdown();
    showIdle();
}

// Also called by actionYes when nothing is being recorded, so the timer and the recorder may both
// be absent. Stopping still queues a conversion then, if a CAF file exists.
void RecorderViewController::endCountdown()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
    m_toolBar->recorderButton()->setSelected(false);
    stopRecording();
}

void RecorderViewController::showIdle()
{
    m_textLable->setText(idleText());
    m_timeLable->setText(secondsText(mostSeconds));
    m_playButton->setHidden(false);
    m_recorderTag = 0;
}

void RecorderViewController::startRecording()
{
    AudioSession &session = AudioSession::sharedInstance();
    session.setCategory(AudioSession::Category::PlayAndRecord);
    session.setActive(true);
    const QVariantMap settings{{AudioRecorder::encoderAudioQualityKey(), 0},
                               {AudioRecorder::encoderBitRateKey(), 16},
                               {AudioRecorder::numberOfChannelsKey(), 2},
                               {AudioRecorder::sampleRateKey(), 44100.0}};
    // The previous recorder goes first, since the new one writes to the same path. The guarded
    // pointer makes this harmless on the first recording.
    delete m_audioRecorder;
    m_audioRecorder = new AudioRecorder(SubmitLocalStorage().pathOf(SubmitLocalStorage::recordCaf), settings, this);
    if (m_audioRecorder->prepareToRecord()) {
        m_audioRecorder->record();
        m_textLable->setText(QStringLiteral("录音中......"));
    }
    // Set even when the recorder could not be prepared, because the countdown is started either
    // way and the next tap has to end it.
    m_recorderTag = 1;
    Console::write(QStringLiteral("recording"));
}

void RecorderViewController::stopRecording()
{
    Console::write(QStringLiteral("stopRecording"));
    if (m_audioRecorder)
        m_audioRecorder->stop();
    Console::write(QStringLiteral("stopped"));
    // Without this check a conversion of a missing CAF file would replace an earlier MP3 with one
    // that holds no recording.
    if (SubmitLocalStorage().exists(SubmitLocalStorage::recordCaf))
        RecorderConversion::shared().start();
}

void RecorderViewController::actionPlay()
{
    if (m_playTag == 3)
        return;
    const int old = m_playTag;
    // Marks the tap as being handled, so that another arriving meanwhile is ignored. Each branch
    // then sets the final state: 1 after playback has started, 0 through stopPlaying.
    m_playTag = 3;
    if (old == 0) {
        playRecording();
        m_playTag = 1;
    } else {
        stopPlaying();
    }
}

// Plays what the last conversion wrote, once every conversion has ended: never a half-written
// file.
void RecorderViewController::playRecording()
{
    Console::write(QStringLiteral("playRecording"));
    AudioSession::sharedInstance().setCategory(AudioSession::Category::Playback);
    RecorderConversion &conversion = RecorderConversion::shared();
    conversion.start();
    // Blocks the calling thread until the conversion just queued, and those before it, have ended;
    // only then does the MP3 match the CAF file.
    conversion.waitForDone();
    delete m_audioPlayer;
    m_audioPlayer = new AudioPlayer(QUrl::fromLocalFile(SubmitLocalStorage().pathOf(SubmitLocalStorage::recordMp3)), this);
    m_audioPlayer->setNumberOfLoops(0);
    // Returns the tag to rest when playback ends by itself, so the next tap plays again instead of
    // stopping.
    m_audioPlayer->setFinished([this](bool) { m_playTag = 0; });
    m_audioPlayer->play();
    Console::write(QStringLiteral("playing"));
}

void RecorderViewController::stopPlaying()
{
    Console::write(QStringLiteral("stopPlaying"));
    if (m_audioPlayer)
        m_audioPlayer->stop();
    m_playTag = 0;
    Console::write(QStringLiteral("stopped"));
}

// Keeps the recording. A countdown still running is ended first, which also queues the conversion;
// this method does not wait for that conversion to finish before leaving.
void RecorderViewController::actionYes()
{
    endCountdown();
    m_playButton->setHidden(false);
    m_recorderTag = 0;
    stopPlaying();
    m_textLable->setText(idleText());
    m_timeLable->setText(secondsText(mostSeconds));
    Dispatch::afterDelay(0.3, this, [this] { backToWrite(); });
}

// Coming from "write", the form is already underneath and closing the recorder is enough. Any
// other origin gets a new form, pushed once the recorder has been dismissed.
void RecorderViewController::backToWrite()
{
    if (m_isFrom == QLatin1String("write")) {
        dismissViewController(false);
        return;
    }
    // Copied so that the callback does not reach into this controller after its dismissal.
    const QString resourcename = m_resourcename;
    dismissViewController(false, [resourcename] {
        auto *form = new WhiteSomeViewController;
        form->setResourcename(resourcename);
        RootNavigation::push(form);
    });
}

// Back throws the recording away: a conversion under way is cancelled and joined first, so it
// cannot bring the MP3 file back after it is deleted.
void RecorderViewController::actionBack()
{
    stopPlaying();
    // Stops the timer and recorder by hand instead of through endCountdown, which would queue a
    // conversion of the very recording being thrown away.
    if (m_recorderTag == 1) {
        if (m_timer)
            m_timer->invalidate();
        m_timer = nullptr;
        if (m_audioRecorder)
            m_audioRecorder->stop();
        m_toolBar->recorderButton()->setSelected(false);
        m_recorderTag = 0;
    }
    RecorderConversion::shared().cancelAndJoin();
    const SubmitLocalStorage storage;
    // Removes both the recording and its MP3; either may be missing, for instance when nothing was
    // recorded.
    for (const QString &file : {SubmitLocalStorage::recordCaf, SubmitLocalStorage::recordMp3}) {
        if (storage.exists(file))
            FileUtil::removeFile(storage.pathOf(file));
    }
    dismissViewController(true);
}
