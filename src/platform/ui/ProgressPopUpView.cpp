#include "platform/ui/ProgressPopUpView.h"

#include "platform/ui/Font.h"
#include "platform/ui/ViewAnimation.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

namespace {
constexpr double popUpBubbleArrow = 5;
constexpr double popUpBubblePadding = 8;
constexpr double popUpBubbleFadeSeconds = 0.3;
} // namespace

// The bubble: a rounded box with an arrow pointing down at the end of the bar.
class ProgressPopUpView::Bubble : public ViewBase<QWidget>
{
public:
    explicit Bubble(ProgressPopUpView *bar, QWidget *parent)
        : ViewBase<QWidget>(parent)
        , m_bar(bar)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintContent(QPaintEvent *) override
    {
        if (!m_bar)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, width(), height() - popUpBubbleArrow);
        QPainterPath path;
        path.addRoundedRect(box, 4, 4);
        QPolygonF arrow;
        arrow << QPointF(box.center().x() - popUpBubbleArrow, box.bottom()) << QPointF(box.center().x() + popUpBubbleArrow, box.bottom())
              << QPointF(box.center().x(), box.bottom() + popUpBubbleArrow);
        path.addPolygon(arrow);
        painter.fillPath(path.simplified(), m_bar->popUpColor());
        painter.setPen(m_bar->textColor());
        painter.setFont(m_bar->m_font);
        painter.drawText(box, Qt::AlignCenter, m_bar->popUpText());
    }

private:
    QPointer<ProgressPopUpView> m_bar;
};

ProgressPopUpView::ProgressPopUpView(const QRectF &frame, QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_font(Font::systemFontOfSize(14))
    , m_colors{Qt::green, Qt::red}
{
    setFrame(frame);
    refreshText();
}

ProgressPopUpView::~ProgressPopUpView()
{
    if (m_bubble)
        m_bubble->deleteLater();
}

void ProgressPopUpView::setProgress(float progress)
{
    const float bounded = qBound(0.0f, progress, 1.0f);
    if (bounded == m_progress)
        return;
    m_progress = bounded;
    refreshText();
    update();
}

void ProgressPopUpView::setDataSource(ProgressPopUpViewDataSource dataSource)
{
    m_dataSource = std::move(dataSource);
    refreshText();
}

void ProgressPopUpView::setFont(const QFont &font)
{
    m_font = font;
    placeBubble();
}

void ProgressPopUpView::setTextColor(const QColor &color)
{
    m_textColor = color;
    if (m_bubble)
        m_bubble->update();
}

void ProgressPopUpView::setPopUpViewAnimatedColors(const QList<QColor> &colors)
{
    if (colors.isEmpty())
        return;
    m_colors = colors;
    update();
    if (m_bubble)
        m_bubble->update();
}

QColor ProgressPopUpView::popUpColor() const
{
    if (m_colors.size() == 1)
        return m_colors.first();
    // Evenly spaced along the bar, mixed between the two around the progress.
    const double position = double(m_progress) * double(m_colors.size() - 1);
    const int lower = qMin(int(std::floor(position)), int(m_colors.size()) - 2);
    const double mix = position - lower;
    const QColor from = m_colors.at(lower);
    const QColor to = m_colors.at(lower + 1);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * mix), float(from.greenF() + (to.greenF() - from.greenF()) * mix),
                            float(from.blueF() + (to.blueF() - from.blueF()) * mix),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * mix));
}

void ProgressPopUpView::showPopUpViewAnimated(bool animated)
{
    m_shown = true;
    if (!m_bubble && parentWidget())
        m_bubble = new Bubble(this, parentWidget());
    placeBubble();
    if (!m_bubble)
        return;
    m_bubble->show();
    m_bubble->raise();
    if (animated) {
        m_bubble->setAlpha(0);
        ViewAnimation::fade(m_bubble, 1, popUpBubbleFadeSeconds);
    }
}

void ProgressPopUpView::hidePopUpViewAnimated(bool animated)
{
    m_shown = false;
    if (!m_bubble)
        return;
    QPointer<Bubble> bubble = m_bubble;
    ViewAnimation::fade(bubble, 0, animated ? popUpBubbleFadeSeconds : 0, [bubble](bool) {
        if (bubble)
            bubble->hide();
    });
}

QRectF ProgressPopUpView::popUpFrame() const
{
    if (!m_shown)
        return {};
    const QFontMetricsF metrics(m_font);
    const double width = metrics.horizontalAdvance(m_text) + 2 * popUpBubblePadding;
    const double height = metrics.height() + popUpBubblePadding + popUpBubbleArrow;
    const QRectF bar = frame();
    const double end = bar.left() + bar.width() * double(m_progress);
    return QRectF(end - width / 2, bar.top() - popUpGap - height, width, height);
}

void ProgressPopUpView::refreshText()
{
    m_text = m_dataSource.stringForProgress ? m_dataSource.stringForProgress(this, m_progress)
                                            : QStringLiteral("%1%").arg(std::lround(double(m_progress) * 100));
    placeBubble();
}

void ProgressPopUpView::placeBubble()
{
    if (!m_bubble)
        return;
    if (m_bubble->parentWidget() != parentWidget()) {
        m_bubble->setParent(parentWidget());
        if (m_shown)
            m_bubble->show();
    }
    m_bubble->setFrame(popUpFrame());
    m_bubble->update();
}

bool ProgressPopUpView::event(QEvent *event)
{
    const bool handled = ViewBase<QWidget>::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
        placeBubble();
        break;
    default:
        break;
    }
    return handled;
}

void ProgressPopUpView::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, height() / 2.0 - 1.5, width(), 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(track, 1.5, 1.5);
    QRectF filled = track;
    filled.setWidth(track.width() * double(m_progress));
    painter.setBrush(popUpColor());
    painter.drawRoundedRect(filled, 1.5, 1.5);
}

} // namespace platform
