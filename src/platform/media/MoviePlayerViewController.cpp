#include "platform/media/MoviePlayerViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/media/PlayerPipeline.h"
#include "platform/media/SoundServerProbe.h"
#include "platform/media/VideoFrameView.h"
#include "platform/net/AddressResolver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEvent>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoSink>

#include <utility>

namespace platform {

namespace {

constexpr double barHeight = 44;
const QColor barColor(0, 0, 0, 160);

// "m:ss", as the device's player counts time.
QString clockText(qint64 seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

Label *timeLabel(QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new Label(parent);
    label->setFont(Font::systemFontOfSize(12));
    label->setTextColor(Qt::white);
    label->setTextAlignment(alignment);
    return label;
}

Button *barButton(QWidget *parent, const QString &title)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(Font::systemFontOfSize(15));
    return button;
}

} // namespace

MoviePlayerViewController::MoviePlayerViewController(const QUrl &contentURL, QObject *parent)
    : ViewController(parent)
    , m_contentURL(contentURL)
    , m_player(new QMediaPlayer(this))
    , m_sink(new QVideoSink(this))
{
    m_player->setVideoSink(m_sink);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish(FinishReason::PlaybackEnded);
        else if (status == QMediaPlayer::InvalidMedia)
            failed(m_player->errorString());
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &description) { failed(description); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        m_position = position;
        showProgress();
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, &MoviePlayerViewController::showProgress);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MoviePlayerViewController::showControls);

    if (contentURL.isEmpty() || !contentURL.isValid()) {
        // With nothing to open the player would stay silent: the failure comes as for any clip,
        // once the maker has had the chance to observe.
        QTimer::singleShot(0, this, [this] { finish(FinishReason::PlaybackError, QStringLiteral("No media address")); });
    } else {
        // Preparing: the clip is opened and its first frame made ready before anyone asks to play,
        // once the sound is settled. An output is given only where the system's sound server lets
        // a client in: an output that cannot reach one fails the play as it starts, and the
        // system's device list, asked while no server answers, holds the main thread up again
        // every few seconds, trying to reach it.
        Dispatch::global(&SoundServerProbe::serverAnswers, this, [this](bool serverAnswers) {
            if (serverAnswers) {
                if (const QAudioDevice device = QMediaDevices::defaultAudioOutput(); !device.isNull())
                    m_player->setAudioOutput(new QAudioOutput(device, m_player));
            }
            m_player->setSource(AddressResolver::resolved(m_contentURL));
            if (m_toPlay)
                m_player->play();
        });
    }
}

MoviePlayerViewController::~MoviePlayerViewController()
{
    // The player's last signals must not reach the controls: the window may have taken them
    // already. The sink leaves the player while both are whole.
    m_player->disconnect(this);
    PlayerPipeline::release(m_player);
    delete m_sink;
}

void MoviePlayerViewController::setControlStyle(ControlStyle style)
{
    m_controlStyle = style;
    if (isViewLoaded()) {
        showControls();
        layoutControls();
    }
}

void MoviePlayerViewController::play()
{
    m_toPlay = true;
    // A clip still waiting for its sound plays once it is open.
    if (!m_player->source().isEmpty())
        m_player->play();
}

void MoviePlayerViewController::pause()
{
    m_toPlay = false;
    m_player->pause();
}

void MoviePlayerViewController::failed(const QString &description)
{
    if (m_reopening)
        return;
    if (!m_player->audioOutput()) {
        finish(FinishReason::PlaybackError, description);
        return;
    }
    // A sound device the system still names may be gone (its server ended or refuses): the
    // picture plays on without sound, from where it was, as the phone would rather than fail. A
    // clip that truly cannot play fails again, without sound, and is told then. The backend is
    // still inside its own report here, so the clip is opened again once it has left it.
    m_reopening = true;
    const qint64 position = m_position;
    QTimer::singleShot(0, this, [this, position] {
        QAudioOutput *sound = m_player->audioOutput();
        PlayerPipeline::release(m_player);
        m_player->setAudioOutput(nullptr);
        delete sound;
        m_player->setSource(AddressResolver::resolved(m_contentURL));
        m_reopening = false;
        if (position > 0)
            m_player->setPosition(position);
        if (m_toPlay)
            m_player->play();
    });
}

