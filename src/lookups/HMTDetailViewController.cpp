#include "lookups/HMTDetailViewController.h"

#include "lookups/HMTDetailCells.h"
#include "lookups/HMTWebViewController.h"
#include "lookups/HMTcontentService.h"
#include "lookups/LookupNavigation.h"

#include "util/CommonUtil.h"
#include "util/PortalReply.h"
#include "util/StringUtil.h"

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/TelephoneUrl.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"

#include <QUrl>

using namespace platform;

HMTDetailViewController::HMTDetailViewController(const QString &telephoneId, const QString &contentUrl, const QString &infoname,
                                                 QObject *parent)
    : ViewController(parent)
    , m_telephoneId(telephoneId)
    , m_contentUrl(contentUrl)
    , m_infoname(infoname)
{
}

void HMTDetailViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const QColor grey = CommonUtil::colorWithHexString(QStringLiteral("#f8f8f8"));
    view()->setBackgroundColor(grey);
    m_navigationBar = new HMTCXNavigationBar(QStringLiteral("hmt_nvbackcolor"), QStringLiteral("hmt_backhomeButton.png"), std::nullopt,
                                             std::nullopt);
    m_navigationBar->titleLabel()->setText(m_infoname);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &HMTDetailViewController::actionBack);
    view()->addSubview(m_navigationBar);

    m_detailTable = new TableView(QRectF(0, 64, Screen::width(), Screen::height() - 64));
    view()->addSubview(m_detailTable);
    m_detailTable->setBackgroundColor(grey);
    m_detailTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_detailTable->setDataSource(this);
    m_detailTable->setDelegate(this);
    requestDetail();

    m_rightGesture = new SwipeGestureRecognizer(view());
    m_rightGesture->setDirection(SwipeGestureRecognizer::Direction::Right);
    connect(m_rightGesture, &GestureRecognizer::triggered, this, &HMTDetailViewController::actionBack);
}

void HMTDetailViewController::requestDetail()
{
    HMTcontentService(this).requestContentInterface(
        {{QStringLiteral("telephoneid"), m_telephoneId}, {QStringLiteral("url"), m_contentUrl}},
        [this](const HotlineReply &reply) { showDetail(reply); },
        [this](const Failure &failure) {
            // A reply that does not read is no organisation.
            if (PortalReply::isUnusableAnswer(failure))
                showDetail(std::nullopt);
        });
}

void HMTDetailViewController::showDetail(const std::optional<HotlineReply> &detail)
{
    m_detail = detail;
    m_numberArray = detail ? detail->numbers.value_or(QStringList()) : QStringList();
    if (detail)
        m_telephoneUrl = detail->telephoneurl;
    m_detailTable->reloadData();
}

bool HMTDetailViewController::hasWebAddress() const
{
    return m_detail && !m_detail->isEmpty && !StringUtil::isEmpty(m_telephoneUrl, true);
}

int HMTDetailViewController::numberOfRowsInSection(TableView *, int)
{
    if (!m_detail || m_detail->isEmpty)
        m_rowNumber = 0;
    else
        m_rowNumber = numbers() + (hasWebAddress() ? 3 : 2);
    return m_rowNumber;
}

template<typename Cell>
Cell *HMTDetailViewController::dequeue(TableView *table, const QString &identifier)
{
    auto *cell = qobject_cast<Cell *>(table->dequeueReusableCellWithIdentifier(identifier));
    return cell ? cell : new Cell;
}

TableViewCell *HMTDetailViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    const HotlineReply &reply = *m_detail;
    if (row == 0) {
        auto *cell = dequeue<DetailFirstCell>(table, QStringLiteral("DetailFirstCell"));
        cell->iconImage()->setImageWithURL(QUrl(reply.telephoneimage));
        cell->nameLabel()->setText(reply.telephonename);
        return cell;
    }
    if (row <= numbers()) {
        auto *cell = dequeue<DetailSecondCell>(table, QStringLiteral("DetailSecondCell"));
        cell->numberLabel1()->setText(numbers() == 1 ? QStringLiteral("联系电话") : QStringLiteral("联系电话%1").arg(row));
        cell->numberLabel2()->setText(m_numberArray.at(row - 1));
        cell->setRow(row);
        cell->setDelegate({[this](int tapped) { callBtnClicked(tapped); }});
        return cell;
    }
    if (row == numbers() + 1 && hasWebAddress()) {
        auto *cell = dequeue<DetailThirdCell>(table, QStringLiteral("DetailThirdCell"));
        cell->urlLabel1()->setText(QStringLiteral("网址"));
        cell->urlLabel2()->setText(m_telephoneUrl);
        return cell;
    }
    auto *cell = dequeue<DetailFourCell>(table, QStringLiteral("DetailFourCell"));
    cell->detailLabel1()->setText(QStringLiteral("简介"));
    cell->detailLabel2()->setText(reply.telephonedetail);
    return cell;
}

double HMTDetailViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row == 0)
        return 95;
    if (indexPath.row == m_rowNumber - 1)
        return 150;
    return 65;
}

void HMTDetailViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row >= 1 && row <= numbers()) {
        callBtnClicked(row);
        return;
    }
    if (row == numbers() + 1 && hasWebAddress()) {
        auto *page = new HMTWebViewController;
        page->setWebUrl(m_telephoneUrl);
        LookupNavigation::push(*this, page);
    }
}

void HMTDetailViewController::callBtnClicked(int row)
{
    // A list that ends in "," names an empty number: there is nothing to dial.
    const QString number = m_numberArray.value(row - 1);
    if (number.trimmed().isEmpty())
        return;
    auto *alert = new AlertView(QString(), number, QStringLiteral("取消"), {QStringLiteral("拨打")});
    alert->setTag(row);
    alert->setClickedButtonAtIndex([self = QPointer(this)](AlertView *shown, int buttonIndex) {
        if (self)
            self->clickedButtonAtIndex(shown, buttonIndex);
    });
    alert->show();
    if (!alert->parent())
        alert->deleteLater();
}

void HMTDetailViewController::clickedButtonAtIndex(AlertView *alert, int buttonIndex)
{
    if (buttonIndex != 1)
        return;
    Application::sharedApplication().openURL(TelephoneUrl::forNumber(m_numberArray.value(alert->tag() - 1)));
}

void HMTDetailViewController::actionBack()
{
    LookupNavigation::pop(*this);
}
