#pragma once

#include "columns/TiledEntity.h"
#include "util/CacheMerge.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The tiled page's columns of one channel: posting "chancates.do", merging the reply into
// MULTCOLUMN under the channel's update flag (kind "2", shared with the channel screen), and
// reading the cached tiles back. Make one per use.
class TiledSevice
{
public:
    using Success = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit TiledSevice(QObject *owner)
        : m_owner(owner)
    {
    }

    // The channel id of the last request posted.
    QString parentsID() const { return m_parentsID; }
    void setParentsID(const QString &parentsID) { m_parentsID = parentsID; }

    // Posts the common parameters and params["channelid"]. Completion merges the reply, then
    // calls success; a failure, or a merge that could not be written, calls failed. Either may
    // be empty.
    void requestTiledColumn(const QVariantMap &params, Success success, Failed failed);
    // A first stamp or a changed flag replaces the channel's rows with every column of the
    // reply, as one merge; an equal or blank stored flag writes nothing.
    [[nodiscard]] CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // The cached tiles of params["channelid"].
    static QList<TiledEntity> findInfoList(const QVariantMap &params);

    static constexpr double timeOutSeconds = 15.0;

private:
    QObject *m_owner;
    QString m_parentsID;
};
