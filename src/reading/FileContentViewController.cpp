#include "reading/FileContentViewController.h"

#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/net/HttpRequest.h"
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
    connect(m_webView, &WebView::didFinishLoad, this, &FileContentViewController::showPdfPagesOfPage);

    const QUrl url(m_fromurl);
    if (url.isValid() && !url.isEmpty()) {
        m_webView->loadRequest(url);
        // A document named as a PDF is drawn as soon as it arrives, not once the viewer is ready.
        if (url.path().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            drawPdfPages(url);
    }
}

void FileContentViewController::showPdfPagesOfPage()
{
    // A PDF under another name is known by what the engine loaded.
    const QUrl address = m_webView->url();
    if (address == m_pdfAddress)
        return;
    m_webView->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.contentType"), [this, address](const QString &type) {
        if (type == QLatin1String("application/pdf") && m_webView->url() == address && address != m_pdfAddress)
            drawPdfPages(address);
    });
}

void FileContentViewController::drawPdfPages(const QUrl &address)
{
    // The engine's own viewer leaves a document's page blank for seconds; the device's web view
    // draws it at once. The document is taken from its address and drawn over the viewer, which
    // stays under it for a document that cannot be read.
    m_pdfAddress = address;
    auto *request = new HttpRequest(address, this);
    request->setCompletionBlock([this](const HttpRequest &answer) {
        auto *pages = new PdfPagesView(m_webView->frame());
        if (!pages->showDocument(answer.responseData())) {
            delete pages;
            return;
        }
        delete m_documentPages.data();
        m_documentPages = pages;
        view()->addSubview(pages);
    });
    // The viewer goes on showing the document; once the engine has it, it may be asked again.
    request->setFailedBlock([this, address](const HttpRequest &) {
        if (m_pdfAddress == address)
            m_pdfAddress.clear();
    });
    request->startAsynchronous();
}

void FileContentViewController::actionback()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
