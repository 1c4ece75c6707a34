/*
 * Builds a screen of a top bar, a paged report table and two bottom buttons, and lays a message
 * over the table when a refresh brings nothing. The base class gets the request as a lambda and
 * the column's id through ownFields; its binding reports back through two callbacks, which choose
 * between showNoData and showHaveData. The opener's marker in m_isFrom decides both the bar's
 * pictures and the answers about the side menus.
 */
#include "reports/SubmitViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/OpenerMarkers.h"
#include "scaffold/RootNavigation.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "reports/MySubmitListViewController.h"
#include "reports/WhiteSomeViewController.h"
#include "widgets/Palette.h"
#include "widgets/TopView.h"

#include <QPointer>

using namespace platform;

namespace {
const QColor myListBlue(72, 126, 200);
} // namespace

SubmitViewController::SubmitViewController(QObject *parent)
    : SubmitListBase(
          [this](const QVariantMap &params, SubmitService::Reports success, SubmitService::Failed failed) {
              // The lambda captures this while the base is still being constructed, so it may only
              // be stored there and must not run before the constructor is done.
              SubmitService(this).requestAllList(params, std::move(success), std::move(failed));
          },
          parent)
{
}

void SubmitViewController::viewDidLoad()
{
    // The bar is built once from m_isFrom and m_resourcename, so both have to be set before the
    // view loads; setting them later leaves the bar as it is.
    const bool fromSideMenu = m_isFrom == OpenerMarkers::sideMenu;
    auto *bar = new TopView(std::nullopt, fromSideMenu ? QStringLiteral("home_left_image.png") : QStringLiteral("backButton.png"),
                            std::nullopt, fromSideMenu ? std::optional<QString>(QStringLiteral("home_right_image.png")) : std::nullopt);
    bar->titleLabel()->setText(m_resourcename);
    connect(bar->leftButton(), &Button::touchUpInside, this, &SubmitViewController::leftButtonAction);
    if (Button *extra = bar->extraButton())
        connect(extra, &Button::touchUpInside, this, &SubmitViewController::extraButtonAction);

    // The two halves of the bottom bar, a point apart, across the screen's width; each is
    // filled with its picture's colour where the picture, drawn for a 320-point screen, leaves
    // room beside it.
    const double bottom = Screen::height() - 40;
    // The 1 taken off is the gap: on a width of 321, half is 160, the first button covers 0 to 160
    // and the second 161 to 321.
    const double half = (Screen::width() - 1) / 2;
    m_askBtn = new Button(QRectF(0, bottom, half, 40), view());
    m_askBtn->setBackgroundColor(Palette::brandBlue());
    m_askBtn->setImageNamed(QStringLiteral("ask_btn"));
    m_askBtn->setShowsTouchWhenHighlighted(true);
    connect(m_askBtn, &Button::touchUpInside, this, &SubmitViewController::actionWrite);
    m_myListBtn = new Button(QRectF(half + 1, bottom, half, 40), view());
    m_myListBtn->setBackgroundColor(myListBlue);
    m_myListBtn->setImageNamed(QStringLiteral("myList_btn"));
    m_myListBtn->setShowsTouchWhenHighlighted(true);
    connect(m_myListBtn, &Button::touchUpInside, this, &SubmitViewController::actionMyList);

    // The list gets the height left between the top bar and the 40-point bottom bar, so that the
    // buttons need not cover its rows.
    buildList(bar, Screen::height() - TopView::height - 40);
    // Only a refresh decides about the message. A later page without entries means the end of the
    // list, not an empty one, so it changes nothing here.
    binding()->pageShown = [this](PagedListLoader::Kind kind, bool) {
        if (kind != PagedListLoader::Kind::Refresh)
            return;
        if (list()->replyHadEntries())
            showHaveData();
        else
            showNoData();
    };
    // A failed page after the rows keeps them in sight.
    binding()->failed = [this](PagedListLoader::Kind kind, const Failure &) {
        if (kind == PagedListLoader::Kind::Refresh)
            showNoData();
    };
}

QVariantMap SubmitViewController::ownFields() const
{
    return {{QStringLiteral("classid"), resourceid()}};
}

void SubmitViewController::showNoData()
{
    // A second empty refresh keeps the message already there instead of laying another over it.
    if (m_noDataView)
        return;
    const double height = Screen::height() - 104;
    m_noDataView = new View(QRectF(0, TopView::height, Screen::width(), height), view());
    m_noDataView->setBackgroundColor(QColor(234, 234, 234));
    // A pull over the message still reaches the table beneath, so the list can be asked again.
    m_noDataView->setUserInteractionEnabled(false);
    // The label's place counts from the top of the message view: on a screen 568 high the view is
    // 464 high and the label starts at (64 + 464) / 2 = 264.
    auto *label = new Label(QRectF(0, (64 + height) / 2, Screen::width(), 40), m_noDataView);
    label->setFont(Font::systemFontOfSize(20));
    label->setTextAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("没有爆料信息"));
    m_noDataView->show();
}

void SubmitViewController::showHaveData()
{
    if (m_noDataView)
        m_noDataView->deleteLater();
    // deleteLater destroys the view only once control is back in the event loop. Clearing the
    // pointer now makes noDataView() null at once and lets showNoData build a new view even before
    // the old one is gone.
    m_noDataView = nullptr;
}

void SubmitViewController::actionWrite()
{
    // The name and the delegate go in before view() is asked for, so that both are in place should
    // that call already build the form's view.
    auto *form = new WhiteSomeViewController;
    form->setResourcename(m_resourcename);
    // The form may outlive this screen; the QPointer then turns null and the form's word is
    // dropped.
    form->setDelegate({[self = QPointer(this)] {
        if (self)
            self->refreshSubmitTable();
    }});
    form->view()->setFrame(QRectF(0, 0, Screen::width(), Screen::height()));
    RootNavigation::push(form);
}

void SubmitViewController::actionMyList()
{
    auto *mine = new MySubmitListViewController;
    mine->setResourceid(resourceid());
    // The list of one's own reports goes onto the stack this screen is in; the root navigation
    // serves only when it is in none.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(mine, true);
    else
        RootNavigation::push(mine);
}

void SubmitViewController::leftButtonAction()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}

void SubmitViewController::extraButtonAction()
{
    // Calling an empty std::function throws, so the slot is tested first and a tap without an
    // answer does nothing.
    if (m_delegate.backToRightViewController)
        m_delegate.backToRightViewController();
}

bool SubmitViewController::shouldDisplayLeftMenu()
{
    // The swipes must follow the same marker as the bar's buttons, or a menu could be reached by
    // one way and not by the other.
    return m_isFrom == OpenerMarkers::sideMenu;
}

bool SubmitViewController::shouldDisplayRightMenu()
{
    return m_isFrom == OpenerMarkers::sideMenu;
}
