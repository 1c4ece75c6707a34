#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>

namespace platform {
class Label;
class View;
} // namespace platform
class LifeView;

// Row 5 of a weather page: "今日指数" and six living-index tiles on a dark panel.
class ANTableViewCell6 : public platform::TableViewCell
{
    Q_OBJECT
public:
    ANTableViewCell6(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    // lifeView1 to lifeView6.
    LifeView *lifeView(int number) const { return m_lifeViews.at(number - 1); }

    static constexpr int tileCount = 6;

protected:
    void layoutSubviews() override;

private:
    platform::View *m_bottom;
    platform::Label *m_title;
    QList<LifeView *> m_lifeViews;
};
