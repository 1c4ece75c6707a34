#pragma once

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
}

// The banner row of the solicitation and questionnaire lists: a picture across the screen, 100
// high; the list sets the picture.
class BigImageCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    BigImageCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    platform::ImageView *bigImage() const { return m_bigImage; }

private:
    platform::ImageView *m_bigImage;
};
