#include "VideoRoutes.h"

#include "SamplePortal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// The addresses, relative to the portal, that the lists give their video items.
QSet<QString> listedVideos(const SampleData &data)
{
    QSet<QString> paths;
    const QString lists = QStringLiteral("columns/lists");
    const QStringList files = QDir(data.folder() + QLatin1Char('/') + lists).entryList({QStringLiteral("*.json")}, QDir::Files);
    for (const QString &file : files) {
        const QJsonObject list = QJsonDocument::fromJson(data.file(lists, file)).object();
        for (const QJsonValue &value : list.value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = value.toObject();
            if (item.value(QStringLiteral("infotype")).toString() == QLatin1String("6"))
                paths.insert(item.value(QStringLiteral("url")).toString());
        }
    }
    return paths;
}

} // namespace

void VideoRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addPrefixRoute(QStringLiteral("/media/video/"), [&data, listed = listedVideos(data)](const PostedRequest &request) {
        if (!listed.contains(request.path))
            return RouteReply::notFound();
        return RouteReply::file(data.file(QStringLiteral("videos/clip.mp4")), "video/mp4");
    });
}
