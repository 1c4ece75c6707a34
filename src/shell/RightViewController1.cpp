/*
 * Runs the user menu: a table with two rows under a header that is swapped between a signed-out
 * and a signed-in view. viewDidLoad makes both headers once and picks one by the stored login ID;
 * later loginSuccessful and loginOut swap them. Header shortcuts and row taps are turned into a
 * route by UserMenuRouter and leave through open as the routed signal, so no screen is created
 * here. The login record is read through a fresh LoginDao each time instead of being cached.
 */
#include "shell/RightViewController1.h"

#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/SuccessfulLoginView.h"
#include "shell/SteepSwipe.h"
#include "shell/UserMenuRouter.h"
#include "platform/core/Screen.h"
#include "platform/sdk/ShareClient.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

namespace {
const QString menuCellIdentifier = QStringLiteral("RightViewContollerCell1");
const QColor lineColor(224, 224, 224);
} // namespace

RightViewContollerCell1::RightViewContollerCell1(const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setBackgroundColor(Qt::transparent);
    m_bottom = new platform::View(contentView());
    m_bottom->setBackgroundColor(Qt::white);
    m_upLine = new platform::View(contentView());
    m_upLine->setBackgroundColor(lineColor);
    m_downLine = new platform::View(contentView());
    m_downLine->setBackgroundColor(lineColor);
    m_flagImage = new platform::ImageView(m_bottom);
    m_nameLabel = new platform::Label(m_bottom);
    m_nameLabel->setTextAlignment(Qt::AlignLeft);
    m_nameLabel->setFont(platform::Font::systemFontOfSize(16));
    m_accessImage = new platform::ImageView(m_bottom);
}

// Stacks hairline, strip and hairline from 0 to 50: 0 to 0.5, 0.5 to 49.5 and 49.5 to 50. With a
// row height of 60, the last 10 points stay uncovered. Widths come from the screen, not from the
// cell, so on a 320-point screen the arrow sits at 280 to 300.
void RightViewContollerCell1::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const double w = platform::Screen::width();
    m_upLine->setFrame(0, 0, w, 0.5);
    m_bottom->setFrame(0, 0.5, w, 49);
    m_downLine->setFrame(0, 49.5, w, 0.5);
    m_flagImage->setFrame(20, 15, 20, 20);
    m_accessImage->setFrame(w - 40, 15, 20, 20);
    m_nameLabel->setFrame(m_flagImage->frame().right() + 15, 15, 80, 20);
}

// The opaque strip covers the cell's own background, so the strip itself has to change colour. The
// caller's animated flag is ignored and the base is always told true.
void RightViewContollerCell1::setHighlighted(bool highlighted, bool)
{
    platform::TableViewCell::setHighlighted(highlighted, true);
    m_bottom->setBackgroundColor(highlighted ? QColor(222, 222, 222) : QColor(Qt::white));
}

RightViewController1::RightViewController1(QObject *parent)
    : platform::ViewController(parent)
{
}

void RightViewController1::viewDidLoad()
{
    const double w = platform::Screen::width();
    const double h = platform::Screen::height();
    m_rightTableView = new platform::TableView(QRectF(0, 0, w, h), view());
    m_rightTableView->setDelegate(static_cast<platform::TableViewDelegate *>(this));
    m_rightTableView->setDataSource(this);
    m_rightTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_rightTableView->setBackgroundColor(QColor(248, 248, 248));
    m_rightTableView->setScrollEnabled(false);

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt, view());
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    // Hides only the bar's background; fading the whole bar would take the back button with it.
    m_navigationBar->background()->setAlpha(0);
    connect(m_navigationBar->leftButton(), &platform::Button::touchUpInside, this, &RightViewController1::actionBack);

    // A quarter of the width plus a fixed 234: on a 320-point screen the header is 80 + 234 = 314
    // high. Both headers share the frame, so a swap does not move the rows.
    const QRectF headerFrame(0, 0, w, w / 4 + 234);
    const QPointer<RightViewController1> menu(this);
    // Makes a callback from a member function pointer. The guarded pointer turns the call into
    // nothing if a header fires after the menu is destroyed.
    const auto slot = [menu](void (RightViewController1::*action)()) {
        return [menu, action] {
            if (menu)
                (menu.data()->*action)();
        };
    };
    m_loginHeadView = new LoginHeadView(headerFrame);
    // The slots are filled by position. The two headers differ only in the first one, which signs
    // in here and signs out in the other; the four shortcuts follow in the same order.
    m_loginHeadView->setDelegate({slot(&RightViewController1::pushToLoginViewController), slot(&RightViewController1::actionSearch),
                                  slot(&RightViewController1::actionSub), slot(&RightViewController1::actionMsg),
                                  slot(&RightViewController1::actionFav)});
    m_successfulLoginView = new SuccessfulLoginView(headerFrame);
    m_successfulLoginView->setDelegate({slot(&RightViewController1::loginOut), slot(&RightViewController1::actionSearch),
                                        slot(&RightViewController1::actionSub), slot(&RightViewController1::actionMsg),
                                        slot(&RightViewController1::actionFav)});
    // The table keeps a replaced header; the other one lives with the menu until first shown.
    m_loginHeadView->setParent(view());
    m_loginHeadView->hide();
    m_successfulLoginView->setParent(view());
    m_successfulLoginView->hide();

    // The stored login ID alone decides which header the menu starts with.
    if (StringUtil::isEmpty(LoginDao().getLoginID(), true))
        m_rightTableView->setTableHeaderView(m_loginHeadView);
    else
        showSignedIn();

    // indexTitle is both the visible caption and the key that didSelectRowAtIndexPath passes to
    // UserMenuRouter::actionForRow. Rewording a caption here without changing the router leaves
    // the row with no matching action. The list must be filled before reloadData, as the row count
    // is its size.
    m_dataSource = {
        {{QStringLiteral("indexTitle"), QStringLiteral("反馈")}, {QStringLiteral("indexImage"), QStringLiteral("right_ feedback.png")}},
        {{QStringLiteral("indexTitle"), QStringLiteral("设置")}, {QStringLiteral("indexImage"), QStringLiteral("right_setting.png")}},
    };
    m_rightTableView->reloadData();

    auto *pan = new platform::PanGestureRecognizer(view());
    connect(pan, &platform::GestureRecognizer::triggered, this, &RightViewController1::leftGes);
}

