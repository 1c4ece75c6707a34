/*
 * Builds a settings row that holds the controls of every type at once and shows those its type
 * needs. The constructor creates and connects them; layoutSubviews places them and works out
 * visibility and clickability, so a new cell type takes effect only at the next layout. The
 * segments and the slider write straight to storage and the device, while the cache label is fed
 * by a notification.
 */
#include "personal/MoreTableViewCell.h"

#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "widgets/Palette.h"

using namespace platform;

MoreTableViewCell::MoreTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_background = new View(contentView());
    m_background->setBackgroundColor(Qt::white);
    m_bottomLine = new View(m_background);
    m_bottomLine->setBackgroundColor(QColor(215, 215, 215));
    m_leftImage = new ImageView(m_background);
    m_nameLB = new Label(m_background);
    m_nameLB->setFont(Font::systemFontOfSize(15));
    m_nameLB->setTextColor(Palette::cellTitleText());
    m_nameLB->setBackgroundColor(Qt::transparent);
    m_rightImage = new ImageView(m_background);
    m_rightImage->setImageNamed(QStringLiteral("arrows.png"));

    m_segmentedControl = new SegmentedControl({tr("小"), tr("中"), tr("大")}, m_background);
    // Mirrors actionFont: a delta of 2 selects index 1, the middle size, and choosing index 1
    // saves 2. Selecting before the connect keeps this first setting from being saved again.
    m_segmentedControl->setSelectedSegmentIndex(BaseInfoPageLocalStorage::fontDelta() - 1);
    connect(m_segmentedControl, &SegmentedControl::valueChanged, this, &MoreTableViewCell::actionFont);
    m_slider = new Slider(m_background);
    // The 0 to 1 range matters because sliderAction passes the value to setBrightness unscaled.
    m_slider->setMinimumValue(0);
    m_slider->setMaximumValue(1);
    connect(m_slider, &Slider::valueChanged, this, &MoreTableViewCell::sliderAction);

    m_cacheLB = new Label(m_background);
    m_cacheLB->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cacheLB->setFont(Font::systemFontOfSize(11));
    m_cacheLB->setTextColor(QColor(180, 180, 180));
    m_cacheLB->setBackgroundColor(Qt::transparent);
    // layoutSubviews leaves this flag alone, unlike those of the other controls, so the label
    // appears only once someone unhides it through cacheLB().
    m_cacheLB->setHidden(true);

    NotificationCenter::defaultCenter().addObserver(this, refreshCacheDetailTextNotification, nullptr,
                                                     [this](const Notification &notification) {
                                                         refreshCacheDetailText(notification.object);
                                                     });
}

MoreTableViewCell::~MoreTableViewCell()
{
    // The observer's lambda holds a bare pointer to this cell, so it has to be removed before the
    // cell is gone.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MoreTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = Screen::width();
    // The row as drawn: a row of 48.5 points starts on a rounded pixel and may be drawn a pixel
    // shorter, and the bottom line belongs on its last row of pixels.
    const double h = height();
    m_background->setFrame(0, 0, w, h);
    // Each control is centred by its own height: in a row 48 high the icon starts at 12 and the
    // name at 11.5. The segments, slider and cache label all end 15 short of the screen's right
    // edge, the arrow 10 short.
    m_leftImage->setFrame(20, (h - 24) / 2, 24, 24);
    m_nameLB->setFrame(54, (h - 25) / 2, 200, 25);
    m_rightImage->setFrame(w - 30, (h - 30) / 2, 20, 30);
    m_segmentedControl->setFrame(w - 175, (h - 30) / 2, 160, 30);
    m_slider->setFrame(w - 195, (h - 30) / 2, 180, 30);
    m_cacheLB->setFrame(w - 165, (h - 30) / 2, 150, 30);
    m_bottomLine->setFrame(0, h - 1, w, 1);

    // A cache-size row, or one whose type was never set, hides all three controls and stays
    // clickable.
    m_rightImage->setHidden(m_cellType != Arrow);
    m_slider->setHidden(m_cellType != Brightness);
    m_segmentedControl->setHidden(m_cellType != FontSize);
    // The segments and the slider take the row's touches.
    m_clickable = m_cellType != FontSize && m_cellType != Brightness;
}

void MoreTableViewCell::actionFont(int index)
{
    BaseInfoPageLocalStorage().saveFontSize({{QStringLiteral("fontSize"), index + 1}});
}

void MoreTableViewCell::sliderAction(float value)
{
    // Runs for each value the slider reports, so the brightness is both applied and stored on
    // every change.
    Device::currentDevice().setBrightness(value);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setFloat(value, brightnessKey);
    defaults.synchronize();
}

void MoreTableViewCell::refreshCacheDetailText(const QVariant &size)
{
    // The unit is appended to whatever text the value gives: 12.5 becomes "12.5KB".
    m_cacheLB->setText(size.isValid() ? size.toString() + QStringLiteral("KB") : QStringLiteral("0.0KB"));
}

void MoreTableViewCell::setHighlighted(bool highlighted, bool animated)
{
    TableViewCell::setHighlighted(highlighted, animated);
    // m_clickable dates from the last layout. Rows with segments or a slider stay white when
    // pressed, and ending a highlight restores white for every type.
    m_background->setBackgroundColor(highlighted && m_clickable ? Palette::cellHighlight() : QColor(Qt::white));
}
