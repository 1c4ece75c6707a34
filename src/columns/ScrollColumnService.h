#pragma once

#include "columns/ScrollColumnEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// A channel's columns: posting "chancates.do" and reading the cached columns back from
// MULTCOLUMN. It keeps no state; make one per use.
class ScrollColumnService
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit ScrollColumnService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts the common parameters and "channelid" from params. Exactly one callback runs,
    // later, on the main thread; an empty failure callback is skipped.
    void requestScrollColumn(const QVariantMap &params, Success success, Failed failed);
    // The cached columns of params["channelid"] in position order.
    static QList<ScrollColumnEntity> findInfoList(const QVariantMap &params);

    static constexpr double timeOutSeconds = 15.0;

private:
    QObject *m_owner;
};