// Fills the header from the first stored user only. With no user record the name and picture stay
// as they were, but the header is still shown.
void RightViewController1::showSignedIn()
{
    const QList<LoginEntity> users = LoginDao().findOfUserInfo();
    if (!users.isEmpty()) {
        m_successfulLoginView->userName()->setText(users.first().name.value_or(QString()));
        m_successfulLoginView->heardImage()->setImageWithURL(QUrl(users.first().headurl.value_or(QString())),
                                                             platform::Image::named(QStringLiteral("defaulthead.png")));
    }
    m_rightTableView->setTableHeaderView(m_successfulLoginView);
}

int RightViewController1::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_dataSource.size());
}

double RightViewController1::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return rowHeight;
}

platform::TableViewCell *RightViewController1::cellForRowAtIndexPath(platform::TableView *table, const platform::IndexPath &indexPath)
{
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // class; a new one is made in either case. Text and pictures are set below for reused cells
    // too.
    auto *cell = qobject_cast<RightViewContollerCell1 *>(table->dequeueReusableCellWithIdentifier(menuCellIdentifier));
    if (!cell) {
        cell = new RightViewContollerCell1(menuCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    const QVariantMap &row = m_dataSource.at(indexPath.row);
    cell->nameLabel()->setText(row.value(QStringLiteral("indexTitle")).toString());
    cell->flagImage()->setImageNamed(row.value(QStringLiteral("indexImage")).toString());
    cell->accessImage()->setImageNamed(QStringLiteral("app_access.png"));
    return cell;
}

void RightViewController1::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    // A caption the router does not know gives no action, and the tap is dropped.
    const auto action = UserMenuRouter::actionForRow(m_dataSource.at(indexPath.row).value(QStringLiteral("indexTitle")).toString());
    if (action)
        open(UserMenuRouter::route(*action, LoginDao().getLoginID()));
}

// The single way out for routes: an empty one emits nothing, so callers can pass the router's
// answer on unchecked.
void RightViewController1::open(const std::optional<UserMenuRoute> &route)
{
    if (route)
        emit routed(*route);
}

// The login ID is read at the tap, not when the menu loads, so the router decides on the current
// sign-in state. The other shortcuts work the same way.
void RightViewController1::actionSearch()
{
    open(UserMenuRouter::route(UserMenuRouter::Action::Search, LoginDao().getLoginID()));
}

void RightViewController1::actionSub()
{
    open(UserMenuRouter::route(UserMenuRouter::Action::Sub, LoginDao().getLoginID()));
}

void RightViewController1::actionMsg()
{
    open(UserMenuRouter::route(UserMenuRouter::Action::Msg, LoginDao().getLoginID()));
}

void RightViewController1::actionFav()
{
    open(UserMenuRouter::route(UserMenuRouter::Action::Fav, LoginDao().getLoginID()));
}

void RightViewController1::pushToLoginViewController()
{
    open(UserMenuRouter::route(UserMenuRouter::Action::PushToLogin, LoginDao().getLoginID()));
}

// Keeps the platform number as the fallback for loginOut when the record has none. The header is
// switched at the end even if no login ID is stored; in that case its name and picture are not
// refreshed.
void RightViewController1::loginSuccessful(int platformNumber)
{
    m_shareType = platformNumber;
    if (!StringUtil::isEmpty(LoginDao().getLoginID(), true))
        showSignedIn();
    m_rightTableView->setTableHeaderView(m_successfulLoginView);
}

void RightViewController1::loginOut()
{
    // One LoginDao serves the whole sign-out. The platform has to be read before cleanTheLogin
    // clears the record it comes from.
    LoginDao dao;
    // The record knows its platform, so a sign-out after a relaunch cancels the right one.
    const int platformNumber = dao.getLoginPlatform().value_or(m_shareType);
    // If the record cannot be cleared, the user stays signed in: the method leaves before the
    // authorisation is cancelled or the header changes, and only a failure notice appears.
    if (!dao.cleanTheLogin()) {
        QVAlertView().showInView(view(), QStringLiteral("注销失败"));
        return;
    }
    // Zero is the initial m_shareType and stands for no platform, so there is no authorisation to
    // cancel.
    if (platformNumber != 0)
        platform::ShareClient::instance().cancelAuthorize(platformNumber);
    m_rightTableView->setTableHeaderView(m_loginHeadView);
    QVAlertView().showInView(view(), QStringLiteral("注销登录"));
}

void RightViewController1::actionBack()
{
    if (auto *sideMenu = platform::SideMenuController::sharedInstance())
        sideMenu->closeMenu([] {});
}

void RightViewController1::leftGes(platform::GestureRecognizer *recognizer)
{
    if (recognizer->state() != platform::GestureRecognizer::State::Ended)
        return;
    // This menu closes to the right, so the drag has to have a positive x at its end as well as
    // pass the steepness test.
    const QPointF translation = static_cast<platform::PanGestureRecognizer *>(recognizer)->translationInView(view());
    if (translation.x() > 0 && SteepSwipe::isSteep(translation))
        actionBack();
}
