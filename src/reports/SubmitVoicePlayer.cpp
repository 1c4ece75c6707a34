/*
 * Plays one voice at a time. A tap starts a repeating timer for the button's pictures and a fetch
 * for the sound, and the two run independently. Both look back at shared state to learn whether
 * they are still wanted: the timer at m_isPlaying and m_playTag, the fetch's answer at m_tap and
 * m_isPlaying. stopPlaying leaves the timer alone, which ends itself at its next tick.
 */
#include "reports/SubmitVoicePlayer.h"

#include "platform/core/Dispatch.h"
#include "platform/core/RepeatingTimer.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/Button.h"
#include "util/FileUtil.h"

#include <optional>

using namespace platform;

SubmitVoicePlayer::SubmitVoicePlayer(Shown shown, QObject *parent)
    : QObject(parent)
    , m_shown(std::move(shown))
{
}

void SubmitVoicePlayer::voiceBtnClicked(Button *button)
{
    if (m_playTag == 3)
        return;
    const int old = m_playTag;
    m_playTag = 3;
    if (old != 0) {
        stopPlaying();
        return;
    }
    m_ipic = 0;
    // The last voice's animation may not have seen its stop yet: it ends now, not over this one.
    if (m_timer) {
        m_timer->invalidate();
        if (m_animated)
            m_animated->setImageNamed(QStringLiteral("submit_videostop.png"));
    }
    m_animated = button;
    m_timer = RepeatingTimer::scheduledTimer(frameSeconds, this, [this, guarded = QPointer<Button>(button)](RepeatingTimer &timer) {
        function(timer, guarded);
    });
    // The button carries its voice's address as its accessible name, so that has to be set before
    // a tap.
    playRecording(button->accessibleName());
    m_playTag = 1;
}

void SubmitVoicePlayer::playRecording(const QString &url)
{
    m_isPlaying = true;
    AudioSession::sharedInstance().setCategory(AudioSession::Category::Playback);
    const quint64 tap = ++m_tap;
    Dispatch::global([url] { return FileUtil::readFileFromUrl(url); }, this, [this, tap](std::optional<QByteArray> voice) {
        // If a tap takes number 5 and a stop raises m_tap to 6, the answer for 5 no longer matches
        // and is dropped.
        if (tap != m_tap || !m_isPlaying || !voice || (m_shown && !m_shown()))
            return;
        stopPlayer();
        m_audioPlayer = new AudioPlayer(*voice, this);
        m_audioPlayer->setNumberOfLoops(0);
        // At the voice's end the tag alone goes back to 0; the timer's next tick sees that and
        // restores the still picture.
        m_audioPlayer->setFinished([this](bool) { m_playTag = 0; });
        m_audioPlayer->play();
        emit started();
    });
}

void SubmitVoicePlayer::stopPlaying()
{
    stopPlayer();
    ++m_tap;
    m_isPlaying = false;
    m_playTag = 0;
}

void SubmitVoicePlayer::viewDidDisappear()
{
    // A new number makes a voice still being fetched miss its match, so it cannot start off
    // screen.
    ++m_tap;
    if (m_audioPlayer)
        m_audioPlayer->stop();
}

void SubmitVoicePlayer::stopPlayer()
{
    if (m_audioPlayer) {
        m_audioPlayer->stop();
        m_audioPlayer->deleteLater();
    }
    m_audioPlayer = nullptr;
}

void SubmitVoicePlayer::function(RepeatingTimer &timer, const QPointer<Button> &button)
{
    if (m_isPlaying && m_playTag != 0) {
        // The number is padded to three digits: m_ipic runs 0, 1, 2, 3 and back to 0, giving
        // 000.png to 003.png.
        if (button)
            button->setImageNamed(QStringLiteral("%1.png").arg(m_ipic, 3, 10, QLatin1Char('0')));
        m_ipic = (m_ipic + 1) % 4;
        return;
    }
    if (button)
        button->setImageNamed(QStringLiteral("submit_videostop.png"));
    timer.invalidate();
}
