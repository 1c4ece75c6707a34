#include "weather/ANTableViewCell3.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerTransform.h"
#include "platform/ui/View.h"
#include "weather/WeatherRowLook.h"

#include <QtMath>

#include <cmath>

ANTableViewCell3::ANTableViewCell3(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(WeatherRowLook::darkPanel(contentView()))
    , m_titleLable(WeatherRowLook::label(m_bottom, 18))
    , m_imageView1(new platform::ImageView(m_bottom))
    , m_label1(WeatherRowLook::label(m_bottom, 14))
    , m_label2(WeatherRowLook::label(m_bottom, 14))
    , m_label3(WeatherRowLook::label(m_bottom, 14))
    , m_label4(WeatherRowLook::label(m_bottom, 14))
    , m_label6(WeatherRowLook::label(m_bottom, 10, Qt::white, Qt::AlignRight | Qt::AlignVCenter))
    , m_label7(WeatherRowLook::label(m_bottom, 10, Qt::white, Qt::AlignRight | Qt::AlignVCenter))
    , m_label8(WeatherRowLook::label(m_bottom, 10, Qt::white, Qt::AlignRight | Qt::AlignVCenter))
    , m_label9(WeatherRowLook::label(m_bottom, 10, Qt::white, Qt::AlignRight | Qt::AlignVCenter))
{
    WeatherRowLook::addTitleLine(m_titleLable);
    m_imageView1->setBackgroundColor(Qt::transparent);
    m_imageView1->setUserInteractionEnabled(true);
    m_label1->setText(QStringLiteral("温度:"));
    m_label2->setText(QStringLiteral("风力:"));
    m_label3->setText(QStringLiteral("日期:"));
    m_label4->setText(QStringLiteral("PM2.5:"));
    platform::Dispatch::afterDelay(turnDelaySeconds, this, [this] { headPhotoAnimation(); });
}

void ANTableViewCell3::headPhotoAnimation()
{
    rotate360WithDuration(2.0, 1.0);
}

void ANTableViewCell3::rotate360WithDuration(double duration, double repeatCount)
{
    // Turned about the vertical axis, resting edge-on halfway; one run per repeat.
    const QList<double> angles{0, M_PI, M_PI, 2 * M_PI};
    platform::LayerTransform::of(m_imageView1)->rotateYKeyFrames(angles, duration, int(std::lround(repeatCount)));
}

void ANTableViewCell3::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_bottom->setFrame(15, 10, platform::Screen::width() - 30, 180);
    m_titleLable->setFrame(15, 5, m_bottom->frame().width() - 30, 40);
    WeatherRowLook::placeTitleLine(m_titleLable);
    const double titleBottom = m_titleLable->frame().bottom();
    m_imageView1->setFrame(m_titleLable->frame().x() + 20, titleBottom + 25, 64, 64);
    const double captionX = m_imageView1->frame().right() + 25;
    m_label1->setFrame(captionX, titleBottom + 10, 35, 15);
    m_label2->setFrame(captionX, m_label1->frame().bottom() + 10, 35, 15);
    m_label3->setFrame(captionX, m_label2->frame().bottom() + 10, 35, 15);
    m_label4->setFrame(captionX, m_label3->frame().bottom() + 10, 50, 15);
    const double valueX = m_label1->frame().right();
    m_label6->setFrame(valueX, m_label1->frame().y(), 90, 15);
    m_label7->setFrame(valueX, m_label2->frame().y(), 90, 15);
    m_label8->setFrame(valueX, m_label3->frame().y(), 90, 15);
    m_label9->setFrame(valueX, m_label4->frame().y(), 90, 15);
}
