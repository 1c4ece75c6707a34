/*
 * Ties a paged list to a table: user gestures run the refresh or more action, and the list's
 * signals come back to stop the indicators and reload the table. More can be asked for by a drag
 * control or by reaching the last row; a set m_footer turns the second on. m_gettingMore holds off
 * repeated last-row requests until an answer arrives. The answering methods check the widgets,
 * which may be absent by then.
 */
#include "scaffold/PagedTableBinding.h"

#include "util/Console.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/RefreshIndicator.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <QTimer>

using namespace platform;

PagedTableBinding::PagedTableBinding(PagedListLoader *list, IndexedScrollView *table, QObject *owner)
    : QObject(owner)
    , m_list(list)
    , m_table(table)
    , m_refreshAction([list] { list->refresh(); })
    , m_moreAction([list] { list->more(); })
{
    connect(list, &PagedListLoader::pageReady, this, &PagedTableBinding::shown);
    connect(list, &PagedListLoader::failed, this, &PagedTableBinding::listFailed);
}

void PagedTableBinding::setRefreshControl(RefreshControl *control)
{
    m_refreshControl = control;
    connect(control, &RefreshControl::valueChanged, this, &PagedTableBinding::pullToRefresh);
    m_table->addSubview(control);
}

void PagedTableBinding::addLoadMoreControl()
{
    m_loadMoreControl = new LoadMoreControl(m_table, [this] { dragToGetMore(); });
}

void PagedTableBinding::loadMoreAtLastRow(int pageSize, Footer footer)
{
    // An empty footer argument is replaced by the default, so after this call m_footer is always
    // set, which is how the other methods recognise the last-row rhythm.
    m_pageSize = pageSize;
    m_footer = footer ? std::move(footer) : Footer([](double width) { return loadingFooter(width); });
}

void PagedTableBinding::cellRequested(int listRow)
{
    // With a page size of 20 and 20 rows, the cell of row 19 asks for more. With 12 rows none
    // does, as a list shorter than one page is taken to be complete.
    const qsizetype count = rowCount();
    if (!m_footer || listRow + 1 != count || count < m_pageSize || m_gettingMore)
        return;
    // Set now, not in the delayed call, so that another request for the same cell in between
    // starts no second load.
    m_gettingMore = true;
    setFooter(m_footer(m_table->bounds().width()));
    // Not from inside the table's own cell request.
    QTimer::singleShot(0, this, &PagedTableBinding::dragToGetMore);
}

void PagedTableBinding::pullToRefresh()
{
    Console::write(QStringLiteral("Refreshing"));
    m_refreshAction();
}

void PagedTableBinding::dragToGetMore()
{
    Console::write(QStringLiteral("GettingMore"));
    m_moreAction();
}

// Reloads whether or not the rows changed. m_gettingMore needs no reset here: a refresh ends each
// dropped more with its own signal, which reaches endGetMore.
void PagedTableBinding::endRefreshing()
{
    Console::write(QStringLiteral("EndRefreshing"));
    if (m_refreshControl)
        m_refreshControl->endRefreshing();
    if (m_table)
        m_table->reloadData();
}

void PagedTableBinding::endGetMore(bool changed)
{
    Console::write(QStringLiteral("EndGetMore"));
    m_gettingMore = false;
    if (m_loadMoreControl)
        m_loadMoreControl->endLoading();
    if (!m_table)
        return;
    // New rows need a reload. Without any, the footer is taken away and the table is not reloaded,
    // since showing the last row again would ask for more once again.
    if (changed)
        m_table->reloadData();
    else if (m_footer)
        setFooter(nullptr);
}

void PagedTableBinding::shown(Kind kind, bool changed)
{
    if (kind == Kind::Refresh)
        endRefreshing();
    else
        endGetMore(changed);
    // Called last, so the callback finds the indicators stopped and the table already told to
    // reload.
    if (pageShown)
        pageShown(kind, changed);
}

void PagedTableBinding::listFailed(Kind kind, const Failure &failure)
{
    m_gettingMore = false;
    if (m_refreshControl)
        m_refreshControl->endRefreshing();
    if (m_loadMoreControl)
        m_loadMoreControl->endLoading();
    if (m_table) {
        if (m_footer)
            setFooter(nullptr);
        // The rows took the cache's first page all the same. Not after more: the reload would
        // show the last row again, which in the last-row rhythm asks for more at once.
        if (kind == Kind::Refresh && failure.isUnusableReply())
            m_table->reloadData();
    }
    if (failed)
        failed(kind, failure);
}

qsizetype PagedTableBinding::rowCount() const
{
    return m_list ? m_list->rowCount() : 0;
}

// Takes the footer off the caller's hands; null removes the current one. Deleting null does
// nothing, so clearing also works for a table of another kind.
void PagedTableBinding::setFooter(QWidget *footer)
{
    if (auto *table = qobject_cast<TableView *>(m_table.data()))
        table->setTableFooterView(footer);
    else
        delete footer; // a collection view has no footer to hold it
}

QWidget *PagedTableBinding::loadingFooter(double width, Qt::Alignment alignment)
{
    auto *footer = new View(QRectF(0, 0, width, 40));
    footer->setBackgroundColor(Qt::transparent);
    auto *label = new Label(QRectF(0, 0, 116, 40), footer);
    // Centred before the spinner is placed, which takes its x from the label. At a width of 320
    // the label starts at 102 and the spinner covers 52 to 92, leaving a gap of 10.
    label->setCenter(footer->bounds().center());
    label->setText(QStringLiteral("加载中..."));
    label->setFont(Font::fontWithName(QStringLiteral("Helvetica Neue"), 14));
    label->setTextAlignment(alignment);
    auto *spinner = new RefreshIndicator(footer);
    spinner->setFrame(label->frame().x() - 50, 0, 40, 40);
    spinner->startAnimating();
    return footer;
}
