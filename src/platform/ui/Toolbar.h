#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ViewBase.h"

#include <QList>

namespace platform {

class Button;
class Label;

// The device's toolbar in its default style: a light bar with a hairline on top and its items
// laid left to right, the flexible spaces sharing the room the others leave.
class Toolbar : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit Toolbar(const QRectF &frame, QWidget *parent = nullptr);

    QList<BarButtonItem> items() const { return m_items; }
    void setItems(const QList<BarButtonItem> &items);
    // The views made for the items, in item order (null for spaces).
    QList<QWidget *> itemViews() const { return m_itemViews; }

    static QColor tintColor() { return QColor(0, 122, 255); }

protected:
    void paintContent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutItems();

    QList<BarButtonItem> m_items;
    QList<QWidget *> m_itemViews;
};

} // namespace platform
