#pragma once

#include "util/Failure.h"

#include <QString>

class QWidget;

// What the article and card lists say when a request of theirs brought nothing: "请求超时" over
// the list's view for 1.5 s. An unusable reply says nothing, since its rows already took the
// cache's page.
class ListFailureMessage
{
public:
    static void show(QWidget *over, const Failure &failure);

    static inline const QString text = QStringLiteral("请求超时");
    static constexpr double seconds = 1.5;
};
