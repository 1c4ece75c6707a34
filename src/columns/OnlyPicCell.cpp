#include "columns/OnlyPicCell.h"

#include "platform/ui/ImageView.h"

using namespace platform;

OnlyPicCell::OnlyPicCell(LargeSide side, const QString &reuseIdentifier, QWidget *parent)
    : ListCell(reuseIdentifier, parent)
    , m_side(side)
    , m_largerImageView(makePicture())
    , m_upImageView(makePicture())
    , m_downImageView(makePicture())
{
}

void OnlyPicCell::setCellData(const QList<TitleEntity> &list, int index)
{
    const QStringList elements = pictures(list.at(index));
    showPicture(m_largerImageView, elements, 0, QStringLiteral("middle"));
    showPicture(m_upImageView, elements, 1, QStringLiteral("mini"));
    showPicture(m_downImageView, elements, 2, QStringLiteral("mini"));
}

void OnlyPicCell::layoutSubviews()
{
    ListCell::layoutSubviews();
    placeBottom(panelHeight);
    const bool left = m_side == LargeSide::Left;
    m_largerImageView->setFrame(left ? 5 : 106, 5, 195, 146);
    m_upImageView->setFrame(left ? 205 : 5, 5, 96, 70.5);
    m_downImageView->setFrame(left ? 205 : 5, 80.5, 96, 70.5);
}
