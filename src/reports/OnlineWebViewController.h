#pragma once

#include "reports/OnlineEntity.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "widgets/TopView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

// The questionnaire form: the questions as an HTML form composed on the device, radio buttons
// for single and check boxes for multiple choice. Submitting reads the ticked answers through
// the page's script, sends them, and once accepted marks the questionnaire answered on this
// device and opens its results a second later.
class OnlineWebViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit OnlineWebViewController(QObject *parent = nullptr);

    QString surveyId() const { return m_surveyId; }
    void setSurveyId(const QString &surveyId) { m_surveyId = surveyId; }
    const QList<OnlineHTMLEntity> &HTMLDataArray() const { return m_HTMLDataArray; }
    void setHTMLDataArray(const QList<OnlineHTMLEntity> &questions) { m_HTMLDataArray = questions; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::WebView *webView() const { return m_webView; }

    void requsetJsonData();
    // Composes the page of the questions and loads it.
    void organizationHTML();
    // Reads the answers through the page and submits them.
    void extraButtonAction();
    void leftButtonAction();
    // Marks the questionnaire answered and opens its results.
    void pushToOnlineArticle();

    // The form page of the questions.
    static QString composePage(const QList<OnlineHTMLEntity> &questions);
    // The folder the page's script is loaded from.
    static QUrl scriptBase();
    // Adds the questionnaire to the answered markers, keeping the others; false when nothing
    // was written.
    static bool markAnswered(const QString &surveyId);

    static inline const QString answeredValue = QStringLiteral("1");

protected:
    void viewDidLoad() override;

private:
    void submit(const QString &answers);
    void showMessage(const QString &text);

    QString m_surveyId;
    QList<OnlineHTMLEntity> m_HTMLDataArray;
    QPointer<TopView> m_navigationBar;
    QPointer<platform::WebView> m_webView;
};
