#pragma once

#include "platform/ui/AlertAction.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

namespace platform {

class Button;
class View;

// The device's alert controller from system version 8: an alert box in the middle or a sheet
// at the bottom, with a title, a message and its actions as buttons, over a dimmed screen.
// Present it from a screen; a button dismisses it and then runs the action's handler. Views
// a caller adds to view() lie over the box; the box grows to hold them, and where they reach
// past its sides they draw whole, as the box does not clip them.
class AlertController : public ViewController
{
    Q_OBJECT
public:
    enum class Style { ActionSheet, Alert };

    AlertController(const QString &title, const QString &message, Style preferredStyle, QObject *parent = nullptr);
    ~AlertController() override;

    QString message() const { return m_message; }
    Style preferredStyle() const { return m_style; }
    void addAction(const AlertAction &action);
    QList<AlertAction> actions() const { return m_actions; }
    // The button made for each action, in action order, once the view is loaded.
    QList<Button *> actionButtons() const { return m_buttons; }

    static constexpr double sheetMargin = 8;
    static constexpr double rowHeight = 57;
    static constexpr double alertWidth = 270;
    static constexpr double alertRowHeight = 44;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool presentsByFading() const override { return m_style == Style::Alert; }
    QRectF presentedFrame(const QRectF &screen) override;

private:
    void layoutBox();
    double naturalHeight() const;
    // The frames of the views the caller laid on the box, joined.
    QRectF callerViewsExtent();
    void choose(int index);

    QString m_message;
    Style m_style;
    QList<AlertAction> m_actions;
    QList<Button *> m_buttons;
    QPointer<View> m_backdrop;
    double m_headerHeight = 0;
    QList<QWidget *> m_ownViews;
};

} // namespace platform
