#pragma once

#include "columns/ScreenArgs.h"
#include "columns/TitleEntity.h"
#include "shell/Product1Entity.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// What the menus and the catalogue give the screens of other subsystems that only they open,
// one struct per screen as in columns/ScreenArgs.h. Their makers are handed in by the shell
// (ScreenMakers).

// The micro-blog column of the home menu.
struct QWLMDWeiboViewControllerArgs
{
    Product1Entity product;
    QString resourcename;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const QWLMDWeiboViewControllerArgs &) const = default;
};

// The consultation hub.
struct QWLMViewControllerArgs
{
    QString resourcename;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const QWLMViewControllerArgs &) const = default;
};

// The violation-report hub.
struct JBXXViewControllerArgs
{
    QString resourcename;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const JBXXViewControllerArgs &) const = default;
};

// The reporting-hotline page.
struct BDRXViewControllerArgs
{
    QString resourcename;
    ScreenDelegate delegate = ScreenDelegate::None;
    QString isFrom;

    bool operator==(const BDRXViewControllerArgs &) const = default;
};

// The settings screen.
struct SettingViewControllerArgs
{
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const SettingViewControllerArgs &) const = default;
};

// The search screen.
struct SearchViewControllerArgs
{
    QString resourceid;
    QString type;

    bool operator==(const SearchViewControllerArgs &) const = default;
};

// The social-platform sign-in; without a title it keeps its own.
struct ThirdPartyLoginViewControllerArgs
{
    std::optional<QString> titleName;
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const ThirdPartyLoginViewControllerArgs &) const = default;
};

// The phone sign-in; reporting a sign-in to the opener keeps the user menu's header current.
struct PhoneLoginViewControllerArgs
{
    ScreenDelegate delegate = ScreenDelegate::None;

    bool operator==(const PhoneLoginViewControllerArgs &) const = default;
};

// The signed-in user's subscriptions.
struct MySubscribelistViewControllerArgs
{
    bool operator==(const MySubscribelistViewControllerArgs &) const = default;
};

// The message centre.
struct MessageViewControllerArgs
{
    bool operator==(const MessageViewControllerArgs &) const = default;
};

// The favourites.
struct CollectionViewControllerArgs
{
    bool operator==(const CollectionViewControllerArgs &) const = default;
};

// The feedback screen.
struct BaseFeedbackViewControllerArgs
{
    bool operator==(const BaseFeedbackViewControllerArgs &) const = default;
};

// The paged reader. Its one opener, the catalogue, answers none of its calls: it gets no
// delegate.
struct BaseInfoPageViewControllerArgs
{
    QRectF frame;
    int indexOfPage = 0;
    QList<TitleEntity> dataList;
    int pageSize = 0;
    int articalStyle = 0;
    QString url;

    bool operator==(const BaseInfoPageViewControllerArgs &) const = default;
};

// The hotline directory.
struct HMTCXViewControllerArgs
{
    QString url;
    QString resourceId;
    QString resourceName;
    QString hmtdInfoUrl;
    QString htmDetailUrl;

    bool operator==(const HMTCXViewControllerArgs &) const = default;
};

// The micro-blog circle.
struct BaseWeiboViewControllerArgs
{
    bool operator==(const BaseWeiboViewControllerArgs &) const = default;
};

// The housing-fund lookup.
struct GJJCXViewControllerArgs
{
    QString gjjcxUrl;
    QString gjjzhUrl;
    QString grdkzhUrl;
    QString navigationTitle;

    bool operator==(const GJJCXViewControllerArgs &) const = default;
};

// The social-security lookup.
struct SBGRCXViewControllerArgs
{
    QString url;
    QString navigationTitle;

    bool operator==(const SBGRCXViewControllerArgs &) const = default;
};
