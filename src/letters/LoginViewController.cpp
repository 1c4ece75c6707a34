#include "letters/LoginViewController.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxLook.h"
#include "letters/LdxxNavigationBar.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "util/PortalReply.h"

using namespace platform;

LoginViewController::LoginViewController(QObject *parent)
    : ViewController(parent)
{
}

TextField *LoginViewController::makeField(double y, const QString &placeholder)
{
    auto *box = new ImageView(QRectF(20, y, 280, 40), view());
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(QColor(180, 180, 180));
    auto *field = new TextField(QRectF(30, y, 260, 40), view());
    field->setTextColor(Qt::gray);
    field->setBackgroundColor(Qt::transparent);
    field->setPlaceholder(placeholder);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setShouldReturn([this](TextField *edited) { return textFieldShouldReturn(edited); });
    return field;
}

void LoginViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = new LdxxNavigationBar(QStringLiteral("LdxxNvbackcolor.png"), QStringLiteral("LdxxBackhomeButton.png"),
                                            std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("登录"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &LoginViewController::actionback);
    view()->addSubview(m_navigationBar);

    auto *tapArea = new View(QRectF(0, 64, 320, 245), view());
    tapArea->setBackgroundColor(Qt::transparent);
    auto *tap = new TapGestureRecognizer(tapArea);
    connect(tap, &GestureRecognizer::triggered, this, [this] { actionTap(); });

    m_acceptId = makeField(84, QStringLiteral("请输入账号"));
    m_selectId = makeField(145, QStringLiteral("请输入密码"));
    m_selectId->setSecureTextEntry(true);

    const std::pair<double, QString> buttons[] = {{30, QStringLiteral("重置")}, {170, QStringLiteral("登录")}};
    for (const auto &[x, title] : buttons) {
        auto *button = new Button(QRectF(x, 205, 120, 40), view());
        button->setBackgroundColor(QColor::fromRgbF(0.0844f, 97 / 255.0f, 194 / 255.0f));
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->setTitleFont(Font::systemFontOfSize(17));
        button->layer()->setCornerRadius(6);
        button->setShowsTouchWhenHighlighted(true);
        connect(button, &Button::touchUpInside, this, x < 100 ? &LoginViewController::resetAciont : &LoginViewController::loginAciont);
    }
}

void LoginViewController::loginAciont()
{
    m_hud = LdxxLook::addHud(*this);
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->show(true);
    const QString password = m_selectId->text();
    InterActiveService(this).requestLogin(
        {{QStringLiteral("userName"), m_acceptId->text()}, {QStringLiteral("passWord"), password}},
        [this, password](const InterActiveReply &reply) { loggedIn(reply, password); },
        [this](const Failure &failure) {
            // A reply that does not read accepts no one.
            showOutcome(PortalReply::isUnusableAnswer(failure) ? QStringLiteral("登录失败") : QStringLiteral("请求超时"));
        });
}

QVariant LoginViewController::storable(const QVariant &value)
{
    // A property list has no null: a JSON null is kept as empty text.
    if (Values::isNullMarker(value))
        return QString();
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            entry.value() = storable(entry.value());
        return map;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant &entry : list)
            entry = storable(entry);
        return list;
    }
    return value;
}

bool LoginViewController::storeLogin(const QVariantMap &reply, const QString &password)
{
    QVariantMap stored = storable(reply).toMap();
    stored.insert(QStringLiteral("pwd"), InterActiveService::digestOf(password));
    return PropertyList::write(LdxxLocalStorage().userHavaLoginPath(), stored);
}

void LoginViewController::showOutcome(const QString &text)
{
    if (m_hud)
        LdxxLook::showOutcome(m_hud, text);
}

void LoginViewController::loggedIn(const InterActiveReply &reply, const QString &password)
{
    if (reply.result != QStringLiteral("true") || !storeLogin(reply.object, password))
        return showOutcome(QStringLiteral("登录失败"));
    showOutcome(QStringLiteral("登录成功"));
    if (m_logInFrom == QStringLiteral("fromLoginView"))
        dismissViewController(true);
}

void LoginViewController::resetAciont()
{
    m_acceptId->setText(QString());
    m_selectId->setText(QString());
}

void LoginViewController::actionTap()
{
    m_acceptId->resignFirstResponder();
    m_selectId->resignFirstResponder();
}

bool LoginViewController::textFieldShouldReturn(TextField *field)
{
    field->resignFirstResponder();
    return true;
}

void LoginViewController::actionback()
{
    dismissViewController(true);
}
