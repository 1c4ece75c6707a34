#pragma once

#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QVariantMap>

#include <functional>

namespace platform {
class Button;
class ImageView;
class Label;
class View;
}

// What both report cells share: the white card with the filer's head picture, name and the
// answer state, the category and time line, and the voice button, whose taps go to the
// delegate's slot when it answers.
class SubmitCardCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    platform::View *card() const { return m_card; }
    platform::Label *timeLable() const { return m_timeLable; }
    platform::Label *sourceLable() const { return m_sourceLable; }
    platform::Label *nameLable() const { return m_nameLable; }
    platform::Label *repley() const { return m_repley; }
    platform::ImageView *userImage() const { return m_userImage; }
    // The voice button: its accessible name carries the voice's address.
    platform::Button *videoView() const { return m_videoView; }
    int type() const { return m_type; }
    void setType(int type);

    // Fills the views from the record at the index.
    virtual void setCellData(const QList<QVariantMap> &records, int index) = 0;

    void setHighlighted(bool highlighted, bool animated = false) override;

    // "2015-06-12 14:30:00" shows as "06月12日14:30"; a shorter text shows whole.
    static QString timeText(const QString &time);

protected:
    SubmitCardCell(const QString &reuseIdentifier, QWidget *parent);

    platform::Label *makeLabel(double fontSize, const QColor &color);
    // The head picture, the name ("游客" when blank), the answer state and the time.
    void fillFiler(const QVariantMap &record);
    // The card, head picture, name and answer state; answers the card's width.
    double layOutTop();
    // The category at the left and the time at the right of the card's foot line, at y on a card w wide.
    void layOutFoot(double y, double w);
    virtual void highlightLook(bool highlighted);
    virtual void voiceTapped() = 0;

private:
    platform::View *m_card;
    platform::Label *m_timeLable;
    platform::Label *m_sourceLable;
    platform::Label *m_nameLable;
    platform::Label *m_repley;
    platform::ImageView *m_userImage;
    platform::Button *m_videoView;
    int m_type = 0;
};
