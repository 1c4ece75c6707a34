#pragma once

#include "util/CacheMerge.h"
#include "util/Failure.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {
class HttpQueue;
class HttpRequest;
}

// An empty slot is a call the delegate does not answer.
struct SubscribeServiceDelegate
{
    std::function<void()> networkQueueIsDone;
};

// The portal's subscription requests. A synchronisation sends the class list
// ("bookcatesdimension.do"), the catalogue ("bookcateslist.do") and the user's list
// ("mybookcateslist.do") together on one queue, merges each reply into its table and tells the
// delegate when the queue has ended, whatever the outcome. The single requests fetch the user's
// list again and subscribe or cancel one column. Requests go with the owner.
class SubscribeService : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;
    using Done = std::function<void()>;

    enum Tag { ClassesTag = 101, CatalogueTag = 102, MyListTag = 103 };

    static inline const QString classesResourceId = QStringLiteral("333333333");
    static inline const QString catalogueResourceId = QStringLiteral("666666666");
    static constexpr double timeOutSeconds = 7.0;
    static constexpr int maxConcurrentRequests = 4;

    explicit SubscribeService(QObject *owner);
    ~SubscribeService() override;

    void setDelegate(SubscribeServiceDelegate delegate) { m_delegate = std::move(delegate); }
    // The running synchronisation's queue; null while none runs.
    platform::HttpQueue *queue() const;

    // "classUrl", "list" and "mylist" holding the three full addresses: what the user's list asks.
    static QVariantMap subscribeAddresses();
    // Queues the requests whose key holds exactly its address; a run under way has its requests
    // cancelled and its queue reused, so one end is reported for both.
    void requesSubscribeData(const QVariantMap &urls);
    // Posts "loginid"; the reply text goes to success.
    void requestMySubList(const QVariantMap &params, Success success, Failed failed);
    // Posts "loginid", "resourceid" and "type" ("1" subscribe, "2" cancel): success only when
    // the reply's "result" is the text "success", failed otherwise, once.
    void requestMybookcates(const QVariantMap &params, Done success, Failed failed);

    // The merges of the three replies. The class list and the catalogue follow the flag rule;
    // the user's list only adds the columns not yet stored.
    [[nodiscard]] static CacheMerge::Outcome insertSubClass(const QString &replyText);
    [[nodiscard]] static CacheMerge::Outcome insertSubList(const QString &replyText);
    [[nodiscard]] static CacheMerge::Outcome insertMySubList(const QString &replyText);

private:
    void addRequest(const QString &address, int tag, const QString &field, const QString &value);
    void requestDone(const platform::HttpRequest &request);
    void requestWentWrong(const platform::HttpRequest &request);
    void queueFinished();

    QPointer<QObject> m_owner;
    QPointer<platform::HttpQueue> m_queue;
    SubscribeServiceDelegate m_delegate;
};
