/*
 * Leads from a typed address to a street page in a chain of callbacks: the position lookup starts
 * the panorama lookup, and that one pushes the page. The members for latitude and longitude carry
 * the position between the steps as text. A position lookup that fails ends the chain, and so does
 * a reply of the wrong shape, which is logged; a failed panorama request still opens the page.
 */
#include "weather/StreetDemoViewController.h"

#include "scaffold/BackRule.h"
#include "scaffold/RootNavigation.h"
#include "util/Console.h"
#include "util/StringUtil.h"
#include "weather/StreetReply.h"
#include "weather/StreetService.h"
#include "widgets/Palette.h"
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
    m_navigationBar->setBackgroundColor(Palette::brandBlue());
    m_navigationBar->titleLabel()->setText(StreetWebViewViewController::titleText);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &StreetDemoViewController::actionBack);
    view()->addSubview(m_navigationBar);

    // Each control is placed from the frame of the one above, so they must be made in this order.
    // With a bar ending at 64, the fields of height 30 start at 84 and 134 and the button at 184.
    const double top = m_navigationBar->frame().bottom() + 20;
    m_region = makeField(QStringLiteral("省 份（选填）"), top);
    m_address = makeField(QStringLiteral("地 址（必填）"), m_region->frame().bottom() + 20);

    m_button = new Button(QRectF(30, m_address->frame().bottom() + 20, Screen::width() - 60, 40));
    m_button->setBackgroundColor(QColor(255, 127, 0));
    m_button->setTitle(QStringLiteral("Street"));
    connect(m_button, &Button::touchUpInside, this, &StreetDemoViewController::enterIn);
    view()->addSubview(m_button);
}

// Spans the screen less 30 on each side and adds the field to the view itself, so the caller only
// keeps the pointer.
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
    // The service can be a temporary because the request belongs to this controller and holds its
    // own callbacks. The empty last argument means that a failed lookup leaves the form as it is.
    StreetService(this).requsetLocation({{QStringLiteral("address"), m_address->text()}, {QStringLiteral("region"), m_region->text()}},
                                        [this](const StreetPosition &position) { keepPosition(position); }, {});
}

void StreetDemoViewController::keepPosition(const StreetPosition &position)
{
    // Checking the latitude is enough: both values are read along the same path up to the last
    // key, so a wrong shape on the way is reported for both.
    if (!position.lat.problem.isEmpty()) {
        Console::write(QStringLiteral("requsetxzList:%1").arg(position.lat.problem));
        return;
    }
    m_lat = position.lat.value;
    m_lng = position.lng.value;
    requestStreet();
}

// Needs the position stored by keepPosition. Values 32.5 and 119.9 are joined to "32.5,119.9", the
// form StreetService::isLocation accepts.
void StreetDemoViewController::requestStreet()
{
    // Without an answer the page opens all the same, with no panorama id.
    StreetService(this).requsetStreet({{QStringLiteral("strPoiLocation"), m_lat + QLatin1Char(',') + m_lng}},
                                      [this](const StreetReply &panoramaId) { openStreet(panoramaId); },
                                      [this](const Failure &) { openStreet({}); });
}

void StreetDemoViewController::openStreet(const StreetReply &panoramaId)
{
    // The empty reply passed in after a failed request has no problem text, so it gets past this
    // check and opens the page without an id.
    if (!panoramaId.problem.isEmpty()) {
        Console::write(QStringLiteral("requsetxzList:%1").arg(panoramaId.problem));
        return;
    }
    m_streetId = panoramaId.value;
    auto *page = new StreetWebViewViewController;
    // The location must be set before the push, because the page starts a lookup of its own when
    // its view loads. The id from that lookup then replaces the one set here.
    page->setStreetId(m_streetId);
    page->setStrPoiLocation(m_lat + QLatin1Char(',') + m_lng);
    m_viewController = page;
    RootNavigation::push(page);
}

void StreetDemoViewController::actionBack()
{
    BackRule::leftButton(*this, m_delegate.backToViewController);
}
