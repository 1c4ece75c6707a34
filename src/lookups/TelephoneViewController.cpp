/*
 * Shows a hotline category as a paged table. viewDidLoad builds the views, then the
 * LookupPagedList that fetches and holds the rows, then the PagedTableBinding that ties list and
 * table together, and starts the first load last. Refresh and load-more both come back through
 * requestInfoList, and the table methods read the list's rows directly. The getters that depend on
 * the list or the binding answer with empty values until viewDidLoad has made them.
 */
#include "lookups/TelephoneViewController.h"

#include "lookups/HMTDetailViewController.h"
#include "lookups/LookupNavigation.h"
#include "lookups/LookupPagedList.h"
#include "lookups/TelephoneCell.h"
#include "lookups/TelephoneService.h"

#include "scaffold/PagedTableBinding.h"
#include "util/CommonUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

using namespace platform;

TelephoneViewController::TelephoneViewController(const QString &itemUrl, const QString &itemId, const QString &itemName,
                                                 const QString &HMTDetailUrl, QObject *parent)
    : ViewController(parent)
    , m_itemUrl(itemUrl)
    , m_itemId(itemId)
    , m_itemName(itemName)
    , m_HMTDetailUrl(HMTDetailUrl)
{
}

QString TelephoneViewController::max_id() const
{
    return m_list ? m_list->maxId() : QString();
}

QList<QVariantMap> TelephoneViewController::dataListArray() const
{
    // The table gets its data source before the list exists. The empty answer then means no rows,
    // so no cell is asked for while m_list and m_binding are still null.
    return m_list ? m_list->rows() : QList<QVariantMap>();
}

bool TelephoneViewController::isGettingmore() const
{
    return m_binding && m_binding->isGettingMore();
}

void TelephoneViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    const double height = Screen::height();
    const QColor grey = CommonUtil::colorWithHexString(QStringLiteral("#f8f8f8"));
    view()->setBackgroundColor(grey);
    m_navigationBar = new HMTCXNavigationBar(QStringLiteral("hmt_nvbackcolor"), QStringLiteral("hmt_backhomeButton.png"), std::nullopt,
                                             std::nullopt);
    m_navigationBar->titleLabel()->setText(m_itemName);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &TelephoneViewController::actionBack);
    view()->addSubview(m_navigationBar);

    m_telephoneTableView = new TableView(QRectF(0, 64, width, height - 64));
    view()->addSubview(m_telephoneTableView);
    m_telephoneTableView->setBackgroundColor(grey);
    m_telephoneTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_telephoneTableView->setDataSource(this);
    m_telephoneTableView->setDelegate(this);

    m_rightGesture = new SwipeGestureRecognizer(view());
    m_rightGesture->setDirection(SwipeGestureRecognizer::Direction::Right);
    connect(m_rightGesture, &GestureRecognizer::triggered, this, &TelephoneViewController::actionBack);

    m_list = new LookupPagedList(
        [](QObject *owner, const QVariantMap &params, LookupService::Success<LookupPageReply> success, LookupService::Failed failed) {
            // The service is a temporary that is gone when this function returns. Whatever has to
            // last until the reply belongs to the owner or to the callbacks moved in here.
            TelephoneService(owner).requestTelephoneInterface(params, std::move(success), std::move(failed));
        },
        QStringLiteral("telephoneid"), this);
    // Blank values are left out; the service then posts them empty and uses its own path.
    m_list->setFields({{QStringLiteral("itemid"), m_itemId}, {QStringLiteral("url"), m_itemUrl}, {QStringLiteral("pagesize"), pageSize()}});
    m_binding = new PagedTableBinding(m_list, m_telephoneTableView, this);
    m_refreshControl = new RefreshControl;
    m_refreshControl->setTintColor(Qt::gray);
    m_binding->setRefreshControl(m_refreshControl);
    m_binding->setRefreshAction([this] { pullToRefresh(); });
    // The number is read from the same text that is posted as "pagesize", so the binding and the
    // server work with one page size, here 8.
    m_binding->loadMoreAtLastRow(Values::intValue(pageSize()));
    m_binding->setMoreAction([this] { dragToGetMore(); });
    // Comes last because the request needs the fields set above, and the binding must already be
    // attached to show its outcome.
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void TelephoneViewController::requestInfoList(PagedListLoader::Kind kind)
{
    m_list->load(kind);
}

void TelephoneViewController::pullToRefresh()
{
    requestInfoList(PagedListLoader::Kind::Refresh);
}

void TelephoneViewController::dragToGetMore()
{
    requestInfoList(PagedListLoader::Kind::More);
}

void TelephoneViewController::actionBack()
{
    LookupNavigation::pop(*this);
}

int TelephoneViewController::numberOfRowsInSection(TableView *, int)
{
    return int(dataListArray().size());
}

TableViewCell *TelephoneViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    // Tells the binding which row is being shown. Without this call it could not notice the last
    // row, and the next page would not be asked for.
    m_binding->cellRequested(indexPath.row);
    const QString identifier = QStringLiteral("TelephoneCell");
    auto *cell = qobject_cast<TelephoneCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new TelephoneCell(identifier);
    // The index is in range because numberOfRowsInSection counts these same rows; at() does not
    // tolerate one beyond the end.
    const QVariantMap entry = m_list->rows().at(indexPath.row);
    // A dequeued cell still carries another organisation's content, so all three parts are set on
    // each pass, even when the entry has no value for one.
    cell->organNameLabel()->setText(Values::textOf(entry, QStringLiteral("telephonename")));
    cell->numberLabel()->setText(Values::textOf(entry, QStringLiteral("landlinenumber")));
    cell->iconImage()->setImageWithURL(QUrl(Values::textOf(entry, QStringLiteral("telephoneimage"))));
    return cell;
}

double TelephoneViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 65;
}

void TelephoneViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Unlike at(), value() gives an empty map for a row that is no longer there, and the detail
    // page would then open with an empty id and name.
    const QVariantMap entry = m_list->rows().value(indexPath.row);
    LookupNavigation::push(*this, new HMTDetailViewController(Values::textOf(entry, QStringLiteral("telephoneid")), m_HMTDetailUrl,
                                                              Values::textOf(entry, QStringLiteral("telephonename"))));
}
