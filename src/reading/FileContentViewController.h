#pragma once

#include "widgets/TopView.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/PdfPagesView.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QUrl>
#include <QString>

// An outside address (a link of an article, or an attached document such as a PDF) in a plain
// web view under a top bar with a back button and a title. No loading overlay and no failure
// message: the page stays as the web view leaves it. The values are read when the view loads.
class FileContentViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit FileContentViewController(QObject *parent = nullptr);

    // The title the bar shows.
    QString titiLable() const { return m_titiLable; }
    void setTitiLable(const QString &titiLable) { m_titiLable = titiLable; }
    // The address, loaded as it is (no escaping); one that does not parse loads nothing.
    QString fromurl() const { return m_fromurl; }
    void setFromurl(const QString &fromurl) { m_fromurl = fromurl; }

    TopView *topView() const { return m_topView; }
    platform::WebView *webView() const { return m_webView; }
    // The pages of the PDF document the web view shows, drawn over it; null for any other page.
    platform::PdfPagesView *documentPages() const { return m_documentPages; }

    // The bar's back button: pops the screen.
    void actionback();

protected:
    void viewDidLoad() override;

private:
    void showPdfPagesOfPage();
    void drawPdfPages(const QUrl &address);

    QString m_titiLable;
    QString m_fromurl;
    QPointer<TopView> m_topView;
    QPointer<platform::WebView> m_webView;
    QPointer<platform::PdfPagesView> m_documentPages;
    // The address whose document was taken to draw its pages.
    QUrl m_pdfAddress;
};
