#include "ShellRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

const QString testApi = QStringLiteral("/__test__/");
const QString pagesPrefix = QStringLiteral("/shell/pages/");

struct Replacements
{
    QByteArray channels;
    QByteArray version;
};

QByteArray menuChannels(const SampleData &data, const Replacements &replacements)
{
    if (!replacements.channels.isEmpty())
        return replacements.channels;
    const QJsonObject menu = QJsonDocument::fromJson(data.file(QStringLiteral("shell/first.json"))).object();
    return QJsonDocument(menu.value(QStringLiteral("channels")).toArray()).toJson(QJsonDocument::Compact);
}

// The menu's addresses are kept relative to the portal, which learns its own port only when it listens.
RouteReply firstReply(const QByteArray &channelsJson, const QUrl &base)
{
    QJsonArray channels;
    const QJsonArray stored = QJsonDocument::fromJson(channelsJson).array();
    for (const QJsonValue &value : stored) {
        QJsonObject channel = value.toObject();
        for (const QLatin1String key : {QLatin1String("firstpic"), QLatin1String("hudongurl")}) {
            if (channel.contains(key))
                channel.insert(key, SampleJson::onPortal(channel.value(key), base));
        }
        channels.append(channel);
    }
    // The stamp follows the menu data, so every change of the menu reaches the clients.
    const QString flag = SampleData::digest(channelsJson);
    const QJsonObject reply{{QStringLiteral("flag"), flag}, {QStringLiteral("channels"), channels}};
    return {200, QJsonDocument(reply).toJson(QJsonDocument::Compact), "application/json;charset=UTF-8"};
}

RouteReply accepted()
{
    return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("ok")}});
}

} // namespace

void ShellRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    auto replacements = std::make_shared<Replacements>();

    portal.addRoute(SampleJson::interfaces + QStringLiteral("first.do"), [&portal, &data, replacements](const PostedRequest &) {
        return firstReply(menuChannels(data, *replacements), portal.baseUrl());
    });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("version.do"), [&data, replacements](const PostedRequest &) {
        if (!replacements->version.isEmpty())
            return RouteReply{200, replacements->version, "application/json;charset=UTF-8"};
        return RouteReply::json(data.json(QStringLiteral("version.json")));
    });
    portal.addPrefixRoute(pagesPrefix, [&data](const PostedRequest &request) {
        const QByteArray page = data.file(QStringLiteral("shell/pages"), request.path.mid(pagesPrefix.size()));
        return page.isEmpty() ? RouteReply::notFound() : RouteReply::html(page);
    });

    portal.addRoute(testApi + QStringLiteral("menu"), [replacements](const PostedRequest &request) {
        replacements->channels = request.field(QStringLiteral("channels")).toUtf8();
        return accepted();
    });
    portal.addRoute(testApi + QStringLiteral("version"), [replacements](const PostedRequest &request) {
        replacements->version = request.field(QStringLiteral("reply")).toUtf8();
        return accepted();
    });
}
