/*
 * Fits the shared article page with its own web view frame and the article toolbar. The base class
 * supplies the item, the page and the font reload; the toolbar's taps arrive at the methods here,
 * which mostly pass them on to ArticleToolBar and ArticleFontSheet. The toolbar must have been
 * made by addControls before actionCollect can use it.
 */
#include "reading/CollectionArticleViewController.h"

#include "reading/ArticleFontSheet.h"
#include "reading/ArticleToolBar.h"
#include "widgets/ToolBarView.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using namespace platform;

CollectionArticleViewController::CollectionArticleViewController(const TitleEntity &dataObject,
                                                                 const std::optional<QString> &url, QObject *parent)
    : CopyFirstArticleViewController(dataObject, url, ArticlePage::collectionLook(), std::nullopt, parent)
{
}

QRectF CollectionArticleViewController::webViewFrame()
{
    // The page starts below the status bar and is 64 shorter than the screen: on a screen 568 high
    // it is 504 high.
    return QRectF(0, Screen::statusBarHeight, Screen::width(), Screen::height() - 64);
}

void CollectionArticleViewController::addControls()
{
    m_toolBar = ArticleToolBar::make();
    // Sets the favourite mark from the item before the bar is put into the view, so it does not
    // first appear with another state.
    ArticleToolBar::showFavourite(m_toolBar, dataObject());
    connect(m_toolBar->backButton(), &Button::touchUpInside, this, &CollectionArticleViewController::backButtonAction);
    connect(m_toolBar->collectButton(), &Button::touchUpInside, this, &CollectionArticleViewController::actionCollect);
    connect(m_toolBar->originButton(), &Button::touchUpInside, this, &CollectionArticleViewController::lookAtTheOriginal);
    connect(m_toolBar->commentButton(), &Button::touchUpInside, this, &CollectionArticleViewController::actionComment);
    connect(m_toolBar->setFontButton(), &Button::touchUpInside, this, &CollectionArticleViewController::actionSetFont);
    view()->addSubview(m_toolBar);
}

void CollectionArticleViewController::backButtonAction()
{
    // The status bar style belongs to the device and not to this screen, so it is set before
    // leaving; otherwise the screen underneath would inherit whatever style was in force here.
    Device::currentDevice().setStatusBarStyle(Device::StatusBarStyle::LightContent);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void CollectionArticleViewController::actionComment()
{
    ArticleToolBar::openComments(dataObject());
}

void CollectionArticleViewController::actionSetFont()
{
    // Nothing changes until the sheet calls back with the chosen segment, which selFont then
    // handles.
    ArticleFontSheet::show(this, [this](int selectedSegmentIndex) { selFont(selectedSegmentIndex); });
}

void CollectionArticleViewController::selFont(int selectedSegmentIndex)
{
    // The choice is stored first, and what store answers is what the page is reloaded with.
    setFontReload(ArticleFontSheet::store(selectedSegmentIndex));
}

void CollectionArticleViewController::actionCollect()
{
    ArticleToolBar::toggleFavourite(m_toolBar, dataObject(), view());
}
