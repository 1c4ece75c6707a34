/*
 * Shows the hub as a table under a top bar and opens the next screen for the tapped row.
 * viewDidLoad() builds the views and fills two parallel arrays; didSelectRowAtIndexPath() turns
 * the row number into an action, which pushes a new page carrying m_sysid. Writing a letter is the
 * one row that asks the server first and goes on through openLetter(). Whether the user is signed
 * in is read from the login file's existence, not from a member. m_isFrom and m_nvName must be set
 * before the view loads, since the bar is built from them once.
 */
#include "letters/InterActiveViewController.h"

#include "scaffold/OpenerMarkers.h"
#include "letters/ChannelWithAllCell.h"
#include "letters/DepartmentTableViewController.h"
#include "letters/HandleFilesViewController.h"
#include "letters/InterActiveService.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/LdxxLook.h"
#include "letters/LoginViewController.h"
#include "letters/ThingTableViewController.h"
#include "letters/UsinghelpViewController.h"
#include "letters/WriteViewController.h"
#include "platform/core/Screen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "util/FileUtil.h"
#include "util/PortalReply.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QFileInfo>

using namespace platform;

InterActiveViewController::InterActiveViewController(QObject *parent)
    : ViewController(parent)
{
}

void InterActiveViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::pageBackground());
    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    m_navigationBar = fromSideMenu ? LdxxLook::addTopBar(*this, m_nvName, QStringLiteral("home_right_image.png"),
                                                         QStringLiteral("home_left_image.png"))
                                   : LdxxLook::addTopBar(*this, m_nvName);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &InterActiveViewController::actionback);
    if (Button *extra = m_navigationBar->extraButton())
        connect(extra, &Button::touchUpInside, this, &InterActiveViewController::extraButton);

    // The table's place is derived from the bar's frame, so the bar has to exist first; the table
    // then fills the rest of the screen.
    const double top = m_navigationBar->frame().bottom();
    m_resourceTable = new TableView(QRectF(0, top, Screen::width(), Screen::height() - top), view());
    m_resourceTable->setShowsVerticalScrollIndicator(false);
    m_resourceTable->setBounces(false);
    m_resourceTable->setBackgroundColor(Qt::transparent);
    m_resourceTable->setSeparatorStyle(TableView::SeparatorStyle::None);
    auto *header = new ImageView(QRectF(0, 0, Screen::width(), 100));
    header->setImageNamed(QStringLiteral("SurveyBigImage.png"));
    m_resourceTable->setTableHeaderView(header);

    // Pictures and titles are paired by index, and the same index selects the case in
    // didSelectRowAtIndexPath(), so adding or moving a row means changing all three. Arrays set
    // before the view loads are replaced here.
    m_imageArray = {QStringLiteral("write.png"), QStringLiteral("thingSelect.png"), QStringLiteral("division.png"),
                    QStringLiteral("useHelp.png")};
    m_dataArray = {QStringLiteral("领导信箱"), QStringLiteral("办件查询"), QStringLiteral("公开办件"), QStringLiteral("使用帮助")};
    m_resourceTable->setDataSource(this);
    m_resourceTable->setDelegate(this);

    m_HUD = LdxxLook::addHud(*this);
}

int InterActiveViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataArray.size());
}

TableViewCell *InterActiveViewController::cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("ChannelWithAllCell");
    auto *cell = qobject_cast<ChannelWithAllCell *>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = new ChannelWithAllCell(TableViewCell::Style::Default, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    }
    // A reused cell still shows its former row, so picture and name are set on each call, outside
    // the creation branch. value() yields an empty string for an index past the end, so a short
    // picture list does not stop the table.
    cell->setImage()->setImageNamed(m_imageArray.value(indexPath.row));
    cell->setName()->setText(QStringLiteral("%1").arg(m_dataArray.value(indexPath.row)));
    return cell;
}

double InterActiveViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return rowHeight;
}

void InterActiveViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    switch (indexPath.row) {
    case 0:
        return writeAciton();
    case 1:
        return handelFilesAction();
    case 2:
        return myThingAction();
    case 3:
        return usingHelpAction();
    default:
        return;
    }
}

void InterActiveViewController::writeAciton()
{
    m_HUD->show(true);
    // The service is a temporary that is gone after this statement; the request belongs to the
    // hub. As neither step runs once its owner is gone, the lambdas can hold a bare this. Each
    // hides the HUD before it does anything else, so that no way out leaves it showing.
    InterActiveService(this).requestDepartment(
        {},
        [this](const DepartmentReply &reply) {
            m_HUD->hide(true);
            openLetter(reply.group);
        },
        [this](const Failure &failure) {
            m_HUD->hide(true);
            // A refusal opens nothing; a reply that is not a JSON object reads as one without departments.
            if (failure.reason == Failure::Reason::ErrorCode)
                return;
            if (PortalReply::isUnusableAnswer(failure))
                return openLetter({});
            // Reached when the failure is neither a refusal nor an unusable answer; this is the
            // one case in which the user is told of it.
            QVAlertView().showInView(view(), QStringLiteral("网络原因请求失败"));
        });
}

