#include "PanoramaPainter.h"

#include "SampleJson.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr double horizon = PanoramaPainter::height / 2.0;
constexpr double pixelsPerDegree = PanoramaPainter::width / 360.0;
// The camera's height over the road, the road's and the pavement's half widths, and how far from
// the road's middle the fronts of the buildings stand, in metres.
constexpr double cameraHeight = 2.0;
constexpr double roadHalfWidth = 6.0;
constexpr double pavementEdge = 10.0;
constexpr double frontage = 24.0;

double panoramaDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// Where a point of the street shows on the strip: the road runs ahead (heading 0) and behind
// (heading 180); along is metres ahead, across metres to the right, up metres over the road.
QPointF panoramaPoint(double along, double across, double up)
{
    const double heading = panoramaDegrees(std::atan2(across, along));
    const double distance = std::hypot(along, across);
    const double elevation = panoramaDegrees(std::atan2(up - cameraHeight, distance));
    return {std::fmod(heading + 360.0, 360.0) * pixelsPerDegree, horizon - elevation * pixelsPerDegree};
}

// Draws the shape at x and once more a full turn away, so that what crosses an end shows at both.
template<typename Draw>
void panoramaWrapped(Draw draw)
{
    for (const double shift : {0.0, -double(PanoramaPainter::width), double(PanoramaPainter::width)})
        draw(shift);
}

// The ground seen beyond a line along the street, across metres from its middle: a curve from
// the vanishing point ahead, down towards the side, to the vanishing point behind.
QPolygonF panoramaBand(double across)
{
    QPolygonF band;
    for (int step = 0; step <= 180; ++step) {
        const double heading = step * M_PI / 180.0;
        const double depression = std::atan2(cameraHeight * std::sin(heading), std::abs(across));
        const double x = (across > 0 ? step : 360 - step) * pixelsPerDegree;
        band << QPointF(x, horizon + panoramaDegrees(depression) * pixelsPerDegree);
    }
    return band;
}

void paintSky(QPainter &painter)
{
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(88, 146, 214));
    sky.setColorAt(1, QColor(206, 226, 243));
    painter.fillRect(QRectF(0, 0, PanoramaPainter::width, horizon), sky);
    painter.fillRect(QRectF(0, horizon, PanoramaPainter::width, PanoramaPainter::height - horizon), QColor(150, 160, 138));
}

// Pavement and road on both sides, then the middle line's dashes running off ahead and behind.
void paintRoad(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    for (const auto &[across, colour] : {std::pair{pavementEdge, QColor(196, 190, 178)}, std::pair{roadHalfWidth, QColor(72, 74, 78)}}) {
        painter.setBrush(colour);
        for (const double side : {1.0, -1.0}) {
            QPolygonF area = panoramaBand(side * across);
            area << QPointF(area.last().x(), PanoramaPainter::height) << QPointF(area.first().x(), PanoramaPainter::height);
            painter.drawPolygon(area);
        }
    }
    painter.setPen(QPen(QColor(240, 240, 232), 3));
    for (const double direction : {1.0, -1.0}) {
        for (double along = 3; along < 200; along += 6) {
            const QPointF near = panoramaPoint(direction * along, 0, 0);
            const QPointF far = panoramaPoint(direction * (along + 3), 0, 0);
            panoramaWrapped([&](double shift) { painter.drawLine(near + QPointF(shift, 0), far + QPointF(shift, 0)); });
        }
    }
}

// A row of buildings on each side, their heights and colours drawn from the id.
void paintBuildings(QPainter &painter, QRandomGenerator &random)
{
    const int baseHue = int(random.bounded(360));
    for (const double side : {1.0, -1.0}) {
        double along = -260;
        while (along < 260) {
            const double width = 10 + random.bounded(18);
            const double height = 8 + random.bounded(26);
            const QColor wall = QColor::fromHsv((baseHue + int(random.bounded(70))) % 360, 40 + int(random.bounded(90)), 150 + int(random.bounded(90)));
            QPolygonF front;
            for (int step = 0; step <= 16; ++step)
                front << panoramaPoint(along + width * step / 16, side * frontage, height);
            for (int step = 16; step >= 0; --step)
                front << panoramaPoint(along + width * step / 16, side * frontage, 0);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wall);
            painter.drawPolygon(front);
            painter.setBrush(wall.lighter(145));
            for (double up = 2; up + 1.5 < height; up += 3) {
                for (double x = along + 1.5; x + 1.5 < along + width; x += 3) {
                    const QPointF corner = panoramaPoint(x, side * frontage, up + 1.5);
                    const QPointF opposite = panoramaPoint(x + 1.5, side * frontage, up);
                    painter.drawRect(QRectF(corner, opposite).normalized());
                }
            }
            along += width + 2 + random.bounded(6);
        }
    }
}

// The sign with the place's name, ahead on the left where the page first looks (heading 349).
void paintSign(QPainter &painter, const QString &placeName)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(22);
    font.setBold(true);
    const double boardWidth = QFontMetrics(font).horizontalAdvance(placeName) + 40;
    const double centre = 349 * pixelsPerDegree;
    const double foot = panoramaPoint(30, -pavementEdge, 0).y();
    panoramaWrapped([&](double shift) {
        const QRectF board(centre + shift - boardWidth / 2, horizon - 110, boardWidth, 46);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(110, 110, 110));
        painter.drawRect(QRectF(board.center().x() - 3, board.bottom(), 6, foot - board.bottom()));
        painter.setBrush(QColor(24, 86, 160));
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRoundedRect(board, 6, 6);
        painter.setFont(font);
        painter.drawText(board, Qt::AlignCenter, placeName);
    });
}

} // namespace

QImage PanoramaPainter::paint(const QString &id, const QString &placeName)
{
    QImage strip(width, height, QImage::Format_RGB32);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(SampleJson::seedOf(id));
    paintSky(painter);
    paintBuildings(painter, random);
    paintRoad(painter);
    paintSign(painter, placeName);
    return strip;
}
