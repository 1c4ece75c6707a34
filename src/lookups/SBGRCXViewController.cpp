/*
 * Fits the shared login form to social security: the constructor hands in the pictures and
 * wording, and the base class runs the form and calls the two overrides, one to post the login and
 * one to show the account.
 */
#include "lookups/SBGRCXViewController.h"

#include "lookups/LookupNavigation.h"
#include "lookups/SBService.h"
#include "lookups/SBZHViewController.h"


// The named initializers must keep the order in which Look declares its members, or this does not
// compile.
SBGRCXViewController::SBGRCXViewController(const QString &SBCXurl, const QString &titlename, QObject *parent)
    : LookupLoginViewController(SBCXurl, titlename,
                                {.barImage = QStringLiteral("sb_nvbackcolor"),
                                 .backImage = QStringLiteral("sb_backhomeButton.png"),
                                 .footImage = QStringLiteral("sb_detail_3.png"),
                                 .accountFrame = QStringLiteral("sb_login1.png"),
                                 .passwordFrame = QStringLiteral("sb_login2.png"),
                                 .accountIcon = QStringLiteral("sb_03.png"),
                                 .passwordIcon = QStringLiteral("sb_07.png"),
                                 .loginImage = QStringLiteral("sb.png"),
                                 .accountPlaceholder = QStringLiteral("社保帐号"),
                                 .passwordPlaceholder = QStringLiteral("社保密码"),
                                 .emptyAccountMessage = QStringLiteral("用户名不能为空")},
                                parent)
{
}

void SBGRCXViewController::requestLogin(const QVariantMap &params, LookupService::Success<LookupAccountReply> success,
                                       LookupService::Failed failed)
{
    // The service is a temporary that ends with this statement; the form is passed as the
    // longer-lived owner.
    SBService(this).requestGRSBCXInterface(params, std::move(success), std::move(failed));
}

void SBGRCXViewController::openAccount(const QVariantMap &reply)
{
    auto *account = new SBZHViewController;
    // The page gets its data before it is pushed, so it never appears without it.
    account->setPersonalDict(reply);
    LookupNavigation::push(*this, account);
}
