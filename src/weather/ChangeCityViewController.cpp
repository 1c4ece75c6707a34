/*
 * Fetches the city list and shows it as a lettered table from which one city can be added to the
 * saved ones. Loading the view sends the request; on success showCities reads the cities letter by
 * letter from WeatherServer into m_citydataSource, and the table's delegate methods answer from
 * that list alone. A tap changes the saved list, posts a notification and goes back through the
 * WeaterViewCityController container, the same way the back button takes.
 */
#include "weather/ChangeCityViewController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "util/FlagDao.h"
#include "weather/SaveCityViewController.h"
#include "weather/WeaterViewCityController.h"
#include "weather/WeatherServer.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

ChangeCityViewController::ChangeCityViewController(QObject *parent)
    : ViewController(parent)
{
}

void ChangeCityViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(128, 128, 128));
    // showCities only appends, so the list has to be empty before a request goes out.
    m_citydataSource.clear();
    m_hud = new ProgressHud(view());
    m_hud->setMode(ProgressHud::Mode::Indeterminate);
    view()->addSubview(m_hud);
    m_hud->hide(false);
    // Needs m_hud, which it uses without a check, so the HUD is created first. The success step in
    // turn uses the table that createTableView makes below.
    requstCityData();
    createNavgation();
    createTableView();
}

void ChangeCityViewController::createNavgation()
{
    m_topView = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_topView->setFrame(0, 0, Screen::width(), TopView::height);
    m_topView->titleLabel()->setText(QStringLiteral("添加城市"));
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &ChangeCityViewController::leftButtonAction);
    view()->addSubview(m_topView);
}

void ChangeCityViewController::createTableView()
{
    m_contactTableView = new IndexedLetterTableView(QRectF(0, TopView::height, Screen::width(), Screen::height() - TopView::height));
    view()->addSubview(m_contactTableView);
}

void ChangeCityViewController::requstCityData()
{
    m_hud->show(true);
    // Both values are read at this moment, so the opener has to call setResourceid before the view
    // loads.
    const QVariantMap params{{QStringLiteral("flag"), FlagDao::storedStamp(FlagKind::WeatherCities, WeatherServer::citiesResourceId)},
                             {QStringLiteral("resourceid"), m_resourceid}};
    WeatherServer(this).requestWeatherCity(params, [this] { showCities(); }, [this](const Failure &) { failed(); });
}

void ChangeCityViewController::showCities()
{
    // The success step carries no data, so each letter is looked up here. Letters without cities
    // get no section: with cities under A and C only, C is section 1, not 2.
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const QList<CityEntity> cities = WeatherServer::findInfoList(letter);
        if (cities.isEmpty())
            continue;
        m_citydataSource.append({QString(QChar(letter)), cities});
    }
    // The table gets its delegate only once there is a section to show.
    if (!m_citydataSource.isEmpty())
        m_contactTableView->setDelegate(this);
    m_hud->hide(true);
    // A request that succeeds but leaves no city under any letter is reported like a failed one.
    if (m_citydataSource.isEmpty())
        QVAlertView().showInView(view(), failureMessage());
    m_contactTableView->reloadData();
}

void ChangeCityViewController::failed()
{
    m_hud->hide(true);
    QVAlertView().showInView(view(), failureMessage());
}

int ChangeCityViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_citydataSource.size());
}

int ChangeCityViewController::numberOfRowsInSection(TableView *, int section)
{
    // value() yields an empty section for an index out of range, hence 0 rows, where at() would
    // require a valid index.
    return int(m_citydataSource.value(section).data.size());
}

TableViewCell *ChangeCityViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("UITableViewCell");
    TableViewCell *cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    // A reused cell still carries its former row's text, so the text is set on every call, not
    // just for a new cell.
    cell->textLabel()->setText(m_citydataSource.at(indexPath.section).data.at(indexPath.row).cityname.value_or(QString()));
    cell->textLabel()->setTextColor(QColor(69, 69, 69));
    cell->textLabel()->setFont(Font::systemFontOfSize(14));
    return cell;
}

QWidget *ChangeCityViewController::viewForHeaderInSection(TableView *, int section)
{
    auto *header = new View(QRectF(0, 0, 320, 40));
    header->setBackgroundColor(QColor(226, 226, 226));
    auto *letter = new Label(header);
    // The label spans -8 to 32, so its centre is at 12, close to the middle of the 25-point height
    // that heightForHeaderInSection gives, although the view itself is created 40 high.
    letter->setFrame(10, -8, 100, 40);
    letter->setBackgroundColor(Qt::transparent);
    letter->setText(m_citydataSource.value(section).indexTitle);
    letter->setTextColor(QColor(0, 129, 246));
    letter->setFont(Font::systemFontOfSize(12));
    return header;
}

double ChangeCityViewController::heightForHeaderInSection(TableView *, int)
{
    return 25;
}

QStringList ChangeCityViewController::sectionIndexTitlesForIndexedLetterTable(IndexedLetterTableView *)
{
    QStringList titles;
    // Title n belongs to section n, because both follow the order of m_citydataSource.
    for (const CitySection &section : std::as_const(m_citydataSource))
        titles.append(section.indexTitle);
    return titles;
}

void ChangeCityViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    m_webName = m_citydataSource.at(indexPath.section).data.at(indexPath.row).cityname.value_or(QString());
    // The list takes the city before the grid hears of it, so its reload shows the new name.
    if (!m_pageContent->contains(m_webName)) {
        // Changes the list m_pageContent points to, which was set from outside. The contains check
        // keeps a city from being saved twice; picking a saved one writes nothing but still
        // notifies and goes back.
        m_pageContent->append(m_webName);
        SaveCityFile::write(*m_pageContent);
    }
    NotificationCenter::defaultCenter().postNotificationName(SaveCityViewController::reloadCollectionViewNotification);
    leftButtonAction();
}

void ChangeCityViewController::leftButtonAction()
{
    // Without a main container there is nowhere to go back to, and the call does nothing.
    if (WeaterViewCityController *container = WeaterViewCityController::getMain())
        container->backView(this);
}
