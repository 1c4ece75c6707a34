#include "lookups/LookupHistoryViewController.h"

#include "lookups/LookupListPaging.h"
#include "lookups/LookupNavigation.h"
#include "lookups/LookupPagedList.h"
#include "lookups/LookupRows.h"

#include "util/CommonUtil.h"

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
    return m_paging && m_paging->isGettingmore();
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

    m_list = new LookupPagedList([this](const QVariantMap &params, LookupService::Success success,
                                        LookupService::Failed failed) { request(params, std::move(success), std::move(failed)); },
                                 QStringLiteral("accountinfo"), QStringLiteral("accumulationid"), this);
    m_list->setFields({{QStringLiteral("account"), m_gjjzh},
                       {QStringLiteral("accumulationid"), m_gjjinfoId},
                       {QStringLiteral("url"), url()},
                       {QStringLiteral("pagesize"), pageSize()}});
    connect(m_list, &PagedListLoader::pageReady, this, [this](PagedListLoader::Kind kind) {
        if (kind == PagedListLoader::Kind::Refresh)
            firstPageAnswered();
    });
    requestGJJZH();
}

void LookupHistoryViewController::requestGJJZH(const QString &mode)
{
    m_list->load(mode == QLatin1String("MORE") ? PagedListLoader::Kind::More : PagedListLoader::Kind::Refresh);
}

void LookupHistoryViewController::firstPageAnswered()
{
    if (m_pageBuilt) {
        m_storyTable->reloadData();
        return;
    }
    m_pageBuilt = true;
    const double top = buildPage(m_list->firstReply());
    m_storyTable = new TableView(QRectF(0, top, Screen::width(), Screen::height() - top));
    view()->addSubview(m_storyTable);
    m_storyTable->setBackgroundColor(Qt::transparent);
    m_storyTable->setDataSource(this);
    m_storyTable->setDelegate(this);
    m_paging = new LookupListPaging(m_list, m_storyTable, Values::intValue(pageSize()), [this] { dragToGetMore(); }, this);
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

void LookupHistoryViewController::dragToGetMore()
{
    if (m_delegate.dragToGetMore) {
        m_delegate.dragToGetMore();
        return;
    }
    requestGJJZH(QStringLiteral("MORE"));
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
    m_paging->cellRequested(indexPath.row);
    TableViewCell *cell = cellForRow(table, m_list->rows().at(indexPath.row));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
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
