/*
 * Shows the settings as one flat table whose rows are known by name: height, kind of cell and
 * action are each chosen by comparing the entry in m_dataArray. viewDidLoad builds the table, and
 * viewDidAppear fills in the cache size each time the screen appears. A tap goes through
 * didSelectRowAtIndexPath to settingaction. Clearing the cache hands a CleanUpDelegate to a
 * LoadMask and ends in clearingEnded, which posts the size that is left as a notification.
 */
#include "personal/SettingViewController.h"

#include "scaffold/RootNavigation.h"
#include "personal/CleanUpDelegate.h"
#include "personal/ClientVersionController.h"
#include "personal/MoreTableViewCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "widgets/LoadMask.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

namespace {

// Each of these names is the row's caption, its key in m_dataArray and the stem of its icon at
// once: "版本" loads "版本.png". Changing a text therefore means renaming the image as well.
const QString versionRow = QStringLiteral("版本");
const QString cacheRow = QStringLiteral("清空缓存");
const QString fontRow = QStringLiteral("字体大小");
const QString guideRow = QStringLiteral("新手引导");
const QString brightnessRow = QStringLiteral("亮度调节");
// Sets the number of pictures, the width of the scrolled content and the offset at which the guide
// closes, so it must match the images supplied.
constexpr int guidePages = 5;

// The section titles by row name.
QString sectionTitle(const QString &name)
{
    static const QStringList titles{QStringLiteral("系统信息"), QStringLiteral("阅读设置"), QStringLiteral("消息设置"),
                                    QStringLiteral("其他设置")};
    bool number = false;
    const int index = name.toInt(&number);
    // An empty result marks an ordinary row. "1" gives "阅读设置"; "版本" is not a number and "4" lies
    // past the last title, so both give an empty string.
    return number && index >= 0 && index < titles.size() ? titles.at(index) : QString();
}

} // namespace

SettingViewController::SettingViewController(QObject *parent)
    : ViewController(parent)
{
}

// Defined here, where LoadMask is a complete type: the header only declares it, and the unique_ptr
// in m_mask needs the full type to delete it.
SettingViewController::~SettingViewController() = default;

void SettingViewController::viewDidLoad()
{
    const double w = Screen::width();
    view()->setBackgroundColor(Qt::white);
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, w, TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("设置"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SettingViewController::actionBack);
    view()->addSubview(m_navigationBar);

    // The digits stand for section titles, so the list reads: title "系统信息", version, cache, title
    // "阅读设置", font size. It has to be filled before reloadData, because the data source methods
    // read it.
    m_dataArray = {QStringLiteral("0"), versionRow, cacheRow, QStringLiteral("1"), fontRow};
    m_tableView = new TableView(QRectF(0, TopView::height, w, Screen::height() - TopView::height), view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setBounces(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
}

void SettingViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    getBrightness();
    getCachesize();
}

void SettingViewController::actionBack()
{
    if (m_delegate.backToViewController) {
        m_delegate.backToViewController();
        return;
    }
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

// Only an exact 0 gives the empty text: 1536 becomes "1536.0KB", and 0.04 still shows as "0.0KB".
QString SettingViewController::cacheSizeText(float kilobytes)
{
    return kilobytes == 0 ? QString() : QString::asprintf("%.1fKB", double(kilobytes));
}

// Null when the list lacks the name, when the table is not built yet, or when the table returns no
// MoreTableViewCell for that row. Callers have to test the result.
MoreTableViewCell *SettingViewController::rowCell(const QString &name) const
{
    const int row = int(m_dataArray.indexOf(name));
    if (row < 0 || !m_tableView)
        return nullptr;
    return qobject_cast<MoreTableViewCell *>(m_tableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
}

// Measures the folder anew on each call, so copies saved or removed while another screen was open
// are counted.
void SettingViewController::getCachesize()
{
    if (MoreTableViewCell *cell = rowCell(cacheRow))
        cell->cacheLB()->setText(cacheSizeText(BaseInfoPageLocalStorage::sizeOfFolder()));
}

void SettingViewController::getBrightness()
{
    if (MoreTableViewCell *cell = rowCell(brightnessRow))
        cell->slider()->setValue(UserDefaults::standardUserDefaults().floatForKey(MoreTableViewCell::brightnessKey));
}

// There is one section, so a row number is also the index into m_dataArray; rowCell relies on this
// as well.
int SettingViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *SettingViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString name = m_dataArray.at(indexPath.row);
    const QString title = sectionTitle(name);
    if (!title.isEmpty()) {
        // Titles have identifiers of their own, which keeps a recycled title cell from being
        // handed to an ordinary row, whose labels and slider it lacks.
        const QString identifier = name == QLatin1String("0") || name == QLatin1String("1") ? QStringLiteral("Cell1") : QStringLiteral("Cell3");
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(identifier);
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, identifier);
        cell->textLabel()->setText(title);
        cell->textLabel()->setFont(Font::systemFontOfSize(17));
        cell->textLabel()->setTextColor(QColor(195, 195, 197));
        cell->setBackgroundColor(Qt::white);
        // Keeps a title from reacting to taps.
        cell->setUserInteractionEnabled(false);
        return cell;
    }

    const QString identifier = QStringLiteral("CustomCell");
    auto *cell = qobject_cast<MoreTableViewCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    // What holds for all ordinary rows is set once, on creation. What depends on the name is set
    // below on every call, because a recycled cell still carries the state of its former row.
    if (!cell) {
        cell = new MoreTableViewCell(identifier);
        cell->setBackgroundColor(Qt::transparent);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    cell->nameLB()->setText(name);
    cell->cacheLB()->setHidden(name != cacheRow);
    if (name == fontRow)
        cell->setCellType(MoreTableViewCell::FontSize);
    else if (name == brightnessRow)
        cell->setCellType(MoreTableViewCell::Brightness);
    else if (name == cacheRow)
        cell->setCellType(MoreTableViewCell::CacheSize);
    else
        cell->setCellType(MoreTableViewCell::Arrow);
    cell->leftImage()->setImageNamed(name + QStringLiteral(".png"));
    return cell;
}

// The first title, "0", is not among the taller ones, so the present list is 4 × 48.5 + 54 = 248
// points high.
double SettingViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const QString name = m_dataArray.at(indexPath.row);
    return name == QLatin1String("1") || name == QLatin1String("2") || name == QLatin1String("3") ? 54 : 48.5;
}

// A title is a plain TableViewCell, so the cast gives null and nothing happens. The action's name
// is read back from the label, which must therefore hold the unaltered row name.
void SettingViewController::didSelectRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (auto *cell = qobject_cast<MoreTableViewCell *>(table->cellForRowAtIndexPath(indexPath)); cell && cell->isClickable())
        settingaction(cell->nameLB()->text());
}

