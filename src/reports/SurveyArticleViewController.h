#pragma once

#include "reports/SurveyListEntity.h"
#include "reports/SurveyTextReply.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// One page of the solicitation reader: the item's text as a composed page in a web view. The
// page is fetched once and kept in the article store under the item's id; later visits show
// the stored page without asking. Only a reply that parses as an object is composed, shown and
// stored, so a broken reply never blanks the item for good.
class SurveyArticleViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit SurveyArticleViewController(QObject *parent = nullptr);

    int myIndex() const { return m_myIndex; }
    void setMyIndex(int myIndex) { m_myIndex = myIndex; }
    const SurveyListEntity &dataObject() const { return m_dataObject; }
    void setDataObject(const SurveyListEntity &dataObject) { m_dataObject = dataObject; }
    platform::WebView *webView() const { return m_webView; }
    // The page last shown; empty until one is.
    QString shownPage() const { return m_shownPage; }

    void requsetURL();
    // Composes the page of an article reply, shows it and stores it.
    void loadData(const SurveyTextReply &reply);

    // The page of a solicitation's title and content.
    static QString composePage(const QString &title, const QString &content);

protected:
    void viewDidLoad() override;

private:
    void show(const QString &page);

    int m_myIndex = 0;
    SurveyListEntity m_dataObject;
    QPointer<platform::WebView> m_webView;
    QString m_shownPage;
};