bool MoviePlayerViewController::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void MoviePlayerViewController::loadView()
{
    auto *view = new View(QRectF(QPointF(), QSizeF(Screen::size())));
    view->setBackgroundColor(Qt::black);
    m_playerArea = new View(view);
    m_playerArea->setBackgroundColor(Qt::black);

    m_video = new VideoFrameView(view);
    connect(m_sink, &QVideoSink::videoFrameChanged, m_video, &VideoFrameView::showFrame);

    // The bars lie beside the video, not over it.
    m_topBar = new View(view);
    m_topBar->setBackgroundColor(barColor);
    m_doneButton = barButton(m_topBar, doneTitle());
    connect(m_doneButton, &Button::touchUpInside, this, [this] { finish(FinishReason::UserExited); });

    m_bottomBar = new View(view);
    m_bottomBar->setBackgroundColor(barColor);
    m_playButton = barButton(m_bottomBar, {});
    connect(m_playButton, &Button::touchUpInside, this, [this] { isPlaying() ? pause() : play(); });
    m_elapsedLabel = timeLabel(m_bottomBar, Qt::AlignRight);
    m_progress = new Slider(m_bottomBar);
    m_progress->setMaximumValue(0);
    connect(m_progress, &Slider::valueChanged, this, [this](float seconds) { m_player->setPosition(qint64(seconds * 1000)); });
    m_remainingLabel = timeLabel(m_bottomBar, Qt::AlignLeft);

    view->installEventFilter(this);
    setView(view);
    showControls();
    showProgress();
    layoutControls();
}

bool MoviePlayerViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view())
        layoutControls();
    return ViewController::eventFilter(watched, event);
}

void MoviePlayerViewController::layoutControls()
{
    const QRectF bounds = view()->bounds();
    m_playerArea->setFrame(bounds);
    const double width = bounds.width();
    double top = Screen::statusBarHeight;
    double bottom = bounds.height();
    if (!m_topBar->isHidden()) {
        m_topBar->setFrame(0, top, width, barHeight);
        m_doneButton->setFrame(8, 7, 56, 30);
        top += barHeight;
    }
    if (!m_bottomBar->isHidden()) {
        bottom -= barHeight;
        m_bottomBar->setFrame(0, bottom, width, barHeight);
        m_playButton->setFrame(8, 7, 50, 30);
        m_elapsedLabel->setFrame(62, 0, 40, barHeight);
        m_progress->setFrame(108, 0, qMax(0.0, width - 108 - 52), barHeight);
        m_remainingLabel->setFrame(width - 48, 0, 44, barHeight);
    }
    m_video->setFrame(0, top, width, qMax(0.0, bottom - top));
}

void MoviePlayerViewController::showControls()
{
    // Nothing to show before the view is made or once the window has taken it.
    if (!isViewLoaded())
        return;
    m_topBar->setVisible(m_controlStyle == ControlStyle::Fullscreen);
    m_bottomBar->setVisible(m_controlStyle != ControlStyle::None);
    m_playButton->setTitle(isPlaying() ? QStringLiteral("暂停") : QStringLiteral("播放"));
}

void MoviePlayerViewController::showProgress()
{
    if (!isViewLoaded())
        return;
    const qint64 duration = qMax<qint64>(0, m_player->duration());
    const qint64 position = qBound<qint64>(0, m_position, duration);
    m_progress->setMaximumValue(float(duration) / 1000);
    m_progress->setValue(float(position) / 1000);
    // Whole seconds on both sides, so that they always add up to the clip's length.
    m_elapsedLabel->setText(clockText(position / 1000));
    m_remainingLabel->setText(QLatin1Char('-') + clockText(duration / 1000 - position / 1000));
}

void MoviePlayerViewController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated);
    m_appearing = true;
}

void MoviePlayerViewController::viewDidAppear(bool animated)
{
    Q_UNUSED(animated);
    m_appearing = false;
    if (m_pendingFinish) {
        announceFinish(*std::exchange(m_pendingFinish, std::nullopt));
        return;
    }
    if (!m_ended)
        play();
}

void MoviePlayerViewController::viewWillDisappear(bool animated)
{
    Q_UNUSED(animated);
    m_appearing = false;
    pause();
}

void MoviePlayerViewController::finish(FinishReason reason, const QString &error)
{
    if (reason == FinishReason::UserExited) {
        pause();
    } else {
        if (m_ended)
            return;
        m_ended = true;
        // The player keeps its playing state through a failure.
        if (reason == FinishReason::PlaybackError)
            m_player->stop();
    }
    QVariantMap userInfo{{finishReasonKey(), int(reason)}};
    if (reason == FinishReason::PlaybackError)
        userInfo.insert(errorKey(), error);
    // A screen still sliding in cannot be taken away yet: the notice waits until it is in place.
    if (m_appearing) {
        m_pendingFinish = userInfo;
        return;
    }
    announceFinish(userInfo);
}

void MoviePlayerViewController::announceFinish(const QVariantMap &userInfo)
{
    const auto post = [this, userInfo] {
        NotificationCenter::defaultCenter().postNotificationName(playbackDidFinishNotification(), this, userInfo);
    };
    const bool failed = userInfo.value(finishReasonKey()).toInt() == int(FinishReason::PlaybackError);
    if (!failed || !isOnScreen()) {
        post();
        return;
    }
    // A clip that cannot be played says so on the player before whoever shows it takes it away.
    auto *message = new ProgressHud(view());
    message->setMode(ProgressHud::Mode::Text);
    message->setLabelText(cannotPlayMessage());
    message->setRemoveFromSuperViewOnHide(true);
    connect(message, &ProgressHud::hidden, this, post);
    message->show(true);
    message->hide(true, failureMessageSeconds);
}

} // namespace platform
