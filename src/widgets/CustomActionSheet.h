#pragma once

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

#include <QPointer>

// The same panel as CustomAlertController on the older action sheet (before system version 8):
// blank buttons pad the sheet, the toolbar and the white area lie over them.
class CustomActionSheet : public platform::ActionSheet
{
    Q_OBJECT
public:
    CustomActionSheet(float height, const QString &sheetTitle);

    platform::View *view() const { return m_view; }
    void setView(platform::View *view) { m_view = view; }
    platform::Toolbar *toolBar() const { return m_toolBar; }
    void setToolBar(platform::Toolbar *toolBar) { m_toolBar = toolBar; }

    void done();

    // The panel is laid for a 320-point screen and keeps that width on a wider one, where the
    // system's sheet shows beside it.
    static constexpr double panelWidth = 320;

private:
    QPointer<platform::View> m_view;
    QPointer<platform::Toolbar> m_toolBar;
};
