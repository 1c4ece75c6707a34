#include "shell/ConsultationScreens.h"

#include "columns/ScreenMakers.h"
#include "letters/JBXXViewController.h"
#include "letters/QWLMViewController.h"
#include "shell/ShellScreenArgs.h"

void ConsultationScreens::handToRouters()
{
    ScreenMakers::hand<QWLMViewControllerArgs>([](const QWLMViewControllerArgs &args, const MenuNavigationDelegate &opener) {
        return MinistryPageViewController::fromRoute<QWLMViewController>(args, opener);
    });
    ScreenMakers::hand<JBXXViewControllerArgs>([](const JBXXViewControllerArgs &args, const MenuNavigationDelegate &opener) {
        return MinistryPageViewController::fromRoute<JBXXViewController>(args, opener);
    });
}
