#include "columns/BaseBannerViewController.h"

#include "columns/BannerService.h"
#include "columns/PictureSlider.h"
#include "columns/TitleDao.h"
#include "util/CommonUtil.h"
#include "util/FlagDao.h"
#include "util/RequestParams.h"
#include "util/StringUtil.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace platform;

BaseBannerViewController::BaseBannerViewController(const QString &bannerid, const QString &orderType,
                                                   const QString &pageSize, const QString &tableListUrl, QObject *parent)
    : ViewController(parent)
    , m_bannerid(bannerid)
    , m_orderType(orderType)
    , m_pageSize(pageSize)
    , m_tableListUrl(tableListUrl)
{
}

void BaseBannerViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_currentIndex = 0;
    view()->setFrame(m_bannerFrame);
    view()->setBackgroundColor(Qt::white);
    m_tableDataList.clear();

    m_bigImageScrollView = new ScrollView(m_bannerFrame, view());
    PictureSlider::setUp(m_bigImageScrollView, [this] { scrollViewDidScroll(); });

    m_titleLable = new Label(QRectF(13, 183, m_bigImageScrollView->bounds().width() - 100, 20), view());
    m_titleLable->setFont(Font::systemFontOfSize(14));
    m_titleLable->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    m_titleLable->setBackgroundColor(Qt::white);
    m_titleLable->setTextAlignment(Qt::AlignLeft);
    m_titleLable->setNumberOfLines(1);
    m_titleLable->setLineBreakMode(Label::LineBreakMode::TruncatingTail);

    auto *tap = new TapGestureRecognizer(m_bigImageScrollView);
    connect(tap, &GestureRecognizer::triggered, this, &BaseBannerViewController::handleSingleTapFrom);

    m_pageControl = new PageControl(pageControlFrame(0), view());
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setPageIndicatorTintColor(Qt::gray);
    m_pageControl->setCurrentPageIndicatorTintColor(Qt::black);

    const QList<TitleEntity> cached = findInfoList(listParams());
    if (!cached.isEmpty())
        setDataListWithRefresh(cached);
    requestInfoList();
}

QVariantMap BaseBannerViewController::listParams() const
{
    QVariantMap params;
    RequestParams::putUnlessBlank(params, QStringLiteral("resourceid"), m_bannerid);
    RequestParams::putUnlessBlank(params, QStringLiteral("ordertype"), m_orderType);
    RequestParams::putUnlessBlank(params, QStringLiteral("page"), m_pageSize);
    return params;
}

QList<TitleEntity> BaseBannerViewController::findInfoList(const QVariantMap &params)
{
    return TitleDao().findBanner(params);
}

void BaseBannerViewController::setDataListWithRefresh(const QList<TitleEntity> &list)
{
    m_tableDataList = list;
    m_bigImageScrollView->setContentOffset(QPointF(0, 0), false);
    m_titleLable->setText(m_tableDataList.first().strInfoTitle.value_or(QString()));
    const double pageWidth = Screen::width();
    m_bigImageScrollView->setContentSize(QSizeF(m_tableDataList.size() * pageWidth, pictureHeight));
    qDeleteAll(m_pictures);
    m_pictures.clear();
    const QPixmap placeholder = Image::named(QStringLiteral("infoDefalt.png"));
    for (int i = 0; i < m_tableDataList.size(); ++i) {
        const QString address = PictureSlider::firstPicture(m_tableDataList.at(i).strInfoPic);
        if (address.isEmpty())
            continue;
        m_pageControl->setNumberOfPages(int(m_tableDataList.size()));
        m_pageControl->setFrame(pageControlFrame(m_pageControl->numberOfPages()));
        auto *picture = new ImageView(QRectF(i * pageWidth, 0, pageWidth, pictureHeight));
        picture->setContentMode(ImageView::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        m_bigImageScrollView->addSubview(picture);
        picture->setImageWithURL(QUrl(address), placeholder);
        m_pictures.append(picture);
    }
}

namespace {
// The room four pages' dots leave at each side of the device's 60 points.
constexpr double edgeMargin = (60.0 - 4 * PageControl::dotSize - 3 * PageControl::dotSpacing) / 2;
} // namespace

QRectF BaseBannerViewController::pageControlFrame(int pages) const
{
    // The centred dots of more than four pages are wider than 60: the control grows to the left
    // instead of letting them run off the screen's edge, and keeps them clear of it.
    const double dots = pages * PageControl::dotSize + std::max(0, pages - 1) * PageControl::dotSpacing;
    const double width = std::max(60.0, dots + 2 * edgeMargin);
    const QRectF strip = m_bigImageScrollView->bounds();
    return QRectF(strip.width() - width, strip.height() - 18, width, 10);
}

void BaseBannerViewController::scrollViewDidScroll()
{
    const double width = m_bigImageScrollView->bounds().width();
    if (width <= 0)
        return;
    const int index = int(std::trunc(std::abs(m_bigImageScrollView->contentOffset().x()) / width));
    m_currentIndex = index;
    m_pageControl->setCurrentPage(index);
    if (index < m_tableDataList.size())
        m_titleLable->setText(m_tableDataList.at(index).strInfoTitle.value_or(QString()));
}

void BaseBannerViewController::handleSingleTapFrom()
{
    if (m_delegate.BannerPicTap)
        m_delegate.BannerPicTap(m_tableDataList, m_currentIndex);
}

void BaseBannerViewController::configHttpPara()
{
    m_maxId.clear();
    m_topId.clear();
    if (m_tableDataList.isEmpty())
        return;
    const TitleEntity &first = m_tableDataList.first();
    if (m_orderType == QLatin1String("1")) {
        if (!StringUtil::isEmpty(first.strOrderId, false)) {
            m_maxId = first.strOrderId.value_or(QString());
            m_topId = first.strTopId.value_or(QString());
        }
    } else if (!StringUtil::isEmpty(first.strInfoTime, false)) {
        m_maxId = first.strInfoTime.value_or(QString());
        m_topId = first.strTopId.value_or(QString());
    }
}

void BaseBannerViewController::requestInfoList()
{
    configHttpPara();
    m_type = QStringLiteral("1");
    QVariantMap params;
    params.insert(QStringLiteral("type"), m_type);
    RequestParams::putUnlessBlank(params, QStringLiteral("max_id"), m_maxId);
    RequestParams::putUnlessBlank(params, QStringLiteral("resourceid"), m_bannerid);
    RequestParams::putUnlessBlank(params, QStringLiteral("ordertype"), m_orderType);
    RequestParams::putUnlessBlank(params, QStringLiteral("topid"), m_topId);
    RequestParams::putUnlessBlank(params, QStringLiteral("page"), m_pageSize);
    RequestParams::putUnlessBlank(params, QStringLiteral("url"), m_tableListUrl);

    m_flag = FlagDao::storedStamp(FlagKind::ArticleList, m_bannerid);
    RequestParams::putUnlessBlank(params, QStringLiteral("flag"), m_flag);

    BannerService(this).requsetInfoList(params, [this, params] {
        const QList<TitleEntity> stored = findInfoList(params);
        if (!stored.isEmpty())
            setDataListWithRefresh(stored);
    }, {});
}
