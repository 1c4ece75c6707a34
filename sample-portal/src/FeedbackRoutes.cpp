/*
 * Lists the opinions sent about the application and takes in new ones. Both handlers go through
 * opinions(), which loads the stored file on first use and from then on returns the one list in
 * memory, kept newest first. Sent opinions are added to that list only and are not written back to
 * the file.
 */
#include "FeedbackRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

RouteReply feedbackRoutesResult(bool accepted, const QString &message)
{
    return RouteReply::json(QJsonObject{{QStringLiteral("result"), accepted ? QStringLiteral("true") : QStringLiteral("false")},
                                        {QStringLiteral("message"), message}});
}

// The time is stored as a JSON number, which is a double; milliseconds since the epoch are small
// enough for it to hold exactly.
qint64 feedbackRoutesTime(const QJsonObject &opinion)
{
    return qint64(opinion.value(QStringLiteral("createtime")).toDouble());
}

} // namespace

FeedbackRoutes::FeedbackRoutes(SamplePortal &portal)
    : QObject(&portal)
    , m_portal(portal)
{
}

void FeedbackRoutes::install(SamplePortal &portal)
{
    // The portal is the parent and deletes the object, so the handlers can keep the bare pointer.
    auto *routes = new FeedbackRoutes(portal);
    portal.addRoute(SampleJson::interfaces + QStringLiteral("feedback/list.do"),
                    [routes](const PostedRequest &request) { return routes->list(request); });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("feedback/uploadfeed.do"),
                    [routes](const PostedRequest &request) { return routes->upload(request); });
}

QList<QJsonObject> &FeedbackRoutes::opinions()
{
    // A flag of its own, not a test for an empty list, so that a file without opinions is not read
    // again at each request.
    if (!m_loaded) {
        m_loaded = true;
        const QJsonArray stored = QJsonDocument::fromJson(m_portal.data().file(QStringLiteral("feedback/opinions.json")))
                                      .object()
                                      .value(QStringLiteral("infolist"))
                                      .toArray();
        for (const QJsonValue &opinion : stored)
            m_opinions.append(opinion.toObject());
        // Sorting once is enough, because upload puts later opinions at the front.
        std::stable_sort(m_opinions.begin(), m_opinions.end(),
                         [](const QJsonObject &a, const QJsonObject &b) { return feedbackRoutesTime(a) > feedbackRoutesTime(b); });
    }
    return m_opinions;
}

RouteReply FeedbackRoutes::list(const PostedRequest &request)
{
    // A copy, so that removing rows for this page leaves the shared list whole.
    QList<QJsonObject> page = opinions();
    const QString anchor = request.field(QStringLiteral("sendtime"));
    // Opinions created at the very moment of the anchor are removed too, so the row the client
    // already has is not sent twice. With an anchor of 1000, 999 stays and 1000 goes.
    if (request.field(QStringLiteral("type")) == QLatin1String("2") && !anchor.isEmpty())
        page.removeIf([before = anchor.toLongLong()](const QJsonObject &opinion) { return feedbackRoutesTime(opinion) >= before; });
    QJsonArray infolist;
    for (const QJsonObject &opinion : page.mid(0, pageSize))
        infolist.append(opinion);
    return RouteReply::json(QJsonObject{{QStringLiteral("infolist"), infolist}});
}

RouteReply FeedbackRoutes::upload(const PostedRequest &request)
{
    const QString content = request.field(QStringLiteral("content"));
    if (content.trimmed().isEmpty())
        return feedbackRoutesResult(false, QStringLiteral("意见内容不能为空"));
    // Counts UTF-16 units of the untrimmed text, blanks included: 140 pass and 141 are refused,
    // and a character outside the basic plane counts as two.
    if (content.size() > longestOpinion)
        return feedbackRoutesResult(false, QStringLiteral("意见内容不能超过140字"));
    // The contact is the sender's own: it is kept with what was posted, never listed.
    opinions().prepend(QJsonObject{{QStringLiteral("content"), content},
                                   {QStringLiteral("createtime"), double(QDateTime::currentMSecsSinceEpoch())},
                                   {QStringLiteral("loginname"), request.field(QStringLiteral("loginname"))}});
    return feedbackRoutesResult(true, QStringLiteral("提交成功"));
}