void SettingViewController::settingaction(const QString &name)
{
    if (name == versionRow)
        RootNavigation::push(new ClientVersionController);
    else if (name == cacheRow)
        clearCache();
    else if (name == guideRow)
        showGuide();
}

// An empty folder gets only a notice; the mask and the clearing work are not started.
void SettingViewController::clearCache()
{
    if (BaseInfoPageLocalStorage::sizeOfFolder() == 0) {
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("已经清空啦"), QStringLiteral("确定"));
        alert->show();
        // An alert that has no parent even after show() has no owner to delete it, so it is
        // released here, once control is back in the event loop.
        if (!alert->parent())
            alert->deleteLater();
        return;
    }
    m_cleanUp = new CleanUpDelegate(this);
    // Connected before the mask is shown, so that an end reported early still reaches
    // clearingEnded.
    connect(m_cleanUp, &CleanUpDelegate::workEnded, this, &SettingViewController::clearingEnded);
    // The member keeps the mask alive after this method returns; the next clearing replaces it and
    // destroys the old one.
    m_mask = std::make_unique<LoadMask>(view(), false);
    m_mask->setDelegate(m_cleanUp);
    m_mask->show();
}

// The notification carries the number as text without a unit, for example "12.5", and "0.0" for an
// emptied folder, unlike cacheSizeText.
void SettingViewController::clearingEnded(bool cleaned)
{
    // The rows show what is left once the work has ended, whether or not it succeeded.
    NotificationCenter::defaultCenter().postNotificationName(MoreTableViewCell::refreshCacheDetailTextNotification,
                                                             QVariant(QString::asprintf("%.1f", double(BaseInfoPageLocalStorage::sizeOfFolder()))));
    if (!cleaned)
        QVAlertView().showInView(view(), QStringLiteral("清空缓存失败"));
}

// Lays the guide over the root controller's view rather than this screen's own, so it covers the
// whole window. Without a window or a root controller nothing is shown.
void SettingViewController::showGuide()
{
    DeviceWindow *window = DeviceWindow::instance();
    if (!window || !window->rootViewController())
        return;
    const double w = Screen::width();
    const double h = Screen::height();
    m_guide = new ScrollView(QRectF(0, 0, w, h), window->rootViewController()->view());
    m_guide->setBackgroundColor(Qt::white);
    m_guide->setPagingEnabled(true);
    m_guide->setBounces(false);
    m_guide->setContentSize(QSizeF(w * guidePages, h));
    // A screen 568 high loads "cover1000.jpg" to "cover1004.jpg"; one 480 high takes the names
    // ending in "*960.jpg".
    const QString suffix = h > 550 ? QStringLiteral(".jpg") : QStringLiteral("*960.jpg");
    for (int page = 0; page < guidePages; ++page) {
        auto *picture = new ImageView(QRectF(page * w, 0, w, h));
        picture->setImageNamed(QStringLiteral("cover100%1").arg(page) + suffix);
        m_guide->addSubview(picture);
    }
    // The recognizer is a child of the guide and is destroyed with it.
    auto *pan = new PanGestureRecognizer(m_guide);
    connect(pan, &GestureRecognizer::triggered, this, &SettingViewController::startSwipeRight);
    m_guide->show();
    m_guide->raise();
}

// Closes the guide once it rests on its last page: with a width of 375 that is an offset of 4 ×
// 375 = 1500, while 1125, the fourth page, leaves it open. The deletion is deferred because this
// slot is called by a recognizer the guide owns; deleting at once would destroy the sender during
// its own signal. m_guide turns null by itself afterwards.
void SettingViewController::startSwipeRight(GestureRecognizer *)
{
    if (m_guide && m_guide->contentOffset().x() >= (guidePages - 1) * Screen::width())
        m_guide->deleteLater();
}
