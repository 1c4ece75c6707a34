#include "columns/ListFailureMessage.h"

#include "platform/ui/ProgressHud.h"

using platform::ProgressHud;

void ListFailureMessage::show(QWidget *over, const Failure &failure)
{
    if (failure.isUnusableReply())
        return;
    auto *hud = new ProgressHud(over);
    hud->setMode(ProgressHud::Mode::Text);
    hud->setLabelText(text);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    hud->hide(true, seconds);
}
