#include "platform/ui/Toolbar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

namespace platform {

namespace {
constexpr double itemPadding = 10;
constexpr double edge = 6;
} // namespace

Toolbar::Toolbar(const QRectF &frame, QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setFrame(frame);
    setBackgroundColor(QColor(247, 247, 247));
}

void Toolbar::setItems(const QList<BarButtonItem> &items)
{
    qDeleteAll(m_itemViews);
    m_itemViews.clear();
    m_items = items;
    for (const BarButtonItem &item : items) {
        switch (item.kind) {
        case BarButtonItem::Kind::FlexibleSpace:
            m_itemViews.append(nullptr);
            break;
        case BarButtonItem::Kind::Title: {
            auto *label = new Label(this);
            label->setText(item.title);
            label->setTextAlignment(Qt::AlignCenter);
            label->setFont(Font::systemFontOfSize(17));
            label->show();
            m_itemViews.append(label);
            break;
        }
        case BarButtonItem::Kind::Button: {
            auto *button = new Button(this);
            button->setTitle(item.title);
            button->setTitleColor(tintColor());
            button->setTitleColor(tintColor().lighter(160), Button::State::Highlighted);
            button->setTitleFont(item.style == BarButtonItem::Style::Done ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(17));
            if (item.action)
                connect(button, &Button::touchUpInside, this, item.action);
            button->show();
            m_itemViews.append(button);
            break;
        }
        }
    }
    layoutItems();
}

void Toolbar::layoutItems()
{
    QList<double> widths;
    double fixed = 0;
    int flexible = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        double width = 0;
        if (QWidget *view = m_itemViews.at(i))
            width = QFontMetricsF(view->font()).horizontalAdvance(m_items.at(i).title) + 2 * itemPadding;
        else
            ++flexible;
        widths.append(width);
        fixed += width;
    }
    const double room = qMax(0.0, bounds().width() - 2 * edge - fixed);
    double x = edge;
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget *view = m_itemViews.at(i);
        const double width = view ? widths.at(i) : room / qMax(1, flexible);
        if (view)
            Layer::of(view)->setFrame(QRectF(x, 0, width, bounds().height()));
        x += width;
    }
}

void Toolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void Toolbar::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0, 76));
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

} // namespace platform
