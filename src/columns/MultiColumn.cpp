/*
 * Keeps a column group's cached rows in step with the portal: a request posts the group id, its
 * reply is merged through ListItemReply into MultiColumnDao, and the caller is told to go on or is
 * handed the cached rows. m_parentsID ties the steps together, serving as flag id and as delete
 * key, so it must be set before insertInfoTable() runs.
 */
#include "columns/MultiColumn.h"

#include "columns/ListItemReply.h"
#include "columns/MultiColumnDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


namespace {

QString groupId(const QVariantMap &params)
{
    return platform::Values::textOf(params, QStringLiteral("cateid"));
}

MultiColumnEntity subColumnFrom(const ReplyObject &item)
{
    MultiColumnEntity entity;
    ListItemReply::readColumn(entity, item);
    entity.parentsID = item.text("parid");
    entity.hudongurl = item.text("hudongurl");
    entity.commontype = item.text("commontype");
    entity.bannerid = item.text("bannerid");
    return entity;
}

void failWithCachedColumns(const Failure &failure, const QString &groupId, const MultiColumn::Failed &failed)
{
    if (failed)
        failed(failure, MultiColumnDao().findResourceByFirstParesId(groupId));
}

} // namespace

void MultiColumn::requsetMultiColumnList(const QVariantMap &params, Success success, Failed failed)
{
    // Set before the completion below is built, since that copies this object together with the
    // id.
    m_parentsID = groupId(params);
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("cates.do")), m_owner);
    request->setPostValue(QStringLiteral("cateid"), m_parentsID);
    PortalFormPost::start(
        request, timeOutSeconds,
        [self = *this, success, failed](const QString &reply) mutable {
            // self is a copy from the time of posting, so a later request that changes
            // m_parentsID, or the end of the original object, does not redirect this reply to
            // another group.
            const CacheMerge::Outcome outcome = self.insertInfoTable(reply);
            // Only a failed write reaches the failed callback; a refused or unparseable reply ends
            // in success with the cached rows as they were.
            if (outcome == CacheMerge::Outcome::WriteFailed) {
                failWithCachedColumns(*CacheMerge::failureOf(outcome), self.m_parentsID, failed);
                return;
            }
            if (success)
                success();
        },
        [parentsID = m_parentsID, failed](const Failure &failure) { failWithCachedColumns(failure, parentsID, failed); });
}

CacheMerge::Outcome MultiColumn::insertInfoTable(const QString &replyText)
{
    // An empty array still counts: with a changed flag it empties the group.
    MultiColumnDao columnDao;
    return ListItemReply::mergeResources<MultiColumnEntity>(
        replyText, FlagKind::ColumnGroup, m_parentsID, ListItemReply::EmptyResources::Merged, [&] { return columnDao.cleanResource(m_parentsID); },
        subColumnFrom, [&](const MultiColumnEntity &subColumn) {
            // A reply may carry the sub-columns of the groups nested in this one, each under its
            // own group, which this group's clear leaves alone: those are stored once.
            const bool nested = subColumn.parentsID.value_or(QString()) != m_parentsID;
            // While group 5 is merged, a row with parid 5 goes straight to the insert, since the
            // clear has just removed its predecessors. A row with parid 9, or without one, must
            // pass storesOnce() first. Returning true for a skipped row lets the remaining records
            // be stored and does not count as a failed write.
            if (nested && !CacheMerge::storesOnce(false, subColumn.resourceId, columnDao.isNewInGroup(subColumn)))
                return true;
            return columnDao.doInsert(subColumn);
        });
}

QList<MultiColumnEntity> MultiColumn::findInfoList(const QVariantMap &params)
{
    return MultiColumnDao().findResourceByFirstParesId(groupId(params));
}
