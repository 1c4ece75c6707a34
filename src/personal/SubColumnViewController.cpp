/*
 * Shows the given columns as table rows and lets the user toggle the subscription of each. The
 * rows come from m_dataArray, which the caller sets and which takes effect at the next reload,
 * while the button image comes from MYSUBLIST through m_mySubListDao. A tap runs from the cell's
 * delegate to changeSubButtonState, which posts the request. Its success handler, subscribed,
 * writes the same change to MYSUBLIST and reloads the table, which then draws the new button.
 */
#include "personal/SubColumnViewController.h"

#include "personal/LoginDao.h"
#include "personal/SubColumnCell.h"
#include "personal/SubscribeService.h"
#include "personal/SubscriptionColumnRouter.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "util/PentharUtil.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QUrl>

using namespace platform;

namespace {
const QString subColumnCellIdentifier = QStringLiteral("SubColumnCell");
const QString subscribeType = QStringLiteral("1");
const QString cancelType = QStringLiteral("2");
} // namespace

SubColumnViewController::SubColumnViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

SubColumnViewController::~SubColumnViewController() = default;

void SubColumnViewController::viewDidLoad()
{
    // Created before the table gets its data source, because cellForRowAtIndexPath queries it for
    // each row.
    m_mySubListDao = std::make_unique<MySubListDao>();
    view()->setBackgroundColor(Qt::white);
    // The width comes from paneX, not from this view's frame: on a screen 375 wide the table is
    // 305. A pane placed at another x needs paneX changed with it.
    m_subColumnTable = new TableView(QRectF(0, 0, Screen::width() - paneX, Screen::height() - TopView::height), view());
    m_subColumnTable->setDelegate(this);
    m_subColumnTable->setDataSource(this);
    m_subColumnTable->setShowsVerticalScrollIndicator(false);
    m_subColumnTable->setBackgroundColor(Qt::white);
    m_subColumnTable->reloadData();
}

TableView *SubColumnViewController::subColumnTable()
{
    // The view is asked for first because the table is created in viewDidLoad.
    view();
    return m_subColumnTable;
}

int SubColumnViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

double SubColumnViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return 70;
}

TableViewCell *SubColumnViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<SubColumnCell *>(table->dequeueReusableCellWithIdentifier(subColumnCellIdentifier));
    if (!cell) {
        cell = new SubColumnCell(TableViewCell::Style::Default, subColumnCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    const SubListEntity &column = m_dataArray.at(indexPath.row);
    cell->setDelegate({[this](int row) { changeSubButtonState(row); }});
    cell->setTag(indexPath.row);
    cell->titleName()->setText(column.resourcename.value_or(QString()));
    cell->titleimage()->setImageWithURL(QUrl(column.cateimgurl.value_or(QString())));
    // findResource answers true when the column is not in the user's list. changeSubButtonState
    // reads it the same way, so the image and the request type must change together.
    const bool notSubscribed = m_mySubListDao->findResource(column.resourceid.value_or(QString()));
    cell->subButton()->setImageNamed(notSubscribed ? QStringLiteral("subscribe_add.png") : QStringLiteral("subscribe_cancel.png"));
    return cell;
}

void SubColumnViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    didSelectRow(m_dataArray, indexPath.row);
}

void SubColumnViewController::changeSubButtonState(int row)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    const QString loginId = LoginDao().getLoginID();
    const QString resourceId = m_dataArray.at(row).resourceid.value_or(QString());
    const QString type = m_mySubListDao->findResource(resourceId) ? subscribeType : cancelType;
    // The service is a temporary: the request belongs to this controller, and the callback holds
    // copies of resourceId and type, so the later write matches what was sent even if the rows
    // have changed meanwhile.
    SubscribeService(this).requestMybookcates(
        {{QStringLiteral("resourceid"), resourceId}, {QStringLiteral("loginid"), loginId}, {QStringLiteral("type"), type}},
        [this, resourceId, type] { subscribed(resourceId, type); }, {});
}

void SubColumnViewController::subscribed(const QString &resourceId, const QString &type)
{
    QString confirmation;
    if (type == subscribeType) {
        // If the local write fails, neither reload nor message follows.
        if (!m_mySubListDao->doInsert({resourceId, std::nullopt, PentharUtil::getTimeNow()}))
            return;
        confirmation = QStringLiteral("添加订阅");
    } else {
        if (!m_mySubListDao->cleanOFList(resourceId))
            return;
        confirmation = QStringLiteral("取消订阅");
    }
    m_subColumnTable->reloadData();
    QVAlertView().showTextInView(view(), confirmation, -20, -20);
}

void SubColumnViewController::didSelectRow(const QList<SubListEntity> &rows, int indexOfPage)
{
    if (indexOfPage >= 0 && indexOfPage < rows.size())
        SubscriptionColumnRouter::open(rows.at(indexOfPage), m_makers);
}
