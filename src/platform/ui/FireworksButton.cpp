#include "platform/ui/FireworksButton.h"

#include "platform/ui/Image.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QVariantAnimation>

#include <cmath>
#include <functional>
#include <numbers>

namespace platform {

namespace {

// The sheet the effects are painted on; it lets touches through to whatever lies below.
class FireworksSheet : public QWidget
{
public:
    using Painter = std::function<void(QPainter &painter)>;

    FireworksSheet(QWidget *host, Painter painter)
        : QWidget(host)
        , m_painter(std::move(painter))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter(painter);
    }

private:
    Painter m_painter;
};

// The pop: past the button, below it, then at rest.
constexpr double popLargest = 1.4;
constexpr double popSmallest = 0.9;

double easeOut(double t)
{
    return 1.0 - std::pow(1.0 - t, 3.0);
}

} // namespace

FireworksButton::FireworksButton(QWidget *parent)
    : Button(parent)
{
}

FireworksButton::FireworksButton(const QRectF &frame, QWidget *parent)
    : Button(frame, parent)
{
}

FireworksButton::~FireworksButton()
{
    delete m_pop;
    delete m_burst;
    delete m_sheet;
}

void FireworksButton::popOutsideWithDuration(double seconds)
{
    delete m_pop;
    if (seconds <= 0) {
        effectsChanged();
        return;
    }
    m_pop = makeAnimation(seconds);
    m_pop->setStartValue(1.0);
    m_pop->setKeyValueAt(0.4, popLargest);
    m_pop->setKeyValueAt(0.7, popSmallest);
    m_pop->setEndValue(1.0);
    connect(m_pop, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_popScale = value.toDouble();
        effectsChanged();
    });
    m_pop->start(QAbstractAnimation::DeleteWhenStopped);
}

void FireworksButton::animate()
{
    if (m_particleImage.isNull())
        return;
    delete m_burst;
    QRandomGenerator *random = QRandomGenerator::global();
    const QSizeF imageSize = Image::pointSize(m_particleImage);
    m_particles.clear();
    for (int n = 0; n < particlesPerBurst; ++n) {
        // Spread round the centre, each a little off its share of the circle.
        const double slice = 2 * std::numbers::pi / particlesPerBurst;
        const double angle = slice * (n + random->generateDouble() - 0.5);
        const double scale = std::max(0.0, m_particleScale + m_particleScaleRange * (2 * random->generateDouble() - 1));
        m_particles.append({QPointF(std::cos(angle), std::sin(angle)), reach() * (0.55 + 0.45 * random->generateDouble()),
                            imageSize * scale});
    }
    m_burstProgress = 0;
    m_burst = makeAnimation(burstSeconds);
    m_burst->setStartValue(0.0);
    m_burst->setEndValue(1.0);
    connect(m_burst, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_burstProgress = value.toDouble();
        effectsChanged();
    });
    m_burst->start(QAbstractAnimation::DeleteWhenStopped);
}

// A paused effect still shows, where it stopped.
bool FireworksButton::isPopping() const
{
    return m_pop && m_pop->state() != QAbstractAnimation::Stopped;
}

bool FireworksButton::isBursting() const
{
    return m_burst && m_burst->state() != QAbstractAnimation::Stopped;
}

QList<QSizeF> FireworksButton::particleSizes() const
{
    QList<QSizeF> sizes;
    if (isBursting()) {
        for (const Particle &particle : m_particles)
            sizes.append(particle.size);
    }
    return sizes;
}

void FireworksButton::paintContent(QPaintEvent *event)
{
    // The sheet draws the face while it pops.
    if (isPopping() && !m_paintingFace)
        return;
    Button::paintContent(event);
}

QVariantAnimation *FireworksButton::makeAnimation(double seconds)
{
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(int(std::lround(seconds * 1000)));
    connect(animation, &QVariantAnimation::finished, this, &FireworksButton::effectsChanged);
    return animation;
}

void FireworksButton::effectsChanged()
{
    const bool popping = isPopping();
    if (!popping)
        m_popScale = 1.0;
    update();
    if (!popping && !isBursting()) {
        m_particles.clear();
        m_face = {};
        delete m_sheet;
        return;
    }
    if (popping)
        m_face = face();
    // A button without a superview keeps its effects inside itself.
    QWidget *host = parentWidget() ? parentWidget() : this;
    if (m_sheet && m_sheet->parentWidget() != host)
        delete m_sheet;
    if (!m_sheet) {
        m_sheet = new FireworksSheet(host, [this](QPainter &painter) {
            const double margin = sheetMargin();
            paintEffects(painter, QRectF(margin, margin, width(), height()));
        });
    }
    const int margin = sheetMargin();
    const QRect buttonFrame = host == this ? rect() : geometry();
    m_sheet->setGeometry(buttonFrame.adjusted(-margin, -margin, margin, margin));
    m_sheet->setVisible(isVisible());
    m_sheet->raise();
    m_sheet->update();
}

void FireworksButton::paintEffects(QPainter &painter, const QRectF &buttonFrame) const
{
    const QPointF centre = buttonFrame.center();
    if (isPopping()) {
        QRectF drawn(QPointF(), buttonFrame.size() * m_popScale);
        drawn.moveCenter(centre);
        painter.drawPixmap(drawn, m_face, QRectF(m_face.rect()));
    }
    if (!isBursting())
        return;
    const double flown = easeOut(m_burstProgress);
    painter.setOpacity(1.0 - m_burstProgress * m_burstProgress);
    for (const Particle &particle : std::as_const(m_particles)) {
        QRectF drawn(QPointF(), particle.size * (1.0 - 0.4 * m_burstProgress));
        drawn.moveCenter(centre + particle.direction * particle.distance * flown);
        painter.drawPixmap(drawn, m_particleImage, QRectF(m_particleImage.rect()));
    }
}

QPixmap FireworksButton::face()
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap((QSizeF(size()) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    m_paintingFace = true;
    render(&pixmap, QPoint(), QRegion(), QWidget::RenderFlags());
    m_paintingFace = false;
    return pixmap;
}

double FireworksButton::reach() const
{
    return 0.5 * std::max(width(), height()) + 24;
}

int FireworksButton::sheetMargin() const
{
    double largest = 0;
    for (const Particle &particle : m_particles)
        largest = std::max({largest, particle.size.width(), particle.size.height()});
    return int(std::ceil(reach() + largest));
}

} // namespace platform
