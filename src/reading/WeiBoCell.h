#pragma once

#include "columns/TitleEntity.h"

#include "platform/ui/TableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>

// A micro-blog post in its list: a white card with the author's head picture, name and time,
// the words, and the post's picture below them when it has one.
class WeiBoCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    WeiBoCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::View *bottom() const { return m_bottom; }
    platform::ImageView *titleImage() const { return m_titleImage; }
    platform::Label *nickLabel() const { return m_nickLabel; }
    platform::Label *timeLabel() const { return m_timeLabel; }
    platform::Label *abstractLable() const { return m_abstractLable; }
    platform::ImageView *contentImage() const { return m_contentImage; }

    void setCellData(const QList<TitleEntity> &list, int index);

    static inline const QString reuseId = QStringLiteral("weibocell");

protected:
    void layoutSubviews() override;

private:
    QPointer<platform::View> m_bottom;
    QPointer<platform::ImageView> m_titleImage;
    QPointer<platform::Label> m_nickLabel;
    QPointer<platform::Label> m_timeLabel;
    QPointer<platform::Label> m_abstractLable;
    QPointer<platform::ImageView> m_contentImage;
};
