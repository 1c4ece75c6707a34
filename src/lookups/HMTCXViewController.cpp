#include "lookups/HMTCXViewController.h"

#include "lookups/CollectionFootView.h"
#include "lookups/HMTCXCell.h"
#include "lookups/HMTCXService.h"
#include "lookups/LookupNavigation.h"
#include "lookups/TelephoneViewController.h"

#include "util/CommonUtil.h"
#include "util/PortalReply.h"
#include "util/RequestParams.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/View.h"

using namespace platform;

namespace {
const QString tileIdentifier = QStringLiteral("HMTCXCell");
const QString footerIdentifier = QStringLiteral("FooterView");
} // namespace

HMTCXViewController::HMTCXViewController(const QString &resUrl, const QString &resId, const QString &resName, const QString &HMTInfoUrl,
                                         const QString &HMTDetailUrl, QObject *parent)
    : ViewController(parent)
    , m_resUrl(resUrl)
    , m_resId(resId)
    , m_resName(resName)
    , m_HMTInfoUrl(HMTInfoUrl)
    , m_HMTDetailUrl(HMTDetailUrl)
{
}

void HMTCXViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    const double height = Screen::height();
    view()->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_navigationBar = new HMTCXNavigationBar(QStringLiteral("hmt_nvbackcolor"), QStringLiteral("hmt_backhomeButton.png"), std::nullopt,
                                             std::nullopt);
    m_navigationBar->titleLabel()->setText(m_resName);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &HMTCXViewController::actionBack);
    view()->addSubview(m_navigationBar);

    auto *layout = new CollectionViewFlowLayout;
    layout->setItemSize(QSizeF(146.5, 64));
    layout->setSectionInset(QMarginsF(8.5, 9, 8.5, 9));
    layout->setMinimumLineSpacing(9);
    layout->setFooterReferenceSize(QSizeF(width, 45));
    m_collectionTable = new CollectionView(QRectF(0, 64, width, height - 64), layout);
    view()->addSubview(m_collectionTable);
    m_collectionTable->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#f8f8f8")));
    m_collectionTable->registerClass<HMTCXCell>(tileIdentifier);
    m_collectionTable->registerClassForSupplementaryViewOfKind<CollectionFootView>(CollectionView::elementKindSectionFooter,
                                                                                   footerIdentifier);
    m_collectionTable->setDataSource(this);
    m_collectionTable->setDelegate(this);
    // Pulled even when empty: a failed request is asked again.
    m_collectionTable->setAlwaysBounceVertical(true);
    m_refreshControl = new RefreshControl;
    connect(m_refreshControl, &RefreshControl::valueChanged, this, &HMTCXViewController::requestHmtList);
    m_collectionTable->addSubview(m_refreshControl);
    requestHmtList();
}

void HMTCXViewController::requestHmtList()
{
    QVariantMap params;
    RequestParams::putUnlessBlank(params, QStringLiteral("resourceid"), m_resId);
    params.insert(QStringLiteral("url"), StringUtil::isEmpty(m_resUrl, true) ? QString() : m_resUrl);
    HMTCXService(this).requestHMTCXInterface(
        params,
        [this](const LookupPageReply &reply) {
            m_refreshControl->endRefreshing();
            showCategories(reply.rows);
        },
        [this](const Failure &failure) {
            m_refreshControl->endRefreshing();
            // A reply that does not read lists no category.
            if (PortalReply::isUnusableAnswer(failure))
                showCategories({});
        });
}

void HMTCXViewController::showCategories(const QList<QVariantMap> &categories)
{
    m_dataArray.clear();
    for (const QVariantMap &category : categories)
        m_dataArray.append(category);
    m_collectionTable->reloadData();
}

void HMTCXViewController::actionBack()
{
    LookupNavigation::pop(*this);
}

int HMTCXViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_dataArray.size());
}

CollectionViewCell *HMTCXViewController::cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath)
{
    auto *cell = static_cast<HMTCXCell *>(view->dequeueReusableCellWithReuseIdentifier(tileIdentifier, indexPath));
    const QVariantMap category = m_dataArray.value(indexPath.item()).toMap();
    cell->nameLabel()->setText(Values::textOf(category, QStringLiteral("itemname")));
    cell->flagImage()->setImageWithURL(QUrl(Values::textOf(category, QStringLiteral("itemimage"))));
    return cell;
}

CollectionReusableView *HMTCXViewController::viewForSupplementaryElementOfKind(CollectionView *view, const QString &kind,
                                                                               const IndexPath &indexPath)
{
    if (kind != CollectionView::elementKindSectionFooter)
        return nullptr;
    return view->dequeueReusableSupplementaryViewOfKind(kind, footerIdentifier, indexPath);
}

void HMTCXViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    const QVariantMap category = m_dataArray.value(indexPath.item()).toMap();
    LookupNavigation::push(*this, new TelephoneViewController(m_HMTInfoUrl, Values::textOf(category, QStringLiteral("itemId")),
                                                              Values::textOf(category, QStringLiteral("itemname")), m_HMTDetailUrl));
}
