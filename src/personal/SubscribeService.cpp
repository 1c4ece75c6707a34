/*
 * Talks to the portal about subscriptions and merges the synchronised replies into the local
 * tables. A synchronisation queues up to three tagged posts; requestDone picks the merge by tag,
 * and queueFinished drops the queue before telling the delegate. Failures along the way are
 * written to the console, so the delegate learns that the run ended, not how it went. The two
 * single requests bypass the queue, are created for the owner and report to callbacks; they write
 * no table themselves.
 */
#include "personal/SubscribeService.h"

#include "personal/LoginDao.h"
#include "personal/MySubListDao.h"
#include "personal/SubClassDao.h"
#include "personal/SubListDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpQueue.h"
#include "platform/net/HttpRequest.h"
#include "util/Console.h"
#include "util/FlagDao.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

#include <algorithm>

using platform::Values;

namespace {

const QString classes = QStringLiteral("bookcatesdimension.do");
const QString catalogue = QStringLiteral("bookcateslist.do");
const QString myList = QStringLiteral("mybookcateslist.do");

// The reply's array under key, merged under the flag rule: a first or changed stamp replaces
// the table's rows with the array's, anything else keeps them. The rows are cached under the
// stamp: one spoiled item refuses the reply.
template<typename Record>
CacheMerge::Outcome merge(const QString &replyText, FlagKind kind, const QString &resourceId, const char *key,
                          const CacheMerge::Clear &clear, const std::function<Record(const ReplyObject &item)> &read,
                          const std::function<bool(const Record &record)> &insert)
{
    // The refusals below all return before CacheMerge::merge is called, so a bad reply neither
    // clears nor fills the table.
    const CacheMerge::Reply reply = CacheMerge::parse(replyText);
    if (reply.unusable)
        return *reply.unusable;
    const ReplyObject top(reply.object);
    const std::optional<QString> flag = top.text("flag");
    // Nothing under the key counts as an empty list, which differs from having no list at all: the
    // latter means an item could not be read.
    const std::optional<QList<Record>> records = PortalReply::everyItem<Record>(top.items(key).value_or(QList<ReplyObject>()), read);
    if (!records)
        return CacheMerge::Outcome::UnparseableReply;
    if (!top.isWhole())
        return CacheMerge::refused(top);
    // The callback inserts only after a clear. If cleared is false it reports success with nothing
    // written; otherwise all_of stops at the first insert that fails and hands false back to the
    // merge.
    return CacheMerge::merge(FlagEntity::of(kind, resourceId, flag), clear, [&](bool cleared) {
        return !cleared || std::all_of(records->cbegin(), records->cend(), insert);
    });
}

} // namespace

