#pragma once

#include "columns/ListCell.h"

// List cell style 3: the title (cut to 27 characters), the time (or the type badge) at the
// right and a one-line summary under the title.
class HaveDetailCell : public ListCell
{
    Q_OBJECT
public:
    explicit HaveDetailCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *detailLable() const { return m_detailLable; }
    platform::ImageView *hostImageView() const { return m_hostImageView; }

    void setCellData(const QList<TitleEntity> &list, int index) override;
    void changeHostImage(const TitleEntity &record);

    static constexpr int titleLimit = 27;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::Label *m_timeLable;
    platform::Label *m_detailLable;
    platform::ImageView *m_hostImageView;
};
