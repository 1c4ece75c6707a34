#include "columns/TopicService.h"

#include "util/ReplyObject.h"
#include "columns/TopicDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/BaseDAO.h"
#include "util/JsonUtil.h"
#include "util/PentharUtil.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

#include <QUrl>

namespace {

// Each field is text, or a number taken as its decimal text (the order value comes as either).
TopicEntity topicFrom(const ReplyObject &item)
{
    TopicEntity topic;
    topic.strTopicid = item.text("topicid");
    topic.strTopicName = item.text("topicname");
    topic.strTopicPic = item.text("topicpic");
    topic.strTopicBackgroundPic = item.text("topicbackgroundpic");
    topic.strTopicKey = item.text("topickey");
    topic.strShowType = item.text("showtype");
    topic.strNextType = item.text("nexttype");
    topic.numOrderId = item.text("orderid");
    topic.strDetail = item.read("detail", ReplyObject::Kind::LongText);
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
    // Topics are kept in table topic as they come: a list with one spoiled topic is refused
    // whole, an answer without topics.
    const ReplyObject object(reply);
    const std::optional<QList<TopicEntity>> topics =
        PortalReply::everyItem<TopicEntity>(object.items("list").value_or(QList<ReplyObject>()), topicFrom);
    if (!topics)
        return {};
    if (!object.isWhole()) {
        PortalReply::spoiled(object);
        return {};
    }
    return *topics;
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