// The owner is kept twice: as QObject parent, which ends the service with it, and as m_owner, for
// which the single requests are created, so they do not hang on the service itself.
SubscribeService::SubscribeService(QObject *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

SubscribeService::~SubscribeService() = default;

QVariantMap SubscribeService::subscribeAddresses()
{
    return {{QStringLiteral("classUrl"), ServerAddresses::portalInterface(classes)},
            {QStringLiteral("list"), ServerAddresses::portalInterface(catalogue)},
            {QStringLiteral("mylist"), ServerAddresses::portalInterface(myList)}};
}

void SubscribeService::requesSubscribeData(const QVariantMap &urls)
{
    if (m_queue)
        m_queue->cancelAllOperations();
    // Tested afresh instead of with else: should cancelling run queueFinished at once, m_queue is
    // null here and a new queue is needed.
    if (!m_queue) {
        m_queue = new platform::HttpQueue(this);
        m_queue->setMaxConcurrentOperationCount(maxConcurrentRequests);
        m_queue->setRequestDidFinish([this](const platform::HttpRequest &request) { requestDone(request); });
        m_queue->setRequestDidFail([this](const platform::HttpRequest &request) { requestWentWrong(request); });
        m_queue->setQueueDidFinish([this] { queueFinished(); });
    }
    // A key counts only if its text equals the address built here. A map with just "list" set to
    // the bookcateslist.do address queues the catalogue alone.
    const auto asks = [&urls](const char *key, const QString &name) {
        return Values::textOf(urls, QString::fromLatin1(key)) == ServerAddresses::portalInterface(name);
    };
    // The stamp is looked up by the same kind and id that insertSubClass merges under; if the two
    // differed, the flag sent would not belong to the rows stored.
    if (asks("classUrl", classes))
        addRequest(classes, ClassesTag, QStringLiteral("flag"),
                   FlagDao::storedStamp(FlagKind::SubscriptionDimensions, classesResourceId));
    if (asks("list", catalogue))
        addRequest(catalogue, CatalogueTag, QStringLiteral("flag"),
                   FlagDao::storedStamp(FlagKind::SubscriptionList, catalogueResourceId));
    // The user's list is asked for by login id, as insertMySubList compares rows and keeps no
    // stamp.
    if (asks("mylist", myList))
        addRequest(myList, MyListTag, QStringLiteral("loginid"), LoginDao().getLoginID());
    m_queue->go();
}

void SubscribeService::addRequest(const QString &name, int tag, const QString &field, const QString &value)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(name));
    request->setPostValue(field, value);
    // requestDone relies on the tag alone to tell which table a reply belongs to.
    request->setTag(tag);
    m_queue->addOperation(request);
}

void SubscribeService::requestDone(const platform::HttpRequest &request)
{
    // A server's error page is no reply to merge.
    if (PortalFormPost::failedOnServer(request))
        return;
    const QString replyText = request.responseString();
    CacheMerge::Outcome outcome = CacheMerge::Outcome::Unchanged;
    switch (request.tag()) {
    case ClassesTag:
        outcome = insertSubClass(replyText);
        break;
    case CatalogueTag:
        outcome = insertSubList(replyText);
        break;
    case MyListTag:
        outcome = insertMySubList(replyText);
        break;
    default:
        break;
    }
    if (const std::optional<Failure> failure = CacheMerge::failureOf(outcome))
        Console::write(QStringLiteral("SubscribeService request %1: %2").arg(request.tag()).arg(failure->describe()));
}

void SubscribeService::requestWentWrong(const platform::HttpRequest &request)
{
    Console::write(request.error());
}

void SubscribeService::queueFinished()
{
    // Should an end for a cancelled run arrive while the requests of its successor are still
    // queued, the count keeps the queue alive until those are done, and the delegate is told once.
    if (!m_queue || m_queue->requestsCount() > 0)
        return;
    // Deletion is deferred because this runs inside the queue's own callback. The pointer is
    // cleared by hand since the QPointer would stay set until the deletion, and before the
    // delegate is called, so that a synchronisation started from there gets a new queue.
    m_queue.data()->deleteLater();
    m_queue = nullptr;
    if (m_delegate.networkQueueIsDone)
        m_delegate.networkQueueIsDone();
}

void SubscribeService::requestMySubList(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(myList), m_owner);
    request->setPostValue(QStringLiteral("loginid"), Values::textOf(params, QStringLiteral("loginid")));
    PortalFormPost::start(request, timeOutSeconds, std::move(success), std::move(failed));
}

void SubscribeService::requestMybookcates(const QVariantMap &params, Done success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("mybookcates.do")),
                                                            m_owner, PortalFormPost::Effect::Changes);
    for (const char *field : {"loginid", "resourceid", "type"})
        request->setPostValue(QString::fromLatin1(field), Values::textOf(params, QString::fromLatin1(field)));
    // The reply handler captures the callbacks by value and not the service, which may be gone
    // when the reply comes.
    PortalFormPost::start(
        request, timeOutSeconds,
        [success, failed](const QString &replyText) {
            const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
            const QVariantMap *answer = std::get_if<QVariantMap>(&reply);
            // {"result":"success"} calls success; a readable object with another result gives an
            // ErrorCode failure; a reply that yields no object passes on the Failure from reading
            // it. An empty success callback does not fall through to failed.
            if (answer && answer->value(QStringLiteral("result")) == QVariant(QStringLiteral("success"))) {
                if (success)
                    success();
            } else if (failed) {
                failed(answer ? Failure{Failure::Reason::ErrorCode, QStringLiteral("mybookcates.do refused")} : std::get<Failure>(reply));
            }
        },
        failed);
}

