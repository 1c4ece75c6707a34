#include "columns/MultiColumn.h"

#include "columns/ListItemReply.h"
#include "columns/MultiColumnDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/FlagDao.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


namespace {

const QString columnGroupKind = QStringLiteral("4");

QString groupId(const QVariantMap &params)
{
    return platform::Values::text(params.value(QStringLiteral("cateid"))).value_or(QString());
}

MultiColumnEntity subColumnFrom(const QVariantMap &item)
{
    auto from = [&item](const char *key) { return ListItemReply::text(item.value(QString::fromLatin1(key))); };
    MultiColumnEntity entity;
    entity.resourceId = from("resourceid");
    entity.resourceName = from("resourcename");
    entity.resourceType = from("resourcetype");
    entity.cateimgUrl = from("cateimgurl");
    entity.visit = from("islogin");
    entity.orderid = from("orderid");
    entity.hudongtype = from("hudongtype");
    entity.parentsID = from("parid");
    entity.hudongurl = from("hudongurl");
    entity.commontype = from("commontype");
    entity.bannerid = from("bannerid");
    return entity;
}

} // namespace

void MultiColumn::requsetMultiColumnList(const QVariantMap &params, Success success, Failed failed)
{
    m_parentsID = groupId(params);
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("cates.do")));
    request->setPostValue(QStringLiteral("cateid"), m_parentsID);
    PortalFormPost::start(
        request, timeOutSeconds,
        [self = *this, success](const QString &reply) mutable {
            self.insertInfoTable(reply);
            if (success)
                success();
        },
        [parentsID = m_parentsID, failed] {
            if (failed)
                failed(MultiColumnDao().findResourceByFirstParesId(parentsID));
        });
}

void MultiColumn::insertInfoTable(const QString &replyText)
{
    // An empty array still counts: with a changed flag it empties the group.
    const std::optional<QVariantMap> reply = ListItemReply::resourceReply(replyText);
    if (!reply)
        return;
    const QVariantMap &object = *reply;
    const QVariant resource = object.value(QStringLiteral("resource"));

    MultiColumnDao columnDao;
    const FlagEntity flag{ListItemReply::text(object.value(QStringLiteral("flag"))), columnGroupKind, m_parentsID};
    const auto outcome = FlagDao().applyFlagRule(flag, [&] { columnDao.cleanResource(m_parentsID); });
    if (outcome == FlagDao::FlagOutcome::Unchanged)
        return;
    for (const QVariant &item : resource.toList())
        columnDao.doInsert(subColumnFrom(item.toMap()));
}

QList<MultiColumnEntity> MultiColumn::findInfoList(const QVariantMap &params)
{
    return MultiColumnDao().findResourceByFirstParesId(groupId(params));
}
