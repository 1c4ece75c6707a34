#include "widgets/MyToast.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

MyToast::MyToast(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
{
    const double top = (Screen::height() - 40) / 2.0;
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(false);
    // Its parts lie outside its own (usually empty) frame and, as on the device, take no
    // touches there.
    setUserInteractionEnabled(false);

    m_grayView = new View(QRectF(90, top, 140, 40));
    m_grayView->setBackgroundColor(Qt::black);
    m_grayView->setAlpha(0.9);
    m_grayView->layer()->setCornerRadius(5);
    addSubview(m_grayView);

    m_label = new Label(QRectF(100, top + 5, 120, 30));
    m_label->setTextColor(Qt::white);
    m_label->setFont(Font::systemFontOfSize(15));
    m_label->setBackgroundColor(Qt::transparent);
    m_label->setTextAlignment(Qt::AlignHCenter);
    addSubview(m_label);
}

void MyToast::showLoadingInView(QWidget *view)
{
    if (!view)
        return;
    // Qt clips a child to its parent, so the toast spans the view from its own origin for its
    // parts to show.
    const QPointF origin = frame().topLeft();
    setParent(view);
    setFrame(QRectF(origin, QSizeF(view->width() - origin.x(), view->height() - origin.y())));
    show();
    raise();
    ViewAnimation::fade(this, 1.0, fadeSeconds);
}

void MyToast::hideLoading()
{
    ViewAnimation::fade(this, 0.0, fadeSeconds);
}
