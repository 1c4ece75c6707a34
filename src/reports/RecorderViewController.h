#pragma once

#include "platform/media/AudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "reports/RecorderToolBarView.h"

#include <QPointer>
#include <QString>

namespace platform {
class AudioRecorder;
class ImageView;
class RepeatingTimer;
}

// The modal voice recorder of the report form: up to 180 seconds recorded into
// "recordTest.caf", converted to "recordTest.mp3" on the shared conversion worker after each
// stop, listened to, then kept (confirm) or thrown away (back). The form finds the MP3 file in
// the attachment folder; nothing else passes between the two.
class RecorderViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit RecorderViewController(QObject *parent = nullptr);
    ~RecorderViewController() override;

    QString resourcename() const { return m_resourcename; }
    void setResourcename(const QString &resourcename) { m_resourcename = resourcename; }
    QString isFrom() const { return m_isFrom; }
    void setIsFrom(const QString &isFrom) { m_isFrom = isFrom; }

    int recorderTag() const { return m_recorderTag; }
    int playTag() const { return m_playTag; }
    int time() const { return m_time; }
    platform::Label *textLable() const { return m_textLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Button *playButton() const { return m_playButton; }
    RecorderToolBarView *toolBar() const { return m_toolBar; }
    platform::AudioPlayer *audioPlayer() const { return m_audioPlayer; }

    void actionStart();
    // One tick of the countdown.
    void function();
    void actionPlay();
    void actionYes();
    void actionBack();

    static constexpr int mostSeconds = 180;
    static QString idleText() { return QStringLiteral("点击下方录音按钮开始录音"); }
    static QString secondsText(int seconds) { return QStringLiteral("%1″").arg(seconds); }

protected:
    void viewDidLoad() override;

private:
    void startRecording();
    void stopRecording();
    void playRecording();
    void stopPlaying();
    void backToWrite();
    // The timer gone, the record button back to rest, the recorder stopped.
    void endCountdown();
    void showIdle();

    QString m_resourcename;
    QString m_isFrom;
    int m_recorderTag = 0;
    int m_playTag = 0;
    int m_time = mostSeconds;
    QPointer<platform::ImageView> m_backgroundImage;
    QPointer<platform::Label> m_textLable;
    QPointer<platform::Label> m_timeLable;
    QPointer<platform::Button> m_playButton;
    QPointer<RecorderToolBarView> m_toolBar;
    QPointer<platform::AudioPlayer> m_audioPlayer;
    QPointer<platform::AudioRecorder> m_audioRecorder;
    QPointer<platform::RepeatingTimer> m_timer;
};
