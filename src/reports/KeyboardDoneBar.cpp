/*
 * Puts the flexible space ahead of the 完成 button, which pushes the button to the right end, and
 * moves the caller's closure into it.
 */
#include "reports/KeyboardDoneBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"

#include <QRectF>

using platform::BarButtonItem;

platform::Toolbar *KeyboardDoneBar::make(std::function<void()> done)
{
    auto *bar = new platform::Toolbar(QRectF(0, 0, width, height));
    bar->setItems({BarButtonItem::flexibleSpace(), BarButtonItem::button(QStringLiteral("完成"), BarButtonItem::Style::Done, std::move(done))});
    return bar;
}
