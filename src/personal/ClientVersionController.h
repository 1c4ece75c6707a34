#pragma once

#include "platform/ui/ViewController.h"

#include <QString>

class TopView;

namespace platform {
class ProgressHud;
class WebView;
}

// The about page: the application's icon, name and bundle version, and the about text the
// portal keeps as the article "2458", fetched anew at every visit.
class ClientVersionController : public platform::ViewController
{
    Q_OBJECT
public:
    static inline const QString aboutTitleId = QStringLiteral("2458");

    explicit ClientVersionController(QObject *parent = nullptr);

    TopView *navigationBar() const { return m_navigationBar; }
    platform::WebView *pageWebview() const { return m_pageWebview; }
    platform::ProgressHud *HUD() const { return m_HUD; }
    // The page last loaded into the web view; empty before the about text came.
    QString html() const { return m_html; }

    void actionLeftButton();
    void requestContent();
    void addTop();
    // The about text's fragment inside the page's fixed head and tail.
    static QString createHtml(const QString &fragment);
    // Hides every image view below the view.
    static void hideGradientBackground(QWidget *view);
    // "版本信息：V" and the bundle's "CFBundleVersion".
    static QString versionText();

protected:
    void viewDidLoad() override;

private:
    void showAbout(const QString &fragment);

    TopView *m_navigationBar = nullptr;
    platform::WebView *m_pageWebview = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
    QString m_html;
};
