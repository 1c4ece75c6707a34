#include "weather/ArticleViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/BlurredBackgroundView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "util/StringUtil.h"
#include "weather/ANTableViewCell1.h"
#include "weather/ANTableViewCell2.h"
#include "weather/ANTableViewCell3.h"
#include "weather/ANTableViewCell4.h"
#include "weather/ANTableViewCell5.h"
#include "weather/ANTableViewCell6.h"
#include "weather/CustomView.h"
#include "weather/LifeView.h"
#include "weather/WeatherReply.h"
#include "weather/WeatherRowLook.h"
#include "weather/WeatherServer.h"
#include "widgets/TopView.h"

#include <QRandomGenerator>

#include <cmath>

using namespace platform;

const QStringList ArticleViewController::backgroundPictures = {QStringLiteral("天气01.JPG"), QStringLiteral("天气02.JPG"),
                                                               QStringLiteral("天气03.JPG"), QStringLiteral("天气04.JPG"),
                                                               QStringLiteral("天气05.JPG")};

namespace {

constexpr int weatherRowCount = 6;
const double weatherRowHeights[weatherRowCount] = {0, 160, 200, 170, 300, 700};
const char *const weatherLivingIndexIcons[] = {"index2.png", "index1.png", "index3.png", "index4.png", "index5.png", "index4.png"};

// The installed picture of that name; "img31.png" for a blank name or one not installed.
QPixmap weatherPictureOrDefault(const std::optional<QString> &name)
{
    const QPixmap picture = StringUtil::isEmpty(name, true) ? QPixmap() : Image::named(*name);
    return picture.isNull() ? Image::named(QStringLiteral("img31.png")) : picture;
}

template<typename Cell>
Cell *weatherCell(TableView *table, const QString &identifier)
{
    if (auto *reused = qobject_cast<Cell *>(table->dequeueReusableCellWithIdentifier(identifier)))
        return reused;
    auto *cell = new Cell(TableViewCell::Style::Default, identifier);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    return cell;
}

} // namespace

ArticleViewController::ArticleViewController(QObject *parent)
    : ViewController(parent)
{
}

double ArticleViewController::firstRowHeight()
{
    return Screen::height() > 500 ? 400 : 330;
}

double ArticleViewController::firstRowTapOffset()
{
    return Screen::height() > 500 ? 400 : 320;
}

void ArticleViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    const double height = Screen::height();

    m_topView = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("addSubscribe.png"));
    m_topView->setFrame(0, 0, width, TopView::height);
    m_topView->titleLabel()->setText(m_pageContent);
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &ArticleViewController::leftButtonAction);
    connect(m_topView->extraButton(), &Button::touchUpInside, this, &ArticleViewController::extraButtonAction);

    m_weaterTableView = new TableView(QRectF(0, 0, width, height));
    m_weaterTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_weaterTableView->setSeparatorColor(Qt::transparent);
    m_weaterTableView->setShowsVerticalScrollIndicator(false);
    m_weaterTableView->setBackgroundColor(Qt::transparent);
    m_weaterTableView->setContentInset(QMarginsF());
    m_weaterTableView->setDataSource(this);
    m_weaterTableView->setDelegate(static_cast<TableViewDelegate *>(this));
    m_weaterTableView->setDelegate(ScrollViewDelegate{.scrollViewDidScroll = [this](ScrollView *scrollView) { scrollViewDidScroll(scrollView); }});

    m_backgroundImageName = backgroundPictures.first();
    m_backgroundView = new BlurredBackgroundView(view()->bounds(), Image::named(m_backgroundImageName), true);
    m_backgroundView->setScrollView(m_weaterTableView);
    m_weaterTableView->setBackgroundView(m_backgroundView);
    view()->addSubview(m_weaterTableView);

    m_hud = new ProgressHud(view());
    m_hud->setDimBackground(false);
    view()->addSubview(m_hud);

    m_refreshControl = new RefreshControl;
    m_refreshControl->setAttributedTitle(QStringLiteral("下拉刷新"));
    m_refreshControl->setFrame(0, 100, 50, 50);
    m_refreshControl->setTintColor(Qt::white);
    connect(m_refreshControl, &RefreshControl::valueChanged, this, &ArticleViewController::pullToRefresh);
    m_weaterTableView->addSubview(m_refreshControl);

    view()->addSubview(m_topView);
    requstWeather();
}

