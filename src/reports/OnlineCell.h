#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// The title row of a question's results: the question on as many lines as it needs and, under
// its right end, how many people answered.
class OnlineCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    OnlineCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *numbers() const { return m_numbers; }
    QString titiName() const { return m_titiName; }
    void setTitiName(const QString &titiName) { m_titiName = titiName; }

    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::Label *m_numbers;
    QString m_titiName;
};
