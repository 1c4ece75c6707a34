/*
 * Builds the catalogue screen from a title bar and two child panes and keeps the panes in step.
 * viewDidLoad sets up the class pane first, then the column pane for the first class. A choice in
 * the class pane comes back through its delegate to changeData, which reads that class's columns
 * from SUBLIST and reloads the other pane. The arrays kept here hold what was last given to the
 * panes.
 */
#include "personal/SubscribeViewController.h"

#include "personal/SubClassDao.h"
#include "personal/SubClassViewController.h"
#include "personal/SubColumnViewController.h"
#include "personal/SubListDao.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

using namespace platform;

SubscribeViewController::SubscribeViewController(const ScreenMakers &makers, QObject *parent)
    : ViewController(parent)
    , m_makers(makers)
{
}

void SubscribeViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::pageBackground());
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setFrame(0, 0, Screen::width(), TopView::height);
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(QStringLiteral("订阅资源"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &SubscribeViewController::leftButtonAction);
    view()->addSubview(m_navigationBar);
    // The order matters: setSubColumnView reads m_subClassArray and the class pane's frame, both
    // set by setClassView.
    setClassView();
    setSubColumnView();
}

void SubscribeViewController::setClassView()
{
    m_subClassArray = SubClassDao().findSubClass();
    m_subClassViewController = new SubClassViewController(this);
    m_subClassViewController->setParentViewController(this);
    m_subClassViewController->setDelegate({[this](const IndexPath &indexPath) { changeData(indexPath); }});
    m_subClassViewController->setDataArray(m_subClassArray);
    m_subClassViewController->view()->setFrame(0, TopView::height, SubClassViewController::paneWidth, Screen::height() - TopView::height);
    view()->addSubview(m_subClassViewController->view());
}

void SubscribeViewController::setSubColumnView()
{
    // Without classes there is no key, and findSublistArray then returns the whole table; a first
    // class lacking a classid has the same effect.
    const std::optional<QString> classId = m_subClassArray.isEmpty() ? std::nullopt : m_subClassArray.first().classid;
    m_subColumnArray = SubListDao().findSublistArray(classId);
    m_subColumnViewController = new SubColumnViewController(m_makers, this);
    m_subColumnViewController->setParentViewController(this);
    // Set before the pane's view is first asked for, because its viewDidLoad already reloads the
    // table from these rows.
    m_subColumnViewController->setDataArray(m_subColumnArray);
    const QRectF classPane = m_subClassViewController->view()->frame();
    m_subColumnViewController->view()->setFrame(classPane.right(), TopView::height, Screen::width() - classPane.width(),
                                                Screen::height() - TopView::height);
    view()->addSubview(m_subColumnViewController->view());
}

void SubscribeViewController::changeData(const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_subClassArray.size())
        return;
    m_subColumnArray = SubListDao().findSublistArray(m_subClassArray.at(indexPath.row).classid);
    // setDataArray stores the rows without redrawing, so the reload must follow.
    m_subColumnViewController->setDataArray(m_subColumnArray);
    m_subColumnViewController->subColumnTable()->reloadData();
}

void SubscribeViewController::leftButtonAction()
{
    // The delegate is called first, since popping may end this screen's life.
    if (m_delegate.requsetMySublist)
        m_delegate.requsetMySublist();
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
