/*
 * Runs an account history page whose address, service, figures and row cells come from a subclass.
 * viewDidLoad sets up a hidden table, a paged list and the binding between them, then asks for the
 * first page. The first usable or unreadable answer reaches firstPageAnswered, which has the
 * subclass lay out the figures and then shows the table below them. Later pages are asked for
 * through cellRequested and dragToGetMore. The list holds the rows, and the accessors read them
 * from there.
 */
#include "lookups/LookupHistoryViewController.h"

#include "lookups/LookupNavigation.h"
#include "lookups/LookupPagedList.h"
#include "lookups/LookupRows.h"

#include "scaffold/PagedTableBinding.h"
#include "util/CommonUtil.h"
#include "util/PortalReply.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;

LookupHistoryViewController::LookupHistoryViewController(const QString &title, QObject *parent)
    : ViewController(parent)
    , m_title(title)
{
}

QString LookupHistoryViewController::max_id() const
{
    // The list exists only after viewDidLoad, so this and the accessors below answer with empty
    // values before then.
    return m_list ? m_list->maxId() : QString();
}

QVariantMap LookupHistoryViewController::jsonDic() const
{
    return m_list ? m_list->firstReply() : QVariantMap();
}

QList<QVariantMap> LookupHistoryViewController::infoArray() const
{
    return m_list ? m_list->rows() : QList<QVariantMap>();
}

bool LookupHistoryViewController::isGettingmore() const
{
    return m_binding && m_binding->isGettingMore();
}

void LookupHistoryViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_navigationBar = new GJJCXNavigationBar(QStringLiteral("gjj_nvbackcolor"), QStringLiteral("gjj_backhomeButton.png"), std::nullopt,
                                             std::nullopt);
    m_navigationBar->titleLabel()->setText(m_title);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &LookupHistoryViewController::actionBack);
    view()->addSubview(m_navigationBar);

    // The list knows no service of its own: it calls back into request(), where the subclass picks
    // one. The owner and both callbacks are passed on unchanged.
    m_list = new LookupPagedList(
        [this](QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success, LookupService::Failed failed) {
            request(owner, params, std::move(success), std::move(failed));
        },
        QStringLiteral("accumulationid"), this);
    // The values are copied into the list here, so the account and its id must be set before the
    // view loads. Setting them later does not change what the list sends.
    m_list->setFields({{QStringLiteral("account"), m_gjjzh},
                       {QStringLiteral("accumulationid"), m_gjjinfoId},
                       {QStringLiteral("url"), url()},
                       {QStringLiteral("pagesize"), pageSize()}});
    // The list goes on the page once the first reply has laid out the figures above it.
    m_storyTable = new TableView(QRectF(), view());
    m_storyTable->setHidden(true);
    m_storyTable->setBackgroundColor(Qt::transparent);
    // The rows' separators run from edge to edge.
    m_storyTable->setSeparatorLeftInset(0);
    m_storyTable->setDataSource(this);
    m_storyTable->setDelegate(this);
    m_binding = new PagedTableBinding(m_list, m_storyTable, this);
    // The page size is kept as text for the request, and "8" becomes the number 8 for the binding.
    m_binding->loadMoreAtLastRow(Values::intValue(pageSize()));
    m_binding->setMoreAction([this] { dragToGetMore(); });
    m_binding->pageShown = [this](PagedListLoader::Kind kind, bool) {
        if (kind == PagedListLoader::Kind::Refresh)
            firstPageAnswered();
    };
    m_binding->failed = [this](PagedListLoader::Kind kind, const Failure &failure) { pageFailed(kind, failure); };
    // Comes last, so that the table, the binding and its callbacks are all in place when an answer
    // arrives.
    requestGJJZH();
}

void LookupHistoryViewController::requestGJJZH(PagedListLoader::Kind kind)
{
    m_list->load(kind);
}

// Acts only on a refresh whose answer could not be used. After any other failure the page stays
// unbuilt, and a later refresh can still build it.
void LookupHistoryViewController::pageFailed(PagedListLoader::Kind kind, const Failure &failure)
{
    // A first reply that does not read still builds the page.
    if (kind == PagedListLoader::Kind::Refresh && PortalReply::isUnusableAnswer(failure))
        firstPageAnswered();
}

void LookupHistoryViewController::firstPageAnswered()
{
    // The figures are laid out once. A further refresh only reloads the rows, so buildPage does
    // not add its views a second time.
    if (m_pageBuilt) {
        m_storyTable->reloadData();
        return;
    }
    m_pageBuilt = true;
    const double top = buildPage(m_list->firstReply());
    // The table takes whatever height is left: a start at 200 on a screen 568 high leaves 368.
    m_storyTable->setFrame(QRectF(0, top, Screen::width(), Screen::height() - top));
    // The table was added to the view before the figures were, so it has to be raised above them.
    view()->bringSubviewToFront(m_storyTable);
    m_storyTable->setHidden(false);
    m_storyTable->reloadData();
}

void LookupHistoryViewController::addBands(const QString &from, double historyY)
{
    const double width = Screen::width();
    const QColor band(219, 213, 208);
    const QColor bandText(101, 107, 119);
    LookupRows::joinSourceBand(LookupRows::smallLabel(view(), QRectF(0, 64, 85, 20), QStringLiteral("   信息来源："), band, bandText),
                               LookupRows::smallLabel(view(), QRectF(85, 64, width - 85, 20), from, band, bandText));
    LookupRows::smallLabel(view(), QRectF(0, historyY, width, 20), QStringLiteral("   历史记录"), band, bandText);
}

// A delegate's handler replaces the request entirely: nothing is loaded here unless the handler
// itself calls requestGJJZH with Kind::More.
void LookupHistoryViewController::dragToGetMore()
{
    if (m_delegate.dragToGetMore) {
        m_delegate.dragToGetMore();
        return;
    }
    requestGJJZH(PagedListLoader::Kind::More);
}

void LookupHistoryViewController::actionBack()
{
    LookupNavigation::pop(*this);
}

int LookupHistoryViewController::numberOfRowsInSection(TableView *, int)
{
    return int(infoArray().size());
}

TableViewCell *LookupHistoryViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Reporting the row is what lets the binding notice that the last one is being shown, so a
    // cell must not be handed out without this call.
    m_binding->cellRequested(indexPath.row);
    TableViewCell *cell = cellForRow(table, m_list->rows().at(indexPath.row));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // Rows alternate from grey at row 0 to white at row 1. The colour is set on every request, so
    // a reused cell does not keep the one from its former row.
    cell->setBackgroundColor(indexPath.row % 2 == 0 ? QColor(236, 236, 236) : QColor(Qt::white));
    return cell;
}

double LookupHistoryViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 40;
}

bool LookupHistoryViewController::shouldHighlightRowAtIndexPath(TableView *, const IndexPath &)
{
    return false;
}
