#include "shell/SplashSlideView.h"

#include "platform/core/Screen.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"
#include "util/Console.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>

#include <cmath>

namespace {
constexpr int preloadedPictures = 3;
constexpr double stepFadeSeconds = 1.0;
} // namespace

SplashSlideView::SplashSlideView(const QRectF &frame, QWidget *parent)
    : platform::View(frame, parent)
{
    // A loop sleeping or waiting for its step would otherwise hold the quit up.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SplashSlideView::stopLoops);
}

SplashSlideView::~SplashSlideView()
{
    stopLoops();
}

void SplashSlideView::animateWithImages(const QList<QImage> &images, float transitionDuration, bool loop, bool isLandscape)
{
    {
        QMutexLocker lock(&m_mutex);
        m_imagesArray = images;
    }
    m_timeTransition = transitionDuration;
    m_isLoop = loop;
    m_isLandscape = isLandscape;
    setClipsToBounds(true);
    const int count = int(images.size());
    startLoop([this, count, transitionDuration, loop] { _startAnimations(count, transitionDuration, loop); });
}

void SplashSlideView::animateWithURLs(const QStringList &urls, float transitionDuration, bool loop, bool isLandscape)
{
    m_timeTransition = transitionDuration;
    m_isLoop = loop;
    m_isLandscape = isLandscape;
    {
        QMutexLocker lock(&m_mutex);
        m_imagesArray.clear();
    }
    setClipsToBounds(true);
    startLoop([this, urls, transitionDuration, loop] { _startInternetAnimations(urls, transitionDuration, loop); });
}

QList<QImage> SplashSlideView::imagesArray() const
{
    QMutexLocker lock(&m_mutex);
    return m_imagesArray;
}

float SplashSlideView::enlargementRatio(const QSizeF &picture, const QSizeF &frame, float boundsHeight)
{
    const float pw = float(picture.width());
    const float ph = float(picture.height());
    const float fw = float(frame.width());
    const float fh = float(frame.height());
    const bool wider = pw > fw;
    const bool taller = ph > fh;
    const bool widthDiffersMore = std::fabs(pw - fw) > std::fabs(ph - fh);
    if (wider && taller)
        return widthDiffersMore ? fh / ph : fw / pw;
    if (wider)
        return widthDiffersMore ? fw / pw : boundsHeight / ph;
    if (taller)
        return widthDiffersMore ? ph / fh : fw / pw;
    return widthDiffersMore ? fw / pw : fh / ph;
}

int SplashSlideView::wholeSeconds(float seconds)
{
    return seconds > 0 ? static_cast<int>(seconds) : 0;
}

QSizeF SplashSlideView::pictureLayerSize(const QString &motion, const QSizeF &enlarged, const QSize &screen)
{
    if (motion == QLatin1String("yes"))
        return enlarged;
    return QSizeF(screen.width(), screen.height() <= 480 ? 480 : screen.height());
}

void SplashSlideView::startLoop(std::function<void()> body)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(body)));
    thread->setObjectName(QStringLiteral("splash pictures"));
    thread->start();
    m_threads.push_back(std::move(thread));
}

void SplashSlideView::stopLoops()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        // The download runs in its thread's own event loop, which takes the cancel.
        if (m_download)
            QMetaObject::invokeMethod(m_download, &platform::HttpRequest::cancel, Qt::QueuedConnection);
        m_changed.wakeAll();
    }
    for (const std::unique_ptr<QThread> &thread : m_threads)
        thread->wait();
}

void SplashSlideView::_startAnimations(int count, float seconds, bool loop)
{
    int index = 0;
    while (index < count) {
        if (!performOnMainAndWait(index) || !sleepFor(seconds))
            return;
        index = (index == count - 1 && loop) ? 0 : index + 1;
    }
}

