#include "widgets/QVAlertView.h"

#include "platform/core/Dispatch.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHud.h"

#include <QThread>

using platform::ProgressHud;

QVAlertView::QVAlertView()
    : m_hud(std::make_shared<QPointer<ProgressHud>>())
{
}

ProgressHud *QVAlertView::HUD() const
{
    return *m_hud;
}

void QVAlertView::showInView(QWidget *view, const QString &string)
{
    show(view, string, [](ProgressHud *hud) { hud->setMode(ProgressHud::Mode::Text); }, sleepFor(1));
}

void QVAlertView::showTextInView(QWidget *view, const QString &string, float x, float y)
{
    show(view, string, [x, y](ProgressHud *hud) {
        hud->setMode(ProgressHud::Mode::Text);
        hud->setYOffset(y);
        hud->setXOffset(x);
    }, sleepFor(2));
}

void QVAlertView::showInView(QWidget *view, const QString &string, const QString &image)
{
    show(view, string, [image](ProgressHud *hud) {
        const QPixmap picture = platform::Image::named(image);
        auto *imageView = new platform::ImageView(QRectF(QPointF(), platform::Image::pointSize(picture)));
        imageView->setImage(picture);
        hud->setCustomView(imageView);
        hud->setMode(ProgressHud::Mode::CustomView);
    }, sleepFor(2));
}

void QVAlertView::showTextInView(QWidget *view, const QString &string)
{
    show(view, string, [](ProgressHud *hud) {
        hud->setMode(ProgressHud::Mode::Indeterminate);
        hud->setDimBackground(true);
    }, sleepFor(3));
}

void QVAlertView::showProgress1InView(QWidget *view, const QString &string)
{
    show(view, string, [](ProgressHud *hud) { hud->setMode(ProgressHud::Mode::Determinate); }, fillProgress());
}

void QVAlertView::showProgress2InView(QWidget *view, const QString &string)
{
    show(view, string, [](ProgressHud *hud) { hud->setMode(ProgressHud::Mode::AnnularDeterminate); }, fillProgress());
}

void QVAlertView::show(QWidget *view, const QString &string, const Setup &setup, Wait wait)
{
    if (!view)
        return;
    auto *hud = new ProgressHud(view);
    *m_hud = hud;
    hud->setLabelText(string);
    setup(hud);
    hud->raise();
    // The wait holds the overlay only weakly: a screen that is destroyed takes its overlay
    // with it, and the wait then just ends.
    const QPointer<ProgressHud> guard(hud);
    const std::shared_ptr<QPointer<ProgressHud>> current = m_hud;
    hud->showWhileExecuting([guard, wait = std::move(wait)] { wait(guard); }, true, [guard, current] {
        if (guard) {
            guard->removeFromSuperview();
            guard->deleteLater();
        }
        *current = nullptr;
    });
}

QVAlertView::Wait QVAlertView::sleepFor(int seconds)
{
    return [seconds](const QPointer<ProgressHud> &) { QThread::sleep(static_cast<unsigned long>(seconds)); };
}

QVAlertView::Wait QVAlertView::fillProgress()
{
    return [](const QPointer<ProgressHud> &hud) {
        // Single-precision steps reach 1.0 only on the 101st pass, just above it.
        float progress = 0.0f;
        while (progress < 1.0f) {
            progress += 0.01f;
            // The overlay may go with its screen meanwhile; only the main thread may look.
            platform::Dispatch::async([hud, progress] {
                if (hud)
                    hud->setProgress(progress);
            });
            QThread::msleep(50);
        }
    };
}
