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

void LookupScreens::handTo(ScreenMakers &makers)
{
    makers.hand<BDRXViewControllerArgs>([](const BDRXViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) {
        return MinistryPageViewController::fromRoute(new BDRXViewController, args, opener);
    });
    makers.hand<KYQDJViewControllerArgs>([](const KYQDJViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) {
        return MinistryPageViewController::fromRoute(new KYQDJViewController, args, opener);
    });
    makers.hand<HMTCXViewControllerArgs>(
        [](const HMTCXViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            return new HMTCXViewController(onLookupServer(args.url), args.resourceId, args.resourceName, onLookupServer(args.hmtdInfoUrl),
                                           onLookupServer(args.htmDetailUrl));
        });
    makers.hand<GJJCXViewControllerArgs>(
        [](const GJJCXViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            return new GJJCXViewController(onLookupServer(args.gjjcxUrl), onLookupServer(args.gjjzhUrl), onLookupServer(args.grdkzhUrl),
                                           args.navigationTitle);
        });
    makers.hand<SBGRCXViewControllerArgs>(
        [](const SBGRCXViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            return new SBGRCXViewController(onLookupServer(args.url), args.navigationTitle);
        });
}
