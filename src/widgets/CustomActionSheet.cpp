#include "widgets/CustomActionSheet.h"

#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

using namespace platform;

CustomActionSheet::CustomActionSheet(float height, const QString &sheetTitle)
{
    const int room = static_cast<int>(height - 44);
    if (room >= 50) {
        for (int i = 0; i < room / 50; ++i)
            addButtonWithTitle(QStringLiteral(" "));
    }

    m_toolBar = new Toolbar(QRectF(0, 0, panelWidth, 44));
    m_toolBar->setItems({BarButtonItem::flexibleSpace(), BarButtonItem::titleItem(sheetTitle), BarButtonItem::flexibleSpace(),
                         BarButtonItem::button(QStringLiteral("关闭"), BarButtonItem::Style::Done, [this] { done(); })});
    addSubview(m_toolBar);

    m_view = new View(QRectF(0, 44, panelWidth, height - 44));
    m_view->setBackgroundColor(Qt::white);
    addSubview(m_view);
}

void CustomActionSheet::done()
{
    dismissWithClickedButtonIndex(0, true);
}
