#include "SplashRoutes.h"

#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString picturesPrefix = QStringLiteral("/splash/pictures/");

struct SplashPicture
{
    const char *file;
    const char *text;
};

// More than the client keeps, so that its limit shows.
const SplashPicture pictures[] = {
    {"splash-1.png", "金秋时节 山河如画"},
    {"splash-2.png", "绿色矿山 美丽山河"},
    {"splash-3.png", "走进地质公园"},
    {"splash-4.png", "守护蓝色海疆"},
};

RouteReply splashReply(const QUrl &base)
{
    QJsonArray pics;
    for (const SplashPicture &picture : pictures) {
        pics.append(QJsonObject{{QStringLiteral("text"), QString::fromUtf8(picture.text)},
                                {QStringLiteral("pic"), base.toString() + picturesPrefix + QString::fromLatin1(picture.file)},
                                {QStringLiteral("link"), QString()}});
    }
    // The stamp follows the list, not the port it is served from.
    const QByteArray list = QJsonDocument(pics).toJson(QJsonDocument::Compact).replace(base.toString().toUtf8(), "");
    const QJsonObject reply{{QStringLiteral("flag"), SampleData::digest(list)}, {QStringLiteral("pics"), pics}};
    return {200, QJsonDocument(reply).toJson(QJsonDocument::Compact), "application/json;charset=UTF-8"};
}

} // namespace

void SplashRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addRoute(QStringLiteral("/app/interfaces/splash.do"),
                    [&portal](const PostedRequest &) { return splashReply(portal.baseUrl()); });
    portal.addPrefixRoute(picturesPrefix, [&data](const PostedRequest &request) {
        const QByteArray picture = data.file(QStringLiteral("splash"), request.path.mid(picturesPrefix.size()));
        return picture.isEmpty() ? RouteReply::notFound() : RouteReply::file(picture, "image/png");
    });
}
