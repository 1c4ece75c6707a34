/*
 * Fits the general search screen to a keyword given from outside by overriding its hooks.
 */
#include "reading/QWLMDSearchViewController.h"

#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/NavigationController.h"

QWLMDSearchViewController::QWLMDSearchViewController(const ScreenMakers &makers, QObject *parent)
    : SearchViewController(makers, parent)
{
}

void QWLMDSearchViewController::viewDidLoad()
{
    // The base must load first: it creates the table and binding that the request's results are
    // shown through.
    SearchViewController::viewDidLoad();
    requestInfoList(PagedListLoader::Kind::Refresh);
}

QString QWLMDSearchViewController::titleText() const
{
    return QStringLiteral("搜索结果");
}

QRectF QWLMDSearchViewController::buildSearchArea()
{
    // No search bar is created here, so the base also skips the dimming button.
    return QRectF(0, TopView::height, platform::Screen::width(), platform::Screen::height() - TopView::height);
}

void QWLMDSearchViewController::leftButtonAction()
{
    if (platform::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
