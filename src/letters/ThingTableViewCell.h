/*
 * Declares the cell that the matter list and the matter search both show; whoever creates or
 * dequeues one fills it through setCellData().
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QVariantMap>

namespace platform {
class Label;
class View;
}

// A matter on a white card: its title on up to two lines, "提交时间：" and "处理状态：" below.
class ThingTableViewCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    ThingTableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *sourceLable() const { return m_sourceLable; }
    platform::View *bottom() const { return m_bottom; }

    void setHighlighted(bool highlighted, bool animated = false) override;
    // Fills the cell from the row at index and lays it out again; the cell keeps no reference to
    // the list afterwards.
    void setCellData(const QList<QVariantMap> &rows, int index);

protected:
    void layoutSubviews() override;

private:
    // The labels are children of m_bottom, so their frames count from the card's corner and not
    // from the cell's.
    platform::Label *m_titleLable = nullptr;
    platform::Label *m_timeLable = nullptr;
    platform::Label *m_sourceLable = nullptr;
    platform::View *m_bottom = nullptr;
};
