#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// What the X server shows, read back from its screen rather than from the widgets, and the
// checks the suite makes on it. An area is a widget's rectangle, or a part of it in the
// widget's coordinates.
class ServerPicture
{
public:
    // The server's picture of the area.
    static QImage of(const QWidget *widget, const QRect &part = QRect());
    // What the widgets believe the same area shows: the window's own rendering of it.
    static QImage believed(const QWidget *widget, const QRect &part = QRect());

    // The share of pixels alike in the two pictures (every channel within the tolerance).
    static double likeness(const QImage &a, const QImage &b, int tolerance = 24);
    // The share of pixels of the picture's most common colour.
    static double plainness(const QImage &image);
    // The share of pixels of the colour (every channel within the tolerance).
    static double shareOf(const QImage &image, const QColor &color, int tolerance = 24);

    // Waits until the server shows the widget's area as the widgets believe it, pixel for pixel
    // but for the share left over.
    static bool showsAsBelieved(const QWidget *widget, const QRect &part = QRect(), double share = 0.97, int timeoutMs = 15000);
    // Waits until the server's picture of the area is not one plain colour: no more than
    // plainShare of it has the most common colour.
    static bool showsContent(const QWidget *widget, const QRect &part = QRect(), double plainShare = 0.9, int timeoutMs = 15000);

    // Waits until at least the share of the area shows the colour.
    static bool showsColor(const QWidget *widget, const QColor &color, double share, const QRect &part = QRect(),
                           int timeoutMs = 15000);

    // Keeps the server's picture of the whole window under build/window/, to look at.
    static void keep(const QWidget *window, const QString &name);

private:
    static QRect areaIn(const QWidget *widget, const QRect &part, const QWidget *ancestor);
};
