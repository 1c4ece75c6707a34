/*
 * Sets up the shared login page for the housing fund and carries its result on to the summary
 * page. The constructor gives the base class the images, placeholders and the empty-account
 * message, and keeps two further addresses. requestLogin sends the login, and openAccount turns
 * the reply into the next page.
 */
#include "lookups/GJJCXViewController.h"

#include "lookups/GJJCXService.h"
#include "lookups/GJJZHViewController.h"
#include "lookups/LookupNavigation.h"

#include "platform/ui/TextField.h"

GJJCXViewController::GJJCXViewController(const QString &GJJCXurl, const QString &GJJZHurl, const QString &GRDKZHurl,
                                         const QString &titlename, QObject *parent)
    : LookupLoginViewController(GJJCXurl, titlename,
                                {.barImage = QStringLiteral("gjj_nvbackcolor"),
                                 .backImage = QStringLiteral("gjj_backhomeButton.png"),
                                 .footImage = QStringLiteral("gjj_detail_3.png"),
                                 .accountFrame = QStringLiteral("gjj_login1.png"),
                                 .passwordFrame = QStringLiteral("gjj_login2.png"),
                                 .accountIcon = QStringLiteral("gjj_03.png"),
                                 .passwordIcon = QStringLiteral("gjj_07.png"),
                                 .loginImage = QStringLiteral("gjj.png"),
                                 .accountPlaceholder = QStringLiteral("公积金账号"),
                                 .passwordPlaceholder = QStringLiteral("公积金密码"),
                                 .emptyAccountMessage = QStringLiteral("账号不能为空")},
                                parent)
    , m_GJJZHurl(GJJZHurl)
    , m_GRDKZHurl(GRDKZHurl)
{
}

void GJJCXViewController::requestLogin(const QVariantMap &params, LookupService::Success<LookupAccountReply> success,
                                      LookupService::Failed failed)
{
    // The service is a temporary that ends with this statement; this controller is passed as its
    // owner and the callbacks are moved on.
    GJJCXService(this).requestGJJCXInterface(params, std::move(success), std::move(failed));
}

void GJJCXViewController::openAccount(const QVariantMap &reply)
{
    // Set everything before the push: the summary's setters only store, and its viewDidLoad reads
    // the reply once to fill the labels.
    auto *summary = new GJJZHViewController;
    summary->setGjjzhUrl(m_GJJZHurl);
    summary->setGrdkUrl(m_GRDKZHurl);
    summary->setGjjcxDic(reply);
    // Read from the input field, not from the reply.
    summary->setAccoutNumber(userName()->text());
    LookupNavigation::push(*this, summary);
}
