#include "columns/TopicDao.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

using platform::Values;
using Text = TopicEntity::Text;

namespace {

const std::pair<const char *, Text TopicEntity::*> columns[] = {
    {"topicid", &TopicEntity::strTopicid},       {"topicname", &TopicEntity::strTopicName},
    {"topicpic", &TopicEntity::strTopicPic},     {"topicbackgroundpic", &TopicEntity::strTopicBackgroundPic},
    {"topickey", &TopicEntity::strTopicKey},     {"showtype", &TopicEntity::strShowType},
    {"nexttype", &TopicEntity::strNextType},     {"orderid", &TopicEntity::numOrderId},
    {"detail", &TopicEntity::strDetail},
};

} // namespace

bool TopicDao::doInsert(const TopicEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("topic"), SqlTemplate::InsertMode);
    for (const auto &[column, field] : columns)
        sqlTemplate.addField(QString::fromLatin1(column), entity.*field);
    return doExecute(sqlTemplate);
}

bool TopicDao::doUpdate(const TopicEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("topic"), SqlTemplate::UpdateMode);
    for (const auto &[column, field] : columns) {
        if (!StringUtil::isEmpty(entity.*field, true))
            sqlTemplate.addField(QString::fromLatin1(column), entity.*field);
    }
    sqlTemplate.addWhere(QStringLiteral("topicid=?"), {entity.strTopicid ? QVariant(*entity.strTopicid) : QVariant()});
    return doExecute(sqlTemplate);
}

bool TopicDao::checkSame(const TopicEntity &entity)
{
    QString sql = QStringLiteral("SELECT topicid FROM topic WHERE 1=1 ");
    QVariantList args;
    // By the id's text: ids that are not numbers are as real as numeric ones.
    if (!StringUtil::isEmpty(entity.strTopicid, false)) {
        sql += QStringLiteral("AND topicid = ? ");
        args.append(*entity.strTopicid);
    }
    return isNew(entity.strTopicid, sql, args);
}

std::optional<TopicEntity> TopicDao::findTopicEntityByTopicid(const QString &topicId)
{
    const Rows rows = executeQuery(QStringLiteral("SELECT topicid,topicname,topicpic,topicbackgroundpic,topickey,showtype,"
                                                  "nexttype,orderid,detail FROM topic WHERE topicid= ?"),
                                   QVariantList{topicId});
    if (rows.isEmpty())
        return std::nullopt;
    TopicEntity entity;
    for (qsizetype index = 0; index < qsizetype(std::size(columns)); ++index)
        entity.*columns[index].second = Values::text(rows.first().value(index));
    return entity;
}

QList<TopicEntity> TopicDao::findAllPageNo(qint64, qint64)
{
    return {};
}

bool TopicDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE FROM topic"), QVariantList());
}
