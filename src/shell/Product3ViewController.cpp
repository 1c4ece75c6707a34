/*
 * Builds a three-across menu grid and turns taps and swipes into menu actions. viewDidLoad lays
 * down the background first, then the top bar and the grid from the base class, and last a pan
 * recogniser. A tap travels from the cell's button through the cell's callback to cellBtnClicked,
 * which finds the item by the button's tag. The close button and a left swipe both end in
 * extraButton.
 */
#include "shell/Product3ViewController.h"

#include "shell/LeftHeaderView.h"
#include "shell/SteepSwipe.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SideMenuController.h"
#include "widgets/TopView.h"

#include <QMarginsF>

namespace {
const QString product3CellIdentifier = QStringLiteral("Product3Cell");

// Ratio of the screen width to a 320-point layout: 320 gives 1, 480 gives 1.5. Only values
// multiplied by it stretch; the others stay fixed in points.
double scale()
{
    return platform::Screen::width() / 320.0;
}
} // namespace

Product3CollectionViewCell::Product3CollectionViewCell(const QRectF &frame, QWidget *parent)
    : platform::CollectionViewCell(frame, parent)
{
    // The name reaches past the cell on both sides and draws whole there, as on the device;
    // the frames stay the device's.
    const double k = scale();
    // The margins follow from resizeEvent. The label runs from -15k to width + 5k inside m_bottom,
    // and m_bottom itself starts at 2k, so in the cell the label runs from -13k to width + 7k.
    // Change the frames and both overflow margins together, or the name is cut off.
    layer()->setOverflow([k](const QRectF &) { return QMarginsF(13 * k, 0, 7 * k, 0); });
    m_bottom = new platform::View(this);
    m_bottom->setBackgroundColor(Qt::transparent);
    platform::Layer::of(m_bottom)->setOverflow([k](const QRectF &) { return QMarginsF(15 * k, 0, 5 * k, 0); });
    m_nameLabel = new platform::Label(m_bottom);
    m_nameLabel->setTextAlignment(Qt::AlignHCenter);
    m_nameLabel->setFont(platform::Font::systemFontOfSize(14));
    m_flagImage = new platform::Button(m_bottom);
    connect(m_flagImage, &platform::Button::touchUpInside, this, &Product3CollectionViewCell::btnDidSelected);
}

void Product3CollectionViewCell::resizeEvent(QResizeEvent *event)
{
    platform::CollectionViewCell::resizeEvent(event);
    const double k = scale();
    const QRectF bounds = this->bounds();
    m_bottom->setFrame(2 * k, 0, bounds.width(), bounds.height());
    m_flagImage->setFrame(3.65 * k, 0, 50, 50);
    m_nameLabel->setFrame(-15 * k, 55, bounds.width() + 20 * k, 20);
}

void Product3CollectionViewCell::btnDidSelected()
{
    if (m_cellBtnClicked)
        m_cellBtnClicked(m_flagImage);
}

Product3ViewController::Product3ViewController(QObject *parent)
    : HomeMenuViewController(MenuRouter::Interactions::All, parent)
{
}

void Product3ViewController::viewDidLoad()
{
    const double w = platform::Screen::width();
    const double h = platform::Screen::height();
    const double k = scale();
    view()->setBackgroundColor(Qt::black);
    auto *background = new platform::ImageView(QRectF(0, 0, w, h), view());
    background->setImageNamed(QStringLiteral("module_bg"));

    buildTopBar(QStringLiteral("home_left_image.png"), QRectF(0, 20, 261, 40), QStringLiteral("logo.png"));
    connect(topView()->extraButton(), &platform::Button::touchUpInside, this, &Product3ViewController::extraButton);

    auto *layout = new platform::CollectionViewFlowLayout;
    // On a 320-point screen an item is (280 - 84) / 3 = 65.33 wide; three items, two gaps of 21
    // and two side insets of 21 add up to 280.
    layout->setItemSize(QSizeF((280 * k - 42 - 42) / 3, 80));
    layout->setSectionInset(QMarginsF(21 * k, 20, 21 * k, 0));
    layout->setMinimumInteritemSpacing(21 * k);
    layout->setMinimumLineSpacing(20);
    buildGrid(layout, product3CellIdentifier, [](const QRectF &frame) { return new Product3CollectionViewCell(frame); });
    picCollectionView()->registerClassForSupplementaryViewOfKind<LeftHeaderView>(platform::CollectionView::elementKindSectionHeader,
                                                                                 LeftHeaderView::identifier);

    auto *pan = new platform::PanGestureRecognizer(view());
    connect(pan, &platform::GestureRecognizer::triggered, this, &Product3ViewController::leftGes);
}

platform::CollectionViewCell *Product3ViewController::cellForItemAtIndexPath(platform::CollectionView *view,
                                                                           const platform::IndexPath &indexPath)
{
    // The static cast relies on buildGrid having been given this same identifier with a factory
    // that makes Product3CollectionViewCell.
    auto *cell = static_cast<Product3CollectionViewCell *>(view->dequeueReusableCellWithReuseIdentifier(product3CellIdentifier, indexPath));
    const Product1Entity item = dataSource().at(indexPath.item());
    // The cell's callback holds a guarded pointer, so a tap that arrives after the controller is
    // gone does nothing.
    const QPointer<Product3ViewController> menu(this);
    cell->setDelegate([menu](platform::Button *button) {
        if (menu)
            menu->cellBtnClicked(button);
    });
    // The tag is the only link from a button back to its item. Cells are reused, so it has to be
    // set again on each pass, along with the picture and the name.
    cell->flagImage()->setTag(indexPath.item());
    cell->flagImage()->setImageWithURL(QUrl(item.firstpic.value_or(QString())));
    cell->nameLabel()->setText(item.name.value_or(QString()));
    return cell;
}

void Product3ViewController::cellBtnClicked(platform::Button *button)
{
    routeItemAt(button->tag());
}

void Product3ViewController::extraButton()
{
    if (auto *sideMenu = platform::SideMenuController::sharedInstance())
        sideMenu->closeMenu([] {});
}

void Product3ViewController::leftGes(platform::GestureRecognizer *recognizer)
{
    if (recognizer->state() != platform::GestureRecognizer::State::Ended)
        return;
    // The drag is judged once, by its whole translation at the end: it must go left and pass the
    // steepness test.
    const QPointF translation = static_cast<platform::PanGestureRecognizer *>(recognizer)->translationInView(view());
    if (translation.x() < 0 && SteepSwipe::isSteep(translation))
        extraButton();
}
