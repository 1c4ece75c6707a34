/*
 * Carries the outcome of deleting the offline copies across threads: doWork stores it in an atomic
 * flag, and hudWasHidden emits it after the base class's own handling.
 */
#include "personal/CleanUpDelegate.h"

#include "reading/BaseInfoPageLocalStorage.h"
#include "util/Console.h"

void CleanUpDelegate::doWork()
{
    m_cleaned = cleanup();
    if (m_cleaned)
        Console::write(QStringLiteral("清空缓存成功"));
}

void CleanUpDelegate::hudWasHidden(platform::ProgressHud *hud)
{
    BaseLoadMaskDelegate::hudWasHidden(hud);
    emit workEnded(m_cleaned);
}

bool CleanUpDelegate::cleanup()
{
    return BaseInfoPageLocalStorage().removeAllFiles();
}
