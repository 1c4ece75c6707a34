#include "personal/MySubscriptionTableController.h"

#include "personal/LoginDao.h"
#include "personal/SubscribeService.h"
#include "personal/SubscriptionColumnRouter.h"
#include "personal/SwipeMenuCell.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QUrl>

using namespace platform;

namespace {
const QString cellIdentifier = QStringLiteral("Cell");
const QString unpinned = QStringLiteral("0");
} // namespace

MySubscriptionTableController::MySubscriptionTableController(const ScreenMakers &makers, QObject *parent)
    : SwipeTableViewController(parent)
    , m_makers(makers)
    , m_dataArray(std::make_shared<QList<SubListEntity>>())
{
}

MySubscriptionTableController::~MySubscriptionTableController() = default;

void MySubscriptionTableController::viewDidLoad()
{
    m_mySubListDao = std::make_unique<MySubListDao>();
    tableView()->setSeparatorStyle(TableView::SeparatorStyle::None);
}

int MySubscriptionTableController::numberOfRowsInSection(TableView *, int)
{
    return m_dataArray ? int(m_dataArray->size()) : 0;
}

double MySubscriptionTableController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 70;
}

TableViewCell *MySubscriptionTableController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<SwipeMenuCell *>(table->dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = new SwipeMenuCell(TableViewCell::Style::Default, cellIdentifier);
    const SubListEntity &column = m_dataArray->at(indexPath.row);
    cell->setMoreOptionsButtonTitle(column.topid == unpinned ? QStringLiteral("置顶") : QStringLiteral("取消"));
    cell->titleName()->setText(column.resourcename.value_or(QString()));
    cell->titleimage()->setImageWithURL(QUrl(column.cateimgurl.value_or(QString())), Image::named(QStringLiteral("defaulthead.png")));
    cell->setDelegate(this);
    return cell;
}

void MySubscriptionTableController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (m_dataArray)
        didSelectRow(*m_dataArray, indexPath.row);
}

void MySubscriptionTableController::didSelectRow(const QList<SubListEntity> &rows, int indexOfPage)
{
    if (indexOfPage >= 0 && indexOfPage < rows.size())
        SubscriptionColumnRouter::open(rows.at(indexOfPage), m_makers);
}

const SubListEntity *MySubscriptionTableController::recordOf(SwipeTableViewCell *cell)
{
    const std::optional<IndexPath> indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath || !m_dataArray || indexPath->row < 0 || indexPath->row >= m_dataArray->size())
        return nullptr;
    return &m_dataArray->at(indexPath->row);
}

void MySubscriptionTableController::contextMenuCellDidSelectMoreOption(SwipeTableViewCell *cell)
{
    const SubListEntity *column = recordOf(cell);
    if (!column)
        return;
    MySubListEntity rank;
    rank.resourceid = column->resourceid;
    rank.topid = column->topid == unpinned ? MySubListDao::nextRank(m_mySubListDao->getMAXorderid()) : unpinned;
    if (m_mySubListDao->doUpdate(rank) && m_delegate.placedAtTheTop)
        m_delegate.placedAtTheTop();
}

void MySubscriptionTableController::contextMenuCellDidSelectDeleteOption(SwipeTableViewCell *cell)
{
    SwipeTableViewController::contextMenuCellDidSelectDeleteOption(cell);
    const SubListEntity *column = recordOf(cell);
    if (!column)
        return;
    const QString resourceId = column->resourceid.value_or(QString());
    SubscribeService(this).requestMybookcates({{QStringLiteral("resourceid"), resourceId},
                                               {QStringLiteral("loginid"), LoginDao().getLoginID()},
                                               {QStringLiteral("type"), QStringLiteral("2")}},
                                              [this, resourceId] { unsubscribed(resourceId); }, {});
}

void MySubscriptionTableController::unsubscribed(const QString &resourceId)
{
    (void)m_mySubListDao->cleanOFList(resourceId);
    // The row is found again by its column: the list may have been redrawn meanwhile.
    for (qsizetype row = 0; row < m_dataArray->size(); ++row) {
        if (m_dataArray->at(row).resourceid == resourceId) {
            m_dataArray->removeAt(row);
            tableView()->deleteRowsAtIndexPaths({IndexPath::forRow(int(row), 0)}, TableView::RowAnimation::Left);
            return;
        }
    }
}
