#pragma once

#include "columns/TitleEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// An article list's two halves: posting "infolist.do" with the list's paging parameters, and
// reading a page of the list back from TITLE. It keeps no state; make one per request.
class InfoTableService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit InfoTableService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts to params["url"] the common parameters, then "resourceid", "ordertype", "topid",
    // "orderid" and "time" (both the anchor "max_id"), "page", "type" and "flag"; a missing key
    // posts an empty field. Exactly one callback runs, later, on the main thread.
    void requsetInfoList(const QVariantMap &params, Success success, Failed failed);
    // Page 1 of "resourceid" after the anchor "max_id" in the order of "ordertype"; "pagesize"
    // rows, 20 when it is blank.
    static QList<TitleEntity> findInfoList(const QVariantMap &params);

    static constexpr double timeOutSeconds = 7.0;
    static constexpr int defaultPageSize = 20;

private:
    QObject *m_owner;
};
