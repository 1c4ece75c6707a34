/*
 * Posts to version.do, keeps the reply's download address and texts in the shared check, and picks
 * a prompt from its "hasnew" code. A reply passes through takeReply to appearPromptBox, which uses
 * an AlertController from system 8 on and an AlertView before. Confirming either update prompt
 * ends in openDownload. The address is read from the check at that moment, so a later reply taken
 * by any copy changes what an open prompt downloads.
 */
#include "personal/MoreService.h"

#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Values.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

#include <QUrl>

using platform::Values;

namespace {

const QString cancelTitle = QStringLiteral("取消");
const QString confirmTitle = QStringLiteral("确定");

} // namespace

MoreService::MoreService(QObject *owner)
    : m_owner(owner)
    , m_check(std::make_shared<Check>())
{
}

void MoreService::requsetCheckVersion(const std::optional<QVariantMap> &params, Success success, Failed failed)
{
    // Set before the post because appearPromptBox reads it when the reply arrives. Null params
    // clear a "yes" left by an earlier request.
    m_check->promptBox = params ? Values::text(params->value(QStringLiteral("promptBox"))) : std::nullopt;

    PortalFormPost::start(
        PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("version.do")), m_owner), timeOutSeconds,
        [service = *this, success = std::move(success), failed](const QString &text) mutable {
            // failed is handed over twice: here for a reply that arrived but cannot be used, below
            // for a transport failure.
            PortalReply::handOn<VersionReply>(
                VersionReply::read(text),
                [&service, &success](const VersionReply &reply) {
                    // Runs before success, so the callback already finds the new appdownurl() and
                    // updatemsg() on the service.
                    service.takeReply(reply);
                    if (success)
                        success(reply);
                },
                failed);
        },
        failed);
}

void MoreService::takeReply(const VersionReply &reply)
{
    // Both values are stored before a prompt is chosen, since the prompt takes its texts from
    // updatemsg and its button the address. A reply without "hasnew" still replaces them but
    // prompts nothing.
    m_check->updatemsg = reply.updatemsg;
    m_check->appdownurl = reply.downloadurl;
    if (reply.hasnew)
        appearPromptBox(*reply.hasnew);
}

void MoreService::appearPromptBox(const QString &hasnew)
{
    Prompt prompt;
    // An absent promptBox compares unequal to "yes", so "0" then falls through to the return and
    // the user sees nothing.
    if (hasnew == QLatin1String("0") && m_check->promptBox == QLatin1String("yes"))
        prompt = Prompt::UpToDate;
    else if (hasnew == QLatin1String("1"))
        prompt = Prompt::OptionalUpdate;
    else if (hasnew == QLatin1String("2"))
        prompt = Prompt::RequiredUpdate;
    else
        return;

    QString title = QStringLiteral("已经是最新版本");
    QString message;
    // Only the update prompts take their texts from the reply; the up-to-date prompt keeps the
    // fixed title and an empty message.
    if (prompt != Prompt::UpToDate) {
        title = Values::textOf(m_check->updatemsg, QStringLiteral("newversion"));
        message = Values::textOf(m_check->updatemsg, QStringLiteral("prompt"));
    }
    if (platform::Device::currentDevice().systemMajorVersion() >= 8)
        showAlertController(prompt, title, message);
    else
        showAlertView(prompt, title, message);
}

void MoreService::clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex)
{
    // The up-to-date alert carries neither tag, so its only button, also index 0, opens nothing.
    const bool updatePrompt = alert->tag() == optionalUpdateTag || alert->tag() == requiredUpdateTag;
    if (updatePrompt && buttonIndex == 0)
        openDownload();
}

void MoreService::openDownload() const
{
    platform::Application::sharedApplication().openURL(QUrl(m_check->appdownurl));
}

void MoreService::showAlertController(Prompt prompt, const QString &title, const QString &message)
{
    // The root navigation is the window's root screen.
    platform::DeviceWindow *window = platform::DeviceWindow::instance();
    // Without a window or root screen no prompt appears, yet the caller's success still runs.
    platform::ViewController *rootNavigation = window ? window->rootViewController() : nullptr;
    if (!rootNavigation)
        return;
    auto *alert = new platform::AlertController(title, message, platform::AlertController::Style::Alert);
    // The two conditions overlap for the optional update, which gets both buttons; a required
    // update has only confirm, and the up-to-date prompt only cancel.
    if (prompt != Prompt::RequiredUpdate)
        alert->addAction({cancelTitle, platform::AlertAction::Style::Cancel, {}});
    if (prompt != Prompt::UpToDate) {
        alert->addAction({confirmTitle, platform::AlertAction::Style::Default,
                          [service = *this](const platform::AlertAction &) { service.openDownload(); }});
    }
    rootNavigation->presentViewController(alert, prompt == Prompt::UpToDate);
}

void MoreService::showAlertView(Prompt prompt, const QString &title, const QString &message)
{
    platform::AlertView *alert = nullptr;
    switch (prompt) {
    case Prompt::UpToDate:
        alert = new platform::AlertView(title, message, cancelTitle);
        break;
    case Prompt::OptionalUpdate:
        // confirmTitle takes the first button's place in both update prompts, because
        // clickedButtonAtIndex treats index 0 as the confirmation. Swapping the titles here would
        // make cancel open the download.
        alert = new platform::AlertView(title, message, confirmTitle, {cancelTitle});
        alert->setTag(optionalUpdateTag);
        break;
    case Prompt::RequiredUpdate:
        alert = new platform::AlertView(title, message, confirmTitle);
        alert->setTag(requiredUpdateTag);
        break;
    }
    alert->setClickedButtonAtIndex([service = *this](platform::AlertView *shown, int buttonIndex) mutable {
        service.clickedButtonAtIndex(shown, buttonIndex);
    });
    alert->show();
    // Laid in no window, nobody can answer it; one waiting its turn is kept.
    if (!alert->parent())
        delete alert;
}

void MoreService::requestCheckVersion(const QVariantMap &, Success)
{
}

void MoreService::requestMesaagerCenter(const QVariantMap &, Success)
{
}
