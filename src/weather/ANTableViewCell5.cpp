#include "weather/ANTableViewCell5.h"

#include "platform/core/Screen.h"
#include "platform/core/Values.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressPopUpView.h"
#include "platform/ui/View.h"
#include "weather/WeatherRowLook.h"

#include <cmath>

namespace {

const QColor weatherGaugeYellow(247, 194, 91);

struct WeatherScaleMark
{
    const char *text;
    QColor color;
};

QList<WeatherScaleMark> weatherScaleMarks()
{
    return {{"100", Qt::green}, {"200", Qt::yellow}, {"300", weatherGaugeYellow}, {"400", QColor(255, 127, 0)}, {"500", Qt::red}};
}

const char *const weatherPollutantCaptions[] = {"PM2.5\n细颗粒物", "PM10\n可吸入颗粒物", "NO2\n二氧化氮", "SO2\n二氧化硫", "CO\n一氧化碳", "O3\n臭氧"};

} // namespace

ANTableViewCell5::ANTableViewCell5(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(WeatherRowLook::darkPanel(contentView()))
    , m_titleLable(WeatherRowLook::label(m_bottom, 18))
    , m_quality1(WeatherRowLook::label(m_bottom, 30))
    , m_progressView1(new platform::ProgressPopUpView(QRectF(), m_bottom))
    , m_details(new platform::View(contentView()))
{
    m_details->setBackgroundColor(Qt::transparent);
    m_details->setUserInteractionEnabled(false);
    WeatherRowLook::addTitleLine(m_titleLable);
    m_progressView1->setFont(platform::Font::systemFontOfSize(14));
    m_progressView1->setTextColor(QColor(115, 6, 119));
    QList<QColor> colors;
    for (const WeatherScaleMark &mark : weatherScaleMarks()) {
        colors.append(mark.color);
        platform::Label *label = WeatherRowLook::label(m_bottom, 9, mark.color);
        label->setText(QString::fromLatin1(mark.text));
        m_qualityLabels.append(label);
    }
    m_progressView1->setPopUpViewAnimatedColors(colors);
    for (int index = 0; index < 6; ++index) {
        platform::Label *caption = WeatherRowLook::label(m_details, 12);
        caption->setNumberOfLines(2);
        caption->setText(QString::fromUtf8(weatherPollutantCaptions[index]));
        m_pmDetails.append(caption);
        const double size = index == 4 ? 20 : index == 5 ? 22 : 24;
        m_numDetails.append(WeatherRowLook::label(m_details, size, Qt::white, Qt::AlignRight | Qt::AlignVCenter));
    }
    m_progressView1->setDataSource({[](platform::ProgressPopUpView *, float value) { return ratingForProgress(value); }});
    m_progressView1->showPopUpViewAnimated(true);
    m_tick.setSingleShot(true);
    m_tick.setInterval(int(std::lround(tickSeconds * 1000)));
    connect(&m_tick, &QTimer::timeout, this, &ANTableViewCell5::progress);
    progress();
}

void ANTableViewCell5::progress()
{
    const float target = float(platform::Values::doubleValue(m_quality1->text())) / 500.0f;
    const float now = m_progressView1->progress();
    m_progressView1->setProgress(now >= target ? target : now + climbPerTick);
    m_tick.start();
}

QString ANTableViewCell5::ratingForProgress(float progress)
{
    if (progress < 0.2f)
        return QStringLiteral("优");
    if (progress < 0.4f)
        return QStringLiteral("良好");
    if (progress < 0.6f)
        return QStringLiteral("轻度污染");
    return QStringLiteral("重度污染");
}

void ANTableViewCell5::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_bottom->setFrame(15, 10, platform::Screen::width() - 30, 280);
    const double panelWidth = m_bottom->frame().width();
    m_titleLable->setFrame(15, 5, panelWidth - 30, 40);
    WeatherRowLook::placeTitleLine(m_titleLable);
    m_quality1->setFrame(15, m_titleLable->frame().bottom(), 100, 50);
    m_progressView1->setFrame(15, m_quality1->frame().bottom() + 20, panelWidth - 30, 20);
    const double scaleY = m_progressView1->frame().bottom();
    for (qsizetype index = 0; index < m_qualityLabels.size(); ++index)
        m_qualityLabels.at(index)->setFrame(m_progressView1->frame().x() + 45 + 50 * double(index), scaleY, 20, 20);
    // The last pollutant row reaches past the panel's foot, where the device clips nothing: the
    // rows lie on a clear sheet with the panel's origin that reaches the row's foot, 10 lower.
    m_details->setFrame(m_bottom->frame().adjusted(0, 0, 0, 10));
    // Two columns of caption and value, three rows 45 points apart.
    const double rowsTop = scaleY + 20 + 10;
    for (int index = 0; index < 6; ++index) {
        const double y = rowsTop + 45 * (index / 2);
        const bool left = index % 2 == 0;
        m_pmDetails.at(index)->setFrame(QRectF(left ? 15 : 135, y, left ? 50 : 80, 30));
        m_numDetails.at(index)->setFrame(left ? 65 : 215, y, index == 4 ? 55 : 50, 30);
    }
}