void ArticleViewController::requstWeather()
{
    m_hud->show(true);
    const QVariantMap params{{QStringLiteral("cityname"), m_pageContent},
                             {QStringLiteral("cityid"), m_cityId},
                             {QStringLiteral("resourceid"), m_resourceId}};
    WeatherServer(this).requestWeather(
        params, [this](const QString &text) { showReply(text); }, [this](const Failure &) { m_hud->hide(true); });
}

void ArticleViewController::pullToRefresh()
{
    requstWeather();
    m_refreshControl->endRefreshing();
}

void ArticleViewController::showReply(const QString &replyText)
{
    WeatherReply::read(replyText, m_pageContent, m_records);
    m_hud->hide(true);
    // The cross-fade starts from the look before the new rows and picture.
    animationEaseIn(m_weaterTableView);
    m_weaterTableView->reloadData();
    m_backgroundImageName = backgroundPictures.at(int(QRandomGenerator::global()->generate() % quint32(backgroundPictures.size())));
    m_backgroundView->setImage(Image::named(m_backgroundImageName));
}

void ArticleViewController::extraButtonAction()
{
    if (m_delegate.pushToWeaterViewController)
        m_delegate.pushToWeaterViewController();
}

void ArticleViewController::leftButtonAction()
{
    if (m_delegate.pushToHomeViewController)
        m_delegate.pushToHomeViewController();
}

void ArticleViewController::animationEaseIn(QWidget *view)
{
    ViewAnimation::fadeTransition(view, easeInSeconds, QEasingCurve::InQuad);
}

int ArticleViewController::numberOfRowsInSection(TableView *, int)
{
    return weatherRowCount;
}

double ArticleViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return indexPath.row == 0 ? firstRowHeight() : weatherRowHeights[indexPath.row];
}

TableViewCell *ArticleViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    TableViewCell *cell = nullptr;
    switch (indexPath.row) {
    case 0:
        cell = weatherCell<ANTableViewCell1>(table, QStringLiteral("ANTableViewCell1"));
        break;
    case 1:
        cell = weatherCell<ANTableViewCell2>(table, QStringLiteral("ANTableViewCell2"));
        break;
    case 2:
        cell = weatherCell<ANTableViewCell3>(table, QStringLiteral("ANTableViewCell3"));
        break;
    case 3:
        cell = weatherCell<ANTableViewCell4>(table, QStringLiteral("ANTableViewCell4"));
        break;
    case 4:
        cell = weatherCell<ANTableViewCell5>(table, QStringLiteral("ANTableViewCell5"));
        break;
    default:
        cell = weatherCell<ANTableViewCell6>(table, QStringLiteral("ANTableViewCell6"));
        break;
    }
    fillCell(cell);
    return cell;
}

