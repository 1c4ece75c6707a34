#pragma once

#include "columns/BaseCardEntity.h"

#include <QList>

#include <functional>

// What a card's picture slider tells its list; an empty slot is a call the list does not answer.
struct BaseCardListBigCellDelegate
{
    std::function<void(const QList<BaseCardEntity> &list, int index)> BannerPicTap;
};
