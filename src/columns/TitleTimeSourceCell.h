#pragma once

#include "columns/ListCell.h"

// List cell style 2, and the cell of any item without a picture whose style is not 1 or 3:
// the title, the relative time (or the type badge) and the source.
class TitleTimeSourceCell : public ListCell
{
    Q_OBJECT
public:
    explicit TitleTimeSourceCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::ImageView *hostImageView() const { return m_hostImageView; }
    platform::Label *sourceLable() const { return m_sourceLable; }

    void setCellData(const QList<TitleEntity> &list, int index) override;
    void changeHostImage(const TitleEntity &record);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::Label *m_timeLable;
    platform::ImageView *m_hostImageView;
    platform::Label *m_sourceLable;
};
