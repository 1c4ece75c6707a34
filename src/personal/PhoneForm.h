#pragma once

#include <QRectF>
#include <QString>

class QWidget;
class TopView;

namespace platform {
class Button;
class TextField;
class ViewController;
}

// The look the three phone-account screens share: the grey page with its top bar, input rows
// with a left caption and the wide buttons in the bar colour.
class PhoneForm
{
public:
    static constexpr double rowHeight = 45;

    // Greys the screen's page and lays its top bar, titled, with a back button.
    static TopView *addTopBar(platform::ViewController &screen, const QString &title);
    // A 45-point row: the caption labelWidth wide with its rule, the field after it. A bordered
    // row has a faint frame.
    static platform::TextField *addInputRow(QWidget *parent, const QRectF &frame, const QString &caption, double labelWidth,
                                            const QString &placeholder, bool bordered);
    // A full-width button in the bar colour with a white title.
    static platform::Button *addWideButton(QWidget *parent, const QRectF &frame, const QString &title, int fontSize);
    // The message over the screen, and the field focused.
    static void refuse(platform::ViewController &screen, platform::TextField *field, const QString &message);
};
