#include "shell/Product1ViewController.h"

#include "shell/Product1Cell.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/core/TelephoneUrl.h"
#include "platform/ui/AlertView.h"

Product1ViewController::Product1ViewController(QObject *parent)
    : TileMenuViewController({QRectF(0, 20, 261, 40), QStringLiteral("logo.png"), QSizeF(140, 60), QStringLiteral("Product1Cell"),
                              [](const QRectF &frame) { return new Product1Cell(frame); }},
                             MenuRouter::Interactions::All, parent)
{
}

void Product1ViewController::clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex)
{
    if (alert->tag() == alertTag && buttonIndex == 0)
        platform::Application::sharedApplication().openURL(platform::TelephoneUrl::forNumber(hotlineNumber()));
}

QString Product1ViewController::hotlineNumber()
{
    return platform::Settings::instance().value(QStringLiteral("hotline"), defaultHotlineNumber);
}
