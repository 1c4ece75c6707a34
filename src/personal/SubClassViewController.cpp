/*
 * Shows m_dataArray as a column of cells and marks the row m_index as chosen. A tap moves m_index,
 * tells the delegate and redraws the table. setDataArray only stores the list: whoever calls it
 * after the table is built must reload classTable(), and m_index keeps its value.
 */
#include "personal/SubClassViewController.h"

#include "personal/SubClassCell.h"
#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"
#include "widgets/TopView.h"

using namespace platform;

namespace {
const QString subClassCellIdentifier = QStringLiteral("SubClassCell");
} // namespace

SubClassViewController::SubClassViewController(QObject *parent)
    : ViewController(parent)
{
}

void SubClassViewController::viewDidLoad()
{
    view()->setBackgroundColor(Qt::white);
    const QRectF tableFrame(0, 0, paneWidth, Screen::height() - TopView::height);
    m_classTable = new TableView(tableFrame, view());
    m_classTable->setBackgroundColor(Qt::white);
    m_classTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_classTable->setShowsVerticalScrollIndicator(false);
    m_classTable->setDelegate(this);
    m_classTable->setDataSource(this);
    // Created after the table so that it lies over it, on the last point of the pane, from x = 69
    // to 70.
    auto *divider = new View(QRectF(tableFrame.right() - 1, tableFrame.y(), 1, tableFrame.height()), view());
    divider->setBackgroundColor(QColor(170, 170, 170));
    m_classTable->reloadData();
}

// Asking for view() first makes the screen build itself, so the table exists even before the pane
// has been shown.
TableView *SubClassViewController::classTable()
{
    view();
    return m_classTable;
}

int SubClassViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

double SubClassViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    // Equal to paneWidth, which makes each cell a square.
    return 70;
}

TableViewCell *SubClassViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<SubClassCell *>(table->dequeueReusableCellWithIdentifier(subClassCellIdentifier));
    if (!cell) {
        cell = new SubClassCell(TableViewCell::Style::Default, subClassCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const SubClassEntity &subClass = m_dataArray.at(indexPath.row);
    cell->titleName()->setText(subClass.classname.value_or(QString()));
    cell->titleName()->setFont(Font::systemFontOfSize(14));
    // m_index starts at 0, so the first class is marked before any tap, without a changeData call.
    // Both branches set both colours, because a recycled cell may come from a row in the other
    // state.
    if (indexPath.row == m_index) {
        cell->titleName()->setTextColor(Qt::white);
        cell->bottom()->setBackgroundColor(CommonUtil::colorWithHexString(subClass.classbgcolor.value_or(QString())));
    } else {
        cell->titleName()->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080")));
        cell->bottom()->setBackgroundColor(Qt::white);
    }
    return cell;
}

void SubClassViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Set before the delegate is called, so index() already gives the new row inside changeData.
    m_index = indexPath.row;
    if (m_delegate.changeData)
        m_delegate.changeData(indexPath);
    // Reloads everything, since the row chosen before must lose its colour too, and does so last,
    // so that data the delegate has replaced is shown.
    table->reloadData();
}
