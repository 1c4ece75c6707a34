#include "PictureSetRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <memory>
#include <optional>

namespace {

const QString setPicturesPrefix = QStringLiteral("/picturesets/");
constexpr int fewestSetPictures = 3;
constexpr int mostSetPictures = 8;
// Coprime with the number of sample pictures, so a set's steps never meet the same picture.
constexpr int pictureStep = 5;

struct SetPicture
{
    QString file;
    QString title;
    QString text;
};

struct PictureSet
{
    QJsonObject item;
    QList<SetPicture> pictures;
};

using PictureSetIndex = QHash<QString, PictureSet>;

PictureSetIndex readPictureSets(const SampleData &data)
{
    QList<SetPicture> pool;
    const QJsonArray captions = QJsonDocument::fromJson(data.file(QStringLiteral("picturesets/captions.json")))
                                    .object()
                                    .value(QStringLiteral("pictures"))
                                    .toArray();
    for (const QJsonValue &value : captions) {
        const QJsonObject caption = value.toObject();
        pool.append({caption.value(QStringLiteral("file")).toString(), caption.value(QStringLiteral("title")).toString(),
                     caption.value(QStringLiteral("text")).toString()});
    }
    PictureSetIndex index;
    if (pool.isEmpty())
        return index;
    for (const QJsonObject &item : data.listedItems()) {
        const QString id = item.value(QStringLiteral("titleid")).toString();
        if (id.isEmpty() || item.value(QStringLiteral("infotype")).toString() != QLatin1String("4"))
            continue;
        // The ids of one list step by nine: a multiplicative hash spreads them over the counts.
        const quint32 seed = (SampleJson::seedOf(id) * 2654435761u) >> 16;
        const int count = qMin(int(pool.size()), fewestSetPictures + int(seed % (mostSetPictures - fewestSetPictures + 1)));
        PictureSet set{item, {}};
        for (int n = 0; n < count; ++n)
            set.pictures.append(pool.at(int((seed + quint32(n * pictureStep)) % quint32(pool.size()))));
        index.insert(id, set);
    }
    return index;
}

QString pictureAddress(const QString &id, int number, const QUrl &base)
{
    return base.toString() + setPicturesPrefix + id + QStringLiteral("/图%1.jpg").arg(number);
}

QJsonObject replyOf(const QString &id, const PictureSet &set, const QUrl &base)
{
    const QString time = set.item.contains(QStringLiteral("time")) ? set.item.value(QStringLiteral("time")).toString()
                                                                    : set.item.value(QStringLiteral("sendtime")).toString();
    QJsonArray pictures;
    for (int n = 0; n < set.pictures.size(); ++n) {
        const SetPicture &picture = set.pictures.at(n);
        pictures.append(QJsonObject{{QStringLiteral("titletext"), picture.title},
                                    {QStringLiteral("titlesubtext"), picture.text},
                                    {QStringLiteral("picurl"), pictureAddress(id, n + 1, base)},
                                    {QStringLiteral("time"), time},
                                    {QStringLiteral("source"), set.item.value(QStringLiteral("source")).toString()},
                                    {QStringLiteral("titleid"), id}});
    }
    return {{QStringLiteral("pics"), pictures}};
}

// The picture file of "<prefix><id>/图<n>.jpg", or nothing.
std::optional<QString> pictureFile(const PictureSet &set, const QString &name)
{
    const QString prefix = QStringLiteral("图");
    const QString suffix = QStringLiteral(".jpg");
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return std::nullopt;
    bool isNumber = false;
    const int number = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&isNumber);
    if (!isNumber || number < 1 || number > set.pictures.size())
        return std::nullopt;
    return set.pictures.at(number - 1).file;
}

} // namespace

void PictureSetRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    // Read on first use: most portals of the tests never serve a picture set.
    auto index = std::make_shared<std::optional<PictureSetIndex>>();
    auto find = [&data, index](const QString &id) -> const PictureSet * {
        if (!*index)
            index->emplace(readPictureSets(data));
        const auto found = (*index)->constFind(id);
        return found == (*index)->constEnd() ? nullptr : &found.value();
    };

    portal.addRoute(SampleJson::interfaces + QStringLiteral("pic.do"), [&portal, find](const PostedRequest &request) {
        const QString id = request.field(QStringLiteral("titleid"));
        const PictureSet *set = find(id);
        if (!set)
            return RouteReply::refusal(QStringLiteral("图集不存在"));
        return RouteReply::json(replyOf(id, *set, portal.baseUrl()));
    });
    portal.addPrefixRoute(setPicturesPrefix, [&data, find](const PostedRequest &request) {
        const QStringList parts = request.path.mid(setPicturesPrefix.size()).split(QLatin1Char('/'));
        const PictureSet *set = parts.size() == 2 ? find(parts.at(0)) : nullptr;
        const std::optional<QString> file = set ? pictureFile(*set, parts.at(1)) : std::nullopt;
        const QByteArray picture = file ? data.file(QStringLiteral("pictures/source"), *file) : QByteArray();
        return picture.isEmpty() ? RouteReply::notFound() : RouteReply::file(picture, "image/jpeg");
    });
}
