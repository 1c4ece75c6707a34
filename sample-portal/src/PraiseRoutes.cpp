#include "PraiseRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"
#include "SamplePraises.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString countedListPath = SampleJson::interfaces + QStringLiteral("commentlist.do");
const QString countedPageSize = QStringLiteral("20");

// One page of the item's comments as the comment list answers it: the first for anchor "0".
QJsonArray countingPage(SamplePortal &portal, const PostedRequest &asked, const QString &anchor)
{
    const PostedRequest page{countedListPath,
                             "POST",
                             {{QStringLiteral("uuid"), asked.field(QStringLiteral("uuid"))},
                              {QStringLiteral("commentid"), anchor},
                              {QStringLiteral("titleid"), asked.field(QStringLiteral("titleid"))},
                              {QStringLiteral("ctype"), asked.field(QStringLiteral("type"))},
                              {QStringLiteral("page"), countedPageSize},
                              {QStringLiteral("type"), anchor == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1")}},
                             {},
                             {}};
    return QJsonDocument::fromJson(portal.replyFor(page).body).object().value(QStringLiteral("infolist")).toArray();
}

qsizetype listedCommentCount(SamplePortal &portal, const PostedRequest &asked)
{
    qsizetype count = 0;
    QString anchor = QStringLiteral("0");
    for (;;) {
        const QJsonArray items = countingPage(portal, asked, anchor);
        const QString last = items.isEmpty() ? QString() : items.last().toObject().value(QStringLiteral("commentid")).toString();
        // A page that does not move the anchor on holds what was counted already.
        if (items.isEmpty() || last == anchor)
            return count;
        count += items.size();
        if (items.size() < countedPageSize.toInt() || last.isEmpty())
            return count;
        anchor = last;
    }
}

} // namespace

void PraiseRoutes::install(SamplePortal &portal)
{
    SamplePraises &praises = SamplePraises::of(portal);
    portal.addRoute(SampleJson::interfaces + QStringLiteral("goodadd.do"), [&praises](const PostedRequest &request) {
        const QString uuid = request.field(QStringLiteral("uuid"));
        const QString type = request.field(QStringLiteral("type"));
        const QString titleid = request.field(QStringLiteral("titleid"));
        const bool recorded = !uuid.isEmpty() && !type.isEmpty() && !titleid.isEmpty() && praises.add(uuid, type, titleid);
        return RouteReply::json(QJsonObject{{QStringLiteral("result"), recorded ? QStringLiteral("true") : QStringLiteral("false")}});
    });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("infocount.do"), [&portal](const PostedRequest &request) {
        if (request.field(QStringLiteral("titleid")).isEmpty())
            return RouteReply::refusal(QStringLiteral("信息不存在"));
        return RouteReply::json(QJsonObject{{QStringLiteral("commentnum"), QString::number(listedCommentCount(portal, request))}});
    });
}
