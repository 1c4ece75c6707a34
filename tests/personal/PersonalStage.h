#pragma once

#include "SideMenuStage.h"
#include "ViewQuery.h"

#include "platform/sdk/ShareClient.h"
#include "platform/ui/AlertView.h"

// A device window whose side-menu frame holds a plain screen, as the personal centre's screens
// are pushed on it, with the sharing client answered by the test's portal.
struct PersonalStage : SideMenuStage
{
    explicit PersonalStage(TestHarness &harness, QSize points = usualSize)
        : SideMenuStage(harness, points)
    {
        platform::ShareClient &share = platform::ShareClient::instance();
        share.setServerUrl(QUrl(harness.portalUrl()));
        share.registerApp(QStringLiteral("5ab91c7d2f8"));
        share.connectSinaWeibo(QStringLiteral("215460832"), QStringLiteral("a1f7d3029be85c4f7013de62c9a8b5e4"), harness.portalUrl());
        share.connectTencentWeibo(QStringLiteral("1193528417"), QStringLiteral("hQ4tLm9wPb2KvN7e"), harness.portalUrl());
        share.connectQZone(QStringLiteral("1187340269"), QStringLiteral("pT6yGc3RaoK8dWqs"));
    }

    // The alert shown over the window; null when none shows.
    platform::AlertView *alert() const { return ViewQuery::first<platform::AlertView>(window.get(), false); }
};
