#include "PortalRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QFileInfo>


namespace {

QByteArray pictureType(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    return "image/jpeg";
}

} // namespace

void PortalRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addPrefixRoute(QStringLiteral("/pictures/"), [&data](const PostedRequest &request) {
        const QByteArray picture = data.file(QStringLiteral("pictures"), request.path.mid(QStringLiteral("/pictures/").size()));
        return picture.isEmpty() ? RouteReply::notFound() : RouteReply::file(picture, pictureType(request.path));
    });
}
