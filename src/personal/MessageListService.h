#pragma once

#include "columns/TitleEntity.h"
#include "util/CacheMerge.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The pushed messages on the portal: the message list ("pushinfolist.do"), merged into MESSAGE
// under the list's one update flag, and one pushed item ("infodetail.do"). It keeps no state;
// make one per call.
class MessageListService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using DetailSuccess = std::function<void(const TitleEntity &entity)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The message list's row in FLAGS.
    static inline const QString flagResourceId = QStringLiteral("111111111");
    static constexpr double timeOutSeconds = 7.0;
    static constexpr int defaultPageSize = 20;

    // Posts the common parameters, then "sendtime", "type" and "flag" (a missing key posts an
    // empty field). A completed transfer is merged, then handed to success; a merge that could
    // not be written takes the failure path. Offline, the alert
    // "网络连接已断开！" is shown, nothing is posted and failed runs. Either block may be empty.
    void requsetInfoList(const QVariantMap &params, Success success, Failed failed);
    // Stores a pushinfolist.do reply in MESSAGE as one merge: a first or changed flag empties it
    // first; then every item whose id MESSAGE does not hold is inserted.
    [[nodiscard]] CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // Page 1 of MESSAGE under the "sendtime" and "type" of the dictionary; "pagesize" rows, 20
    // when it is blank.
    QList<TitleEntity> findInfoList(const QVariantMap &params);
    // Posts the common parameters and "titleid"; the reply becomes a record for success (all
    // fields empty when it is not an item). Either block may be empty.
    void requsetInfoListDetailed(const QVariantMap &params, DetailSuccess success, Failed failed);
    // The item's record, its time taken from "time".
    static TitleEntity changeToEntity(const QVariantMap &item);
};
