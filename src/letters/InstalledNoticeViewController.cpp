/*
 * Adds a web view below the page's top bar and fills it from an html file in the application
 * bundle.
 */
#include "letters/InstalledNoticeViewController.h"

#include "util/FileUtil.h"

#include "platform/core/Bundle.h"
#include "platform/core/Screen.h"
#include "platform/ui/View.h"

using namespace platform;

InstalledNoticeViewController::InstalledNoticeViewController(const QString &pageName, QObject *parent)
    : HubPageViewController(parent)
    , m_pageName(pageName)
{
}

void InstalledNoticeViewController::viewDidLoad()
{
    HubPageViewController::viewDidLoad();
    // The view starts at 64 and loses the same 64 in height, so on a screen 568 high it takes the
    // lower 504.
    m_webView = new WebView(QRectF(0, 64, Screen::width(), Screen::height() - 64));
    m_webView->setBackgroundColor(Qt::white);
    view()->addSubview(m_webView);

    const QString path = Bundle::pathForResource(m_pageName, QStringLiteral("html"));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> page = FileUtil::readFileToString(path))
        m_webView->loadHTMLString(*page, Bundle::urlForResource(m_pageName, QStringLiteral("html")));
}
