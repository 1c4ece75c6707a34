/*
 * Feeds the shared report list with one filer's reports: the constructor hands the base a request
 * closure, and ownFields supplies the id that narrows the request. viewDidLoad finishes the bar
 * before buildList takes it, along with the height left below it.
 */
#include "reports/MySubmitListViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reports/SubmitService.h"
#include "widgets/TopView.h"

using namespace platform;

MySubmitListViewController::MySubmitListViewController(QObject *parent)
    : SubmitListBase(
          [this](const QVariantMap &params, SubmitService::Reports success, SubmitService::Failed failed) {
              // A new service is made for each request, with this screen as its owner.
              SubmitService(this).requestMyList(params, std::move(success), std::move(failed));
          },
          parent)
{
}

void MySubmitListViewController::viewDidLoad()
{
    auto *bar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    bar->titleLabel()->setText(QStringLiteral("我的报料"));
    connect(bar->leftButton(), &Button::touchUpInside, this, &MySubmitListViewController::leftButtonAction);
    buildList(bar, Screen::height() - TopView::height);
}

// A guest's reports are filed under the vendor identifier, so they are asked for under it.
QVariantMap MySubmitListViewController::ownFields() const
{
    return {{QStringLiteral("loginid"), SubmitService::filerId()}};
}

void MySubmitListViewController::leftButtonAction()
{
    // Outside a navigation controller there is nothing to pop, so the tap does nothing.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
