#pragma once

#include <QAbstractAnimation>
#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>

class QPainter;

namespace platform {

// What the device keeps on a view's layer, for any widget: frame in points, background colour,
// alpha, tag, shadow, border and corner radius. Found or made with Layer::of(widget); views of
// this kit paint the background and border themselves, other widgets get a filled palette.
class Layer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QRectF frame READ frame WRITE setFrame)
public:
    static Layer *of(QWidget *view);
    // The view's layer when it has one yet; nothing makes one.
    static Layer *existing(const QWidget *view);
    // The view itself when it carries the tag, else the first descendant that does.
    static QWidget *viewWithTag(QWidget *view, int tag);

    QWidget *view() const { return m_view; }

    QRectF frame() const;
    void setFrame(const QRectF &frame);
    QRectF bounds() const;
    // Room a view may draw in around its frame, asked of it each time the frame is set: on the
    // device a view's drawing is not cut at its frame, in Qt a widget's is, so the widget takes
    // that room while the frame stays where the screen put it.
    using Overflow = std::function<QMarginsF(const QRectF &frame)>;
    void setOverflow(Overflow overflow);
    // Asks the view again, when what it draws has changed.
    void refreshOverflow();
    // Places the widget again after it changed parents: a parent that draws beyond its frame
    // to the left or above holds its frame's origin that far inside its widget.
    void followParent();
    // Where the bounds lie in the widget, which is larger by the overflow, as the pixels they
    // cover once the edges are rounded: painting only the fractional size would leave the last
    // row or column bare, a stray line of whatever lies behind.
    QRectF drawnBounds() const;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    // While the animation runs, touches follow the alpha it heads for, as on the device: a view
    // fading out lets them through at once.
    void animateOpacityTo(QAbstractAnimation *animation, double opacity);

    int tag() const { return m_tag; }
    void setTag(int tag);

    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);
    QSizeF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QSizeF &offset);
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);

    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);

    // A view that takes no touches lets them through to what lies under it; so does a view
    // faded below alpha 0.01, as on the device.
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);

    // For views that paint themselves: background before their content, border after it.
    void setPaintedByView(bool painted);
    void paintBackground(QPainter &painter) const;
    void paintBorder(QPainter &painter) const;
    // The rounded outline that content is clipped to when the layer masks to its bounds.
    void clipContent(QPainter &painter) const;

private:
    explicit Layer(QWidget *view);
    void applyEffect();
    void applyBackground();
    void applyTouchThrough();
    QRect widgetRect() const;
    QPointF originInParent() const;
    // Whether the widget stands where the frame and its overflow put it.
    bool placesWidget() const;

    QPointer<QWidget> m_view;
    QRectF m_frame;
    Overflow m_overflow;
    QMarginsF m_appliedOverflow;
    QPointF m_placedAt;
    QColor m_backgroundColor = Qt::transparent;
    double m_opacity = 1.0;
    QPointer<QAbstractAnimation> m_opacityAnimation;
    double m_animatedToOpacity = 1.0;
    int m_tag = 0;
    QColor m_shadowColor = Qt::black;
    QSizeF m_shadowOffset = QSizeF(0, -3);
    double m_shadowOpacity = 0;
    double m_shadowRadius = 3;
    QColor m_borderColor = Qt::black;
    double m_borderWidth = 0;
    double m_cornerRadius = 0;
    bool m_masksToBounds = false;
    bool m_paintedByView = false;
    bool m_userInteractionEnabled = true;
};

} // namespace platform
