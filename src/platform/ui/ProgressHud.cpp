#include "platform/ui/ProgressHud.h"

#include "platform/core/Dispatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/ViewAnimation.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace platform {

namespace {
constexpr double indicatorSize = 37;
constexpr double gap = 4;
constexpr int spinnerSpokes = 12;

QFont labelFont()
{
    return Font::boldSystemFontOfSize(16);
}

QFont detailsFont()
{
    return Font::boldSystemFontOfSize(12);
}
} // namespace

ProgressHud::ProgressHud(QWidget *view)
    : ViewBase<QWidget>(view)
{
    setFrame(QRectF(QPointF(), QSizeF(view->size())));
    setAlpha(0);
    QWidget::hide();
    m_spin.setInterval(80);
    connect(&m_spin, &QTimer::timeout, this, [this] {
        m_spinnerStep = (m_spinnerStep + 1) % spinnerSpokes;
        update();
    });
    m_delayedHide.setSingleShot(true);
}

QList<ProgressHud *> ProgressHud::allHudsForView(QWidget *view)
{
    return view->findChildren<ProgressHud *>(Qt::FindDirectChildrenOnly);
}

int ProgressHud::hideAllHudsForView(QWidget *view, bool animated)
{
    const QList<ProgressHud *> huds = allHudsForView(view);
    for (ProgressHud *hud : huds) {
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(animated);
    }
    return int(huds.size());
}

void ProgressHud::setMode(Mode mode)
{
    m_mode = mode;
    if (m_customView)
        m_customView->setVisible(mode == Mode::CustomView);
    update();
}

void ProgressHud::setLabelText(const QString &text)
{
    m_labelText = text;
    update();
}

void ProgressHud::setDetailsLabelText(const QString &text)
{
    m_detailsText = text;
    update();
}

void ProgressHud::setProgress(float progress)
{
    m_progress = progress;
    Dispatch::async(this, [this] { update(); });
}

void ProgressHud::setCustomView(QWidget *view)
{
    if (m_customView && m_customView != view)
        m_customView->deleteLater();
    m_customView = view;
    if (view) {
        view->setParent(this);
        view->setVisible(m_mode == Mode::CustomView);
    }
    update();
}

void ProgressHud::setDimBackground(bool dim)
{
    m_dimBackground = dim;
    update();
}

void ProgressHud::setSquare(bool square)
{
    m_square = square;
    update();
}

void ProgressHud::setMargin(double margin)
{
    m_margin = margin;
    update();
}

void ProgressHud::setXOffset(double offset)
{
    m_xOffset = offset;
    update();
}

void ProgressHud::setYOffset(double offset)
{
    m_yOffset = offset;
    update();
}

QSizeF ProgressHud::textBlockSize() const
{
    double width = 0;
    double height = 0;
    if (!m_labelText.isEmpty()) {
        const QFontMetricsF metrics(labelFont());
        width = metrics.horizontalAdvance(m_labelText);
        height = metrics.height();
    }
    if (!m_detailsText.isEmpty()) {
        const QFontMetricsF metrics(detailsFont());
        const double available = bounds().width() - 4 * m_margin;
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, available, 1000), Qt::TextWordWrap, m_detailsText);
        width = qMax(width, needed.width());
        height += (height > 0 ? gap : 0) + needed.height();
    }
    return {qMin(width, bounds().width() - 4 * m_margin), height};
}

QRectF ProgressHud::boxFrame() const
{
    QSizeF indicator;
    if (m_mode == Mode::CustomView && m_customView)
        indicator = m_customView->size();
    else if (m_mode != Mode::Text)
        indicator = QSizeF(indicatorSize, indicatorSize);
    const QSizeF text = textBlockSize();
    double width = qMax(indicator.width(), text.width()) + 2 * m_margin;
    double height = indicator.height() + text.height() + 2 * m_margin;
    if (!indicator.isEmpty() && !text.isEmpty())
        height += gap;
    if (m_square) {
        width = qMax(width, height);
        height = width;
    }
    QRectF box(0, 0, width, height);
    box.moveCenter(bounds().center() + QPointF(m_xOffset, m_yOffset));
    return box;
}

void ProgressHud::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    leaveOutTouchedView();
    update();
}

void ProgressHud::leaveTouchesTo(QWidget *view)
{
    m_touchedView = view;
    leaveOutTouchedView();
}

void ProgressHud::leaveOutTouchedView()
{
    if (!m_touchedView)
        return;
    const QRect place(mapFromGlobal(m_touchedView->mapToGlobal(QPoint())), m_touchedView->size());
    setMask(QRegion(rect()).subtracted(place));
}

