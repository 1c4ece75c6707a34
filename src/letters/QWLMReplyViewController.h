#pragma once

#include "columns/BaseInfoTableViewController.h"
#include "letters/HubPageViewController.h"

#include <QPointer>

class ScreenMakers;

// The published replies: the portal's article list of column "12" (回复汇总) under the bar,
// whatever column it was given; the list loads, pages and opens the replies as articles itself.
class QWLMReplyViewController : public HubPageViewController
{
    Q_OBJECT
public:
    explicit QWLMReplyViewController(const ScreenMakers &makers, QObject *parent = nullptr);

    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }
    BaseInfoTableViewController *infoTable() const { return m_infoTable; }

    static inline const QString repliesColumn = QStringLiteral("12");

protected:
    void viewDidLoad() override;

private:
    const ScreenMakers &m_makers;
    QString m_resourceId;
    QPointer<BaseInfoTableViewController> m_infoTable;
};
