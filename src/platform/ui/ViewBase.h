#pragma once

#include "platform/ui/Layer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <type_traits>

namespace platform {

// The device's view vocabulary on top of a Qt widget class: frame and bounds in points,
// background colour, alpha, tag, subviews and the layer. The kit's views derive from it; any
// other widget gets the same through Layer::of().
template<typename Base>
class ViewBase : public Base
{
public:
    explicit ViewBase(QWidget *parent = nullptr)
        : Base(parent)
        , m_layer(Layer::of(this))
    {
        m_layer->setPaintedByView(true);
        // A view made inside another shows with it, as on the device, even when the other is
        // already on screen.
        if (parent)
            this->show();
    }

    Layer *layer() const { return m_layer; }

    QRectF frame() const { return m_layer->frame(); }
    void setFrame(const QRectF &frame) { m_layer->setFrame(frame); }
    void setFrame(double x, double y, double width, double height) { setFrame(QRectF(x, y, width, height)); }
    QRectF bounds() const { return m_layer->bounds(); }
    QPointF center() const { return frame().center(); }
    void setCenter(const QPointF &center)
    {
        QRectF moved = frame();
        moved.moveCenter(center);
        setFrame(moved);
    }

    QColor backgroundColor() const { return m_layer->backgroundColor(); }
    void setBackgroundColor(const QColor &color) { m_layer->setBackgroundColor(color); }
    double alpha() const { return m_layer->opacity(); }
    void setAlpha(double alpha) { m_layer->setOpacity(alpha); }
    int tag() const { return m_layer->tag(); }
    void setTag(int tag) { m_layer->setTag(tag); }
    QWidget *viewWithTag(int tag) { return Layer::viewWithTag(this, tag); }
    bool isUserInteractionEnabled() const { return m_layer->isUserInteractionEnabled(); }
    void setUserInteractionEnabled(bool enabled) { m_layer->setUserInteractionEnabled(enabled); }
    // Qt clips every child to its parent; the flag only decides whether rounded corners cut
    // the view's own content.
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }

    // Adds the view on top of the others; it shows unless it was hidden, as on the device.
    void addSubview(QWidget *view)
    {
        moveToSuperview(view, this);
        view->raise();
    }
    void insertSubviewBelow(QWidget *view, QWidget *sibling)
    {
        moveToSuperview(view, this);
        view->stackUnder(sibling);
    }
    void bringSubviewToFront(QWidget *view) { view->raise(); }
    void sendSubviewToBack(QWidget *view) { view->lower(); }
    // Leaves the view's own hidden flag as it is, so it shows again when added back.
    void removeFromSuperview() { this->setParent(nullptr); }

    // Qt hides a widget that changes parents; a view keeps the hidden flag it was given.
    static void moveToSuperview(QWidget *view, QWidget *superview)
    {
        const bool hidden = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
        view->setParent(superview);
        if (Layer *layer = Layer::existing(view))
            layer->followParent();
        view->setVisible(!hidden);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(paintSurface());
            m_layer->paintBackground(painter);
        }
        paintContent(event);
        QPainter painter(paintSurface());
        m_layer->paintBorder(painter);
    }

    // What the view draws between its background and its border.
    virtual void paintContent(QPaintEvent *event)
    {
        // A plain widget draws nothing, and a button's painting is left to its subclass.
        if constexpr (!std::is_same_v<Base, QWidget> && !std::is_same_v<Base, QAbstractButton>)
            Base::paintEvent(event);
        else
            Q_UNUSED(event);
    }

private:
    // A scroll area paints on its viewport; a painter on the area itself is not active then.
    QWidget *paintSurface()
    {
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>)
            return this->viewport();
        else
            return this;
    }

    Layer *m_layer;
};

} // namespace platform
