#include "letters/LdxxLook.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "widgets/MyToast.h"
#include "widgets/Palette.h"
#include "widgets/TimedMessage.h"
#include "widgets/TopView.h"

using namespace platform;

TopView *LdxxLook::addTopBar(ViewController &screen, const QString &title, const std::optional<QString> &extraImage,
                            const QString &leftImage)
{
    auto *bar = new TopView(std::nullopt, leftImage, std::nullopt, extraImage);
    bar->setFrame(0, 0, Screen::width(), TopView::height);
    bar->background()->setBackgroundColor(Palette::brandBlue());
    bar->titleLabel()->setText(title);
    screen.view()->addSubview(bar);
    return bar;
}

void LdxxLook::addBackground(ViewController &screen)
{
    auto *background = new ImageView(QRectF(0, 0, Screen::width(), Screen::height()), screen.view());
    background->setImageNamed(QStringLiteral("home_bg.png"));
}

ProgressHud *LdxxLook::addHud(ViewController &screen)
{
    auto *hud = new ProgressHud(screen.view());
    hud->setDimBackground(false);
    screen.view()->addSubview(hud);
    return hud;
}

void LdxxLook::push(ViewController &opener, ViewController *screen)
{
    if (NavigationController *navigation = opener.navigationController())
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

void LdxxLook::pop(ViewController &screen)
{
    NavigationController *navigation = screen.navigationController();
    if (navigation && navigation->topViewController() == &screen)
        navigation->popViewController(true);
}

void LdxxLook::showOutcome(ProgressHud *hud, const QString &message)
{
    TimedMessage::showIn(hud, message, outcomeSeconds);
}

MyToast *LdxxLook::showToast(ViewController &screen, const QString &message)
{
    auto *toast = new MyToast;
    if (message == missingFieldsMessage) {
        const double width = Screen::width();
        const double height = Screen::height();
        toast->grayView()->setFrame((width - 200) / 2, (height - 40) / 2, 200, 40);
        toast->label()->setFrame((width - 180) / 2, toast->grayView()->frame().top() + 5, 180, 30);
    }
    toast->label()->setText(message);
    toast->showLoadingInView(screen.view());
    Dispatch::afterDelay(toastSeconds, toast, [toast] { toast->hideLoading(); });
    return toast;
}
