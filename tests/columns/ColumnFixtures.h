#pragma once

#include "columns/TopicEntity.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/FlagEntity.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the column tests share: the portal addresses they answer for and the stamps they read.
namespace ColumnFixtures {

inline const QString catesPath = QStringLiteral("/app/interfaces/cates.do");
inline const QString chancatesPath = QStringLiteral("/app/interfaces/chancates.do");
inline const QString topicPath = QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp");
inline const QString infoListPath = QStringLiteral("/app/interfaces/infolist.do");
inline const QString cardInfoListPath = QStringLiteral("/app/interfaces/cardinfolist.do");

// Read when no stamp is stored, so that "" (a cleared stamp) stays apart from none.
inline const QString noFlag = QStringLiteral("<null>");

inline QString storedFlag(FlagKind kind, const QString &resourceId)
{
    return platform::Values::text(FlagDao().getFlag(FlagEntity::of(kind, resourceId, std::nullopt))).value_or(noFlag);
}

inline QStringList topicNames(const QList<TopicEntity> &topics)
{
    QStringList names;
    for (const TopicEntity &topic : topics)
        names.append(topic.strTopicName.value_or(QString()));
    return names;
}

} // namespace ColumnFixtures
