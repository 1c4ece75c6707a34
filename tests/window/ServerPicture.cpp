/*
 * Reads a widget's area twice, once from the server's screen and once from the window's own
 * rendering, and measures the pictures by counting pixels. Both readings go through the same area
 * calculation and end in the same 32-bit format, so they can be compared pixel by pixel. The
 * waiting checks take fresh pictures at each try until the measured share meets their bound or the
 * time runs out.
 */
#include "ServerPicture.h"

#include "Touch.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

QRect ServerPicture::areaIn(const QWidget *widget, const QRect &part, const QWidget *ancestor)
{
    // A default QRect() is null and selects the whole widget.
    const QRect area = part.isNull() ? widget->rect() : part;
    // A null ancestor stands for the server's screen.
    const QPoint origin = ancestor ? widget->mapTo(ancestor, area.topLeft()) : widget->mapToGlobal(area.topLeft());
    return QRect(origin, area.size());
}

QImage ServerPicture::of(const QWidget *widget, const QRect &part)
{
    const QRect area = areaIn(widget, part, nullptr);
    // Window 0 is the root window: the picture comes from the server's screen.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage ServerPicture::believed(const QWidget *widget, const QRect &part)
{
    // Rendering the whole window, not the widget alone, brings in whatever the window draws behind
    // or over the area, as the screen would show it.
    QWidget *window = widget->window();
    return window->grab(areaIn(widget, part, window)).toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {
bool alike(QRgb p, QRgb q, int tolerance)
{
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance
           && std::abs(qBlue(p) - qBlue(q)) <= tolerance;
}
} // namespace

double ServerPicture::likeness(const QImage &a, const QImage &b, int tolerance)
{
    // Pictures that cannot be compared count as wholly unlike, so a waiting check tries again
    // instead of passing.
    if (a.size() != b.size() || a.isNull())
        return 0;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a line as QRgb needs 32-bit pixels, which the conversion in of() and believed()
        // provides.
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += alike(lineA[x], lineB[x], tolerance) ? 1 : 0;
    }
    return double(count) / (qint64(a.width()) * a.height());
}

double ServerPicture::shareOf(const QImage &image, const QColor &color, int tolerance)
{
    if (image.isNull())
        return 0;
    qint64 count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += alike(line[x], color.rgb(), tolerance) ? 1 : 0;
    }
    return double(count) / (qint64(image.width()) * image.height());
}

double ServerPicture::plainness(const QImage &image)
{
    // No picture counts as wholly plain, so showsContent() cannot pass on one.
    if (image.isNull())
        return 1;
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // RGB32 leaves the top byte without meaning; setting it makes equal colours share one key.
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xff000000];
    }
    // Dereferencing a QHash iterator gives the value, so this finds the largest count: 90 of 100
    // pixels alike give 0.9.
    const qint64 most = *std::max_element(counts.cbegin(), counts.cend());
    return double(most) / (qint64(image.width()) * image.height());
}

bool ServerPicture::showsAsBelieved(const QWidget *widget, const QRect &part, double share, int timeoutMs)
{
    return Touch::waitFor([&] { return likeness(of(widget, part), believed(widget, part)) >= share; }, timeoutMs);
}

bool ServerPicture::showsContent(const QWidget *widget, const QRect &part, double plainShare, int timeoutMs)
{
    return Touch::waitFor([&] { return plainness(of(widget, part)) <= plainShare; }, timeoutMs);
}

bool ServerPicture::showsColor(const QWidget *widget, const QColor &color, double share, const QRect &part, int timeoutMs)
{
    return Touch::waitFor([&] { return shareOf(of(widget, part), color) >= share; }, timeoutMs);
}

void ServerPicture::keep(const QWidget *window, const QString &name)
{
    const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/window");
    if (QDir().mkpath(folder))
        of(window).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
