#include "platform/ui/Button.h"

#include "platform/net/ImageLoader.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <QFontMetricsF>
#include <QRadialGradient>

namespace platform {

namespace {
constexpr int backgroundSlots = 16;
// How much of a disabled button's picture and title shows, as on the device.
constexpr double disabledOpacity = 0.4;
} // namespace

Button::Button(QWidget *parent)
    : ViewBase<QAbstractButton>(parent)
{
    setFont(Font::systemFontOfSize(15));
    setFocusPolicy(Qt::NoFocus);
    m_titleColors.insert(State::Normal, Qt::white);
    connect(this, &QAbstractButton::clicked, this, &Button::touchUpInside);
    // The highlighted look follows the finger.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

Button::Button(const QRectF &frame, QWidget *parent)
    : Button(parent)
{
    setFrame(frame);
}

template<typename T>
T Button::valueFor(const QHash<State, T> &values, State state) const
{
    return values.contains(state) ? values.value(state) : values.value(State::Normal);
}

void Button::setImage(const QPixmap &image, State state)
{
    m_images.insert(state, image);
    update();
}

void Button::setImageNamed(const QString &name, State state)
{
    setImage(Image::named(name), state);
}

void Button::setBackgroundImage(const QPixmap &image, State state)
{
    m_backgroundImages.insert(state, image);
    update();
}

void Button::setBackgroundImageNamed(const QString &name, State state)
{
    setBackgroundImage(Image::named(name), state);
}

void Button::setImageWithURL(const QUrl &url, State state, const QPixmap &placeholder)
{
    setImage(placeholder, state);
    ImageLoader::shared().load(this, url, [this, state](const QImage &image) {
        if (!image.isNull())
            setImage(QPixmap::fromImage(image), state);
    }, static_cast<int>(state));
}

void Button::setBackgroundImageWithURL(const QUrl &url, State state, const QPixmap &placeholder)
{
    setBackgroundImage(placeholder, state);
    // Background pictures load in slots of their own, apart from the images.
    ImageLoader::shared().load(this, url, [this, state](const QImage &image) {
        if (!image.isNull())
            setBackgroundImage(QPixmap::fromImage(image), state);
    }, backgroundSlots + static_cast<int>(state));
}

void Button::setTitle(const QString &title, State state)
{
    m_titles.insert(state, title);
    if (state == State::Normal)
        setText(title);
    update();
}

void Button::setTitleColor(const QColor &color, State state)
{
    m_titleColors.insert(state, color);
    update();
}

QPixmap Button::imageForState(State state) const
{
    return valueFor(m_images, state);
}

QPixmap Button::backgroundImageForState(State state) const
{
    return valueFor(m_backgroundImages, state);
}

QString Button::titleForState(State state) const
{
    return valueFor(m_titles, state);
}

QColor Button::titleColorForState(State state) const
{
    return valueFor(m_titleColors, state);
}

Button::State Button::state() const
{
    if (!isEnabled())
        return State::Disabled;
    if (isDown())
        return State::Highlighted;
    return m_selected ? State::Selected : State::Normal;
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    setText(titleForState(state()));
    update();
}

void Button::setTitleEdgeInsets(const QMarginsF &insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setImageEdgeInsets(const QMarginsF &insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    m_contentAlignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Button::setShowsTouchWhenHighlighted(bool shows)
{
    m_showsTouchWhenHighlighted = shows;
    update();
}

void Button::paintContent(QPaintEvent *)
{
    const State now = state();
    // A pressed selected button without a look of its own stays selected.
    auto pick = [&](const QHash<State, QPixmap> &values) {
        if (now == State::Highlighted && !values.contains(State::Highlighted) && m_selected)
            return valueFor(values, State::Selected);
        return valueFor(values, now);
    };
    // A disabled button without a look of its own for the state shows the normal one dimmed.
    const auto dimmedWithout = [now](const auto &values) { return now == State::Disabled && !values.contains(State::Disabled); };
    QPainter painter(this);
    layer()->clipContent(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = bounds();
    const QPixmap background = pick(m_backgroundImages);
    painter.setOpacity(dimmedWithout(m_backgroundImages) ? disabledOpacity : 1);
    if (!background.isNull())
        painter.drawPixmap(area, background, QRectF(background.rect()));
    painter.setOpacity(dimmedWithout(m_images) ? disabledOpacity : 1);

    const QPixmap image = pick(m_images);
    const QString title = now == State::Highlighted && !m_titles.contains(State::Highlighted) && m_selected
        ? titleForState(State::Selected)
        : titleForState(now);
    const QFontMetricsF metrics(font());
    // An image larger than the button is scaled down to fit, keeping its shape, and laid out
    // at the size it is drawn.
    QSizeF drawn = image.isNull() ? QSizeF(0, 0) : Image::pointSize(image);
    if (drawn.width() > area.width() || drawn.height() > area.height())
        drawn.scale(area.size(), Qt::KeepAspectRatio);
    const double titleWidth = title.isEmpty() ? 0 : qMin(metrics.horizontalAdvance(title), qMax(0.0, area.width() - drawn.width()));
    const double contentWidth = drawn.width() + titleWidth;
    double x = m_contentAlignment & Qt::AlignLeft ? 0 : m_contentAlignment & Qt::AlignRight ? area.width() - contentWidth : (area.width() - contentWidth) / 2;
    if (!image.isNull()) {
        const QRectF target(QPointF(x + m_imageInsets.left() - m_imageInsets.right(),
                                    (area.height() - drawn.height()) / 2 + m_imageInsets.top() - m_imageInsets.bottom()),
                            drawn);
        painter.drawPixmap(target, image, QRectF(image.rect()));
        x += drawn.width();
    }
    if (!title.isEmpty()) {
        painter.setOpacity(dimmedWithout(m_titleColors) ? disabledOpacity : 1);
        painter.setFont(font());
        painter.setPen(titleColorForState(now == State::Highlighted && m_selected && !m_titleColors.contains(State::Highlighted) ? State::Selected : now));
        const QRectF textArea(x + m_titleInsets.left() - m_titleInsets.right(), m_titleInsets.top() - m_titleInsets.bottom(), titleWidth, area.height());
        painter.drawText(textArea, Qt::AlignCenter, metrics.elidedText(title, Qt::ElideMiddle, titleWidth + 0.5));
    }
    painter.setOpacity(1);
    if (m_showsTouchWhenHighlighted && isDown()) {
        constexpr double glowRadius = 20;
        QRadialGradient glow(area.center(), glowRadius);
        glow.setColorAt(0, QColor(255, 255, 255, 230));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(area.center(), glowRadius, glowRadius);
    }
}

QSize Button::sizeHint() const
{
    return frame().size().toSize();
}

} // namespace platform
