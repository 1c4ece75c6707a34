#pragma once

#include "letters/HubPageViewController.h"

#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>

// A notice page installed with the application (type "html"), shown as text with the file's
// own address as base, so that its relative pictures load from beside it. Without the file the
// web view stays empty.
class InstalledNoticeViewController : public HubPageViewController
{
    Q_OBJECT
public:
    QString pageName() const { return m_pageName; }
    platform::WebView *webView() const { return m_webView; }

protected:
    InstalledNoticeViewController(const QString &pageName, QObject *parent);

    void viewDidLoad() override;

private:
    QString m_pageName;
    QPointer<platform::WebView> m_webView;
};
