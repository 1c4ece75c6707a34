#include "PanoramaTable.h"

#include "SampleData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

PanoramaTable::PanoramaTable(const SampleData &data)
{
    const QJsonArray list = QJsonDocument::fromJson(data.file(QStringLiteral("maps/panoramas.json"))).object().value(QStringLiteral("panoramas")).toArray();
    for (const QJsonValue &value : list) {
        const QJsonObject panorama = value.toObject();
        m_panoramas.append({panorama.value(QStringLiteral("id")).toString(),
                            {panorama.value(QStringLiteral("lat")).toDouble(), panorama.value(QStringLiteral("lng")).toDouble()},
                            panorama.value(QStringLiteral("description")).toString()});
    }
}

std::optional<PanoramaTable::Panorama> PanoramaTable::nearest(const MapPoint &point, double radiusMetres) const
{
    std::optional<Panorama> best;
    double bestMetres = radiusMetres;
    for (const Panorama &panorama : m_panoramas) {
        const double metres = MapPoint::metresBetween(point, panorama.point);
        if (metres <= bestMetres) {
            best = panorama;
            bestMetres = metres;
        }
    }
    return best;
}

std::optional<PanoramaTable::Panorama> PanoramaTable::find(const QString &id) const
{
    for (const Panorama &panorama : m_panoramas) {
        if (panorama.id == id)
            return panorama;
    }
    return std::nullopt;
}
