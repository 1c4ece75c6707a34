/*
 * Builds the article screens' size dialog and turns the chosen segment into the size that is
 * stored. show() only reads the stored size and hands each change of the control to the caller's
 * callback; it saves nothing itself, which is left to store().
 */
#include "reading/ArticleFontSheet.h"

#include "reading/BaseInfoPageLocalStorage.h"
#include "util/Console.h"
#include "widgets/CustomActionSheet.h"
#include "widgets/CustomAlertController.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

using namespace platform;

void ArticleFontSheet::show(ViewController *screen, std::function<void(int selectedSegmentIndex)> chosen)
{
    const int stored = BaseInfoPageLocalStorage::fontDelta();
    auto *content = new View(QRectF(0, 0, Screen::width(), 50));
    content->setBackgroundColor(QColor(254, 254, 254));
    auto *label = new Label(QRectF(10, 20, 50, 20));
    label->setText(QStringLiteral("字号"));
    label->setFont(Font::systemFontOfSize(16));
    label->setTextColor(Qt::black);
    content->addSubview(label);
    auto *sizes = new SegmentedControl({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")});
    sizes->setFrame(QRectF(80, 15, 230, 30));
    // Sizes count from 1 and segments from 0, so a stored 2 selects segment 1, "中"; store() makes
    // the opposite shift.
    sizes->setSelectedSegmentIndex(stored - 1);
    // With the screen as the connection's context, Qt drops the connection when the screen is
    // destroyed, so chosen can't run after that.
    QObject::connect(sizes, &SegmentedControl::valueChanged, screen, std::move(chosen));
    content->addSubview(sizes);

    if (Device::currentDevice().systemVersionNumber() >= 8.0) {
        auto *sheet = new CustomAlertController(200, QStringLiteral("设置"));
        sheet->cview()->addSubview(content);
        screen->presentViewController(sheet, true);
    } else {
        auto *sheet = new CustomActionSheet(200, QStringLiteral("设置"));
        sheet->view()->addSubview(content);
        sheet->showInView(screen->view());
    }
}

int ArticleFontSheet::store(int selectedSegmentIndex)
{
    const int fontSize = selectedSegmentIndex + 1;
    // The size is returned even when the write fails, so the result doesn't tell the caller
    // whether it was kept.
    if (!BaseInfoPageLocalStorage().saveFontSize({{QStringLiteral("fontSize"), fontSize}}))
        Console::write(QStringLiteral("the font size was not stored"));
    return fontSize;
}
