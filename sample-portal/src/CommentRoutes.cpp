/*
 * Serves the comment lists of articles and reports and takes in new comments. One CommentStore,
 * built at install and shared by both handlers, holds the posted comments in memory and works the
 * invented ones out anew for each request, so posts are gone once the store is. A listing joins
 * both kinds, finds the client's place by comment id, and only then adds the praises and what the
 * asking device has praised.
 */
#include "CommentRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"
#include "SamplePraises.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace {

const QString articleKind = QStringLiteral("1");
const QString reportKind = QStringLiteral("2");
const QString commentPraiseType = QStringLiteral("3");
constexpr int commentsPerPage = 20;
constexpr qint64 minuteMs = 60 * 1000;

// A missing key or a value that is not an array gives an empty pool, which drawn accepts.
QStringList poolOf(const QJsonObject &pools, const QString &key)
{
    QStringList texts;
    for (const QJsonValue &value : pools.value(key).toArray())
        texts.append(value.toString());
    return texts;
}

// Takes the number modulo the pool's size, so any number is a valid draw: 13 from a pool of 5
// gives the entry at index 3. The test for an empty pool prevents a division by zero.
QString drawn(const QStringList &pool, quint32 number)
{
    return pool.isEmpty() ? QString() : pool.at(int(number % quint32(pool.size())));
}

// The ids of the article items (information types 1 to 3) the portal lists or pushes, and of
// the component catalogue's sample article.
QSet<QString> articleIds(const SampleData &data)
{
    const QJsonObject content = QJsonDocument::fromJson(data.file(QStringLiteral("articles/content.json"))).object();
    QSet<QString> ids{content.value(QStringLiteral("catalogue")).toObject().value(QStringLiteral("titleid")).toString()};
    // Only information types 1 to 3 are taken; an item of another type gets no invented comments.
    for (const QJsonObject &item : data.listedItems()) {
        const QString type = item.value(QStringLiteral("infotype")).toString();
        if (type == QLatin1String("1") || type == QLatin1String("2") || type == QLatin1String("3"))
            ids.insert(item.value(QStringLiteral("titleid")).toString());
    }
    return ids;
}

// One comment as the portal keeps it; what the asking device sees is added when it is listed.
struct Comment
{
    QString commentid;
    QString clienttype;
    QString context;
    // Milliseconds since the epoch.
    qint64 infotime = 0;
    QString address;
    QString name;
    QString nameimage;
    // The comment's own starting number; praises recorded later are added in listed and never
    // written back here.
    int goodnum = 0;
};

// Holds what does not depend on the asking device. The pools and counts are read once in the
// constructor, so the portal's data must be ready before the routes are installed, and later
// changes to it are not seen.
class CommentStore
{
public:
    explicit CommentStore(const SampleData &data)
        : m_articles(articleIds(data))
        , m_started(QDateTime::currentMSecsSinceEpoch())
    {
        const QJsonObject pools = QJsonDocument::fromJson(data.file(QStringLiteral("comments/comments.json"))).object();
        m_counts = pools.value(QStringLiteral("counts")).toObject();
        m_mostComments = pools.value(QStringLiteral("mostComments")).toInt();
        m_mostPraises = pools.value(QStringLiteral("mostPraises")).toInt();
        m_clienttypes = poolOf(pools, QStringLiteral("clienttypes"));
        m_texts = poolOf(pools, QStringLiteral("texts"));
        m_cities = poolOf(pools, QStringLiteral("cities"));
        m_names = poolOf(pools, QStringLiteral("names"));
        m_heads = poolOf(pools, QStringLiteral("heads"));
        m_reportCounts = QJsonDocument::fromJson(data.file(QStringLiteral("reports/reports.json"))).object().value(QStringLiteral("commentCounts")).toObject();
    }

