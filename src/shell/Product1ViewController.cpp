#include "shell/Product1ViewController.h"

#include "shell/Product1Cell.h"
#include "platform/core/Application.h"
#include "platform/ui/AlertView.h"

#include <QUrl>

Product1ViewController::Product1ViewController(QObject *parent)
    : TileMenuViewController({QRectF(0, 20, 261, 40), QStringLiteral("logo.png"), QSizeF(140, 60), QStringLiteral("Product1Cell"),
                              [](const QRectF &frame) { return new Product1Cell(frame); }},
                             MenuRouter::Interactions::All, parent)
{
}

void Product1ViewController::clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex)
{
    // Not "tel://": a URL reads the digits after "//" as a host and turns 12336 into 0.0.48.48.
    if (alert->tag() == alertTag && buttonIndex == 0)
        platform::Application::sharedApplication().openURL(QUrl(QStringLiteral("tel:%1").arg(hotlineNumber)));
}
