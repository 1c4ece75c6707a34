#include "widgets/BaseLoadMaskDelegate.h"

#include "platform/ui/ProgressHud.h"
#include "util/Console.h"

void BaseLoadMaskDelegate::doWork()
{
}

void BaseLoadMaskDelegate::hudWasHidden(platform::ProgressHud *hud)
{
    hud->removeFromSuperview();
    hud->deleteLater();
    Console::write(QStringLiteral("loadmask清除完毕"));
}
