/*
 * Shows a paged list of matters and leads on to a matter or to the search. requestFirstData() puts
 * up a hud and refreshes m_list; m_binding then reports to pageCame() or pageFailed(), which draw
 * the first page or its message and close the hud. The table reads its rows directly from m_list,
 * so no second copy has to be kept in step. The static members matterCell() and openMatter() also
 * serve the search screen, which gives both screens the same cells and the same way into a matter.
 */
#include "letters/ThingTableViewController.h"

#include "letters/LdxxLook.h"
#include "letters/ThingArticalViewController.h"
#include "letters/ThingSelectViewController.h"
#include "letters/ThingTableViewCell.h"
#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "scaffold/PagedTableBinding.h"
#include "util/PortalReply.h"
#include "widgets/TopView.h"

using namespace platform;

ThingTableViewController::ThingTableViewController(QObject *parent)
    : ViewController(parent)
{
}

void ThingTableViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("办件列表"), QStringLiteral("BMFWsearch.png"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &ThingTableViewController::actionback);
    connect(m_navigationBar->extraButton(), &Button::touchUpInside, this, &ThingTableViewController::searchBtnAction);

    m_resourceTable = new TableView(QRectF(0, 64, Screen::width(), Screen::height() - 64), view());
    m_resourceTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_resourceTable->setShowsVerticalScrollIndicator(false);
    m_resourceTable->setBackgroundColor(Qt::transparent);
    m_resourceTable->setDataSource(this);
    m_resourceTable->setDelegate(this);
    m_binding = new PagedTableBinding(m_list, m_resourceTable, this);
    m_binding->addLoadMoreControl();
    m_binding->pageShown = [this](PagedListLoader::Kind kind, bool) { pageCame(kind); };
    m_binding->failed = [this](PagedListLoader::Kind kind, const Failure &failure) { pageFailed(kind, failure); };

    // Comes last because the answer is handled with the table and the binding made above.
    requestFirstData();
    m_keyword = QStringLiteral("");
}

void ThingTableViewController::keyword(const QString &text)
{
    m_keyword = text;
    requestFirstData();
}

void ThingTableViewController::searchBtnAction()
{
    auto *search = new ThingSelectViewController;
    search->setPage(m_list->page());
    // With the system id and the own-matters flag copied, the search covers the same set of
    // matters as this list.
    search->setSysid(m_list->sysid());
    search->setIsMyThing(m_list->isMyThing());
    // The search screen holds this callback and might outlive the list. The QPointer turns null
    // when the list is destroyed, and the call then does nothing.
    const QPointer<ThingTableViewController> self(this);
    search->setDelegate({[self](const QString &text) {
        if (self)
            self->keyword(text);
    }});
    LdxxLook::push(*this, search);
}

void ThingTableViewController::requestFirstData()
{
    // The hud is in place before the request starts, so pageCame() and pageFailed() have one to
    // close however soon the answer comes.
    m_hud = LdxxLook::addHud(*this);
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    m_hud->show(true);
    m_list->setKeyword(m_keyword);
    m_list->refresh();
}

void ThingTableViewController::pageCame(PagedListLoader::Kind kind)
{
    if (kind == PagedListLoader::Kind::More) {
        // A reply without "hasmore" is kept as the text "(null)", which tells it from one that
        // sent an empty value. The hud and the message label belong to the first page, so nothing
        // else is done here.
        m_isMore = m_list->lastPage().hasmore.value_or(QStringLiteral("(null)"));
        return;
    }
    responceFirstData();
    // m_hud is a QPointer and turns null once the hud is deleted, hence the test before each use
    // in the answer handlers.
    if (m_hud)
        m_hud->hide(true, LdxxLook::outcomeSeconds);
}

void ThingTableViewController::pageFailed(PagedListLoader::Kind kind, const Failure &failure)
{
    // A reply that does not read is a page without rows.
    if (PortalReply::isUnusableAnswer(failure))
        return pageCame(kind);
    // Only a first page has put up a hud, so a further page that fails shows no message here.
    if (kind == PagedListLoader::Kind::Refresh && m_hud)
        LdxxLook::showOutcome(m_hud, QStringLiteral("请求超时"));
}

void ThingTableViewController::responceFirstData()
{
    if (!m_list->rows().isEmpty()) {
        m_isMore = m_list->lastPage().hasmore.value_or(QStringLiteral("(null)"));
        if (m_alertLabel)
            m_alertLabel->removeFromSuperview();
    } else {
        // The label is made for the first empty page and used again for later ones; should it have
        // been destroyed, the QPointer is null and a new one is made.
        if (!m_alertLabel) {
            m_alertLabel = new Label(QRectF(0, 84, 320, 50));
            m_alertLabel->setTextColor(Qt::gray);
            m_alertLabel->setBackgroundColor(Qt::transparent);
            m_alertLabel->setFont(Font::systemFontOfSize(18));
            m_alertLabel->setTextAlignment(Qt::AlignCenter);
        }
        m_alertLabel->setText(m_list->lastPage().message);
        // Added on each empty page because the branch above takes the label off the view when rows
        // come. The show() that follows matters since Qt hides a widget that is given a new
        // parent.
        view()->addSubview(m_alertLabel);
        m_alertLabel->show();
    }
    m_resourceTable->reloadData();
}

void ThingTableViewController::requestMoreData()
{
    m_list->setKeyword(m_keyword);
    m_list->more();
}

void ThingTableViewController::actionback()
{
    LdxxLook::pop(*this);
}

int ThingTableViewController::numberOfRowsInSection(TableView *, int)
{
    // The count and the cells both come from the live list, so the table has to be reloaded
    // whenever those rows change.
    return int(m_list->rows().size());
}

TableViewCell *ThingTableViewController::matterCell(TableView *table, const QList<QVariantMap> &rows, int row)
{
    const QString identifier = QStringLiteral("ThingTableViewCell");
    // The cast gives null both when no cell is waiting for reuse and when the waiting one has
    // another class; either way a new cell is made below. New and reused cells are then filled
    // alike, so no text of an earlier row stays.
    auto *cell = qobject_cast<ThingTableViewCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new ThingTableViewCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
    }
    cell->setCellData(rows, row);
    return cell;
}

TableViewCell *ThingTableViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    return matterCell(table, m_list->rows(), indexPath.row);
}

double ThingTableViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return rowHeight;
}

void ThingTableViewController::openMatter(ViewController &screen, const QVariantMap &row)
{
    auto *matter = new ThingArticalViewController;
    // The id is set before the push, so the matter's screen already has it when its view loads.
    matter->setTransactid(Values::textOf(row, QStringLiteral("id")));
    LdxxLook::push(screen, matter);
}

void ThingTableViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    // A row outside the list gives an empty map, and so a matter opened without an id from the
    // list.
    openMatter(*this, m_list->rows().value(indexPath.row));
}
