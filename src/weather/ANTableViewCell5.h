#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QTimer>

namespace platform {
class Label;
class ProgressPopUpView;
class View;
} // namespace platform

// Row 4 of a weather page: the air-quality index, a gauge on a scale of 0 to 500 that climbs
// to it with a pop-up of the rating, and six pollutant values. The gauge ticks every 0.05
// seconds for as long as the cell lives.
class ANTableViewCell5 : public platform::TableViewCell
{
    Q_OBJECT
public:
    ANTableViewCell5(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::ProgressPopUpView *progressView1() const { return m_progressView1; }
    platform::Label *quality1() const { return m_quality1; }
    platform::Label *qualityLabel1() const { return m_qualityLabels.at(0); }
    // numDetails1 to numDetails6: PM2.5, PM10, NO2, SO2, CO and O3.
    platform::Label *numDetails(int number) const { return m_numDetails.at(number - 1); }
    // pmDetails1 to pmDetails6: their captions.
    platform::Label *pmDetails(int number) const { return m_pmDetails.at(number - 1); }

    // One tick: the gauge rests at the index / 500, or climbs 0.02 towards it; the next tick is
    // armed.
    void progress();
    // The pop-up's rating of a progress.
    static QString ratingForProgress(float progress);

    static constexpr double tickSeconds = 0.05;
    static constexpr float climbPerTick = 0.02f;

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bottom;
    platform::Label *m_titleLable;
    platform::Label *m_quality1;
    platform::ProgressPopUpView *m_progressView1;
    QList<platform::Label *> m_qualityLabels;
    // Holds the pollutant captions and values over the panel.
    platform::View *m_details;
    QList<platform::Label *> m_pmDetails;
    QList<platform::Label *> m_numDetails;
    // One tick pending at a time; it goes with the cell.
    QTimer m_tick;
};
