#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QString>
#include <QVariantList>

class LdxxNavigationBar;

namespace platform {
class Label;
class TableView;
class View;
struct Notification;
}

// One reply to a matter: its time, the replier and the text under their captions.
class ThingContentCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    ThingContentCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *resultDate() const { return m_resultDate; }
    platform::Label *resultPerson() const { return m_resultPerson; }
    platform::Label *resultContent() const { return m_resultContent; }
    platform::View *lines3() const { return m_lines3; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_resultDate = nullptr;
    platform::Label *m_resultPerson = nullptr;
    platform::Label *m_resultContent = nullptr;
    platform::View *m_lines3 = nullptr;
};

// The replies to a matter, as the notification "responceDataRequest" delivers them: its object
// the entry list, whose first entry is not a reply, its user information the "result" and
// "message". Result "2", or "1" for a matter queried by its pair, fills the table; any other
// adds the message.
class ThingContentViewController : public platform::ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit ThingContentViewController(QObject *parent = nullptr);

    QString byQuery() const { return m_byQuery; }
    void setByQuery(const QString &byQuery) { m_byQuery = byQuery; }
    QString transactno() const { return m_transactno; }
    void setTransactno(const QString &transactno) { m_transactno = transactno; }
    QString querycode() const { return m_querycode; }
    void setQuerycode(const QString &querycode) { m_querycode = querycode; }
    QVariantList dataArray() const { return m_dataArray; }
    void setDataArray(const QVariantList &dataArray) { m_dataArray = dataArray; }
    QString transactid() const { return m_transactid; }
    void setTransactid(const QString &transactid) { m_transactid = transactid; }
    platform::TableView *resourceTable() const { return m_resourceTable; }

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

    void responceDataRequest(const platform::Notification &notification);
    void actionback();

protected:
    void viewDidLoad() override;

private:
    QString m_byQuery;
    QString m_transactno;
    QString m_querycode;
    QVariantList m_dataArray;
    QString m_transactid;
    platform::TableView *m_resourceTable = nullptr;
    LdxxNavigationBar *m_navigationBar = nullptr;
};
