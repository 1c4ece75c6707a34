#include "reading/FileContentViewController.h"

#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

using namespace platform;

FileContentViewController::FileContentViewController(QObject *parent)
    : ViewController(parent)
{
}

void FileContentViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_topView = new TopView(QString(), QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_topView->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &FileContentViewController::actionback);
    m_topView->titleLabel()->setText(m_titiLable);
    view()->addSubview(m_topView);

    m_webView = new WebView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height));
    view()->addSubview(m_webView);

    const QUrl url(m_fromurl);
    if (url.isValid() && !url.isEmpty())
        m_webView->loadRequest(url);
}

void FileContentViewController::actionback()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
