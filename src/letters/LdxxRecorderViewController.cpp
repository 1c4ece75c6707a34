#include "letters/LdxxRecorderViewController.h"

#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxRecorderToolBarView.h"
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
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "util/Console.h"
#include "util/FileUtil.h"

#include <QFileInfo>
#include <QUrl>

using namespace platform;

const QString LdxxRecorderViewController::hint = QStringLiteral("点击下方录音按钮开始录音");

LdxxRecorderViewController::LdxxRecorderViewController(QObject *parent)
    : ViewController(parent)
{
    view()->setBackgroundColor(Qt::white);
}

QString LdxxRecorderViewController::recordPath() const
{
    return LdxxLocalStorage().recordPath();
}

QString LdxxRecorderViewController::timeText(int seconds)
{
    return QStringLiteral("%1″").arg(seconds);
}

QVariantMap LdxxRecorderViewController::recordSettings()
{
    return {{AudioRecorder::formatIDKey(), quint32(AudioRecorder::AudioFormat::MPEG4AAC)},
            {AudioRecorder::sampleRateKey(), 44100.0},
            {AudioRecorder::numberOfChannelsKey(), 1},
            {AudioRecorder::linearPCMBitDepthKey(), 16.0},
            {AudioRecorder::encoderAudioQualityKey(), 96.0}};
}

void LdxxRecorderViewController::viewDidLoad()
{
    m_time = seconds;
    m_backgroundImage = new ImageView(view());
    m_backgroundImage->setImageNamed(QStringLiteral("ldxxvoicebackground.png"));
    m_textLable = new Label(view());
    m_textLable->setTextAlignment(Qt::AlignCenter);
    m_textLable->setFont(Font::systemFontOfSize(20));
    m_textLable->setTextColor(QColor(255, 127, 0));
    m_textLable->setText(hint);

    m_toolBar = new LdxxRecorderToolBarView(std::nullopt, QStringLiteral("ldxxvoiceno"), QStringLiteral("ldxxsvoice.png"),
                                            QStringLiteral("ldxxvoiceyes"), view());
    for (Button *button : {m_toolBar->backButton(), m_toolBar->recorderButton(), m_toolBar->playButton()})
        button->setShowsTouchWhenHighlighted(true);
    connect(m_toolBar->backButton(), &Button::touchUpInside, this, &LdxxRecorderViewController::actionBack);
    connect(m_toolBar->recorderButton(), &Button::touchUpInside, this, &LdxxRecorderViewController::actionStart);
    connect(m_toolBar->playButton(), &Button::touchUpInside, this, &LdxxRecorderViewController::actionYes);

    const double height = Screen::height();
    m_playButton = new Button(QRectF(143.5, (height - 20 - 50 - 33) / 2, 33, 33), view());
    m_playButton->setShowsTouchWhenHighlighted(true);
    m_playButton->setImageNamed(QStringLiteral("ldxxvoiceplay.png"));
    m_playButton->setHidden(true);
    connect(m_playButton, &Button::touchUpInside, this, &LdxxRecorderViewController::actionPlay);

    m_timeLable = new Label(view());
    m_timeLable->setTextAlignment(Qt::AlignCenter);
    m_timeLable->setFont(Font::systemFontOfSize(20));
    m_timeLable->setTextColor(QColor(255, 127, 0));
    m_timeLable->setText(timeText(seconds));
    layOut();
}

void LdxxRecorderViewController::layOut()
{
    const double height = Screen::height();
    const double width = Screen::width();
    m_backgroundImage->setFrame(98.5, (height - 20 - 50 - 128) / 2 + 8, 128, 128);
    m_textLable->setFrame(0, height - 120, width, 50);
    m_timeLable->setFrame(10, height - 170, width, 50);
}

void LdxxRecorderViewController::stopCountdown()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
    m_toolBar->recorderButton()->setSelected(false);
    stopRecording();
    m_textLable->setText(hint);
    m_timeLable->setText(timeText(seconds));
    m_playButton->setHidden(false);
    m_recorderTag = 0;
}

void LdxxRecorderViewController::actionStart()
{
    if (m_recorderTag == 1)
        return stopCountdown();
    m_time = seconds;
    m_timeLable->setText(timeText(seconds));
    m_toolBar->recorderButton()->setSelected(true);
    stopPlaying();
    startRecording();
    m_playButton->setHidden(true);
    m_timer = RepeatingTimer::scheduledTimer(1.0, this, [this](RepeatingTimer &) { function(); });
}

void LdxxRecorderViewController::startRecording()
{
    AudioSession &session = AudioSession::sharedInstance();
    session.setCategory(AudioSession::Category::PlayAndRecord);
    session.setActive(true);
    delete m_audioRecorder;
    m_audioRecorder = new AudioRecorder(recordPath(), recordSettings(), this);
    if (m_audioRecorder->prepareToRecord()) {
        m_audioRecorder->record();
        m_textLable->setText(QStringLiteral("录音中......"));
    }
    m_recorderTag = 1;
    Console::write(QStringLiteral("recording"));
}

void LdxxRecorderViewController::stopRecording()
{
    Console::write(QStringLiteral("stopRecording"));
    if (m_audioRecorder)
        m_audioRecorder->stop();
    Console::write(QStringLiteral("stopped"));
}

void LdxxRecorderViewController::function()
{
    m_time -= 1;
    if (m_time <= 0)
        return stopCountdown();
    m_timeLable->setText(timeText(m_time));
}

void LdxxRecorderViewController::actionPlay()
{
    if (m_playTag == 3)
        return;
    const int was = m_playTag;
    m_playTag = 3;
    if (was != 0) {
        stopPlaying();
        m_playTag = 0;
    } else {
        playRecording();
        m_playTag = 1;
    }
}

void LdxxRecorderViewController::playRecording()
{
    Console::write(QStringLiteral("playRecording"));
    AudioSession::sharedInstance().setCategory(AudioSession::Category::Playback);
    delete m_audioPlayer;
    m_audioPlayer = new AudioPlayer(QUrl::fromLocalFile(recordPath()), this);
    m_audioPlayer->setNumberOfLoops(0);
    m_audioPlayer->setFinished([this](bool) { audioPlayerDidFinishPlaying(); });
    m_audioPlayer->play();
    m_playTag = 1;
    Console::write(QStringLiteral("playing"));
}

void LdxxRecorderViewController::stopPlaying()
{
    Console::write(QStringLiteral("stopPlaying"));
    if (m_audioPlayer)
        m_audioPlayer->stop();
    m_playTag = 0;
    Console::write(QStringLiteral("stopped"));
}

void LdxxRecorderViewController::audioPlayerDidFinishPlaying()
{
    m_playTag = 0;
}

void LdxxRecorderViewController::actionYes()
{
    stopCountdown();
    stopPlaying();
    if (m_delegate.showUploadFilePaths)
        m_delegate.showUploadFilePaths();
    Dispatch::afterDelay(closeDelaySeconds, this, [this] { backToWrite(); });
}

void LdxxRecorderViewController::backToWrite()
{
    dismissViewController(false);
}

void LdxxRecorderViewController::leave()
{
    NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this && navigation->viewControllers().size() > 1)
        navigation->popViewController(true);
    else
        dismissViewController(false);
}

void LdxxRecorderViewController::actionBack()
{
    stopPlaying();
    if (m_recorderTag == 1) {
        if (m_timer)
            m_timer->invalidate();
        m_timer = nullptr;
        stopRecording();
        m_recorderTag = 0;
    }
    if (FileUtil::isExsit(recordPath(), false))
        FileUtil::removeFile(recordPath());
    leave();
}
