#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QVariantMap>

class TopView;

namespace platform {
class Label;
class TableView;
class TextField;
class TextView;
}

// The older feedback screen, which nothing opens: the same compose area over the user's
// earlier opinions, without a service of its own. A sending only checks the network and the
// opinion and builds its message; the outcome and the list arrive as the notifications
// "submiteedback" and "getfeedback".
class FeedbackViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString submitNotification = QStringLiteral("submiteedback");
    static inline const QString listNotification = QStringLiteral("getfeedback");

    explicit FeedbackViewController(QObject *parent = nullptr);
    ~FeedbackViewController() override;

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextView *feedbacktText() const { return m_feedbacktText; }
    platform::Label *feedbacktTextPlaceholder() const { return m_feedbacktTextPlaceholder; }
    platform::TextField *contactText() const { return m_contactText; }
    platform::TableView *theTable() const { return m_theTable; }
    QList<QVariantMap> datasOfFeed() const { return m_datasOfFeed; }
    void setDatasOfFeed(const QList<QVariantMap> &datasOfFeed) { m_datasOfFeed = datasOfFeed; }
    QString loginid() const { return m_loginid; }
    void setLoginid(const QString &loginid) { m_loginid = loginid; }
    // The message of the last sending: "feedBack", "contact" and "userLoginName".
    QVariantMap message() const { return m_message; }

    void actionBack();
    void actionSubmit();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void submitSuccess(const QVariant &object);
    void responseFeedbackList(const QVariant &object);
    static void alert(const QString &title, const QString &message);

    TopView *m_navigationBar = nullptr;
    platform::TextView *m_feedbacktText = nullptr;
    platform::Label *m_feedbacktTextPlaceholder = nullptr;
    platform::TextField *m_contactText = nullptr;
    platform::TableView *m_theTable = nullptr;
    QList<QVariantMap> m_datasOfFeed;
    QString m_loginid;
    QVariantMap m_message;
};
