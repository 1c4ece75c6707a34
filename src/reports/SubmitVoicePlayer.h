#pragma once

#include "platform/media/AudioPlayer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace platform {
class Button;
class RepeatingTimer;
}

// A report list's voices, played in place: a tap on a voice button plays its address while the
// button animates; a tap on any voice button while one plays stops it, and the next tap plays.
// The voice is fetched off the main thread; the player is made and started on the main thread,
// and only when that tap is still the current one and the list is on screen.
class SubmitVoicePlayer : public QObject
{
    Q_OBJECT
public:
    // Whether the list is on screen.
    using Shown = std::function<bool()>;

    SubmitVoicePlayer(Shown shown, QObject *parent);

    // 0 idle, 1 playing, 3 while a tap is handled.
    int playTag() const { return m_playTag; }
    bool isPlaying() const { return m_isPlaying; }
    int ipic() const { return m_ipic; }
    platform::AudioPlayer *audioPlayer() const { return m_audioPlayer; }

    void voiceBtnClicked(platform::Button *button);
    void playRecording(const QString &url);
    void stopPlaying();
    // The list went off screen: the voice stops, the play state stays.
    void viewDidDisappear();

    static constexpr double frameSeconds = 0.5;

signals:
    // A fetched voice began to play.
    void started();

private:
    void function(platform::RepeatingTimer &timer, const QPointer<platform::Button> &button);
    void stopPlayer();

    Shown m_shown;
    int m_playTag = 0;
    bool m_isPlaying = false;
    int m_ipic = 0;
    // Counts taps and stops, so that a late voice knows it is no longer wanted.
    quint64 m_tap = 0;
    QPointer<platform::AudioPlayer> m_audioPlayer;
    QPointer<platform::RepeatingTimer> m_timer;
    QPointer<platform::Button> m_animated;
};
