/*
 * Runs a search screen whose table is filled by paged requests. The bar's search button starts a
 * refresh through m_list and the table's load-more control asks for a further page; m_binding
 * reports either outcome to pageCame() or pageFailed(). Those two keep m_dataSoure, the rows the
 * table methods read, apart from the list's own rows, so a refused search can leave the old
 * results in place. Cells, row height and the opening of a matter are shared with
 * ThingTableViewController through its static members.
 */
#include "letters/ThingSelectViewController.h"

#include "letters/LdxxLook.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "scaffold/PagedTableBinding.h"
#include "util/PortalReply.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

ThingSelectViewController::ThingSelectViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThingSelectViewController::viewDidLoad()
{
    // The type is read only here, for the title and the placeholder, so setType() has to come
    // before the view loads.
    const bool knowledge = m_type == QStringLiteral("1");
    const double width = Screen::width();
    m_navigationBar = LdxxLook::addTopBar(*this, knowledge ? QStringLiteral("知识库查询") : QStringLiteral("办件查询"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThingSelectViewController::actionback);

    m_localSearchBar = new SearchBar(QRectF(0, 64, width, 44), view());
    m_localSearchBar->setShowsCancelButton(false);
    m_localSearchBar->setBackgroundColor(Qt::transparent);
    m_localSearchBar->setPlaceholder(knowledge ? QStringLiteral("输入关键字") : QStringLiteral("输入标题"));
    // The handler reaches the overlay through this, because the button is created only at the end
    // of this method.
    m_localSearchBar->setTextDidBeginEditing([this](SearchBar *bar) {
        bar->setShowsCancelButton(true, false);
        m_blackButton->setHidden(false);
    });
    m_localSearchBar->setCancelButtonClicked([this](SearchBar *) { endEditing(); });
    m_localSearchBar->setSearchButtonClicked([this](SearchBar *) {
        endEditing();
        requestInfoList(PagedListLoader::Kind::Refresh);
    });

    // The bar covers 64 to 108, so the table starts at 108 and takes the rest of the screen
    // height.
    const double top = m_localSearchBar->frame().bottom();
    m_searchTable = new TableView(QRectF(0, top, width, Screen::height() - top), view());
    m_searchTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_searchTable->setBackgroundColor(Palette::pageBackground());
    m_searchTable->setDataSource(this);
    m_searchTable->setDelegate(this);
    m_binding = new PagedTableBinding(m_list, m_searchTable, this);
    m_binding->addLoadMoreControl();
    m_binding->setMoreAction([this] { dragToGetMore(); });
    m_binding->pageShown = [this](PagedListLoader::Kind kind, bool) { pageCame(kind); };
    m_binding->failed = [this](PagedListLoader::Kind kind, const Failure &failure) { pageFailed(kind, failure); };

    // The overlay has the table's frame and is created after it, so while the user types it dims
    // the rows and a tap on it ends the editing instead of opening a matter. Its alpha is
    // qRound(127.5), which is 128.
    m_blackButton = new Button(m_searchTable->frame(), view());
    m_blackButton->setBackgroundColor(QColor(119, 119, 119, qRound(0.5 * 255)));
    m_blackButton->setHidden(true);
    connect(m_blackButton, &Button::touchUpInside, this, &ThingSelectViewController::hiddenBlackButton);

}

void ThingSelectViewController::endEditing()
{
    m_localSearchBar->setShowsCancelButton(false, true);
    m_localSearchBar->resignFirstResponder();
    m_blackButton->setHidden(true);
}

void ThingSelectViewController::hiddenBlackButton()
{
    endEditing();
}

void ThingSelectViewController::dragToGetMore()
{
    requestInfoList(PagedListLoader::Kind::More);
}

void ThingSelectViewController::requestInfoList(PagedListLoader::Kind kind)
{
    m_list->setKeyword(m_localSearchBar->text());
    m_list->load(kind);
}

void ThingSelectViewController::pageCame(PagedListLoader::Kind kind)
{
    const ThingListReply &page = m_list->lastPage();
    if (kind == PagedListLoader::Kind::More) {
        // Until a search has been accepted there is nothing to append to, and the further page is
        // dropped. Otherwise the rows add up: 15 shown and 15 new make 30.
        if (m_dataSoure)
            *m_dataSoure += page.rows;
    } else if (page.result != QStringLiteral("1")) {
        // The results shown stay.
        QVAlertView().showInView(view(), QStringLiteral("没有相关内容"));
    } else {
        // An accepted first page replaces the earlier rows as a whole. An empty one still gives
        // the optional a value, which tells a search without matches from no search at all.
        m_dataSoure = page.rows;
    }
    m_searchTable->reloadData();
}

void ThingSelectViewController::pageFailed(PagedListLoader::Kind kind, const Failure &failure)
{
    // A reply that does not read is a page without rows.
    if (PortalReply::isUnusableAnswer(failure))
        return pageCame(kind);
    // Only a failed search is reported; a further page that fails leaves the rows as they are and
    // shows no message.
    if (kind == PagedListLoader::Kind::Refresh)
        QVAlertView().showInView(view(), QStringLiteral("请求数据失败"));
}

// Reports to the delegate before leaving. With the delegate set by ThingTableViewController, the
// null text becomes that screen's keyword and its first page is requested again.
void ThingSelectViewController::searchBtnAction()
{
    // The screen has no field of its own to take the text from.
    if (m_delegate.keyword)
        m_delegate.keyword(QString());
    actionback();
}

void ThingSelectViewController::actionback()
{
    LdxxLook::pop(*this);
}

int ThingSelectViewController::numberOfRowsInSection(TableView *, int)
{
    return m_dataSoure ? int(m_dataSoure->size()) : 0;
}

TableViewCell *ThingSelectViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return ThingTableViewController::matterCell(table, m_dataSoure.value_or(QList<QVariantMap>()), indexPath.row);
}

double ThingSelectViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return ThingTableViewController::rowHeight;
}

void ThingSelectViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    // value() returns an empty map for a row outside the list, where indexing would be out of
    // bounds.
    ThingTableViewController::openMatter(*this, m_dataSoure.value_or(QList<QVariantMap>()).value(indexPath.row));
}
