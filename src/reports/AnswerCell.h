#pragma once

#include "platform/ui/TableViewCell.h"

class AnswerBarView;

namespace platform {
class Label;
class View;
}

// An answer's row of the results: its text, the bar of its share and the share in percent,
// over a thin bottom border.
class AnswerCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    AnswerCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *answerLable() const { return m_answerLable; }
    AnswerBarView *bar() const { return m_bar; }
    platform::Label *perCentLable() const { return m_perCentLable; }

    void layoutSubviews() override;

private:
    platform::Label *m_answerLable;
    AnswerBarView *m_bar;
    platform::Label *m_perCentLable;
    platform::View *m_border;
};
