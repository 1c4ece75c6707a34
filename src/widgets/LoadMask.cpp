#include "widgets/LoadMask.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

using platform::ProgressHud;

LoadMask::LoadMask(QWidget *view, bool isFullWindow)
    : m_hud(new ProgressHud(view))
{
    Q_UNUSED(isFullWindow);
}

void LoadMask::setDelegate(BaseLoadMaskDelegate *delegate)
{
    m_delegate = delegate;
    if (!m_hud)
        return;
    const QPointer<BaseLoadMaskDelegate> guard(delegate);
    m_hud->setHudWasHidden([guard](ProgressHud *hud) {
        if (guard)
            guard->hudWasHidden(hud);
    });
}

void LoadMask::show()
{
    if (!m_hud)
        return;
    m_hud->setSquare(true);
    BaseLoadMaskDelegate *delegate = m_delegate;
    run([delegate] {
        if (delegate)
            delegate->doWork();
    });
}

void LoadMask::showWithOutDelegate()
{
    if (m_hud)
        m_hud->show(true);
}

void LoadMask::run(std::function<void()> work)
{
    if (m_hud)
        m_hud->showWhileExecuting(std::move(work), true);
}

void LoadMask::setMode(int mode)
{
    if (!m_hud)
        return;
    switch (mode) {
    case 1:
        m_hud->setMode(ProgressHud::Mode::Determinate);
        break;
    case 2:
        m_hud->setMode(ProgressHud::Mode::AnnularDeterminate);
        break;
    case 3:
        m_hud->setMode(ProgressHud::Mode::Text);
        break;
    default:
        m_hud->setMode(ProgressHud::Mode::Indeterminate);
        break;
    }
}

void LoadMask::textOnly(bool flag)
{
    Q_UNUSED(flag);
    if (!m_hud)
        return;
    m_hud->setMargin(10);
    m_hud->setYOffset(150);
    m_hud->setMode(ProgressHud::Mode::Text);
}

void LoadMask::customImage(const QPixmap &image)
{
    if (!m_hud)
        return;
    auto *imageView = new platform::ImageView(QRectF(QPointF(), platform::Image::pointSize(image)));
    imageView->setImage(image);
    m_hud->setCustomView(imageView);
    m_hud->setMode(ProgressHud::Mode::CustomView);
}

void LoadMask::dimBackGround(bool flag)
{
    if (m_hud)
        m_hud->setDimBackground(flag);
}

void LoadMask::setLabText(const QString &text, const QString &detailText)
{
    if (!m_hud)
        return;
    m_hud->setLabelText(text);
    m_hud->setDetailsLabelText(detailText);
}

void LoadMask::setProgress(float progress)
{
    if (m_hud)
        m_hud->setProgress(progress);
}

void LoadMask::close()
{
    if (m_hud)
        m_hud->hide(true);
}

void LoadMask::closeAll(QWidget *view)
{
    ProgressHud::hideAllHudsForView(view, true);
}
