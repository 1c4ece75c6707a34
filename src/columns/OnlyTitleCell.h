#pragma once

#include "columns/ListCell.h"

// List cell style 1: the title alone.
class OnlyTitleCell : public ListCell
{
    Q_OBJECT
public:
    explicit OnlyTitleCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::Label *titleLable() const { return m_titleLable; }

    void setCellData(const QList<TitleEntity> &list, int index) override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLable;
};
