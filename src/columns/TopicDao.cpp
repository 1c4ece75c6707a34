#include "columns/TopicDao.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

const RecordColumn<TopicEntity> topicColumns[] = {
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
    RecordColumns::addAll(sqlTemplate, topicColumns, entity);
    return doExecute(sqlTemplate);
}

bool TopicDao::doUpdate(const TopicEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("topic"), SqlTemplate::UpdateMode);
    RecordColumns::addNonBlank(sqlTemplate, topicColumns, entity);
    sqlTemplate.addWhere(QStringLiteral("topicid=?"), {Values::orNil(entity.strTopicid)});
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
    return RecordColumns::read(rows.first(), topicColumns);
}

QList<TopicEntity> TopicDao::findAllPageNo(qint64, qint64)
{
    return {};
}

bool TopicDao::cleanResource()
{
    return executeUpdate(QStringLiteral("DELETE FROM topic"), QVariantList());
}
