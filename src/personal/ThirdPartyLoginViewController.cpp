#include "personal/ThirdPartyLoginViewController.h"

#include "personal/LoginDao.h"
#include "personal/LoginService.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareType.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "util/CommonUtil.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QPointer>

using namespace platform;

const QList<ThirdPartyLoginViewController::Platform> &ThirdPartyLoginViewController::platforms()
{
    static const QList<Platform> all{
        {101, QStringLiteral("sina_login.jpg"), ShareTypeSinaWeibo, QStringLiteral("3")},
        {102, QStringLiteral("tencent_login.jpg"), ShareTypeTencentWeibo, QStringLiteral("4")},
        // QQ accounts are authorised through QZone.
        {103, QStringLiteral("qq_login"), ShareTypeQQSpace, QStringLiteral("2")},
    };
    return all;
}

std::optional<ThirdPartyLoginViewController::Platform> ThirdPartyLoginViewController::platformForTag(int tag)
{
    for (const Platform &platform : platforms()) {
        if (platform.tag == tag)
            return platform;
    }
    return std::nullopt;
}

ThirdPartyLoginViewController::ThirdPartyLoginViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThirdPartyLoginViewController::viewDidLoad()
{
    const double w = Screen::width();
    view()->setBackgroundColor(Qt::white);
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(StringUtil::isEmpty(m_titleName, true) ? QStringLiteral("登录") : *m_titleName);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThirdPartyLoginViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    auto *hint = new Label(QRectF(15, 84, w - 30, 20), view());
    hint->setFont(Font::systemFontOfSize(17));
    hint->setTextAlignment(Qt::AlignLeft);
    hint->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080 ")));
    hint->setText(QStringLiteral("提示：如要订阅，请先登录！"));

    double top = hint->frame().bottom() + 20;
    for (const Platform &platform : platforms()) {
        auto *button = new Button(QRectF(15, top, w - 30, 43.5), view());
        button->setTag(platform.tag);
        button->setImageNamed(platform.image);
        connect(button, &Button::touchUpInside, this, [this, tag = platform.tag] { loginAction(tag); });
        top = button->frame().bottom() + 15;
    }

    m_HUD = new ProgressHud(view());
    m_HUD->setMode(ProgressHud::Mode::Indeterminate);
    view()->addSubview(m_HUD);
}

void ThirdPartyLoginViewController::loginAction(int tag)
{
    const std::optional<Platform> platform = platformForTag(tag);
    if (!platform)
        return;
    m_HUD->show(true);
    const QPointer<ThirdPartyLoginViewController> self(this);
    ShareClient::instance().getUserInfo(platform->platformNumber, [self, platform](ResponseState state, const SocialUser &userInfo,
                                                                                    const ShareError &) {
        if (!self)
            return;
        if (state == ResponseState::Success)
            self->reloadStateWithType(platform->platformNumber, userInfo, platform->type);
        else
            self->failed();
    });
}

void ThirdPartyLoginViewController::reloadStateWithType(int platformNumber, const SocialUser &userInfo, const QString &type)
{
    const std::optional<SocialCredential> credential = ShareClient::instance().getCredential(platformNumber);
    const QString uid = credential ? credential->uid : QString();
    const QString none = QStringLiteral("");
    const QVariantMap registration{{QStringLiteral("loginid"), uid},      {QStringLiteral("name"), userInfo.nickname},
                                   {QStringLiteral("type"), type},        {QStringLiteral("headurl"), userInfo.profileImage},
                                   {QStringLiteral("password"), none},    {QStringLiteral("extraattrs"), none},
                                   {QStringLiteral("phonecode"), none},   {QStringLiteral("phone"), none}};
    LoginEntity record;
    record.loginid = uid;
    record.name = userInfo.nickname;
    record.headurl = userInfo.profileImage;
    record.type = type;
    record.password = record.extraattrs = record.email = record.phone = none;

    LoginService(this).requestRegistered(
        registration,
        [this, record, platformNumber](const AccountReply &reply) {
            if (!reply.result.accepted) {
                notSignedIn(platformNumber);
                return;
            }
            m_HUD->hide(true);
            if (!LoginDao().doInsert(record)) {
                ShareClient::instance().cancelAuthorize(platformNumber);
                return;
            }
            QVAlertView().showInView(view(), QStringLiteral("登录成功"));
            if (m_delegate.loginSuccessful)
                m_delegate.loginSuccessful(platformNumber);
            Dispatch::afterDelay(closeDelaySeconds, this, [this] { leftButtonAction(); });
        },
        [this, platformNumber](const Failure &) { notSignedIn(platformNumber); });
}

void ThirdPartyLoginViewController::notSignedIn(int platformNumber)
{
    ShareClient::instance().cancelAuthorize(platformNumber);
    failed();
}

void ThirdPartyLoginViewController::failed()
{
    m_HUD->hide(true);
    QVAlertView().showInView(view(), QStringLiteral("登录失败"));
}

void ThirdPartyLoginViewController::leftButtonAction()
{
    NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewController(true);
}