    // Newest first: the published posts, then the invented comments.
    QList<Comment> comments(const QString &ctype, const QString &titleid) const
    {
        // A copy, so the invented comments appended below do not get into the stored posts.
        QList<Comment> all = m_published.value({ctype, titleid});
        if (ctype == articleKind && m_articles.contains(titleid))
            all += invented(titleid, articleCount(titleid));
        // Unlike articles, reports without an entry in the counts get no invented comments.
        if (ctype == reportKind && m_reportCounts.contains(titleid))
            all += invented(titleid, m_reportCounts.value(titleid).toInt());
        return all;
    }

    // Keeps the post; answers whether it is published at once.
    bool post(const PostedRequest &request)
    {
        const QString lgname = request.field(QStringLiteral("lgname"));
        // The values follow the order of the fields in Comment. The number is raised before use,
        // so the first post gets id 900001, and held comments use up numbers too.
        const Comment comment{QString::number(++m_lastPosted),
                              request.field(QStringLiteral("clienttype")),
                              request.field(QStringLiteral("context")),
                              QDateTime::currentMSecsSinceEpoch(),
                              request.field(QStringLiteral("address")),
                              lgname,
                              QString(),
                              0};
        // Kind and id together form the key, so an article and a report with the same id keep
        // separate comments. Prepending keeps each list newest first, as comments promises.
        const Thing item{request.field(QStringLiteral("ctype")), request.field(QStringLiteral("titleid"))};
        // A guest writes without a login id, or, from a report's page, under the device's vendor
        // identifier.
        const bool published = !lgname.trimmed().isEmpty() && QUuid::fromString(lgname).isNull();
        (published ? m_published : m_held)[item].prepend(comment);
        return published;
    }

private:
    using Thing = QPair<QString, QString>;

    // A count in the data wins; otherwise the id decides, from 0 up to the maximum. With a maximum
    // of 30 and a seed of 100 it is 100 % 31, that is 7.
    int articleCount(const QString &titleid) const
    {
        return m_counts.contains(titleid) ? m_counts.value(titleid).toInt() : int(SampleJson::seedOf(titleid) % quint32(m_mostComments + 1));
    }

    // Builds the comments newest first out of nothing but the id, the count and the start time, so
    // repeated requests see the same list and the comment ids clients page by stay valid.
    QList<Comment> invented(const QString &titleid, int count) const
    {
        const quint32 seed = SampleJson::seedOf(titleid);
        QList<Comment> comments;
        // Counting back from the start of the store, not from now, keeps the times fixed between
        // requests and makes every invented comment older than the posts that follow.
        qint64 time = m_started;
        for (int n = 0; n < count; ++n) {
            // Unsigned arithmetic wraps around on overflow, so the draw is defined for any n.
            const quint32 draw = seed + quint32(n) * 2654435761u;
            // Each comment is 7 to 679 minutes older than the one before: a remainder of 4 gives 5
            // * 7 = 35 minutes. The step is never zero, so the times strictly fall.
            time -= (1 + qint64(draw % 97)) * 7 * minuteMs;
            // Ids count down as the comments get older: for item 77 with three comments they are
            // 77003, 77002 and 77001. Texts are taken in sequence from the pool so that neighbours
            // differ, while the other fields use different bits of the draw so that they do not
            // change in step. The + 1 allows the maximum itself and keeps the divisor above zero
            // when the setting is missing.
            comments.append({QStringLiteral("%1%2").arg(titleid).arg(count - n, 3, 10, QLatin1Char('0')),
                             drawn(m_clienttypes, draw),
                             drawn(m_texts, seed + quint32(n)),
                             time,
                             drawn(m_cities, draw >> 3),
                             drawn(m_names, draw >> 5),
                             drawn(m_heads, draw >> 7),
                             int((draw >> 9) % quint32(m_mostPraises + 1))});
        }
        return comments;
    }

