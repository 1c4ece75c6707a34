#pragma once

#include "platform/ui/ViewController.h"

#include <QUrl>
#include <QVariantMap>

#include <optional>

class QMediaPlayer;
class QVideoSink;

namespace platform {

class Button;
class Label;
class Slider;
class VideoFrameView;
class View;

// The device's full-screen movie player: the clip of a URL (a file or a stream) in a video view
// with its controls. It prepares the clip as soon as it is made, with sound where the system's
// sound server can be reached, and plays once it is on screen.
// The end of the clip, a failure and the done control each post the playback-finished
// notification with the player as object; the end and a failure post it once between them,
// the done control each time it is tapped. Whoever presents the player observes it and
// dismisses the player. A clip that cannot be played is named so on the player on screen for a
// moment first.
class MoviePlayerViewController : public ViewController
{
    Q_OBJECT
public:
    // None shows the video alone; Embedded adds play/pause and the progress bar; Fullscreen
    // adds the done control above.
    enum class ControlStyle { None, Embedded, Fullscreen };
    Q_ENUM(ControlStyle)
    // The values of the reason key.
    enum class FinishReason { PlaybackEnded = 0, PlaybackError = 1, UserExited = 2 };
    Q_ENUM(FinishReason)

    static QString playbackDidFinishNotification() { return QStringLiteral("MPMoviePlayerPlaybackDidFinishNotification"); }
    static QString finishReasonKey() { return QStringLiteral("MPMoviePlayerPlaybackDidFinishReasonUserInfoKey"); }
    // The failure's description, present with the reason PlaybackError only.
    static QString errorKey() { return QStringLiteral("error"); }

    explicit MoviePlayerViewController(const QUrl &contentURL, QObject *parent = nullptr);
    ~MoviePlayerViewController() override;

    QUrl contentURL() const { return m_contentURL; }
    ControlStyle controlStyle() const { return m_controlStyle; }
    void setControlStyle(ControlStyle style);

    void play();
    void pause();
    bool isPlaying() const;

    // The done control's title.
    static QString doneTitle() { return QStringLiteral("完成"); }
    // What the player on screen says of a clip it cannot play, before the notice goes out.
    static QString cannotPlayMessage() { return QStringLiteral("无法播放此视频"); }
    static constexpr double failureMessageSeconds = 1.5;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void failed(const QString &description);
    void finish(FinishReason reason, const QString &error = {});
    void announceFinish(const QVariantMap &userInfo);
    void showProgress();
    void showControls();
    void layoutControls();

    QUrl m_contentURL;
    QMediaPlayer *m_player;
    // Lives and goes with the player, whatever becomes of the view that shows its frames.
    QVideoSink *m_sink;
    ControlStyle m_controlStyle = ControlStyle::Fullscreen;
    // The end or a failure came.
    bool m_ended = false;
    // Whoever shows the player asked it to play and has not paused it since.
    bool m_toPlay = false;
    // Where the player last said it was, in milliseconds.
    qint64 m_position = 0;
    // The clip is being opened again without its sound.
    bool m_reopening = false;
    bool m_appearing = false;
    std::optional<QVariantMap> m_pendingFinish;

    // The player's own black, under the video and the bars, whatever colour the screen's view
    // is given (the routers clear it, as on the device).
    View *m_playerArea = nullptr;
    VideoFrameView *m_video = nullptr;
    View *m_topBar = nullptr;
    Button *m_doneButton = nullptr;
    View *m_bottomBar = nullptr;
    Button *m_playButton = nullptr;
    Label *m_elapsedLabel = nullptr;
    Slider *m_progress = nullptr;
    Label *m_remainingLabel = nullptr;
};

} // namespace platform