// Values may come as numbers, which are kept as their decimal text.
CacheMerge::Outcome SubscribeService::insertSubClass(const QString &replyText)
{
    SubClassDao dao;
    return merge<SubClassEntity>(
        replyText, FlagKind::SubscriptionDimensions, classesResourceId, "classes", [&dao] { return dao.cleanResource(); },
        [](const ReplyObject &item) {
            // The values are positional, so their order must follow the members of SubClassEntity.
            return SubClassEntity{item.text("classid"), item.text("classname"), item.text("orderid"),
                                  item.text("classbgcolor")};
        },
        [&dao](const SubClassEntity &entity) { return dao.doInsert(entity); });
}

CacheMerge::Outcome SubscribeService::insertSubList(const QString &replyText)
{
    SubListDao dao;
    return merge<SubListEntity>(
        replyText, FlagKind::SubscriptionList, catalogueResourceId, "resource", [&dao] { return dao.cleanResource(); },
        [](const ReplyObject &item) {
            SubListEntity entity;
            entity.resourceid = item.text("resourceid");
            entity.resourcename = item.text("resourcename");
            entity.resourcetype = item.text("resourcetype");
            entity.commontype = item.text("commontype");
            entity.hudongtype = item.text("hudongtype");
            entity.hudongurl = item.text("hudongurl");
            entity.weibotype = item.text("weibotype");
            entity.cateimgurl = item.text("cateimgurl");
            entity.islogin = item.text("islogin");
            entity.orderid = item.text("orderid");
            entity.parid = item.text("parid");
            entity.classid = item.text("classid");
            entity.bannerid = item.text("bannerid");
            return entity;
        },
        [&dao](const SubListEntity &entity) { return dao.doInsert(entity); });
}

CacheMerge::Outcome SubscribeService::insertMySubList(const QString &replyText)
{
    const CacheMerge::Reply reply = CacheMerge::parse(replyText);
    if (reply.unusable)
        return *reply.unusable;
    const ReplyObject top(reply.object);
    const std::optional<QList<MySubListEntity>> entities =
        PortalReply::everyItem<MySubListEntity>(top.items("resource").value_or(QList<ReplyObject>()), [](const ReplyObject &item) {
            return MySubListEntity{item.text("resourceid"), std::nullopt, item.text("oprtime")};
        });
    if (!entities)
        return CacheMerge::Outcome::UnparseableReply;
    if (!top.isWhole())
        return CacheMerge::refused(top);
    bool added = false;
    // Nothing is removed: a column the server no longer lists stays until it is unsubscribed.
    const bool committed = BaseDAO::inTransaction([&] {
        MySubListDao dao;
        for (const MySubListEntity &entity : *entities) {
            // checkSame is true for a column not yet stored. With A stored and B new, A is
            // skipped, B is inserted and the result is Stored; the same reply again gives
            // Unchanged.
            if (!dao.checkSame(entity))
                continue;
            // Ends the loop at the first failed insert; the outcome is then WriteFailed, even if
            // added is already true.
            if (!dao.doInsert(entity))
                return false;
            added = true;
        }
        return true;
    });
    if (!committed)
        return CacheMerge::Outcome::WriteFailed;
    return added ? CacheMerge::Outcome::Stored : CacheMerge::Outcome::Unchanged;
}

platform::HttpQueue *SubscribeService::queue() const
{
    return m_queue;
}
