#include "lookups/BDRXViewController.h"

#include "lookups/ReportingHotline.h"

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/TelephoneUrl.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QFontMetricsF>

#include <cmath>

using namespace platform;

BDRXViewController::BDRXViewController(QObject *parent)
    : MinistryPageViewController(parent)
{
}

void BDRXViewController::viewDidLoad()
{
    MinistryPageViewController::viewDidLoad();
    auto *banner = new ImageView(QRectF(0, 64, Screen::width(), 101), view());
    banner->setImageNamed(QStringLiteral("bdrx.jpg"));
    Button *first = hotlineLine(banner->frame().bottom() + 20, QStringLiteral("  Veltrasi举报咨询电话："));
    hotlineLine(first->frame().bottom() + 10, QStringLiteral("  Veltrasi违法举报："));
}

Button *BDRXViewController::hotlineLine(double y, const QString &caption)
{
    QRectF frame(30, y, Screen::width() - 60, 50);
    auto *label = new Label(frame, view());
    label->setBackgroundColor(QColor(48, 104, 183));
    label->setTextColor(Qt::white);
    label->setFont(Font::systemFontOfSize(17));
    label->setText(caption + ReportingHotline::shown());
    // The line's touches reach the button beneath.
    label->setUserInteractionEnabled(false);
    // This face draws the line wider than the device's: the line grows about its centre by what
    // the number needs, into the page's margins, and the lines above and below stay.
    const double needed = std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text()));
    const double grow = qBound(0.0, (needed - frame.width()) / 2, frame.left());
    frame.adjust(-grow, 0, grow, 0);
    label->setFrame(frame);
    auto *button = new Button(frame, view());
    connect(button, &Button::touchUpInside, this, &BDRXViewController::actionTap);
    label->raise();
    m_hotlineButtons.append(button);
    return button;
}

void BDRXViewController::actionTap()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要拨打电话吗?"), QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(alertTag);
    alert->setClickedButtonAtIndex([self = QPointer(this)](AlertView *shown, int buttonIndex) {
        if (self)
            self->clickedButtonAtIndex(shown, buttonIndex);
    });
    alert->show();
    if (!alert->parent())
        alert->deleteLater();
}

void BDRXViewController::clickedButtonAtIndex(AlertView *alert, int buttonIndex)
{
    if (buttonIndex != 0 || alert->tag() != alertTag)
        return;
    Application::sharedApplication().openURL(TelephoneUrl::forNumber(ReportingHotline::dialled()));
}
