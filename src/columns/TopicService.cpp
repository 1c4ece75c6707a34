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
    QString url = platform::Values::textOf(params, QStringLiteral("url"));
    if (url.startsWith(QLatin1Char('/')))
        url.prepend(ServerAddresses::lookup());
    auto *request = new platform::HttpRequest(QUrl(url), m_owner);
    request->setPostValue(QStringLiteral("resourceid"), platform::Values::textOf(params, QStringLiteral("resId")));
    request->setPostValue(QStringLiteral("flag"), platform::Values::textOf(params, QStringLiteral("flag")));
    request->setPostValue(QStringLiteral("Stample"), platform::Values::textOf(params, QStringLiteral("Stample")));
    PentharUtil::setBaseHttpPara(*request, {{QStringLiteral("version"), QStringLiteral("1.0")}});
    request->setTimeOutSeconds(timeOutSeconds);
    request->setCompletionBlock([success, fail](const platform::HttpRequest &done) {
        if (const std::optional<Failure> refusal = PortalFormPost::refusalOf(done)) {
            if (fail)
                fail(*refusal);
            return;
        }
        const QList<TopicEntity> topics = topicsOf(JsonUtil::jsonStringToObject(done.responseString()).value_or(QVariant()));
        if (!insertTopic(topics)) {
            if (fail)
                fail({Failure::Reason::WriteFailed, QStringLiteral("topics not stored")});
            return;
        }
        if (success)
            success(topics);
    });
    request->setFailedBlock([fail](const platform::HttpRequest &failedRequest) {
        if (fail)
            fail(PortalFormPost::failureOf(failedRequest));
    });
    request->startAsynchronous();
}

QList<TopicEntity> TopicService::topicsOf(const QVariant &reply)
{
    QList<TopicEntity> topics;
    const QVariant list = reply.toMap().value(QStringLiteral("list"));
    if (list.metaType().id() != QMetaType::QVariantList)
        return topics;
    for (const QVariant &item : list.toList())
        topics.append(topicFrom(item.toMap()));
    return topics;
}

bool TopicService::insertTopic(const QList<TopicEntity> &topics)
{
    return BaseDAO::inTransaction([&] {
        TopicDao topicDao;
        for (const TopicEntity &topic : topics) {
            if (topicDao.checkSame(topic) && !topicDao.doInsert(topic))
                return false;
        }
        return true;
    });
}
