#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <QKeyEvent>
#include <QTest>

#include <memory>

using namespace platform;

class SearchBarTest : public WindowedTest
{
    Q_OBJECT

private slots:
    void init()
    {
        WindowedTest::init();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void editingShowsCancelAndEndsBySearchOrCancel_data()
    {
        QTest::addColumn<bool>("bySearchKey");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("search key") << true << QStringList{"begin", "change 公积金", "search 公积金", "end"};
        QTest::newRow("cancel button") << false << QStringList{"begin", "change 公积金", "cancel", "end"};
    }

    void editingShowsCancelAndEndsBySearchOrCancel()
    {
        QFETCH(bool, bySearchKey);
        QFETCH(QStringList, calls);
        // Shaped as the search screen uses it: no cancel button at rest, shown while editing.
        auto *bar = new SearchBar(QRectF(10, 71, 300, 40));
        bar->setBackgroundColor(Qt::transparent);
        bar->setPlaceholder(QStringLiteral("请输入关键字"));
        m_root->addSubview(bar);
        const double restingWidth = bar->textField()->frame().width();
        QStringList log;
        auto finish = [&](SearchBar *searchBar) {
            searchBar->setShowsCancelButton(false, true);
            searchBar->resignFirstResponder();
        };
        bar->setTextDidBeginEditing([&](SearchBar *searchBar) {
            log.append("begin");
            searchBar->setShowsCancelButton(true, false);
        });
        bar->setTextDidEndEditing([&](SearchBar *) { log.append("end"); });
        bar->setTextDidChange([&](SearchBar *, const QString &text) {
            if (text == QStringLiteral("公积金"))
                log.append("change " + text);
        });
        bar->setSearchButtonClicked([&](SearchBar *searchBar) {
            log.append("search " + searchBar->text());
            finish(searchBar);
        });
        bar->setCancelButtonClicked([&](SearchBar *searchBar) {
            log.append("cancel");
            finish(searchBar);
        });

        Touch::tap(bar->textField());
        QVERIFY(bar->isFirstResponder());
        QVERIFY(bar->showsCancelButton());
        QVERIFY(bar->cancelButton()->isVisible());
        QCOMPARE(bar->cancelButton()->currentTitle(), QStringLiteral("取消"));
        QCOMPARE(bar->textField()->frame().width(), restingWidth - SearchBar::cancelButtonWidth + 8);
        // Chinese comes from the input method as text, not as keys.
        for (const QChar character : QStringLiteral("公积金")) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(bar->textField(), &key);
        }
        if (bySearchKey)
            QTest::keyClick(bar->textField(), Qt::Key_Return);
        else
            Touch::tap(bar->cancelButton());

        QCOMPARE(log, calls);
        QVERIFY(!bar->isFirstResponder());
        QVERIFY(!bar->showsCancelButton());
        QTRY_VERIFY(!bar->cancelButton()->isVisible());
        QTRY_COMPARE(bar->textField()->frame().width(), restingWidth);
        QCOMPARE(bar->text(), QStringLiteral("公积金"));
        QCOMPARE(bar->placeholder(), QStringLiteral("请输入关键字"));
    }

    void theBackgroundImageFillsTheBar()
    {
        auto *bar = new SearchBar(QRectF(0, 64, 320, 44));
        QPixmap image(4, 4);
        image.fill(QColor(49, 104, 183));
        bar->setBackgroundImage(image);
        m_root->addSubview(bar);
        const QImage picture = bar->grab().toImage();
        QCOMPARE(picture.pixelColor(2, 2), QColor(49, 104, 183));
        QCOMPARE(picture.pixelColor(160, 22), QColor(Qt::white));
        bar->setBackgroundImage(QPixmap());
        QCOMPARE(bar->grab().toImage().pixelColor(2, 2), QColor(201, 201, 206));
    }
};

PORTAL_TEST(SearchBarTest)
#include "SearchBarTest.moc"
