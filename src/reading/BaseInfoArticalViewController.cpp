#include "reading/BaseInfoArticalViewController.h"

#include "scaffold/OpenerMarkers.h"

#include "platform/core/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QEvent>

using namespace platform;

BaseInfoArticalViewController::BaseInfoArticalViewController(int myIndex, const TitleEntity &dataObject, int articalStyle,
                                                             const std::optional<QString> &url, QObject *parent)
    : CopyFirstArticleViewController(dataObject, url, ArticlePage::readerLook(), OpenerMarkers::photoBrowser, parent)
    , m_myIndex(myIndex)
    , m_articalStyle(articalStyle)
{
}

void BaseInfoArticalViewController::viewDidLoad()
{
    view()->setFrame(QRectF(0, Screen::statusBarHeight, Screen::width(), Screen::height() - 60));
    CopyFirstArticleViewController::viewDidLoad();
    // The reader lays its pages out at its own size: the web view keeps filling the page.
    view()->installEventFilter(this);
}

QRectF BaseInfoArticalViewController::webViewFrame()
{
    return view()->bounds();
}

bool BaseInfoArticalViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The type goes first: a view in its destructor still sends events, and must not be cast.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view() && webView())
        webView()->setFrame(view()->bounds());
    return CopyFirstArticleViewController::eventFilter(watched, event);
}

void BaseInfoArticalViewController::actionBack()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
