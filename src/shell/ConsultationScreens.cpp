#include "shell/ConsultationScreens.h"

#include "columns/ScreenMakers.h"
#include "letters/JBXXViewController.h"
#include "letters/QWLMViewController.h"
#include "shell/ShellScreenArgs.h"

void ConsultationScreens::handTo(ScreenMakers &makers)
{
    makers.hand<QWLMViewControllerArgs>([](const QWLMViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &makers) {
        return MinistryPageViewController::fromRoute(new QWLMViewController(makers), args, opener);
    });
    makers.hand<JBXXViewControllerArgs>([](const JBXXViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) {
        return MinistryPageViewController::fromRoute(new JBXXViewController, args, opener);
    });
}
