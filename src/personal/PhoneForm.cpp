#include "personal/PhoneForm.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "util/CommonUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

TopView *PhoneForm::addTopBar(ViewController &screen, const QString &title)
{
    screen.view()->setBackgroundColor(Palette::pageBackground());
    auto *bar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    bar->setFrame(0, 0, Screen::width(), TopView::height);
    bar->setBackgroundColor(Palette::brandBlue());
    bar->titleLabel()->setText(title);
    screen.view()->addSubview(bar);
    return bar;
}

TextField *PhoneForm::addInputRow(QWidget *parent, const QRectF &frame, const QString &caption, double labelWidth,
                                  const QString &placeholder, bool bordered)
{
    auto *row = new View(frame, parent);
    row->setBackgroundColor(Qt::white);
    if (bordered) {
        row->layer()->setBorderWidth(1);
        row->layer()->setBorderColor(QColor(204, 204, 204, qRound(0.5 * 255)));
    }
    auto *label = new Label(QRectF(0, 0, labelWidth, frame.height()), row);
    label->setTextAlignment(Qt::AlignCenter);
    label->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    label->setFont(Font::systemFontOfSize(16));
    label->setText(caption);
    auto *rule = new View(QRectF(labelWidth - 3, 10, 1, 25), label);
    rule->setBackgroundColor(QColor(213, 213, 213));

    auto *field = new TextField(QRectF(labelWidth, 0, frame.width() - labelWidth, frame.height()), row);
    field->setFont(Font::systemFontOfSize(16));
    field->setTextColor(Palette::fieldText());
    field->setClearButtonEnabled(true);
    field->setPlaceholder(placeholder);
    return field;
}

Button *PhoneForm::addWideButton(QWidget *parent, const QRectF &frame, const QString &title, int fontSize)
{
    auto *button = new Button(frame, parent);
    button->setBackgroundColor(Palette::brandBlue());
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(Font::systemFontOfSize(fontSize));
    return button;
}

void PhoneForm::refuse(ViewController &screen, TextField *field, const QString &message)
{
    QVAlertView().showInView(screen.view(), message);
    field->becomeFirstResponder();
}
