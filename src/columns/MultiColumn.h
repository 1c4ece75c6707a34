#pragma once

#include "columns/MultiColumnEntity.h"
#include "util/CacheMerge.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// A column group's sub-columns: posting "cates.do", merging the reply into COLUMN under the
// group's update flag (kind "4"), and reading the cached sub-columns back. Make one per use.
class MultiColumn
{
public:
    using Success = std::function<void()>;
    using Failed = std::function<void(const Failure &failure, const QList<MultiColumnEntity> &cachedSubColumns)>;

    // The requests go with the owner.
    explicit MultiColumn(QObject *owner)
        : m_owner(owner)
    {
    }

    // The group id of the last request posted; the merge clears and stamps this group.
    QString parentsID() const { return m_parentsID; }
    void setParentsID(const QString &parentsID) { m_parentsID = parentsID; }

    // Posts the common parameters and params["cateid"]. Completion merges the reply, then calls
    // success; a failure, or a merge that could not be written, hands the group's cached rows to
    // failed. Either may be empty.
    void requsetMultiColumnList(const QVariantMap &params, Success success, Failed failed);
    // A first stamp or a changed flag replaces the group's rows with every sub-column of the
    // reply, as one merge; an equal or blank stored flag writes nothing.
    [[nodiscard]] CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // The cached sub-columns of params["cateid"].
    static QList<MultiColumnEntity> findInfoList(const QVariantMap &params);

    static constexpr double timeOutSeconds = 7.0;

private:
    QObject *m_owner;
    QString m_parentsID;
};
