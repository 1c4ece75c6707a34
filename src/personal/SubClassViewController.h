#pragma once

#include "personal/SubClassEntity.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <functional>

namespace platform {
class TableView;
class View;
}

// An empty slot is a call the delegate does not answer.
struct SubClassViewControllerDelegate
{
    std::function<void(const platform::IndexPath &indexPath)> changeData;
};

// The catalogue's left-hand pane: the subscription classes in a 70-point column, the chosen one
// in white on its own colour (clear when the colour is not "#" and six hexadecimal digits), the
// others grey on white.
class SubClassViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double paneWidth = 70;

    explicit SubClassViewController(QObject *parent = nullptr);

    void setDelegate(SubClassViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QList<SubClassEntity> dataArray() const { return m_dataArray; }
    void setDataArray(const QList<SubClassEntity> &dataArray) { m_dataArray = dataArray; }
    int index() const { return m_index; }
    platform::TableView *classTable();

    int numberOfRowsInSection(platform::TableView *table, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QList<SubClassEntity> m_dataArray;
    QPointer<platform::TableView> m_classTable;
    SubClassViewControllerDelegate m_delegate;
    int m_index = 0;
};
