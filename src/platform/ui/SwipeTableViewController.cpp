#include "platform/ui/SwipeTableViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/SwipeTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

SwipeTableViewController::SwipeTableViewController(QObject *parent)
    : ViewController(parent)
{
}

SwipeTableViewController::~SwipeTableViewController()
{
    setEditing(false);
}

void SwipeTableViewController::loadView()
{
    auto *root = new View(QRectF(QPointF(), QSizeF(Screen::size())));
    m_tableView = new TableView(root->bounds(), root);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // The table fills the screen's view whatever frame the owner gives it.
    root->installEventFilter(this);
    setView(root);
}

TableView *SwipeTableViewController::tableView()
{
    view();
    return m_tableView;
}

void SwipeTableViewController::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    if (m_tableView)
        m_tableView->setScrollEnabled(!editing);
    if (editing)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void SwipeTableViewController::contextMenuDidShowInCell(SwipeTableViewCell *cell)
{
    m_cellDisplayingMenuOptions = cell;
    setEditing(true);
}

void SwipeTableViewController::contextMenuDidHideInCell(SwipeTableViewCell *)
{
    m_cellDisplayingMenuOptions = nullptr;
    m_menuAnimating = false;
    setEditing(false);
}

void SwipeTableViewController::contextMenuWillHideInCell(SwipeTableViewCell *)
{
    m_menuAnimating = true;
}

void SwipeTableViewController::contextMenuWillShowInCell(SwipeTableViewCell *)
{
}

bool SwipeTableViewController::shouldShowMenuOptionsViewInCell(SwipeTableViewCell *)
{
    return m_editing && !m_menuAnimating;
}

void SwipeTableViewController::contextMenuCellDidSelectDeleteOption(SwipeTableViewCell *cell)
{
    m_cellDisplayingMenuOptions = nullptr;
    setEditing(false);
    cell->lower();
}

bool SwipeTableViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The type goes first: a view in its destructor still sends events, and must not be cast.
    if (event->type() == QEvent::Resize && watched == view()) {
        if (m_tableView)
            m_tableView->setFrame(view()->bounds());
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || !m_editing || !watched->isWidgetType())
        return false;
    SwipeTableViewCell *open = m_cellDisplayingMenuOptions;
    if (!open)
        return false;
    // A touch travels up through the views it is offered to; where it lands is what counts.
    const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    auto lands = [global](QWidget *view) { return view->isVisible() && view->rect().contains(view->mapFromGlobal(global)); };
    if (lands(open))
        return false;
    if (!m_menuAnimating) {
        m_menuAnimating = true;
        open->setMenuOptionsViewHidden(true, true);
    }
    return m_tableView && lands(m_tableView);
}

} // namespace platform
