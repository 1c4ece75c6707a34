#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QString>
#include <QVariantMap>

class TopView;

namespace platform {
class Label;
class TableView;
class TextField;
}

// The matter query: an acceptance number and a query code, both needed, sent as typed; below,
// the pairs kept on this device, a tap on one filling the two fields.
class HandleFilesViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit HandleFilesViewController(QObject *parent = nullptr);

    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    QVariantMap mutDic() const { return m_mutDic; }
    platform::TextField *acceptId() const { return m_acceptId; }
    platform::TextField *selectId() const { return m_selectId; }
    platform::TableView *resoultTable() const { return m_resoultTable; }
    platform::Label *acceptIdLabel() const { return m_acceptIdLabel; }
    platform::Label *selectIdLabel() const { return m_selectIdLabel; }
    TopView *navigationBar() const { return m_navigationBar; }

    void resetAciont();
    void selectionAciont();
    bool textFieldShouldReturn(platform::TextField *field);
    void actionback();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    platform::TextField *makeField(double y, const QString &placeholder);

    QString m_sysid;
    QVariantMap m_mutDic;
    platform::TextField *m_acceptId = nullptr;
    platform::TextField *m_selectId = nullptr;
    platform::TableView *m_resoultTable = nullptr;
    platform::Label *m_acceptIdLabel = nullptr;
    platform::Label *m_selectIdLabel = nullptr;
    TopView *m_navigationBar = nullptr;
};
