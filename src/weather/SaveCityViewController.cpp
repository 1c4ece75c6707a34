/*
 * Shows the saved cities as a grid and deletes the one the user picks and confirms. The list is an
 * object shared with other holders, so a deletion shows there at once, while this class writes the
 * file only on the back button. A tap stores the index and opens the action sheet, whose answer
 * removes that entry and redraws the grid. Posting the reload notification redraws it too, and
 * moving to another screen is left to the delegate's callbacks.
 */
#include "weather/SaveCityViewController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "weather/CityCollectionCell.h"
#include "widgets/TopView.h"

using namespace platform;

const QString SaveCityViewController::reloadCollectionViewNotification = QStringLiteral("reloadCollectionView");

namespace {
const QString weatherCityCellIdentifier = QStringLiteral("CityCollectionCell");
} // namespace

SaveCityViewController::SaveCityViewController(QObject *parent)
    : ViewController(parent)
{
}

SaveCityViewController::~SaveCityViewController()
{
    // The block registered in viewDidLoad captures this, so it must not outlive the controller.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void SaveCityViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(this, reloadCollectionViewNotification, nullptr,
                                                    [this](const Notification &) { reloadCollectionView(); });
    view()->setBackgroundColor(QColor(128, 128, 128));
    const double width = Screen::width();
    const double height = Screen::height();

    m_topView = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("BMFWsearch.png"));
    m_topView->setFrame(0, 0, width, TopView::height);
    m_topView->titleLabel()->setText(QStringLiteral("编辑城市"));
    m_topView->setBackgroundColor(QColor(31, 31, 31));
    connect(m_topView->leftButton(), &Button::touchUpInside, this, &SaveCityViewController::leftButtonAction);
    connect(m_topView->extraButton(), &Button::touchUpInside, this, &SaveCityViewController::extraButtonAction);
    view()->addSubview(m_topView);

    m_actionSheet = new ActionSheet(QStringLiteral("是否删除所选城市"), QStringLiteral("取消"), QStringLiteral("删除"));
    // Made once and shown for every city tapped.
    m_actionSheet->keepBy(this);
    m_actionSheet->setClickedButtonAtIndex([this](ActionSheet *, int buttonIndex) { clickedButtonAtIndex(buttonIndex); });

    auto *layout = new CollectionViewFlowLayout;
    // On a screen 320 wide the side insets leave 290, which holds two cells of 135 but not three.
    layout->setItemSize(QSizeF(135, 60));
    layout->setSectionInset(QMarginsF(15, 15, 15, 0));
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(15);
    m_picCollectionView = new CollectionView(QRectF(0, TopView::height, width, height - TopView::height), layout);
    // The class must be registered before the first cell is dequeued, and it is what makes the
    // cast in cellForItemAtIndexPath valid.
    m_picCollectionView->registerClass<CityCollectionCell>(weatherCityCellIdentifier);
    m_picCollectionView->setBackgroundColor(QColor(51, 51, 51));
    m_picCollectionView->setUserInteractionEnabled(true);
    m_picCollectionView->setDelegate(static_cast<CollectionViewDelegate *>(this));
    m_picCollectionView->setDataSource(this);
    view()->addSubview(m_picCollectionView);
}

int SaveCityViewController::numberOfItemsInSection(CollectionView *, int)
{
    // With no list set the grid has no items, so cellForItemAtIndexPath, which dereferences the
    // list, has no cell to fill.
    return m_pageContent ? int(m_pageContent->size()) : 0;
}

CollectionViewCell *SaveCityViewController::cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath)
{
    auto *cell = static_cast<CityCollectionCell *>(view->dequeueReusableCellWithReuseIdentifier(weatherCityCellIdentifier, indexPath));
    // value() gives an empty string for an index past the end, so a list that has shrunk since the
    // last reload yields a blank label rather than an invalid access.
    cell->cityName()->setText(m_pageContent->value(indexPath.item()));
    cell->setBackgroundColor(QColor(128, 128, 128));
    return cell;
}

void SaveCityViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // The home city stays.
    if (indexPath.item() == 0)
        return;
    // The sheet answers later and passes only the index of its button, so the city's index has to
    // be kept here.
    m_chosenIndex = indexPath.item();
    m_actionSheet->showInView(view());
}

void SaveCityViewController::clickedButtonAtIndex(int buttonIndex)
{
    // The shared list may have shrunk while the sheet was open. With index 2 chosen and the list
    // cut to two names, 2 >= 2 holds and nothing is removed.
    if (buttonIndex != m_actionSheet->destructiveButtonIndex() || m_chosenIndex >= m_pageContent->size())
        return;
    m_pageContent->removeAt(m_chosenIndex);
    // The grid has to be reloaded after the removal, or its cells and item count no longer match
    // the list.
    reloadCollectionView();
}

void SaveCityViewController::leftButtonAction()
{
    // The write comes before the callback, which may take the user away from the grid. It
    // dereferences the list, so one must have been set by then.
    SaveCityFile::write(*m_pageContent);
    if (m_delegate.pushWeaterViewController)
        m_delegate.pushWeaterViewController();
}

void SaveCityViewController::extraButtonAction()
{
    if (m_delegate.pushToChangeCityViewController)
        m_delegate.pushToChangeCityViewController();
}

void SaveCityViewController::reloadCollectionView()
{
    // The pointer is null until viewDidLoad has made the grid and again once the grid is
    // destroyed; a reload then does nothing.
    if (m_picCollectionView)
        m_picCollectionView->reloadData();
}
