#include "widgets/CustomAlertController.h"

#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

using namespace platform;

CustomAlertController::CustomAlertController(float height, const QString &sheetTitle, QObject *parent)
    : AlertController(QString(), QString(), Style::ActionSheet, parent)
{
    const int room = static_cast<int>(height - 44);
    if (room >= 60) {
        for (int i = 0; i < room / 60; ++i)
            addAction({QString(), AlertAction::Style::Default, [](const AlertAction &) {}});
    }

    m_toolBar = new Toolbar(QRectF(-8, 0, panelWidth, 44));
    m_toolBar->setItems({BarButtonItem::flexibleSpace(), BarButtonItem::titleItem(sheetTitle), BarButtonItem::flexibleSpace(),
                         BarButtonItem::button(QStringLiteral("关闭"), BarButtonItem::Style::Done, [this] { done(); })});
    view()->addSubview(m_toolBar);

    m_cview = new View(QRectF(-8, 44, panelWidth, height - 44));
    m_cview->setBackgroundColor(Qt::white);
    view()->addSubview(m_cview);
}

void CustomAlertController::done()
{
    dismissViewController(true, [] {});
}
