#include "letters/DepartmentTableViewController.h"

#include "letters/ChannelWithAllCell.h"
#include "letters/InterActiveViewController.h"
#include "letters/LdxxLook.h"
#include "letters/WriteViewController.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

using namespace platform;

DepartmentTableViewController::DepartmentTableViewController(QObject *parent)
    : ViewController(parent)
{
}

void DepartmentTableViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::pageBackground());
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("选择部门"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &DepartmentTableViewController::actionback);

    const double top = m_navigationBar->frame().bottom();
    m_table = new TableView(QRectF(0, top, Screen::width(), Screen::height() - top), view());
    m_table->setBackgroundColor(Qt::transparent);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
}

int DepartmentTableViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataList.size());
}

TableViewCell *DepartmentTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("reuseIdentifier");
    auto *cell = qobject_cast<ChannelWithAllCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new ChannelWithAllCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setImage()->setHidden(true);
        cell->setName()->setFrame(28, 23, 200, 30);
    }
    cell->setName()->setText(Values::textOf(m_dataList.value(indexPath.row).toMap(), QStringLiteral("groupname")));
    return cell;
}

double DepartmentTableViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return InterActiveViewController::rowHeight;
}

void DepartmentTableViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    auto *form = new WriteViewController;
    form->setSysid(m_sysid);
    form->setGroupid(Values::textOf(m_dataList.value(indexPath.row).toMap(), QStringLiteral("groupid")));
    LdxxLook::push(*this, form);
}

void DepartmentTableViewController::actionback()
{
    LdxxLook::pop(*this);
}
