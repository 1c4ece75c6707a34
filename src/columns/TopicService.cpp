#include "columns/TopicService.h"

#include "columns/ListItemReply.h"
#include "columns/TopicDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/BaseDAO.h"
#include "util/JsonUtil.h"
#include "util/PentharUtil.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"

#include <QUrl>

namespace {

QString text(const QVariantMap &params, const QString &key)
{
    return platform::Values::text(params.value(key)).value_or(QString());
}

TopicEntity topicFrom(const QVariantMap &item)
{
    auto from = [&item](const char *key) { return ListItemReply::text(item.value(QString::fromLatin1(key))); };
    TopicEntity topic;
    topic.strTopicid = from("topicid");
    topic.strTopicName = from("topicname");
    topic.strTopicPic = from("topicpic");
    topic.strTopicBackgroundPic = from("topicbackgroundpic");
    topic.strTopicKey = from("topickey");
    topic.strShowType = from("showtype");
    topic.strNextType = from("nexttype");
    topic.numOrderId = from("orderid");
    topic.strDetail = from("detail");
    return topic;
}

} // namespace

void TopicService::requestTopicListWithPara(const QVariantMap &params, Success success, Fail fail)
{
    QString url = text(params, QStringLiteral("url"));
    if (url.startsWith(QLatin1Char('/')))
        url.prepend(ServerAddresses::lookup());
    auto *request = new platform::HttpRequest(QUrl(url));
    request->setPostValue(QStringLiteral("resourceid"), text(params, QStringLiteral("resId")));
    request->setPostValue(QStringLiteral("flag"), text(params, QStringLiteral("flag")));
    request->setPostValue(QStringLiteral("Stample"), text(params, QStringLiteral("Stample")));
    PentharUtil::setBaseHttpPara(*request, {{QStringLiteral("version"), QStringLiteral("1.0")}});
    request->setTimeOutSeconds(timeOutSeconds);
    request->setCompletionBlock([success, fail](const platform::HttpRequest &done) {
        if (PortalFormPost::failedOnServer(done)) {
            if (fail)
                fail();
            return;
        }
        const std::optional<QList<TopicEntity>> topics =
            TopicService().insertTopic(JsonUtil::jsonStringToObject(done.responseString()).value_or(QVariant()));
        if (!topics) {
            if (fail)
                fail();
            return;
        }
        if (success)
            success(*topics);
    });
    request->setFailedBlock([fail](const platform::HttpRequest &) {
        if (fail)
            fail();
    });
    request->startAsynchronous();
}

std::optional<QList<TopicEntity>> TopicService::insertTopic(const QVariant &reply)
{
    const QVariant list = reply.toMap().value(QStringLiteral("list"));
    if (list.metaType().id() != QMetaType::QVariantList)
        return QList<TopicEntity>();
    QList<TopicEntity> topics;
    for (const QVariant &item : list.toList())
        topics.append(topicFrom(item.toMap()));
    const bool stored = BaseDAO::inTransaction([&] {
        TopicDao topicDao;
        for (const TopicEntity &topic : std::as_const(topics)) {
            if (topicDao.checkSame(topic) && !topicDao.doInsert(topic))
                return false;
        }
        return true;
    });
    if (!stored)
        return std::nullopt;
    return topics;
}
