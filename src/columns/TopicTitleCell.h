#pragma once

#include "columns/TopicEntity.h"

#include "platform/ui/TableViewCell.h"

#include <QList>

namespace platform {
class Label;
class View;
}

// The shared part of the topic list's text rows: a white panel that greys while touched, and
// the topic's name on it in up to two lines.
class TopicTitleCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    platform::View *panel() const { return m_panel; }
    platform::Label *titleLabel() const { return m_titleLabel; }

    void setCellData(const QList<TopicEntity> &dataList, int index);
    void setHighlighted(bool highlighted, bool animated = false) override;

protected:
    // titleX/titleY/titleWidth: where the name sits on the panel; its height is measured.
    TopicTitleCell(const QString &reuseIdentifier, double titleX, double titleY, double titleWidth,
                   QWidget *parent = nullptr);
    virtual void showTopic(const TopicEntity &topic);

private:
    platform::View *m_panel;
    platform::Label *m_titleLabel;
    double m_titleX;
    double m_titleY;
    double m_titleWidth;
};
