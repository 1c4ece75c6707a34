#include "personal/BaseVersionService.h"

#include "platform/core/Application.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertView.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/StringUtil.h"

#include <QUrl>

using platform::Values;

namespace {

const QString noticeTitle = QStringLiteral("提示");
const QString okTitle = QStringLiteral("确定");

} // namespace

BaseVersionService::BaseVersionService(const QString &url, bool showIsNew)
    : m_check(std::make_shared<Check>())
{
    checkVersionUpdate(url, showIsNew);
}

void BaseVersionService::checkVersionUpdate(const QString &url, bool showIsNew)
{
    requsetVersion(
        url, [service = *this, showIsNew](const QString &reply) mutable { service.takeReply(reply, showIsNew); },
        [service = *this](const Failure &) mutable {
            service.show(new platform::AlertView(noticeTitle, QStringLiteral("请求超时"), okTitle));
        });
}

void BaseVersionService::requsetVersion(const QString &url, Success success, Failed failed)
{
    PortalFormPost::start(PortalFormPost::create(url), timeOutSeconds, std::move(success), std::move(failed));
}

void BaseVersionService::takeReply(const QString &reply, bool showIsNew)
{
    const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(reply);
    const QVariantMap object = parsed ? parsed->toMap() : QVariantMap();
    if (object.contains(QStringLiteral("errorCode")))
        return;
    const QVariant hasnew = object.value(QStringLiteral("hasnew"));
    if (!StringUtil::isEmpty(hasnew, false) && Values::text(hasnew) == QLatin1String("true")) {
        const QVariantMap updatemsg = object.value(QStringLiteral("updatemsg")).toMap();
        const QVariant downloadurl = updatemsg.value(QStringLiteral("downloadurl"));
        if (!StringUtil::isEmpty(downloadurl, false))
            m_check->appdownurl = Values::text(downloadurl).value_or(QString());
        auto *alert = new platform::AlertView(QStringLiteral("有新的版本发布"),
                                              Values::textOf(updatemsg, QStringLiteral("prompt")),
                                              QStringLiteral("取消"),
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
    m_check->alert = alert;
    alert->show();
    // Without a window there is nobody to answer it.
    if (!alert->isVisibleOnScreen())
        delete alert;
}
