#pragma once

#include "columns/TitleEntity.h"

#include <QList>

#include <functional>

// What a picture banner tells its list; an empty slot is a call the list does not answer.
struct BaseBannerViewControllerDelegate
{
    std::function<void(const QList<TitleEntity> &list, int index)> BannerPicTap;
};
