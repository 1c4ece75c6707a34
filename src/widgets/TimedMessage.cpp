#include "widgets/TimedMessage.h"

#include "platform/ui/ProgressHud.h"

using platform::ProgressHud;

namespace TimedMessage {

ProgressHud *show(QWidget *view, const QString &text, double seconds)
{
    auto *hud = new ProgressHud(view);
    hud->setRemoveFromSuperViewOnHide(true);
    showIn(hud, text, seconds);
    return hud;
}

void showIn(ProgressHud *hud, const QString &text, double seconds)
{
    hud->setMode(ProgressHud::Mode::Text);
    hud->setLabelText(text);
    hud->show(true);
    hud->hide(true, seconds);
}

void replace(ProgressHud *hud, const QString &text, double seconds)
{
    hud->setMode(ProgressHud::Mode::Text);
    hud->setLabelText(text);
    hud->hide(true, seconds);
}

} // namespace TimedMessage
