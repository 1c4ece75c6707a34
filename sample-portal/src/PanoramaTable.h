#pragma once

#include "MapPoint.h"

#include <QList>
#include <QString>

#include <optional>

class SampleData;

// The street-view stand-in's panoramas (data/maps/panoramas.json): one within 50 metres of
// every located sample item but those of the picture column (106), each with its 23-digit id
// and the name of its place.
class PanoramaTable
{
public:
    struct Panorama
    {
        QString id;
        MapPoint point;
        QString description;
    };

    explicit PanoramaTable(const SampleData &data);

    // The nearest panorama no farther than the radius.
    std::optional<Panorama> nearest(const MapPoint &point, double radiusMetres) const;
    std::optional<Panorama> find(const QString &id) const;
    const QList<Panorama> &panoramas() const { return m_panoramas; }

private:
    QList<Panorama> m_panoramas;
};
