#pragma once

#include "columns/TitleEntity.h"
#include "personal/MessageListReply.h"
#include "util/CacheMerge.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The pushed messages on the portal: the message list ("pushinfolist.do"), merged into MESSAGE
// under the list's one update flag, and one pushed item ("infodetail.do"). It keeps no state;
// make one per call. The requests belong to the owner: once it has gone, a reply is neither
// merged nor handed on.
class MessageListService
{
public:
    using Success = std::function<void(const MessageListReply &reply)>;
    using DetailSuccess = std::function<void(const TitleEntity &entity)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The message list's row in FLAGS.
    static inline const QString flagResourceId = QStringLiteral("111111111");
    static constexpr double timeOutSeconds = 7.0;
    static constexpr int defaultPageSize = 20;

    explicit MessageListService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts the common parameters, then "sendtime", "type" and "flag" (a missing key posts an
    // empty field). A completed transfer is merged, then handed to success, also when it stored
    // nothing (an "errorCode" reply or one that does not parse); a merge that could not be
    // written takes the failure path. Offline, the alert
    // "网络连接已断开！" is shown, nothing is posted and failed runs. Either block may be empty.
    void requsetInfoList(const QVariantMap &params, Success success, Failed failed);
    // Stores a pushinfolist.do reply in MESSAGE as one merge: a first or changed flag empties it
    // first; then every item whose id MESSAGE does not hold is inserted.
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // Page 1 of MESSAGE under the "sendtime" and "type" of the dictionary; "pagesize" rows, 20
    // when it is blank.
    static QList<TitleEntity> findInfoList(const QVariantMap &params);
    // Posts the common parameters and "titleid"; the reply becomes a record for success (all
    // fields empty when it is not an item). Either block may be empty.
    void requsetInfoListDetailed(const QVariantMap &params, DetailSuccess success, Failed failed);
    // The item's record, its time taken from "time".
    static TitleEntity changeToEntity(const ReplyObject &item);

private:
    QObject *m_owner;
};