void ProgressHud::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_dimBackground) {
        QRadialGradient shade(bounds().center(), qMax(width(), height()) / 1.5);
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 190));
        painter.fillRect(bounds(), shade);
    }
    const QRectF box = boxFrame();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(box, 10, 10);

    double y = box.top() + m_margin;
    const QRectF indicator(box.center().x() - indicatorSize / 2, y, indicatorSize, indicatorSize);
    switch (m_mode) {
    case Mode::Indeterminate:
        for (int spoke = 0; spoke < spinnerSpokes; ++spoke) {
            painter.save();
            painter.translate(indicator.center());
            painter.rotate(360.0 * spoke / spinnerSpokes);
            const int age = (spoke - m_spinnerStep + spinnerSpokes) % spinnerSpokes;
            painter.setBrush(QColor(255, 255, 255, 255 - age * 255 / spinnerSpokes));
            painter.drawRoundedRect(QRectF(-2, -indicatorSize / 2, 4, indicatorSize / 3.5), 2, 2);
            painter.restore();
        }
        y += indicatorSize + gap;
        break;
    case Mode::Determinate: {
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(indicator.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPie(indicator.adjusted(4, 4, -4, -4), 90 * 16, -static_cast<int>(360 * 16 * qBound(0.0f, m_progress.load(), 1.0f)));
        y += indicatorSize + gap;
        break;
    }
    case Mode::AnnularDeterminate:
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 50), 4));
        painter.drawEllipse(indicator.adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(indicator.adjusted(2, 2, -2, -2), 90 * 16, -static_cast<int>(360 * 16 * qBound(0.0f, m_progress.load(), 1.0f)));
        y += indicatorSize + gap;
        break;
    case Mode::CustomView:
        if (m_customView) {
            m_customView->move(static_cast<int>(box.center().x() - m_customView->width() / 2.0), static_cast<int>(y));
            y += m_customView->height() + gap;
        }
        break;
    case Mode::Text:
        break;
    }
    painter.setPen(Qt::white);
    if (!m_labelText.isEmpty()) {
        painter.setFont(labelFont());
        const double lineHeight = QFontMetricsF(labelFont()).height();
        painter.drawText(QRectF(box.left() + m_margin, y, box.width() - 2 * m_margin, lineHeight), Qt::AlignCenter,
                         QFontMetricsF(labelFont()).elidedText(m_labelText, Qt::ElideRight, box.width() - 2 * m_margin + 1));
        y += lineHeight + gap;
    }
    if (!m_detailsText.isEmpty()) {
        painter.setFont(detailsFont());
        painter.drawText(QRectF(box.left() + m_margin, y, box.width() - 2 * m_margin, box.bottom() - y), Qt::AlignHCenter | Qt::TextWordWrap, m_detailsText);
    }
}

void ProgressHud::show(bool animated)
{
    m_delayedHide.stop();
    m_showing = true;
    if (QWidget *host = parentWidget())
        setFrame(QRectF(QPointF(), QSizeF(host->size())));
    QWidget::show();
    raise();
    if (m_mode == Mode::Indeterminate)
        m_spin.start();
    if (animated)
        ViewAnimation::fade(this, 1.0, fadeSeconds);
    else
        setAlpha(1.0);
}

void ProgressHud::hide(bool animated)
{
    m_delayedHide.stop();
    if (!m_showing)
        return;
    m_showing = false;
    if (!animated) {
        finishHiding();
        return;
    }
    QPointer<ProgressHud> self(this);
    ViewAnimation::fade(this, 0.0, fadeSeconds, [self](bool) {
        if (self)
            self->finishHiding();
    });
}

void ProgressHud::hide(bool animated, double afterDelaySeconds)
{
    m_delayedHide.disconnect();
    connect(&m_delayedHide, &QTimer::timeout, this, [this, animated] { hide(animated); });
    m_delayedHide.start(qMax(0, static_cast<int>(std::lround(afterDelaySeconds * 1000))));
}

void ProgressHud::finishHiding()
{
    if (m_showing)
        return;
    m_spin.stop();
    setAlpha(0);
    QWidget::hide();
    emit hidden();
    if (m_wasHidden)
        m_wasHidden(this);
    if (m_removeOnHide)
        deleteLater();
}

void ProgressHud::showWhileExecuting(std::function<void()> work, bool animated, std::function<void()> completion)
{
    show(animated);
    QPointer<ProgressHud> self(this);
    Dispatch::detachNewThread([self, work = std::move(work), animated, completion = std::move(completion)] {
        if (work)
            work();
        Dispatch::async([self, animated, completion] {
            if (!self)
                return;
            if (completion) {
                auto once = std::make_shared<QMetaObject::Connection>();
                *once = QObject::connect(self.data(), &ProgressHud::hidden, self.data(), [once, completion] {
                    QObject::disconnect(*once);
                    completion();
                });
            }
            self->hide(animated);
        });
    });
}

} // namespace platform
