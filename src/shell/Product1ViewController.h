#pragma once

#include "shell/TileMenuViewController.h"

namespace platform {
class AlertView;
}

// Home menu style 1: the items as tiles, two to a line.
class Product1ViewController : public TileMenuViewController
{
    Q_OBJECT
public:
    // Used when the "hotline" setting is not given; no telephone network routes it.
    static inline const QString defaultHotlineNumber = QStringLiteral("000-0000-0000");
    // The number an alert tagged alertTag dials with its first button: the "hotline" setting.
    static QString hotlineNumber();
    static constexpr int alertTag = 10086;

    explicit Product1ViewController(QObject *parent = nullptr);

    using HomeMenuViewController::actionSetting;
    // The screen shows no alert of its own; this answers one tagged alertTag.
    void clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex);
};
