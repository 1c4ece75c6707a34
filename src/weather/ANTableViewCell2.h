#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
}

// Row 1 of a weather page: city and weather, the temperature in the 100-point thin face, and
// the time of publication.
class ANTableViewCell2 : public platform::TableViewCell
{
    Q_OBJECT
public:
    ANTableViewCell2(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *degreesLable() const { return m_degreesLable; }
    platform::Label *time() const { return m_time; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
    platform::Label *m_degreesLable;
    platform::Label *m_time;
};
