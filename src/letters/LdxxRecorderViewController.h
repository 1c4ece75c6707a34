#pragma once

#include "platform/core/RepeatingTimer.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioRecorder.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class LdxxRecorderToolBarView;

namespace platform {
class AudioPlayer;
class Button;
class ImageView;
class Label;
}

// The letter form's call back; an empty slot is a call it does not answer.
struct LdxxRecorderViewControllerDelegate
{
    std::function<void()> showUploadFilePaths;
};

// The letter's voice recorder: up to 180 seconds into recordTest.caf of the letters' upload
// folder, counted down second by second, with playback of the take. Confirm keeps the take and
// tells the form; back deletes it.
class LdxxRecorderViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit LdxxRecorderViewController(QObject *parent = nullptr);

    QStringList uploadFilePaths() const { return m_uploadFilePaths; }
    void setUploadFilePaths(const QStringList &paths) { m_uploadFilePaths = paths; }
    LdxxRecorderViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(LdxxRecorderViewControllerDelegate delegate) { m_delegate = std::move(delegate); }

    platform::ImageView *backgroundImage() const { return m_backgroundImage; }
    platform::Label *textLable() const { return m_textLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    LdxxRecorderToolBarView *toolBar() const { return m_toolBar; }
    platform::Button *playButton() const { return m_playButton; }
    platform::RepeatingTimer *timer() const { return m_timer; }
    platform::AudioRecorder *audioRecorder() const { return m_audioRecorder; }
    int recorderTag() const { return m_recorderTag; }
    int playTag() const { return m_playTag; }
    int time() const { return m_time; }

    void layOut();
    // The countdown's tick.
    void function();
    void actionStart();
    void actionBack();
    void actionYes();
    void backToWrite();
    void startRecording();
    void stopRecording();
    void actionPlay();
    void stopPlaying();
    void playRecording();
    void audioPlayerDidFinishPlaying();

    // The recording settings: AAC, 44.1 kHz, one channel, 16 bits, high quality.
    static QVariantMap recordSettings();
    static constexpr int seconds = 180;
    static constexpr double closeDelaySeconds = 0.3;
    static const QString hint;

protected:
    void viewDidLoad() override;

private:
    QString recordPath() const;
    void stopCountdown();
    void leave();
    static QString timeText(int seconds);

    QStringList m_uploadFilePaths;
    LdxxRecorderViewControllerDelegate m_delegate;
    platform::ImageView *m_backgroundImage = nullptr;
    platform::Label *m_textLable = nullptr;
    LdxxRecorderToolBarView *m_toolBar = nullptr;
    QPointer<platform::AudioPlayer> m_audioPlayer;
    QPointer<platform::AudioRecorder> m_audioRecorder;
    int m_recorderTag = 0;
    int m_playTag = 0;
    platform::Button *m_playButton = nullptr;
    QPointer<platform::RepeatingTimer> m_timer;
    platform::Label *m_timeLable = nullptr;
    int m_time = seconds;
};
