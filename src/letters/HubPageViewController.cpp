/*
 * Builds the top bar of a pushed page once its view has loaded and hands a tap on the left button
 * to the shared back rule.
 */
#include "letters/HubPageViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/MinistryPageViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

HubPageViewController::HubPageViewController(QObject *parent)
    : ViewController(parent)
{
}

void HubPageViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    // barTitle() is read once, here, so a resourcename set after the view has loaded no longer
    // reaches the bar.
    m_navigationBar->titleLabel()->setText(barTitle());
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &HubPageViewController::actionBack);
    view()->addSubview(m_navigationBar);
}

void HubPageViewController::actionBack()
{
    BackRule::leftButton(*this, {});
}
