/*
 * Asks a given address whether a newer application exists and tells the user in an alert.
 * Construction starts the check at once; the parsed reply leads to an offer to download, a notice
 * that nothing is newer, or silence. The reply steps hold copies of the service, so the object
 * that began the check may go away before the answer comes. The copies still work on the same
 * alert and download address, since both live in the shared m_check.
 */
#include "personal/BaseVersionService.h"

#include "platform/core/Application.h"
#include "platform/ui/AlertView.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"

#include <QUrl>

namespace {

const QString noticeTitle = QStringLiteral("提示");
const QString okTitle = QStringLiteral("确定");

} // namespace

BaseVersionService::BaseVersionService(QObject *owner, const QString &url, bool showIsNew)
    : m_owner(owner)
    , m_check(std::make_shared<Check>())
{
    checkVersionUpdate(url, showIsNew);
}

void BaseVersionService::checkVersionUpdate(const QString &url, bool showIsNew)
{
    requsetVersion(
        url, [service = *this, showIsNew](const VersionUpdateReply &reply) mutable { service.takeReply(reply, showIsNew); },
        [service = *this](const Failure &failure) mutable {
            // A check the server turned down says nothing.
            if (failure.reason != Failure::Reason::ErrorCode)
                service.show(new platform::AlertView(noticeTitle, QStringLiteral("请求超时"), okTitle));
        });
}

void BaseVersionService::requsetVersion(const QString &url, Success success, Failed failed)
{
    // The failure step is copied, not moved, because it serves twice: for a post that fails and
    // for a reply that cannot be read.
    PortalFormPost::start(
        PortalFormPost::create(url, m_owner), timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) {
            PortalReply::handOn(VersionUpdateReply::read(replyText), success, failed);
        },
        failed);
}

void BaseVersionService::takeReply(const VersionUpdateReply &reply, bool showIsNew)
{
    if (reply.hasnew) {
        // Stored before the alert appears, since the tap reads it from m_check. A reply without an
        // address leaves the earlier one in place.
        if (reply.downloadurl)
            m_check->appdownurl = *reply.downloadurl;
        auto *alert = new platform::AlertView(QStringLiteral("有新的版本发布"), reply.prompt, QStringLiteral("取消"),
                                              {QStringLiteral("立即升级"), QStringLiteral("暂不升级")});
        alert->setClickedButtonAtIndex([service = *this](platform::AlertView *shown, int buttonIndex) mutable {
            service.clickedButtonAtIndex(shown, buttonIndex);
        });
        show(alert);
    } else if (showIsNew) {
        show(new platform::AlertView(noticeTitle, QStringLiteral("已是最新版本,无需更新"), okTitle));
    }
}

void BaseVersionService::clickedButtonAtIndex(platform::AlertView *, int buttonIndex)
{
    if (buttonIndex == 1)
        platform::Application::sharedApplication().openURL(QUrl(m_check->appdownurl));
}

void BaseVersionService::show(platform::AlertView *alert)
{
    // Held by a QPointer, so alert() turns null by itself if the alert is deleted below.
    m_check->alert = alert;
    alert->keepBy(m_owner);
    alert->show();
    // Laid in no window, nobody can answer it; one waiting its turn is kept.
    if (!alert->parent())
        delete alert;
}
