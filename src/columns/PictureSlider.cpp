#include "columns/PictureSlider.h"

#include "util/ArrayUtil.h"
#include "util/StringUtil.h"

#include "platform/ui/ScrollView.h"

using namespace platform;

void PictureSlider::setUp(ScrollView *scrollView, std::function<void()> didScroll)
{
    scrollView->setBounces(false);
    scrollView->setBackgroundColor(Qt::transparent);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setPagingEnabled(true);
    ScrollViewDelegate scrollDelegate;
    scrollDelegate.scrollViewDidScroll = [didScroll = std::move(didScroll)](ScrollView *) { didScroll(); };
    scrollView->setDelegate(scrollDelegate);
}

QString PictureSlider::firstPicture(const std::optional<QString> &strInfoPic)
{
    if (StringUtil::isEmpty(strInfoPic, true))
        return {};
    const std::optional<QStringList> parts = ArrayUtil::splitString(*strInfoPic, QStringLiteral(","));
    return parts && !parts->isEmpty() ? parts->first() : *strInfoPic;
}