    QSet<QString> m_articles;
    // When the store was built, in milliseconds; the invented times count back from it.
    qint64 m_started;
    QJsonObject m_counts;
    // The citizen reports with comments, and how many.
    QJsonObject m_reportCounts;
    int m_mostComments = 0;
    int m_mostPraises = 0;
    QStringList m_clienttypes;
    QStringList m_texts;
    QStringList m_cities;
    QStringList m_names;
    QStringList m_heads;
    qint64 m_lastPosted = 900000;
    QHash<Thing, QList<Comment>> m_published;
    // Guests' comments, kept for a review that never comes.
    QHash<Thing, QList<Comment>> m_held;
};

// Joins a stored comment with the praises as they stand now. The numbers and the yes-or-no value
// go out as strings.
QJsonObject listed(const Comment &comment, const SamplePraises &praises, const QString &uuid, const QUrl &base)
{
    const qsizetype praised = praises.count(commentPraiseType, comment.commentid);
    return {{QStringLiteral("commentid"), comment.commentid},
            {QStringLiteral("clienttype"), comment.clienttype},
            {QStringLiteral("context"), comment.context},
            {QStringLiteral("infotime"), QString::number(comment.infotime)},
            {QStringLiteral("address"), comment.address},
            {QStringLiteral("name"), comment.name},
            {QStringLiteral("nameimage"), SampleJson::onPortal(comment.nameimage, base)},
            {QStringLiteral("goodnum"), QString::number(comment.goodnum + praised)},
            {QStringLiteral("isgood"), praises.isGood(uuid, commentPraiseType, comment.commentid) ? QStringLiteral("true") : QStringLiteral("false")}};
}

RouteReply commentPage(const CommentStore &store, SamplePortal &portal, const PostedRequest &request)
{
    const QList<Comment> comments = store.comments(request.field(QStringLiteral("ctype")), request.field(QStringLiteral("titleid")));
    // For a further page this becomes the index just behind the anchor: an anchor at index 19
    // gives 20. Searching by id keeps the place right when new posts have pushed the older
    // comments down. An unknown anchor gives the list's size and so an empty page.
    qsizetype first = 0;
    if (request.field(QStringLiteral("type")) == QLatin1String("1")) {
        const QString anchor = request.field(QStringLiteral("commentid"));
        const auto found = std::find_if(comments.cbegin(), comments.cend(), [&anchor](const Comment &comment) { return comment.commentid == anchor; });
        first = found == comments.cend() ? comments.size() : found - comments.cbegin() + 1;
    }
    bool isNumber = false;
    const int pageSize = request.field(QStringLiteral("page")).toInt(&isNumber);
    const SamplePraises &praises = SamplePraises::of(portal);
    QJsonArray page;
    // A size that is not a number, is zero or is negative gives the default page.
    for (const Comment &comment : comments.mid(first, isNumber && pageSize > 0 ? pageSize : commentsPerPage))
        page.append(listed(comment, praises, request.field(QStringLiteral("uuid")), portal.baseUrl()));
    return RouteReply::json(QJsonObject{{QStringLiteral("infolist"), page}});
}

} // namespace

void CommentRoutes::install(SamplePortal &portal)
{
    // Both handlers share ownership, so the store lives as long as either route does and a post
    // shows up in the next listing.
    auto store = std::make_shared<CommentStore>(portal.data());
    portal.addRoute(SampleJson::interfaces + QStringLiteral("commentlist.do"), [store, &portal](const PostedRequest &request) {
        return commentPage(*store, portal, request);
    });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("commentadd.do"), [store](const PostedRequest &request) {
        if (request.field(QStringLiteral("context")).isEmpty() || request.field(QStringLiteral("titleid")).isEmpty())
            return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("false")}});
        const bool published = store->post(request);
        return RouteReply::json(QJsonObject{{QStringLiteral("result"), QStringLiteral("true")},
                                            {QStringLiteral("autoaudit"), published ? QStringLiteral("true") : QStringLiteral("false")}});
    });
}
