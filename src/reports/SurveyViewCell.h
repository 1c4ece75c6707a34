#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class Label;
class View;
}

// A solicitation's row: a white card with the title on up to two lines and the start and end
// times behind their captions, shown as they are. The card greys while the row is touched.
class SurveyViewCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    SurveyViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *starTime() const { return m_starTime; }
    platform::Label *endTime() const { return m_endTime; }
    platform::View *bottom() const { return m_bottom; }
    platform::Label *starTimeLebale() const { return m_starTimeLebale; }
    platform::Label *endTimeLebale() const { return m_endTimeLebale; }

    void setHighlighted(bool highlighted, bool animated = false) override;
    void layoutSubviews() override;

protected:
    // Where the card starts across the row.
    virtual double cardX() const { return 10; }

private:
    platform::View *m_bottom;
    platform::Label *m_titleLable;
    platform::Label *m_starTimeLebale;
    platform::Label *m_endTimeLebale;
    platform::Label *m_starTime;
    platform::Label *m_endTime;
};
