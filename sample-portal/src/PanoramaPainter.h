#pragma once

#include <QImage>
#include <QString>

// The picture of a panorama: a 2048 × 512 strip of the full turn (heading 0 at both ends,
// the horizon across the middle) with sky, a road running off to two vanishing points,
// buildings whose heights and colours come from the panorama's id, and a sign with the place's
// name ahead at the page's first heading.
class PanoramaPainter
{
public:
    static QImage paint(const QString &id, const QString &placeName);

    static constexpr int width = 2048;
    static constexpr int height = 512;
};
