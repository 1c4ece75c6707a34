#pragma once

#include "columns/ListCell.h"

// What the cells with a title over a time (or the type badge) and a source share: the three
// texts in the record's read colour, and the time and badge on the panel's last line.
class TimeSourceCell : public ListCell
{
    Q_OBJECT
public:
    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *sourceLable() const { return m_sourceLable; }
    platform::ImageView *hostImageView() const { return m_hostImageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;
    void changeHostImage(const TitleEntity &record);

protected:
    TimeSourceCell(const QString &reuseIdentifier, int sourceLines, QWidget *parent);
    // The time, and the badge in its place, from x on the panel's last line.
    void placeTime(double x);

private:
    platform::Label *m_titleLable;
    platform::Label *m_timeLable;
    platform::Label *m_sourceLable;
    platform::ImageView *m_hostImageView;
};
