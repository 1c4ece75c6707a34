#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace platform {
class HttpRequest;
}

// The splash's picture view: shows pictures in turn, each with a one-second cross-fade, from a
// loop on a thread of its own that sleeps between the steps and has each step run on the main
// thread. The loops end with the view and when the application quits.
class SplashSlideView : public platform::View
{
    Q_OBJECT
public:
    // "yes" would draw each picture at its enlarged size; "no" draws it at the screen's size.
    static inline const QString motionSwitch = QStringLiteral("no");
    static constexpr float enlargement = 1.2f;

    explicit SplashSlideView(const QRectF &frame, QWidget *parent = nullptr);
    ~SplashSlideView() override;

    void animateWithImages(const QList<QImage> &images, float transitionDuration, bool loop, bool isLandscape);
    // Reads the pictures from the addresses as it goes, keeping three ahead; with three
    // addresses or fewer nothing is shown.
    void animateWithURLs(const QStringList &urls, float transitionDuration, bool loop, bool isLandscape);

    QList<QImage> imagesArray() const;
    float timeTransition() const { return m_timeTransition; }
    bool isLoop() const { return m_isLoop; }
    bool isLandscape() const { return m_isLandscape; }
    // The current step's views, null before the first step.
    platform::ImageView *imageView() const { return m_imageView; }
    platform::ImageView *pictureLayer() const { return m_pictureLayer; }
    platform::Label *caption() const { return m_caption; }

    // How much a picture is enlarged to cover the frame (the frame's height or width, or the
    // view's height for a picture wider but not taller).
    static float enlargementRatio(const QSizeF &picture, const QSizeF &frame, float boundsHeight);
    // The loop sleeps whole seconds only.
    static int wholeSeconds(float seconds);
    // The size the picture itself is drawn at inside its image view.
    static QSizeF pictureLayerSize(const QString &motion, const QSizeF &enlarged, const QSize &screen);

signals:
    // A picture step has laid the picture of that index.
    void animated(int index);

private:
    void startLoop(std::function<void()> body);
    void stopLoops();
    void _startAnimations(int count, float seconds, bool loop);
    void _startInternetAnimations(const QStringList &urls, float seconds, bool loop);
    void _animate(int index);
    // Runs the step on the main thread and waits until it has run; false once the loops must end.
    bool performOnMainAndWait(int index);
    // False when woken because the loops must end.
    bool sleepFor(float seconds);
    // Nothing when the address gives no picture or the loops must end meanwhile.
    QImage _downloadImageFrom(const QString &address);

    // Guards the picture list, the stop request and the running download.
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    bool m_stopping = false;
    platform::HttpRequest *m_download = nullptr;
    std::vector<std::unique_ptr<QThread>> m_threads;
    QList<QImage> m_imagesArray;
    float m_timeTransition = 0;
    bool m_isLoop = false;
    bool m_isLandscape = false;
    QPointer<platform::ImageView> m_imageView;
    QPointer<platform::ImageView> m_pictureLayer;
    QPointer<platform::Label> m_caption;
};
