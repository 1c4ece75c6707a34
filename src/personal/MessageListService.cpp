#include "personal/MessageListService.h"

#include "columns/ListItemReply.h"
#include "personal/MessgaDao.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"

using platform::Values;

namespace {

void alertOffline()
{
    auto *alert = new platform::AlertView(QStringLiteral("提示"), QStringLiteral("网络连接已断开！"), QStringLiteral("确定"));
    alert->show();
    if (!alert->parent())
        alert->deleteLater();
}

// A listed message is sent with its time under "sendtime".
TitleEntity listedMessage(const ReplyObject &, const ReplyObject &item)
{
    TitleEntity entity = ListItemReply::titleEntity(item, item);
    entity.strInfoTime = item.text("sendtime");
    return entity;
}

} // namespace

void MessageListService::requsetInfoList(const QVariantMap &params, Success success, Failed failed)
{
    if (!platform::Reachability::shared().isReachable()) {
        alertOffline();
        // The caller's refresh indicator waits for one of the blocks.
        if (failed)
            platform::Dispatch::async(m_owner, [failed = std::move(failed)] { failed({Failure::Reason::Transport, QStringLiteral("offline")}); });
        return;
    }
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("pushinfolist.do")), m_owner);
    for (const char *field : {"sendtime", "type", "flag"})
        request->setPostValue(QString::fromLatin1(field), Values::textOf(params, QString::fromLatin1(field)));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            CacheMerge::handOn(insertInfoTable(replyText), [&] {
                if (success)
                    success(MessageListReply::read(replyText));
            }, failed);
        },
        failed);
}

CacheMerge::Outcome MessageListService::insertInfoTable(const QString &replyText)
{
    return ListItemReply::mergeGroups(replyText, listedMessage, [](const ReplyObject &group, const QList<TitleEntity> &records) {
        MessgaDao messgaDao;
        return CacheMerge::merge(
            FlagEntity::of(FlagKind::PushedMessages, flagResourceId, group.text("flag")),
            [&] { return messgaDao.cleanMessga(); },
            [&](bool cleared) {
                for (const TitleEntity &entity : records) {
                    // One row per message: an id the reply repeats is stored once.
                    const bool isNew = messgaDao.checksame(entity.strInfoId.value_or(QString()));
                    if (CacheMerge::storesOnce(cleared, entity.strInfoId, isNew) && !messgaDao.doInsert(entity))
                        return false;
                }
                return true;
            });
    });
}

QList<TitleEntity> MessageListService::findInfoList(const QVariantMap &params)
{
    const QString pageSize = Values::textOf(params, QStringLiteral("pagesize"));
    const int size = StringUtil::isEmpty(pageSize, true) ? defaultPageSize : Values::intValue(pageSize);
    return MessgaDao().findTitles(params, 1, size);
}

void MessageListService::requsetInfoListDetailed(const QVariantMap &params, DetailSuccess success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("infodetail.do")), m_owner);
    request->setPostValue(QStringLiteral("titleid"), Values::textOf(params, QStringLiteral("titleid")));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success)](const QString &replyText) {
            // A spoiled item is no item: it opens as one whose fields are empty.
            const ReplyObject item(JsonUtil::jsonStringToObject(replyText).value_or(QVariant()));
            TitleEntity entity = changeToEntity(item);
            if (!item.isWhole()) {
                PortalReply::leftOut(item);
                entity = {};
            }
            if (success)
                success(entity);
        },
        std::move(failed));
}

TitleEntity MessageListService::changeToEntity(const ReplyObject &item)
{
    // A message names its own column, where an article list's item takes it from its group.
    return ListItemReply::titleEntity(item, item);
}
