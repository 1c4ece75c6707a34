#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "ViewStage.h"

#include "widgets/BasePlaceholderTextView.h"
#include "widgets/CustomActionSheet.h"
#include "widgets/CustomAlertController.h"

#include "platform/ui/NavigationController.h"

#include <QSignalSpy>

using namespace platform;

namespace {
// The toolbar's items as text: "|" for a flexible space, the title, and "[关闭]" for the
// done-style button.
QStringList describe(const Toolbar *toolBar)
{
    QStringList items;
    for (const BarButtonItem &item : toolBar->items()) {
        if (item.kind == BarButtonItem::Kind::FlexibleSpace)
            items << QStringLiteral("|");
        else if (item.kind == BarButtonItem::Kind::Title)
            items << item.title;
        else
            items << (item.style == BarButtonItem::Style::Done ? QStringLiteral("[%1]") : QStringLiteral("%1")).arg(item.title);
    }
    return items;
}
} // namespace

class SheetsTest : public QObject
{
    Q_OBJECT

private slots:
    void alertControllerPanel_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("fillers");
        QTest::newRow("200") << 200.0f << 2;
        QTest::newRow("100: 56 is below 60") << 100.0f << 0;
        QTest::newRow("104: exactly 60") << 104.0f << 1;
    }

    void alertControllerPanel()
    {
        QFETCH(float, height);
        QFETCH(int, fillers);
        ViewStage stage;
        QVERIFY(stage.ready());
        auto *navigation = new NavigationController(new ViewController);
        stage.window->setRootViewController(navigation);

        QPointer<CustomAlertController> sheet = new CustomAlertController(height, QStringLiteral("设置"));
        QCOMPARE(sheet->preferredStyle(), AlertController::Style::ActionSheet);
        QCOMPARE(sheet->actions().size(), fillers);
        for (const AlertAction &action : sheet->actions())
            QVERIFY(action.title.isEmpty() && action.style == AlertAction::Style::Default);
        QCOMPARE(sheet->toolBar()->frame(), QRectF(-8, 0, 320, 44));
        QCOMPARE(describe(sheet->toolBar()), QStringList({"|", "设置", "|", "[关闭]"}));
        QCOMPARE(sheet->cview()->frame(), QRectF(-8, 44, 320, height - 44));
        QCOMPARE(sheet->cview()->backgroundColor(), QColor(Qt::white));

        bool shown = false;
        navigation->presentViewController(sheet, true, [&] { shown = true; });
        QVERIFY(Touch::waitFor([&] { return shown; }));
        Touch::tap(ViewQuery::byText(stage.window.get(), QStringLiteral("关闭")));
        QVERIFY(Touch::waitFor([&] { return !navigation->topViewController()->presentedViewController(); }));
    }

    void actionSheetPanel_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("fillers");
        QTest::newRow("200") << 200.0f << 3;
        QTest::newRow("100") << 100.0f << 1;
        QTest::newRow("90: 46 is below 50") << 90.0f << 0;
    }

    void actionSheetPanel()
    {
        QFETCH(float, height);
        QFETCH(int, fillers);
        ViewStage stage;
        QVERIFY(stage.ready());

        auto *sheet = new CustomActionSheet(height, QStringLiteral("设置"));
        QCOMPARE(sheet->numberOfButtons(), fillers);
        for (int i = 0; i < fillers; ++i)
            QCOMPARE(sheet->buttonTitleAtIndex(i), QStringLiteral(" "));
        QCOMPARE(sheet->toolBar()->frame(), QRectF(0, 0, 320, 44));
        QCOMPARE(describe(sheet->toolBar()), QStringList({"|", "设置", "|", "[关闭]"}));
        QCOMPARE(sheet->view()->frame(), QRectF(0, 44, 320, height - 44));
        QCOMPARE(sheet->view()->backgroundColor(), QColor(Qt::white));

        QSignalSpy dismissed(sheet, &ActionSheet::dismissed);
        sheet->showInView(stage.view);
        QVERIFY(Touch::waitFor([&] { return sheet->frame().bottom() <= 568.0; }));
        Touch::tap(ViewQuery::byText(stage.window.get(), QStringLiteral("关闭")));
        QVERIFY(Touch::waitFor([&] { return !dismissed.isEmpty(); }));
        QCOMPARE(dismissed.first().first().toInt(), 0);
    }

    void hintFollowsTheText()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        auto *letter = new BasePlaceholderTextView(QRectF(10, 80, 300, 120));
        letter->setPlaceholder(QStringLiteral("请输入信件内容"));
        stage.view->addSubview(letter);
        auto *other = new BasePlaceholderTextView(QRectF(10, 220, 300, 120));
        stage.view->addSubview(other);

        // The hint is made when the view first draws.
        QVERIFY(Touch::waitFor([&] { return letter->placeHolderLabel() != nullptr; }));
        Label *hint = letter->placeHolderLabel();
        QCOMPARE(letter->viewWithTag(999), hint);
        QCOMPARE(hint->text(), QStringLiteral("请输入信件内容"));
        QCOMPARE(hint->textColor(), QColor(170, 170, 170));
        QCOMPARE(hint->frame().topLeft(), QPointF(8, 8));
        QVERIFY(hint->frame().height() > 0);
        QCOMPARE(hint->alpha(), 1.0);
        // A view without a hint text never makes a hint.
        QVERIFY(!other->placeHolderLabel());

        letter->setText(QStringLiteral("关于小区绿化的建议"));
        QVERIFY(hint->alpha() > 0);
        QVERIFY(Touch::waitFor([&] { return hint->alpha() == 0; }, 2000));

        // Typing elsewhere makes it look at its own text again: still not empty.
        Touch::type(other, QStringLiteral("你好"));
        QTest::qWait(300);
        QCOMPARE(hint->alpha(), 0.0);

        letter->setText(QString());
        QVERIFY(Touch::waitFor([&] { return hint->alpha() == 1; }, 2000));
        Touch::type(letter, QStringLiteral("建议"));
        QVERIFY(Touch::waitFor([&] { return hint->alpha() == 0; }, 2000));
        QVERIFY(!other->placeHolderLabel());
    }
};

PORTAL_TEST(SheetsTest)
#include "SheetsTest.moc"