void ArticleViewController::fillCell(TableViewCell *cell) const
{
    if (auto *conditions = qobject_cast<ANTableViewCell2 *>(cell)) {
        const CellFirstEntity first = m_records.cellFirstEntity.value_or(CellFirstEntity());
        conditions->titleLable()->setText(StringUtil::isEmpty(first.CellFirstWeather, true)
                                              ? QString()
                                              : first.CellFirstCity.value_or(QString()) + *first.CellFirstWeather);
        conditions->degreesLable()->setText(WeatherRowLook::unlessBlank(first.CellFirstTemp, QStringLiteral("%1°")));
        // Without a date the time stands alone.
        conditions->time()->setText(StringUtil::isEmpty(first.CellFirstTime, true)
                                        ? QString()
                                        : QStringLiteral("%1 %2发布").arg(first.CellFirstDate_y.value_or(QString()), *first.CellFirstTime).trimmed());
    } else if (auto *details = qobject_cast<ANTableViewCell3 *>(cell)) {
        const CellSecondEntity second = m_records.cellSecondEntity.value_or(CellSecondEntity());
        details->titleLable()->setText(QStringLiteral("详细信息"));
        const std::optional<QString> temp = m_records.cellFirstEntity ? m_records.cellFirstEntity->CellFirstTemp : std::nullopt;
        details->label6()->setText(StringUtil::isEmpty(second.CellSecondTemperature, true) ? QString()
                                                                                           : WeatherRowLook::unlessBlank(temp, QStringLiteral("%1°")));
        details->label7()->setText(WeatherRowLook::unlessBlank(second.CellSecondWind_str));
        details->label8()->setText(WeatherRowLook::unlessBlank(second.CellSecondDate_y));
        details->label9()->setText(WeatherRowLook::unlessBlank(second.CellSecondhumidity));
        details->imageView1()->setImage(weatherPictureOrDefault(second.CellSecondWeatherImage));
    } else if (auto *forecast = qobject_cast<ANTableViewCell4 *>(cell)) {
        if (!m_records.cellThirdEntity)
            return;
        const CellThirdEntity &third = *m_records.cellThirdEntity;
        const CustomView *tiles[] = {forecast->view1(), forecast->view2(), forecast->view3()};
        for (int day = 0; day < 3; ++day) {
            const CellThirdEntity::Day &fields = CellThirdEntity::days[day];
            tiles[day]->dateLabel()->setText((third.*fields.week).value_or(QString()));
            tiles[day]->weatherImage()->setImage((third.*fields.weatherID) ? Image::named(*(third.*fields.weatherID)) : QPixmap());
            tiles[day]->weatherLabel()->setText((third.*fields.weather).value_or(QString()));
            tiles[day]->hotLabel()->setText((third.*fields.tem).value_or(QString()));
        }
    } else if (auto *air = qobject_cast<ANTableViewCell5 *>(cell)) {
        const CellFourthEntity fourth = m_records.cellFourthEntity.value_or(CellFourthEntity());
        air->titleLable()->setText(QStringLiteral("空气质量指数"));
        air->quality1()->setText(fourth.CellFourthInde.value_or(QString()));
        const std::optional<QString> values[] = {fourth.CellFourthPM25, fourth.CellFourthPM10, fourth.CellFourthNO2,
                                                 fourth.CellFourthSO2,  fourth.CellFourthCO,   fourth.CellFourthO3};
        for (int number = 1; number <= 6; ++number)
            air->numDetails(number)->setText(values[number - 1].value_or(QString()));
    } else if (auto *living = qobject_cast<ANTableViewCell6 *>(cell)) {
        const QVariantList entries = m_records.indexEnEntity ? m_records.indexEnEntity->indexArray : QVariantList();
        if (entries.isEmpty() || entries.size() > ANTableViewCell6::tileCount)
            return;
        for (int number = 1; number <= entries.size(); ++number) {
            const QVariantMap entry = entries.at(number - 1).toMap();
            LifeView *tile = living->lifeView(number);
            tile->titleLable()->setText(entry.value(QStringLiteral("title")).toString());
            tile->degreeLable()->setText(entry.value(QStringLiteral("zs")).toString());
            tile->describeLable()->setText(entry.value(QStringLiteral("des")).toString());
            tile->Image()->setImageNamed(QString::fromLatin1(weatherLivingIndexIcons[number - 1]));
        }
    }
}

void ArticleViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    if (indexPath.row != 0)
        return;
    table->setContentOffset(QPointF(0, firstRowTapOffset()), true);
}

void ArticleViewController::scrollViewDidScroll(ScrollView *scrollView)
{
    if (!m_topView)
        return;
    const double y = scrollView->contentOffset().y();
    if (y > 0) {
        m_topView->setFrame(0, -y, m_topView->frame().width(), m_topView->frame().height());
        return;
    }
    m_topView->setFrame(0, 0, m_topView->frame().width(), m_topView->frame().height());
    if (std::abs(y) > 10)
        m_topView->titleLabel()->setAlpha(10 / std::abs(y) - 0.1);
}