void InterActiveViewController::openLetter(const QVariantList &departments)
{
    if (!departments.isEmpty()) {
        auto *list = new DepartmentTableViewController;
        list->setSysid(m_sysid);
        list->setDataList(departments);
        LdxxLook::push(*this, list);
        return;
    }
    auto *form = new WriteViewController;
    form->setSysid(m_sysid);
    // The form opened straight from the hub is given the hub's own title; the department list
    // above is not.
    form->setComeFrom(m_nvName);
    LdxxLook::push(*this, form);
}

void InterActiveViewController::handelFilesAction()
{
    auto *query = new HandleFilesViewController;
    query->setSysid(m_sysid);
    LdxxLook::push(*this, query);
}

void InterActiveViewController::openThings(bool own)
{
    auto *things = new ThingTableViewController;
    things->setSysid(m_sysid);
    // The marker is set just for the user's own list; for the public one it is left as the new
    // page has it.
    if (own)
        things->setIsMyThing(QStringLiteral("1"));
    LdxxLook::push(*this, things);
}

void InterActiveViewController::myThingAction()
{
    // The file is looked up at each tap, so signing in or out takes effect at the next tap without
    // a flag to keep in step.
    openThings(QFileInfo::exists(LdxxLocalStorage().userHavaLoginPath()));
}

void InterActiveViewController::thingAction()
{
    openThings(false);
}

void InterActiveViewController::pushMythingTable()
{
    // Opens the user's own list without looking for the login file; the login screen's callback
    // set in logIn() comes here.
    openThings(true);
}

void InterActiveViewController::usingHelpAction()
{
    auto *help = new UsinghelpViewController;
    help->setSysid(m_sysid);
    LdxxLook::push(*this, help);
}

void InterActiveViewController::logOut()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出登录吗"), QStringLiteral("取消"), {QStringLiteral("确定")});
    // The alert's callback may run after the hub has been destroyed. The QPointer turns null then
    // and the answer is dropped.
    const QPointer<InterActiveViewController> self(this);
    alert->setClickedButtonAtIndex([self](AlertView *, int buttonIndex) {
        if (self)
            self->alertViewClickedButtonAtIndex(buttonIndex);
    });
    alert->show();
}

void InterActiveViewController::alertViewClickedButtonAtIndex(int buttonIndex)
{
    // Just index 1, the confirming button, goes on; any other index leaves the login file in
    // place.
    if (buttonIndex != 1)
        return;
    FileUtil::removeFile(LdxxLocalStorage().userHavaLoginPath());
    // Without the home-menu buttons the bar has no extra button, and the sign-in offer nowhere to show.
    if (Button *extra = m_navigationBar ? m_navigationBar->extraButton() : nullptr) {
        extra->setImageNamed(QStringLiteral("maillogin"));
        // The hub can be signed out of more than once. Without UniqueConnection each further time
        // would add a connection, and one tap would then present several login screens. Qt can
        // check this for a member function, not for a lambda.
        connect(extra, &Button::touchUpInside, this, &InterActiveViewController::logIn, Qt::UniqueConnection);
    }
}

void InterActiveViewController::logIn()
{
    auto *login = new LoginViewController;
    login->setSysid(m_sysid);
    login->setLogInFrom(QStringLiteral("fromLoginView"));
    const QPointer<InterActiveViewController> self(this);
    // The login screen calls this slot to bring the hub to the user's own matters; the guard
    // covers a hub that is gone by then.
    login->setDelegate({[self] {
        if (self)
            self->pushMythingTable();
    }});
    // Without a navigation controller nothing takes over the new page, so it is deleted here
    // instead of leaking.
    if (NavigationController *navigation = navigationController())
        navigation->presentViewController(login, true);
    else
        delete login;
}

void InterActiveViewController::actionback()
{
    // A filled slot replaces the pop entirely: its owner decides where to go, and the hub does not
    // leave the stack by itself.
    if (m_delegate.backToViewController) {
        m_delegate.backToViewController();
        return;
    }
    LdxxLook::pop(*this);
}

void InterActiveViewController::extraButton()
{
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool InterActiveViewController::shouldDisplayLeftMenu()
{
    // The same marker chose the bar's pictures in viewDidLoad(), but here it is read at each
    // question, so changing m_isFrom later alters the swiping and not the buttons.
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool InterActiveViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
