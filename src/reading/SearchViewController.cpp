/*
 * Runs a search screen: a top bar, an optional search bar and a table fed page by page from one
 * SearchList. A search or a pull for more goes through requestInfoList(), which copies the current
 * scope, size and keyword into the list before starting it; the binding then reports pages and
 * failures back. Subclasses change the title, the search area, the source of the keyword and the
 * messages through virtual methods. The search bar and its dimming button exist together or not at
 * all.
 */
#include "reading/SearchViewController.h"

#include "scaffold/BackRule.h"
#include "columns/ItemRouter.h"
#include "columns/ListCell.h"
#include "columns/ListCellStyle.h"
#include "scaffold/PagedTableBinding.h"

#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <algorithm>

using namespace platform;

SearchViewController::SearchViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
    , m_searchList(new SearchList(this))
{
}

void SearchViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(232, 232, 232));
    m_searchList->setRows({});
    m_num = QStringLiteral("20");
    // Sets the counter back to page "1" with no keyword; nothing is requested until
    // requestInfoList() runs.
    m_searchList->newSearch(QString());

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->titleLabel()->setText(titleText());
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SearchViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);

    // Has to come after the top bar is placed, because the search bar is positioned from its lower
    // edge. The call also decides whether m_localSearchBar exists, which is tested further down.
    const QRectF tableFrame = buildSearchArea();
    m_tableView = new TableView(tableFrame, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(Palette::pageBackground());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_binding = new PagedTableBinding(m_searchList, m_tableView, this);
    m_binding->addLoadMoreControl();
    m_binding->setMoreAction([this] { requestInfoList(PagedListLoader::Kind::More); });
    // The count is taken once, before the loop, and is zero afterwards: a page with two empty
    // groups shows the message twice, and the next page starts afresh.
    m_binding->pageShown = [this](PagedListLoader::Kind, bool) {
        for (int group = m_searchList->takeEmptyGroups(); group > 0; --group)
            showMessage(emptyGroupMessage());
    };
    // A refusal says nothing; any other failure, an unreadable page among them, says the search
    // failed. What shows and the page counter stay.
    m_binding->failed = [this](PagedListLoader::Kind, const Failure &failure) {
        if (failure.reason != Failure::Reason::ErrorCode)
            showMessage(failedMessage);
    };

    // Without a search bar there is no editing to cover the table for, so the dimming button is
    // not made.
    if (!m_localSearchBar)
        return;
    // Made after the table and with its frame, so that it covers the rows while the user types; a
    // tap on it ends the editing.
    m_blackButton = new Button(tableFrame, view());
    m_blackButton->setBackgroundColor(QColor(119, 119, 119));
    m_blackButton->setAlpha(0.5);
    m_blackButton->hide();
    connect(m_blackButton, &Button::touchUpInside, this, &SearchViewController::hiddenBlackButton);
}

QString SearchViewController::titleText() const
{
    return QStringLiteral("搜索");
}

QRectF SearchViewController::buildSearchArea()
{
    // Leaves a gap of 7 above and below the bar. If the top bar ended at 64, the search bar would
    // run from 71 to 111 and the table would start at 118, taking the rest of the screen.
    m_localSearchBar = new SearchBar(QRectF(10, m_navigationBar->frame().bottom() + 7, Screen::width() - 20, 40), view());
    m_localSearchBar->setShowsCancelButton(false);
    m_localSearchBar->setBackgroundColor(Qt::transparent);
    m_localSearchBar->setPlaceholder(QStringLiteral("请输入关键字"));
    m_localSearchBar->setBackgroundImage(Image::named(QStringLiteral("BaseTableBarNvbackcolor")));
    // The dimming button does not exist yet at this point; the handler uses it only when editing
    // begins, after viewDidLoad() has made it.
    m_localSearchBar->setTextDidBeginEditing([this](SearchBar *bar) {
        bar->setShowsCancelButton(true, false);
        m_blackButton->show();
    });
    m_localSearchBar->setCancelButtonClicked([this](SearchBar *) { hiddenBlackButton(); });
    m_localSearchBar->setSearchButtonClicked([this](SearchBar *) { searchBarSearchButtonClicked(); });
    const double top = m_localSearchBar->frame().bottom() + 7;
    return QRectF(0, top, Screen::width(), Screen::height() - m_localSearchBar->frame().bottom() - 7);
}

