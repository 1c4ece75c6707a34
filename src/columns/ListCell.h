#pragma once

#include "columns/TitleEntity.h"

#include "platform/ui/TableViewCell.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QUrl>

namespace platform {
class ImageView;
class Label;
class View;
}

// What every article-list cell shares: a clear cell whose parts lie on one white panel with a
// margin around it, the panel greying while pressed, the read colour of the texts and the
// information-type badge that stands in for the time.
class ListCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    ListCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Shows the record at the index of the whole list.
    virtual void setCellData(const QList<TitleEntity> &list, int index) = 0;

    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;

    // Only "YES" is read; "yes", "1", empty and absent are not.
    static bool isRead(const TitleEntity &record);
    static QColor textColor(const TitleEntity &record);
    // The picture address of the element in the size asked for ("mini", "middle").
    static QUrl pictureUrl(const QString &element, const QString &sizeWord);
    // The elements of the record's picture list; none when the list is blank.
    static QStringList pictures(const TitleEntity &record);
    // Sets the view from the element, or the placeholder alone when there is no element.
    static void showPicture(platform::ImageView *view, const QStringList &elements, int index, const QString &sizeWord);
    static QString relativeTime(const TitleEntity &record);

    static QColor readColor() { return QColor(125, 125, 125); }
    static QColor unreadColor() { return QColor(0x33, 0x33, 0x33); }
    static QColor detailColor() { return QColor(0x80, 0x80, 0x80); }
    static constexpr double heightLimit = 500;
    static constexpr double titleFontSize = 17;

protected:
    platform::View *bottom() const { return m_bottom; }
    // Places the panel (x 7, y 5, screen width − 14) at the given height.
    void placeBottom(double height);
    // The height the title needs in the title font at the width.
    static double titleHeight(const QString &text, double width);
    // Places the parts again for a new title: a reused cell keeps its height, so nothing else
    // would move them.
    void relayOut() { layoutSubviews(); }

    platform::Label *makeLabel(double fontSize, const QColor &color, Qt::Alignment alignment, int lines);
    platform::ImageView *makeBadge();
    platform::ImageView *makePicture();

    // The time, or the badge of a web page, video, located item, column list or channel in
    // its place; a cell without a time label only shows or hides the badge.
    void changeHostImage(const TitleEntity &record, platform::Label *timeLable, platform::ImageView *hostImageView);

private:
    platform::View *m_bottom;
};
