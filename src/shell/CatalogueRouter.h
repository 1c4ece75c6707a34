#pragma once

#include "shell/ShellScreenArgs.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <variant>

// The sample screen a catalogue item opens.
using CatalogueRoute = std::variant<BaseScrollDemoViewControllerArgs, BaseMultiColumnViewControllerArgs, TiledPageViewControllerArgs,
                                    TopicBaseArgs, BaseTableDemoViewControllerArgs, BaseInfoPageViewControllerArgs,
                                    HMTCXViewControllerArgs, WeaterViewControllerArgs, BaseWeiboViewControllerArgs,
                                    SurveyViewControllerArgs, OnlineTableViewControllerArgs, InterActiveViewControllerArgs,
                                    GJJCXViewControllerArgs, SBGRCXViewControllerArgs>;

// The component catalogue's decision: by an item's name, the sample screen it opens and what
// that screen is given. Addresses are paths on the lookup server; the article samples fill the
// catalogue's bounds. Nothing for an item without a sample.
class CatalogueRouter
{
public:
    static std::optional<CatalogueRoute> route(const QString &itemName, const QRectF &catalogueBounds);
    // The one article the reader samples page through.
    static TitleEntity sampleArticle();
};