void SplashSlideView::_startInternetAnimations(const QStringList &urls, float seconds, bool loop)
{
    // Read here rather than on the caller's thread, which is the main one.
    const int preloaded = int(qMin<qsizetype>(preloadedPictures, urls.size()));
    for (int i = 0; i < preloaded; ++i) {
        const QImage picture = _downloadImageFrom(urls.at(i));
        QMutexLocker lock(&m_mutex);
        if (m_stopping)
            return;
        m_imagesArray.append(picture);
    }
    int counter = 0;
    for (int k = preloaded; k < urls.size(); ++k) {
        if (!performOnMainAndWait(0))
            return;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_imagesArray.isEmpty())
                m_imagesArray.removeFirst();
        }
        const QImage next = _downloadImageFrom(urls.at(k));
        qsizetype count = 0;
        {
            QMutexLocker lock(&m_mutex);
            m_imagesArray.append(next);
            count = m_imagesArray.size();
        }
        if (counter == count - 1) {
            Console::write(QStringLiteral("Wrapping!!"));
            counter = 0;
        } else {
            ++counter;
        }
        if (k == urls.size() - 1 && loop)
            k = -1;
        if (!sleepFor(seconds))
            return;
    }
}

void SplashSlideView::_animate(int index)
{
    QImage picture;
    {
        QMutexLocker lock(&m_mutex);
        if (index < 0 || index >= m_imagesArray.size())
            return;
        picture = m_imagesArray.at(index);
    }
    // An address that gave no picture leaves the last one standing.
    if (picture.isNull())
        return;
    const QSizeF size = picture.deviceIndependentSize();
    const QSizeF bounds = this->bounds().size();
    const QSizeF frame = m_isLandscape ? bounds : bounds.transposed();
    const float ratio = enlargementRatio(size, frame, float(bounds.height()));
    const QSizeF enlarged(float(size.width()) * ratio * enlargement, float(size.height()) * ratio * enlargement);
    const QSize screen = platform::Screen::size();

    auto *imageView = new platform::ImageView(QRectF(QPointF(0, 0), enlarged));
    imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    imageView->setClipsToBounds(true);
    auto *caption = new platform::Label(QRectF(23, screen.height() - 100, screen.width() - 50, 80));
    caption->setBackgroundColor(Qt::transparent);
    caption->setTextColor(Qt::white);
    caption->setFont(platform::Font::fontWithName(QStringLiteral("DODARAR"), 18));
    caption->setLineBreakMode(platform::Label::LineBreakMode::TruncatingTail);
    caption->setNumberOfLines(2);
    caption->layer()->setShadowColor(Qt::black);
    caption->layer()->setShadowOffset(QSizeF(1, 1));
    caption->layer()->setShadowRadius(0);
    caption->layer()->setShadowOpacity(1);
    auto *pictureLayer = new platform::ImageView(QRectF(QPointF(0, 0), pictureLayerSize(motionSwitch, enlarged, screen)), imageView);
    pictureLayer->setImage(QPixmap::fromImage(picture));

    platform::ViewAnimation::fadeTransition(this, stepFadeSeconds);
    if (m_imageView) {
        m_imageView->removeFromSuperview();
        m_imageView->deleteLater();
    }
    if (m_caption) {
        m_caption->removeFromSuperview();
        m_caption->deleteLater();
    }
    addSubview(imageView);
    addSubview(caption);
    // Under the cross-fade's picture of the old look, which fades away over them.
    caption->lower();
    imageView->lower();
    m_imageView = imageView;
    m_pictureLayer = pictureLayer;
    m_caption = caption;
    emit animated(index);
}

bool SplashSlideView::performOnMainAndWait(int index)
{
    auto done = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        this,
        [this, index, done] {
            _animate(index);
            QMutexLocker lock(&m_mutex);
            *done = true;
            m_changed.wakeAll();
        },
        Qt::QueuedConnection);
    QMutexLocker lock(&m_mutex);
    // Not a blocking queued call: the view's end must be able to wake a loop waiting here.
    while (!*done && !m_stopping)
        m_changed.wait(&m_mutex);
    return !m_stopping;
}

bool SplashSlideView::sleepFor(float seconds)
{
    const QDeadlineTimer deadline(qint64(wholeSeconds(seconds)) * 1000);
    QMutexLocker lock(&m_mutex);
    while (!m_stopping) {
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    return !m_stopping;
}

QImage SplashSlideView::_downloadImageFrom(const QString &address)
{
    platform::HttpRequest request(QUrl(platform::UrlEscaping::addPercentEscapes(address)));
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopping)
            return {};
        m_download = &request;
    }
    const bool completed = request.startSynchronous();
    {
        QMutexLocker lock(&m_mutex);
        m_download = nullptr;
    }
    return completed ? QImage::fromData(request.responseData()) : QImage();
}
