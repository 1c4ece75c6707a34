#pragma once

#include "columns/TopicEntity.h"

#include "platform/ui/IndexPath.h"

#include <QString>

#include <functional>

class TopicBase;

// What a topic list asks of its opener. An empty slot is a call the opener does not answer,
// and the list then does the work itself.
struct TopicBaseDelegate
{
    std::function<void(const QString &resid)> refreshDtaListWithResid;
    std::function<void(const QString &resid)> requestDtaListMoreWithResid;
    std::function<void(TopicBase *screen, const platform::IndexPath &indexPath, const TopicEntity &entity)> didSelectRowAtIndexPath;
    std::function<void()> actionBack;
};
