#pragma once

#include "lookups/HotlineReply.h"
#include "lookups/LookupNavigationBar.h"

#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform {
class AlertView;
}

// One organisation of the hotline directory, from /Interface/HMT/HMTArtical.jsp: a head row,
// a row per number (a tap, or its call button, asks before dialling it), a web-address row
// when there is one (opening the page) and the description. A reply that is no JSON object
// shows no rows.
class HMTDetailViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate
{
    Q_OBJECT
public:
    HMTDetailViewController(const QString &telephoneId, const QString &contentUrl, const QString &infoname, QObject *parent = nullptr);

    QString telephoneId() const { return m_telephoneId; }
    QString contentUrl() const { return m_contentUrl; }
    QString infoname() const { return m_infoname; }
    // The organisation of the last reply; nothing before it or when it did not read.
    std::optional<HotlineReply> detail() const { return m_detail; }
    QString telephoneUrl() const { return m_telephoneUrl; }
    QStringList numberArray() const { return m_numberArray; }
    int numbers() const { return int(m_numberArray.size()); }
    int rowNumber() const { return m_rowNumber; }
    platform::TableView *detailTable() const { return m_detailTable; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }

    void requestDetail();
    // The dial confirmation for the number row.
    void callBtnClicked(int row);
    void clickedButtonAtIndex(platform::AlertView *alert, int buttonIndex);
    void actionBack();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void showDetail(const std::optional<HotlineReply> &detail);
    bool hasWebAddress() const;
    template<typename Cell>
    Cell *dequeue(platform::TableView *table, const QString &identifier);

    QString m_telephoneId;
    QString m_contentUrl;
    QString m_infoname;
    std::optional<HotlineReply> m_detail;
    QString m_telephoneUrl;
    QStringList m_numberArray;
    int m_rowNumber = 0;
    QPointer<platform::TableView> m_detailTable;
    QPointer<LookupNavigationBar> m_navigationBar;
    QPointer<platform::SwipeGestureRecognizer> m_rightGesture;
};
