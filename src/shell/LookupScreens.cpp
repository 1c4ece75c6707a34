#include "shell/LookupScreens.h"

#include "columns/ScreenMakers.h"
#include "lookups/BDRXViewController.h"
#include "lookups/GJJCXViewController.h"
#include "lookups/HMTCXViewController.h"
#include "lookups/KYQDJViewController.h"
#include "lookups/SBGRCXViewController.h"
#include "shell/ShellScreenArgs.h"
#include "util/ServerAddresses.h"

namespace {

// A catalogue address: a path is taken on the lookup server.
QString onLookupServer(const QString &address)
{
    return address.startsWith(QLatin1Char('/')) ? ServerAddresses::lookup() + address : address;
}

} // namespace

void LookupScreens::handToRouters()
{
    ScreenMakers::hand<BDRXViewControllerArgs>([](const BDRXViewControllerArgs &args, const MenuNavigationDelegate &opener) {
        return MinistryPageViewController::fromRoute<BDRXViewController>(args, opener);
    });
    ScreenMakers::hand<KYQDJViewControllerArgs>([](const KYQDJViewControllerArgs &args, const MenuNavigationDelegate &opener) {
        return MinistryPageViewController::fromRoute<KYQDJViewController>(args, opener);
    });
    ScreenMakers::hand<HMTCXViewControllerArgs>(
        [](const HMTCXViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new HMTCXViewController(onLookupServer(args.url), args.resourceId, args.resourceName, onLookupServer(args.hmtdInfoUrl),
                                           onLookupServer(args.htmDetailUrl));
        });
    ScreenMakers::hand<GJJCXViewControllerArgs>(
        [](const GJJCXViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new GJJCXViewController(onLookupServer(args.gjjcxUrl), onLookupServer(args.gjjzhUrl), onLookupServer(args.grdkzhUrl),
                                           args.navigationTitle);
        });
    ScreenMakers::hand<SBGRCXViewControllerArgs>(
        [](const SBGRCXViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            return new SBGRCXViewController(onLookupServer(args.url), args.navigationTitle);
        });
}
