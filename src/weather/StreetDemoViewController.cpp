#include "weather/StreetDemoViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/RootNavigation.h"
#include "util/Console.h"
#include "util/StringUtil.h"
#include "weather/StreetReply.h"
#include "weather/StreetService.h"
#include "widgets/QVAlertView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

using namespace platform;

StreetDemoViewController::StreetDemoViewController(QObject *parent)
    : ViewController(parent)
{
}

void StreetDemoViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);

    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->setBackgroundColor(QColor(49, 104, 183));
    m_navigationBar->titleLabel()->setText(StreetWebViewViewController::titleText);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &StreetDemoViewController::actionBack);
    view()->addSubview(m_navigationBar);

    const double top = m_navigationBar->frame().bottom() + 20;
    m_region = makeField(QStringLiteral("省 份（选填）"), top);
    m_address = makeField(QStringLiteral("地 址（必填）"), m_region->frame().bottom() + 20);

    m_button = new Button(QRectF(30, m_address->frame().bottom() + 20, Screen::width() - 60, 40));
    m_button->setBackgroundColor(QColor(255, 127, 0));
    m_button->setTitle(QStringLiteral("Street"));
    connect(m_button, &Button::touchUpInside, this, &StreetDemoViewController::enterIn);
    view()->addSubview(m_button);
}

TextField *StreetDemoViewController::makeField(const QString &placeholder, double y)
{
    auto *field = new TextField(QRectF(30, y, Screen::width() - 60, 30));
    field->setPlaceholder(placeholder);
    field->setBackgroundColor(Qt::white);
    field->setFont(Font::systemFontOfSize(14));
    // The blank inset at the left edge, always shown.
    field->setTextMargins(10, 0, 0, 0);
    field->setClipsToBounds(true);
    field->layer()->setBorderWidth(1);
    field->layer()->setBorderColor(QColor(200, 200, 200));
    view()->addSubview(field);
    return field;
}

void StreetDemoViewController::enterIn()
{
    if (StringUtil::isEmpty(m_address->text(), true)) {
        QVAlertView().showInView(view(), addressMissing);
        return;
    }
    requsetLocation();
}

void StreetDemoViewController::requsetLocation()
{
    const QPointer<StreetDemoViewController> self(this);
    StreetService(this).requsetLocation({{QStringLiteral("address"), m_address->text()}, {QStringLiteral("region"), m_region->text()}},
                                        [self](const std::optional<QVariant> &reply) {
                                            if (self)
                                                self->keepPosition(reply);
                                        });
}

void StreetDemoViewController::keepPosition(const std::optional<QVariant> &reply)
{
    const QStringList location{QStringLiteral("result"), QStringLiteral("location")};
    const StreetReply lat = StreetReply::read(reply, location + QStringList{QStringLiteral("lat")});
    const StreetReply lng = StreetReply::read(reply, location + QStringList{QStringLiteral("lng")});
    if (!lat.problem.isEmpty()) {
        Console::write(QStringLiteral("requsetxzList:%1").arg(lat.problem));
        return;
    }
    m_lat = lat.value;
    m_lng = lng.value;
    requestStreet();
}

void StreetDemoViewController::requestStreet()
{
    const QPointer<StreetDemoViewController> self(this);
    StreetService(this).requsetStreet({{QStringLiteral("strPoiLocation"), m_lat + QLatin1Char(',') + m_lng}},
                                      [self](const std::optional<QVariant> &reply) {
                                          if (self)
                                              self->openStreet(reply);
                                      });
}

void StreetDemoViewController::openStreet(const std::optional<QVariant> &reply)
{
    const StreetReply detail = StreetReply::read(reply, {QStringLiteral("detail"), QStringLiteral("id")});
    if (!detail.problem.isEmpty()) {
        Console::write(QStringLiteral("requsetxzList:%1").arg(detail.problem));
        return;
    }
    m_streetId = detail.value;
    auto *page = new StreetWebViewViewController;
    page->setStreetId(m_streetId);
    page->setStrPoiLocation(m_lat + QLatin1Char(',') + m_lng);
    m_viewController = page;
    RootNavigation::push(page);
}

void StreetDemoViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}
