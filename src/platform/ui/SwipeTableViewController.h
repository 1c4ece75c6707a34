#pragma once

#include "platform/ui/SwipeTableViewCell.h"
#include "platform/ui/SwipeTableViewCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace platform {

class TableView;

// A screen of one table whose rows are swipe cells: it is the table's data source and
// delegate and the cells' delegate, keeps at most one row's menu open, holds the table still
// while a menu is open, and closes the menu, animated, when the user touches anywhere outside
// that row (a touch inside the table goes no further). Subclasses give the rows and answer the
// more choice; the delete choice ends the editing state and sends the row behind the others.
class SwipeTableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate,
                                 public SwipeTableViewCellDelegate
{
    Q_OBJECT
public:
    explicit SwipeTableViewController(QObject *parent = nullptr);
    ~SwipeTableViewController() override;

    TableView *tableView();
    bool isEditing() const { return m_editing; }
    SwipeTableViewCell *cellDisplayingMenuOptions() const { return m_cellDisplayingMenuOptions; }

    void contextMenuDidHideInCell(SwipeTableViewCell *cell) override;
    void contextMenuDidShowInCell(SwipeTableViewCell *cell) override;
    void contextMenuWillHideInCell(SwipeTableViewCell *cell) override;
    void contextMenuWillShowInCell(SwipeTableViewCell *cell) override;
    bool shouldShowMenuOptionsViewInCell(SwipeTableViewCell *cell) override;
    bool answersContextMenuCellDidSelectDeleteOption() const override { return true; }
    void contextMenuCellDidSelectDeleteOption(SwipeTableViewCell *cell) override;

protected:
    void loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditing(bool editing);

    QPointer<TableView> m_tableView;
    QPointer<SwipeTableViewCell> m_cellDisplayingMenuOptions;
    bool m_editing = false;
    bool m_menuAnimating = false;
};

} // namespace platform
