#include "BlogRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int blogPageSize = 20;

int blogNumber(const PostedRequest &request, const QString &field)
{
    bool isNumber = false;
    const int value = request.field(field).toInt(&isNumber);
    return isNumber && value > 0 ? value : blogPageSize;
}

// The post's addresses on the portal, in the post and in the post it forwards.
QJsonObject blogOnPortal(QJsonObject post, const QUrl &base)
{
    for (const QString &key : {QStringLiteral("bmiddle_pic"), QStringLiteral("original_pic"), QStringLiteral("head")}) {
        if (post.contains(key))
            post.insert(key, SampleJson::onPortal(post.value(key), base));
    }
    if (post.contains(QStringLiteral("image"))) {
        QJsonArray images;
        for (const QJsonValue &image : post.value(QStringLiteral("image")).toArray())
            images.append(SampleJson::onPortal(image, base));
        post.insert(QStringLiteral("image"), images);
    }
    for (const QString &key : {QStringLiteral("user"), QStringLiteral("retweeted_status"), QStringLiteral("source")}) {
        if (post.value(key).isObject())
            post.insert(key, blogOnPortal(post.value(key).toObject(), base));
    }
    if (post.contains(QStringLiteral("profile_image_url")))
        post.insert(QStringLiteral("profile_image_url"), SampleJson::onPortal(post.value(QStringLiteral("profile_image_url")), base));
    return post;
}

QJsonArray blogSlice(const QJsonArray &posts, qsizetype first, int count, const QUrl &base)
{
    QJsonArray page;
    for (qsizetype n = first; n < posts.size() && n < first + count; ++n)
        page.append(blogOnPortal(posts.at(n).toObject(), base));
    return page;
}

RouteReply blogPage(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QString id = request.field(QStringLiteral("resourceid")).trimmed();
    const bool digits = !id.isEmpty() && std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isDigit(); });
    const QJsonObject column = digits ? QJsonDocument::fromJson(data.file(QStringLiteral("blogs/%1.json").arg(id))).object() : QJsonObject();
    if (column.isEmpty())
        return RouteReply::refusal(QStringLiteral("栏目不存在"));

    if (column.value(QStringLiteral("layout")).toString() == QLatin1String("1")) {
        const int count = blogNumber(request, QStringLiteral("count"));
        bool pageIsNumber = false;
        const int page = request.field(QStringLiteral("page")).toInt(&pageIsNumber);
        const qsizetype first = qsizetype(pageIsNumber && page > 1 ? page - 1 : 0) * count;
        return RouteReply::json(QJsonObject{{QStringLiteral("statuses"), blogSlice(column.value(QStringLiteral("statuses")).toArray(), first, count, base)}});
    }

    const QJsonArray posts = column.value(QStringLiteral("data")).toObject().value(QStringLiteral("info")).toArray();
    qsizetype first = 0;
    if (request.field(QStringLiteral("pageflag")) == QLatin1String("1")) {
        const QString lastid = request.field(QStringLiteral("lastid"));
        const qint64 pagetime = request.field(QStringLiteral("pagetime")).toLongLong();
        first = posts.size();
        for (qsizetype n = 0; n < posts.size(); ++n) {
            const QJsonObject post = posts.at(n).toObject();
            if (!lastid.isEmpty() && post.value(QStringLiteral("id")).toString() == lastid) {
                first = n + 1;
                break;
            }
            if (lastid.isEmpty() && post.value(QStringLiteral("timestamp")).toInteger() < pagetime) {
                first = n;
                break;
            }
        }
    }
    const QJsonArray page = blogSlice(posts, first, blogNumber(request, QStringLiteral("reqnum")), base);
    return RouteReply::json(QJsonObject{{QStringLiteral("data"), QJsonObject{{QStringLiteral("info"), page}}}});
}

} // namespace

void BlogRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addRoute(SampleJson::interfaces + QStringLiteral("blog_c.do"), [&portal, &data](const PostedRequest &request) {
        return blogPage(data, request, portal.baseUrl());
    });
    portal.addPrefixRoute(QStringLiteral("/blogpics/"), [&data](const PostedRequest &request) {
        const QStringList parts = request.path.mid(QStringLiteral("/blogpics/").size()).split(QLatin1Char('/'));
        const QString folder = parts.value(1) == QLatin1String("460") ? QStringLiteral("middle") : QStringLiteral("mini");
        const QByteArray picture = data.file(QStringLiteral("pictures"), folder + QLatin1Char('/') + parts.value(0) + QStringLiteral(".jpg"));
        return picture.isEmpty() ? RouteReply::notFound() : RouteReply::file(picture, "image/jpeg");
    });
}
