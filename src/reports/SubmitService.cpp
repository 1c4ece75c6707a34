/*
 * Sends the report requests to the portal and hands each answer, read into its reply type, to the
 * caller. The reading requests share post(), while the upload builds its own multipart request.
 * Both ways bind the request to m_owner and use the same timeout. The failed callback has two
 * sources, the reading step for an answer that cannot be used and the request itself when it
 * fails, which is why it is passed on twice.
 */
#include "reports/SubmitService.h"

#include "personal/LoginDao.h"
#include "platform/core/Device.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/AlertView.h"
#include "reports/ReplyStep.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// The dictionary's paging anchor goes out under the server's name for it.
QVariantMap pagedParams(QVariantMap params)
{
    // A last row with id "812" goes out as maxid=812. The "max_id" entry stays in the map, but the
    // field lists name only "maxid".
    params.insert(QStringLiteral("maxid"), params.value(QStringLiteral("max_id")));
    return params;
}

QString address(const QString &resource)
{
    return ServerAddresses::portalInterface(QStringLiteral("broke/") + resource);
}

} // namespace

void SubmitService::requestAllList(const QVariantMap &params, Reports success, Failed failed)
{
    // failed is copied into the reading step and then into post(), so it must not be moved in the
    // first of the two.
    post(QStringLiteral("list.do"), {QStringLiteral("pagesize"), QStringLiteral("maxid"), QStringLiteral("classid")},
         pagedParams(params), ReplyStep::reading<SubmitListReply>(std::move(success), failed), failed);
}

void SubmitService::requestMyList(const QVariantMap &params, Reports success, Failed failed)
{
    post(QStringLiteral("mylist.do"), {QStringLiteral("pagesize"), QStringLiteral("maxid"), QStringLiteral("loginid")},
         pagedParams(params), ReplyStep::reading<SubmitListReply>(std::move(success), failed), failed);
}

void SubmitService::requestClass(const QVariantMap &, Classes success, Failed failed)
{
    // The caller's parameters are ignored.
    post(QStringLiteral("group.do"), {}, {}, ReplyStep::reading<SubmitClassReply>(std::move(success), failed), failed);
}

void SubmitService::requestContent(const QVariantMap &params, Detail success, Failed failed)
{
    post(QStringLiteral("detail.do"), {QStringLiteral("infoid")}, params, ReplyStep::reading<SubmitDetailReply>(std::move(success), failed), failed);
}

void SubmitService::requestSubmitContent(const QVariantMap &params, Answered success, Failed failed)
{
    // Marked as Changes, unlike the requests through post(), because it adds a report on the
    // server.
    platform::HttpRequest *request = PortalFormPost::create(address(QStringLiteral("brokeadd.do")), m_owner,
                                                            PortalFormPost::Effect::Changes);
    for (const QString &field : {QStringLiteral("title"), QStringLiteral("loginid"), QStringLiteral("content"),
                                 QStringLiteral("classid"), QStringLiteral("isopen"), QStringLiteral("contact")})
        request->setPostValue(field, platform::Values::textOf(params, field));
    // The keys and part names cross over: "audiopath" carries the video, while the sound travels
    // under "voicepath". Mixing them up would send a file as the wrong part.
    const QList<QPair<QString, QString>> parts{{QStringLiteral("imagepath"), QStringLiteral("picfile")},
                                               {QStringLiteral("voicepath"), QStringLiteral("audiofile")},
                                               {QStringLiteral("audiopath"), QStringLiteral("videofile")}};
    const QMimeDatabase types;
    for (const auto &[key, part] : parts) {
        const QString path = platform::Values::textOf(params, key);
        if (StringUtil::isEmpty(path, true))
            continue;
        // The type is told from the file's extension alone, without opening it: image.png is sent
        // as image/png.
        request->addFile(path, QFileInfo(path).fileName(), types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name(), part);
    }
    request->setPostsMultipart(true);
    // Only a request that got no answer says so; a refusal is the caller's to tell.
    PortalFormPost::start(request, timeOutSeconds, ReplyStep::reading<PostAnswerReply>(std::move(success), failed),
                          [failed](const Failure &failure) {
                              // The alert comes up before failed runs, and also when the caller
                              // gave no callback.
                              auto *alert = new platform::AlertView(QStringLiteral("提示"), uploadFailedMessage(), QStringLiteral("确定"));
                              alert->show();
                              if (failed)
                                  failed(failure);
                          });
}

void SubmitService::post(const QString &resource, const QStringList &fields, const QVariantMap &params,
                         PortalFormPost::Success success, Failed failed)
{
    // The effect is fixed to Reads here, so a request that changes something on the server must
    // not go through this method.
    PortalFormPost::postFields(address(resource), m_owner, PortalFormPost::Effect::Reads, fields, params,
                               timeOutSeconds, std::move(success), std::move(failed));
}

QString SubmitService::filerId()
{
    // The login id is looked up on each call, so the result can change when the user signs in or
    // out.
    const QString loginid = LoginDao().getLoginID();
    return StringUtil::isEmpty(loginid, true) ? platform::Device::currentDevice().identifierForVendor() : loginid;
}
