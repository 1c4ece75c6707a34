#pragma once

#include "LayoutCheck.h"

#include "platform/ui/TableView.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

// The check over a whole list: at rest and with each row in turn scrolled to the list's top.
inline QStringList rowsLayoutFindings(QWidget *window, const QString &screen, platform::TableView *list)
{
    if (!list)
        return LayoutCheck::findings(window, screen);
    QStringList found;
    auto look = [&] {
        for (const QString &finding : LayoutCheck::findings(window, screen)) {
            if (!found.contains(finding))
                found << finding;
        }
    };
    look();
    for (int section = 0; section < list->numberOfSections(); ++section) {
        for (int row = 0; row < list->numberOfRowsInSection(section); ++row) {
            list->scrollToRowAtIndexPath(platform::IndexPath::forRow(row, section), platform::TableView::ScrollPosition::Top, false);
            QCoreApplication::processEvents();
            look();
        }
    }
    return found;
}