QString SearchViewController::searchText() const
{
    // A screen without a bar searches for an empty text unless it overrides this.
    return m_localSearchBar ? m_localSearchBar->text() : QString();
}

void SearchViewController::clearSearchText()
{
    if (m_localSearchBar)
        m_localSearchBar->setText(QString());
}

QString SearchViewController::emptyGroupMessage() const
{
    return noResultsMessage;
}

void SearchViewController::hiddenBlackButton()
{
    // Needs a screen with its own search bar, since bar and dimming button are used without a
    // test. The calls to it here come from those two controls.
    m_localSearchBar->setShowsCancelButton(false, true);
    m_localSearchBar->resignFirstResponder();
    m_blackButton->hide();
}

void SearchViewController::searchBarSearchButtonClicked()
{
    // Ends the editing first, so that the table is uncovered when the results arrive. The bar's
    // text is not changed by this and is read for the request afterwards.
    hiddenBlackButton();
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void SearchViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void SearchViewController::dragToGetMore()
{
    // Needs the binding, so it may be called only once the view has loaded.
    m_binding->dragToGetMore();
}

LoadMoreControl *SearchViewController::loadMoreControl() const
{
    // The control is looked up among the table's children rather than kept in a field; the result
    // is null before the table exists.
    return m_tableView ? m_tableView->findChild<LoadMoreControl *>() : nullptr;
}

void SearchViewController::requestInfoList(PagedListLoader::Kind kind)
{
    // A resource id that counts as empty is replaced by an empty text before it is sent.
    if (StringUtil::isEmpty(m_resourceid, true))
        m_resourceid = QString();
    // Goes through the two virtual methods, so a subclass clears its own keyword instead of a
    // search bar.
    if (StringUtil::isEmpty(searchText(), true))
        clearSearchText();
    // Scope and page size are set before either branch starts a request, because the list builds
    // the request fields from them.
    m_searchList->setScope(m_type, m_resourceid);
    m_searchList->setNum(m_num);
    if (kind == PagedListLoader::Kind::Refresh) {
        // Must come before refresh(): it puts the page back to "1", where a refresh has to start.
        m_searchList->newSearch(searchText());
        m_searchList->refresh();
    } else {
        // Leaves the page counter alone: once page "1" has been taken it stands at "2", and that
        // page is asked for.
        m_searchList->setKeyword(searchText());
        m_searchList->more();
    }
}

void SearchViewController::showMessage(const QString &text)
{
    QVAlertView().showInView(view(), text);
}

void SearchViewController::didSelectRow(const QList<TitleEntity> &list, int index)
{
    // An item without a route opens nothing, so the tap has no further effect.
    if (const auto route = ItemRouter::route(ItemRouter::search(), list, index))
        ItemRouter::open(*route, m_makers);
}

int SearchViewController::numberOfRowsInSection(TableView *, int)
{
    return int(dataSoure().size());
}

TableViewCell *SearchViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return ListCellStyle::cellFor(table, dataSoure(), indexPath.row, m_tableStyle);
}

double SearchViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Reads the same list that gives the row count, so the index is in range as long as the table
    // was reloaded after the list changed.
    return heightForListType(dataSoure().at(indexPath.row));
}

double SearchViewController::heightForListType(const TitleEntity &record)
{
    return ListCellStyle::heightForRow(record, QString(), ListCellStyle::RowHeights::ListTypeAlone);
}

void SearchViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // The selection is lifted before the item opens, so the row is not left marked behind the new
    // screen.
    table->deselectRowAtIndexPath(indexPath, true);
    didSelectRow(dataSoure(), indexPath.row);
}
