#include "MenuEntries.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NumberBadge.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <tuple>
#include <type_traits>

Q_DECLARE_METATYPE(platform::ImageView::ContentMode)

using namespace platform;

class ControlsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceWindow> m_window;
    View *m_screen = nullptr;

    // Plays the steps on a box or field and notes what it shows after each, as "text|caret". A
    // step types its text ("type ab<c": '<' is the left arrow, '\b' a backspace, Chinese comes
    // from the input method), pastes it with the keys ("paste 山河"), selects ("select 2 3": three
    // characters from 2; none puts the caret at 2) or presses "undo" or "redo".
    template <typename Box>
    QStringList play(Box *box, const QStringList &steps)
    {
        m_screen->addSubview(box);
        box->setFocus();
        QStringList shown;
        for (const QString &step : steps) {
            const QString argument = step.section(u' ', 1);
            if (step.startsWith(u"type ")) {
                for (const QChar key : argument) {
                    if (key == u'<')
                        QTest::keyClick(box, Qt::Key_Left);
                    else
                        Touch::type(box, key);
                }
            } else if (step.startsWith(u"paste ")) {
                QGuiApplication::clipboard()->setText(argument);
                QTest::keySequence(box, QKeySequence::Paste);
            } else if (step.startsWith(u"select ")) {
                select(box, argument.section(u' ', 0, 0).toInt(), argument.section(u' ', 1, 1).toInt());
            } else {
                QTest::keySequence(box, step == u"undo" ? QKeySequence::Undo : QKeySequence::Redo);
            }
            shown << QStringLiteral("%1|%2").arg(box->text()).arg(caret(box));
        }
        return shown;
    }

    static void select(TextField *field, int from, int length) { field->setSelection(from, length); }

    static void select(TextView *box, int from, int length)
    {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }

    static int caret(const TextField *field) { return field->cursorPosition(); }
    static int caret(const TextView *box) { return box->textCursor().position(); }

    // A field with the contact's check: at most `limit` characters, though a deletion always
    // goes.
    static TextField *limitedField(int limit)
    {
        auto *field = new TextField(QRectF(10, 100, 300, 30));
        field->setShouldChangeCharactersInRange([limit](TextField *edited, TextRange range, const QString &replacement) {
            return replacement.isEmpty() || edited->text().size() - range.length + replacement.size() <= limit;
        });
        return field;
    }

    // A box with the opinion's check: at most `limit` characters; a change that would make it
    // longer takes the replaced range away and puts nothing in.
    static TextView *limitedBox(int limit)
    {
        auto *box = new TextView(QRectF(10, 140, 300, 100));
        box->setShouldChangeTextInRange([limit](TextView *edited, TextRange range, const QString &replacement) {
            const QString text = edited->text();
            if (text.size() - range.length + replacement.size() <= limit)
                return true;
            edited->setText(text.left(range.location) + text.mid(range.location + range.length));
            return false;
        });
        return box;
    }

    // The edit menu that a held finger (the right button) opens at the point.
    static QMenu *openEditMenu(QWidget *surface, QPoint at)
    {
        QContextMenuEvent held(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
        QCoreApplication::sendEvent(surface, &held);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // The menu's entry whose words begin so.
    static QAction *entry(const QMenu *menu, const QString &words)
    {
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(words))
                return action;
        }
        return nullptr;
    }


private slots:
    void init()
    {
        m_window = std::make_unique<DeviceWindow>();
        m_screen = new View(QRectF(0, 0, 320, 568));
        m_screen->setBackgroundColor(Qt::white);
        m_window->setRootView(m_screen);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void buttonFiresOnlyWhenLiftedInsideAndEnabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("liftInside");
        QTest::addColumn<int>("fired");
        QTest::newRow("tap") << true << true << 1;
        QTest::newRow("lifted outside") << true << false << 0;
        QTest::newRow("disabled") << false << true << 0;
    }

    void buttonFiresOnlyWhenLiftedInsideAndEnabled()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, liftInside);
        QFETCH(int, fired);
        auto *button = new Button(QRectF(0, 20, 60, 44));
        m_screen->addSubview(button);
        button->setTag(7);
        button->setEnabled(enabled);
        QSignalSpy touched(button, &Button::touchUpInside);
        if (liftInside)
            Touch::tap(m_window.get(), QPoint(30, 42));
        else
            Touch::swipe(m_window.get(), QPoint(30, 42), QPoint(30, 200), 2, 5);
        QCOMPARE(touched.count(), fired);
        QCOMPARE(ViewQuery::byTag(m_window.get(), 7), button);
    }

    void buttonShowsThePiecesOfItsState()
    {
        Button button(QRectF(0, 0, 44, 44));
        QPixmap normal(10, 10);
        QPixmap highlighted(12, 12);
        button.setImage(normal);
        button.setImage(highlighted, Button::State::Highlighted);
        button.setTitle(QStringLiteral("收藏"));
        button.setTitle(QStringLiteral("已收藏"), Button::State::Selected);
        QCOMPARE(button.state(), Button::State::Normal);
        QCOMPARE(button.currentTitle(), QStringLiteral("收藏"));
        button.setSelected(true);
        QCOMPARE(button.currentTitle(), QStringLiteral("已收藏"));
        // A state without its own image shows the normal one.
        QCOMPARE(button.imageForState(Button::State::Selected).size(), QSize(10, 10));
        button.setDown(true);
        QCOMPARE(button.state(), Button::State::Highlighted);
        QCOMPARE(button.imageForState(button.state()).size(), QSize(12, 12));
        button.setEnabled(false);
        QCOMPARE(button.state(), Button::State::Disabled);
    }

    void buttonCentresAnImageScaledDownToFit()
    {
        Button button(QRectF(0, 0, 50, 50));
        QPixmap large(100, 100);
        large.fill(Qt::red);
        button.setImage(large);
        const QImage shown = button.grab().toImage();
        // The whole picture is drawn inside the button: both edges carry it.
        QCOMPARE(shown.pixelColor(2, 25), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(47, 25), QColor(Qt::red));
    }

    void imageViewClipsToItsRoundedCorners()
    {
        auto *avatar = new ImageView(QRectF(20, 100, 80, 80));
        m_screen->addSubview(avatar);
        QPixmap square(80, 80);
        square.fill(Qt::red);
        avatar->setImage(square);
        avatar->layer()->setCornerRadius(40);
        avatar->setClipsToBounds(true);
        const QImage shown = m_window->grab().toImage();
        QCOMPARE(shown.pixelColor(60, 140), QColor(Qt::red));
        // A circle of radius 40 leaves the square's corners to what lies beneath.
        QCOMPARE(shown.pixelColor(23, 103), QColor(Qt::white));
    }

    void tapGestureLeavesButtonsTheirTaps()
    {
        auto *header = new View(QRectF(0, 100, 320, 100));
        m_screen->addSubview(header);
        auto *button = new Button(QRectF(10, 10, 60, 40), header);
        QSignalSpy buttonTaps(button, &Button::touchUpInside);
        auto *tap = new TapGestureRecognizer(header);
        QSignalSpy gestureTaps(tap, &GestureRecognizer::triggered);
        Touch::tap(m_window.get(), QPoint(200, 150));
        QCOMPARE(gestureTaps.count(), 1);
        Touch::tap(m_window.get(), QPoint(40, 130));
        QCOMPARE(buttonTaps.count(), 1);
        QCOMPARE(gestureTaps.count(), 1);
    }

    void panReportsTranslationAndTakesTheTouch()
    {
        auto *area = new View(QRectF(0, 64, 320, 400));
        m_screen->addSubview(area);
        auto *button = new Button(QRectF(0, 0, 320, 400), area);
        QSignalSpy buttonTaps(button, &Button::touchUpInside);
        auto *pan = new PanGestureRecognizer(area);
        QList<GestureRecognizer::State> states;
        QPointF ended;
        QObject listening;
        connect(pan, &GestureRecognizer::triggered, &listening, [&] {
            states.append(pan->state());
            if (pan->state() == GestureRecognizer::State::Ended)
                ended = pan->translationInView();
        });
        Touch::swipe(m_window.get(), QPoint(50, 200), QPoint(150, 210), 10, 10);
        QCOMPARE(states.first(), GestureRecognizer::State::Began);
        QCOMPARE(states.last(), GestureRecognizer::State::Ended);
        QCOMPARE(ended, QPointF(100, 10));
        QVERIFY(pan->velocityInView().x() > 0);
        QCOMPARE(buttonTaps.count(), 0);
        QVERIFY(!button->isDown());
    }

    void panAsksBeforeItBegins()
    {
        auto *pan = new PanGestureRecognizer(m_screen);
        int asked = 0;
        pan->setShouldBegin([&](GestureRecognizer *) {
            ++asked;
            return false;
        });
        QSignalSpy triggered(pan, &GestureRecognizer::triggered);
        Touch::swipe(m_window.get(), QPoint(50, 200), QPoint(150, 200));
        QCOMPARE(asked, 1);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(pan->state(), GestureRecognizer::State::Failed);
    }

    void swipeHasADirection_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("recognised");
        QTest::newRow("left") << QPoint(60, 300) << true;
        QTest::newRow("right") << QPoint(300, 300) << false;
        QTest::newRow("too short") << QPoint(180, 300) << false;
        QTest::newRow("too steep") << QPoint(100, 380) << false;
    }

    void swipeHasADirection()
    {
        QFETCH(QPoint, to);
        QFETCH(bool, recognised);
        auto *swipe = new SwipeGestureRecognizer(m_screen, SwipeGestureRecognizer::Direction::Left);
        QSignalSpy triggered(swipe, &GestureRecognizer::triggered);
        Touch::swipe(m_window.get(), QPoint(200, 300), to);
        QCOMPARE(triggered.count(), recognised ? 1 : 0);
    }

    void fieldAsksBeforeEachChangeInUtf16Units()
    {
        auto *field = new TextField(QRectF(10, 100, 300, 30));
        m_screen->addSubview(field);
        field->setKeyboardType(TextField::KeyboardType::NumberPad);
        QList<TextRange> ranges;
        // At most 11 digits, as a phone number.
        field->setShouldChangeCharactersInRange([&](TextField *edited, TextRange range, const QString &replacement) {
            ranges.append(range);
            return edited->text().size() - range.length + replacement.size() <= 11;
        });
        Touch::type(field, QStringLiteral("000000000019x"));
        QCOMPARE(field->text(), QStringLiteral("00000000001"));
        QCOMPARE(ranges.first(), (TextRange{0, 0}));
        QCOMPARE(ranges.last(), (TextRange{11, 0}));
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(ranges.last(), (TextRange{10, 1}));
        QCOMPARE(field->text(), QStringLiteral("0000000000"));
    }

    void fieldWithoutDelegateTakesEverything()
    {
        auto *field = new TextField(QRectF(10, 100, 300, 30));
        m_screen->addSubview(field);
        field->setSecureTextEntry(true);
        Touch::type(field, QStringLiteral("密码😀"));
        QCOMPARE(field->text(), QStringLiteral("密码😀"));
        QCOMPARE(field->text().size(), 4);
    }

    // The left view sits at the left edge, centred, and the text starts after it; the clear
    // button shows only while the field is being edited.
    void fieldAccessoriesFollowTheirModes_data()
    {
        QTest::addColumn<int>("leftMode");
        QTest::addColumn<bool>("leftIdle");
        QTest::addColumn<bool>("leftEditing");
        QTest::newRow("always") << int(TextField::ViewMode::Always) << true << true;
        QTest::newRow("never") << int(TextField::ViewMode::Never) << false << false;
        QTest::newRow("while editing") << int(TextField::ViewMode::WhileEditing) << false << true;
        QTest::newRow("unless editing") << int(TextField::ViewMode::UnlessEditing) << true << false;
    }

    void fieldAccessoriesFollowTheirModes()
    {
        QFETCH(int, leftMode);
        QFETCH(bool, leftIdle);
        QFETCH(bool, leftEditing);
        auto *field = new TextField(QRectF(10, 100, 263, 35));
        m_screen->addSubview(field);
        auto *icon = new View(QRectF(0, 0, 34.5, 25));
        field->setLeftView(icon);
        field->setLeftViewMode(TextField::ViewMode(leftMode));
        field->setClearButtonMode(TextField::ViewMode::WhileEditing);
        QCOMPARE(icon->parentWidget(), field);
        QCOMPARE(icon->frame().top(), 5.0);
        QCOMPARE(icon->isVisibleTo(field), leftIdle);
        QCOMPARE(field->textMargins().left(), leftIdle ? icon->width() : 0);
        QVERIFY(!field->isClearButtonEnabled());
        field->becomeFirstResponder();
        QTRY_VERIFY(field->isFirstResponder());
        QCOMPARE(icon->isVisibleTo(field), leftEditing);
        QVERIFY(field->isClearButtonEnabled());
        field->resignFirstResponder();
        QVERIFY(!field->isClearButtonEnabled());
        QCOMPARE(icon->isVisibleTo(field), leftIdle);
    }

    // The glow shows while the finger is down, and only on a button that asks for it.
    void buttonGlowsWhileTouched()
    {
        auto *button = new Button(QRectF(100, 100, 40, 40));
        // A white glow shows on a dark button.
        button->setBackgroundColor(Qt::black);
        m_screen->addSubview(button);
        QVERIFY(!button->showsTouchWhenHighlighted());
        const QImage idle = button->grab().toImage();
        button->setDown(true);
        QCOMPARE(button->grab().toImage(), idle);
        button->setShowsTouchWhenHighlighted(true);
        const QImage glowing = button->grab().toImage();
        QVERIFY(glowing != idle);
        QVERIFY(QColor(glowing.pixel(glowing.width() / 2, glowing.height() / 2)).lightness() > 200);
        button->setDown(false);
        QCOMPARE(button->grab().toImage(), idle);
    }

    // Coloured ranges of a label's text are drawn in their colours.
    void labelDrawsColouredRanges()
    {
        auto *label = new Label(QRectF(0, 0, 120, 30));
        m_screen->addSubview(label);
        label->setBackgroundColor(Qt::white);
        label->setTextAlignment(Qt::AlignRight);
        label->setAttributedText(QStringLiteral("额██元"), {{{1, 2}, QColor(255, 0, 0)}, {{3, 1}, QColor(0, 0, 255)}});
        QCOMPARE(label->textColorAt(0), QColor(Qt::black));
        QCOMPARE(label->textColorAt(2), QColor(255, 0, 0));
        const QImage drawn = label->grab().toImage();
        bool red = false;
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel(drawn.pixel(x, drawn.height() / 2));
            red = red || (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60);
        }
        QVERIFY(red);
    }

    // A glyph that runs past its advance at a line's end (the bar of an "f", the tail of a "j")
    // draws whole, as on the device, though its frame holds only the advances; the frame stays.
    void labelDrawsAGlyphPastItsAdvanceWhole_data()
    {
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("atTheRight");

        QTest::newRow("right-aligned, ending in f") << Qt::Alignment(Qt::AlignRight) << "山河 Land Brief" << true;
        QTest::newRow("left-aligned, starting with j") << Qt::Alignment(Qt::AlignLeft) << "jade 玉石" << false;
    }

    void labelDrawsAGlyphPastItsAdvanceWhole()
    {
        QFETCH(Qt::Alignment, alignment);
        QFETCH(QString, text);
        QFETCH(bool, atTheRight);
        const QRectF frame(40, 100, 150, 20);
        auto *label = new Label(frame);
        m_screen->addSubview(label);
        label->setFont(Font::systemFontOfSize(12));
        label->setTextAlignment(alignment);
        label->setText(text);
        QCOMPARE(label->frame(), frame);

        // The column of pixels just past the frame's edge, where only the overhang lies.
        const QImage drawn = m_screen->grab().toImage();
        const int column = atTheRight ? int(frame.right()) : int(frame.left()) - 1;
        int inked = 0;
        for (int y = int(frame.top()); y < int(frame.bottom()); ++y)
            inked += QColor(drawn.pixel(column, y)).lightness() < 250;
        QVERIFY2(inked > 0, qPrintable(QStringLiteral("nothing drawn in column %1").arg(column)));
    }

    void textViewPostsUserChangesOnly()
    {
        auto *view = new TextView(QRectF(10, 100, 300, 100));
        m_screen->addSubview(view);
        int posts = 0;
        QObject observer;
        NotificationCenter::defaultCenter().addObserver(&observer, TextView::textDidChangeNotification(), view,
                                                        [&](const Notification &) { ++posts; });
        view->setText(QStringLiteral("来自代码"));
        QCOMPARE(posts, 0);
        view->setText(QString());
        view->setShouldChangeTextInRange([](TextView *, TextRange, const QString &replacement) { return replacement != QStringLiteral("!"); });
        Touch::type(view, QStringLiteral("好!"));
        QCOMPARE(view->text(), QStringLiteral("好"));
        QCOMPARE(posts, 1);
    }

    // A box that checks each change (a length limit) moves no more than the typing does: a
    // character typed into a line that shows goes in after the caret, the text stays scrolled
    // as it was, the caret follows the character and one undo takes it back. A box at its
    // limit keeps its text, its scroll and its caret.
    void aCheckedChangeLeavesTheTextWhereItWas_data()
    {
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<int>("typedInto");
        QTest::addColumn<int>("room");
        QTest::newRow("line 9 of lines 8 on") << 8 << 9 << 10;
        QTest::newRow("line 3 of lines 2 on") << 2 << 3 << 10;
        QTest::newRow("line 13 of the last lines") << 14 << 13 << 10;
        QTest::newRow("line 9 of lines 8 on, at the limit") << 8 << 9 << 0;
    }

    void aCheckedChangeLeavesTheTextWhereItWas()
    {
        QFETCH(int, firstShown);
        QFETCH(int, typedInto);
        QFETCH(int, room);
        QStringList lines;
        for (int n = 1; n <= 14; ++n)
            lines << QStringLiteral("第%1行：关于山河保护的建议").arg(n, 2, 10, QLatin1Char('0'));
        const QString text = lines.join(QLatin1Char('\n'));
        const qsizetype limit = text.size() + room;
        auto *box = new TextView(QRectF(10, 100, 300, 100));
        box->setFont(Font::systemFontOfSize(14));
        box->setShouldChangeTextInRange([limit](TextView *view, TextRange range, const QString &replacement) {
            return view->text().size() - range.length + replacement.size() <= limit;
        });
        m_screen->addSubview(box);
        box->setText(text);
        Touch::type(box, QString());
        QTRY_VERIFY(box->isFirstResponder());
        QScrollBar *bar = box->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const QTextBlock first = box->document()->findBlockByNumber(firstShown - 1);
        bar->setValue(int(box->document()->documentLayout()->blockBoundingRect(first).top()));
        const int at = box->document()->findBlockByNumber(typedInto - 1).position() + 4;
        QTextCursor caret = box->textCursor();
        caret.setPosition(at);
        box->setTextCursor(caret);
        const int scrolled = bar->value();
        QVERIFY2(box->viewport()->rect().contains(box->cursorRect()), "the typed line shows");

        Touch::type(box, QStringLiteral("乙"));
        QCOMPARE(box->text(), room ? QString(text).insert(at, QStringLiteral("乙")) : text);
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(box->textCursor().position(), room ? at + 1 : at);
        if (!room)
            return;
        box->undo();
        QCOMPARE(box->text(), text);
        QCOMPARE(bar->value(), scrolled);
    }

    // A box or field that checks each change (here: no '!' or '！') undoes and redoes press by press
    // as one without a check given the same keys, so one undo takes back one step of typing as
    // Qt makes them, mid-text as at the end. A refused change is as if never typed: no press
    // brings it back, and none is spent on it.
    void aCheckedBoxUndoesAsAnUncheckedOne_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        const QList<std::tuple<const char *, int, QString>> typings{
            {"typed at the end", 4, QStringLiteral("AB")},
            {"typed mid-text", 2, QStringLiteral("AB")},
            {"typed, then rubbed out", 4, QStringLiteral("ABC\b\b")},
            {"typed, moved back and typed", 4, QStringLiteral("AB<C")},
            {"refused at the end", 4, QStringLiteral("AB!")},
            {"refused mid-text", 2, QStringLiteral("A!B")},
            {"refused first", 4, QStringLiteral("!AB")},
            {"refused among rubbing out", 4, QStringLiteral("ABC\b!\bD")},
            {"refused after moving back", 4, QStringLiteral("AB<!C")},
            {"from the input method", 4, QStringLiteral("河山")},
            {"refused from the input method", 4, QStringLiteral("河！山")},
        };
        for (const bool field : {false, true}) {
            for (const auto &[name, caret, keys] : typings)
                QTest::addRow("%s, %s", field ? "field" : "box", name) << field << caret << keys;
        }
    }

    void aCheckedBoxUndoesAsAnUncheckedOne()
    {
        QFETCH(bool, field);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        const QString text = QStringLiteral("山河资源");
        const auto refused = [](const QString &replacement) { return replacement.contains(u'!') || replacement.contains(u'！'); };
        const auto steps = [&](const QString &typed) {
            return QStringList{QStringLiteral("select %1 0").arg(caret), QStringLiteral("type ") + typed}
                + QStringList{"undo", "undo", "undo", "undo", "redo", "redo", "redo", "redo"};
        };
        const QString allowed = QString(keys).remove(u'!').remove(u'！');
        if (field) {
            auto *checked = new TextField(QRectF(10, 100, 300, 30));
            checked->setShouldChangeCharactersInRange(
                [refused](TextField *, TextRange, const QString &replacement) { return !refused(replacement); });
            checked->setText(text);
            auto *unchecked = new TextField(QRectF(10, 140, 300, 30));
            unchecked->setText(text);
            QCOMPARE(play(checked, steps(keys)), play(unchecked, steps(allowed)));
        } else {
            auto *checked = new TextView(QRectF(10, 100, 300, 100));
            checked->setShouldChangeTextInRange([refused](TextView *, TextRange, const QString &replacement) { return !refused(replacement); });
            checked->setText(text);
            auto *unchecked = new TextView(QRectF(10, 220, 300, 100));
            unchecked->setText(text);
            QCOMPARE(play(checked, steps(keys)), play(unchecked, steps(allowed)));
        }
    }

    // Undo takes back one step and redo brings it back, as the device's do: a paste is a step of
    // its own in a box as in a field, so is the deletion of a selection, and what a refused
    // paste took away is one. Nothing comes back that nobody typed, and the caret stays where
    // the step left it, free to move: the last step types at the caret after a left arrow.
    void undoAndRedoGoStepByStep_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        const QStringList typedPastedTyped{"type 1391234", "paste 中文", "type 5678ab", "type \b", "undo", "undo", "undo", "redo", "type <0"};
        const QStringList typedPastedTypedShown{"1391234|7",  "1391234中文|9", "1391234中文5678ab|15", "1391234中文5678a|14",
                                                "1391234中文5678ab|15", "1391234中文|9", "1391234|7", "1391234中文|9", "1391234中0文|9"};
        QTest::newRow("field: typed, pasted, typed, rubbed out") << true << 40 << typedPastedTyped << typedPastedTypedShown;
        QTest::newRow("box: typed, pasted, typed, rubbed out") << false << 140 << typedPastedTyped << typedPastedTypedShown;
        QTest::newRow("box: typed after a paste")
            << false << 140 << QStringList{"type ab", "paste 山河", "type cd", "undo", "undo", "undo", "redo", "redo", "redo", "type <e"}
            << QStringList{"ab|2", "ab山河|4", "ab山河cd|6", "ab山河|4", "ab|2", "|0", "ab|2", "ab山河|4", "ab山河cd|6", "ab山河ced|6"};
        QTest::newRow("field: typed after deleting a selection")
            << true << 40 << QStringList{"type abcdef", "select 2 2", "type \b", "type XY", "undo", "undo", "redo", "redo", "type <Z"}
            << QStringList{"abcdef|6", "abcdef|4", "abef|2", "abXYef|4", "abef|2", "abcdef|4", "abef|2", "abXYef|4", "abXZYef|4"};
        QTest::newRow("field: a paste the limit refuses")
            << true << 10 << QStringList{"type 123", "paste 0123456789", "undo", "redo", "type <4"}
            << QStringList{"123|3", "123|3", "|0", "123|3", "1243|3"};
        QTest::newRow("box: a paste over a selection the limit refuses")
            << false << 10 << QStringList{"type abc", "type <d", "select 1 2", "paste 0123456789", "undo", "undo", "undo", "redo", "redo", "redo", "type <e"}
            << QStringList{"abc|3", "abdc|3", "abdc|3", "ac|1", "abdc|3", "abc|2", "|0", "abc|3", "abdc|3", "ac|1", "eac|1"};
    }

    void undoAndRedoGoStepByStep()
    {
        QFETCH(bool, field);
        QFETCH(int, limit);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        const QStringList played = field ? play(limitedField(limit), steps) : play(limitedBox(limit), steps);
        QCOMPARE(played, shown);
    }

    // Text comes in only through the check, by every road: the edit menu's paste and a drop
    // are refused whole when they would make the text too long, and leave nothing to undo or
    // redo; within the limit they come in, and one undo takes them back.
    // A field that is left shows its text from its start, however it was left or its text came;
    // once it has the focus again, typing goes on where the caret was.
    void aFieldLeftShowsItsStart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("another field takes the focus") << QStringLiteral("other field");
        QTest::newRow("the field resigns") << QStringLiteral("resigns");
        QTest::newRow("text set while it has no focus") << QStringLiteral("set");
    }

    void aFieldLeftShowsItsStart()
    {
        QFETCH(QString, how);
        auto *title = new TextField(QRectF(10, 40, 145, 30));
        auto *name = new TextField(QRectF(10, 80, 145, 30));
        m_screen->addSubview(title);
        m_screen->addSubview(name);
        const QString typed = QStringLiteral("0123456789").repeated(4);
        // The first character the field shows at its left edge, once it has painted.
        const auto firstShown = [title] {
            title->grab();
            return title->cursorPositionAt(QPoint(title->textMargins().left() + 3, title->height() / 2));
        };
        if (how == QLatin1String("set")) {
            title->setText(typed);
        } else {
            title->becomeFirstResponder();
            QTest::keyClicks(title, typed);
            QVERIFY2(firstShown() > 0, "the typed text fits the field: nothing to show from its start");
            if (how == QLatin1String("other field"))
                name->becomeFirstResponder();
            else
                title->resignFirstResponder();
            QTRY_VERIFY(!title->hasFocus());
        }
        QCOMPARE(firstShown(), 0);

        title->becomeFirstResponder();
        QTRY_VERIFY(title->hasFocus());
        QTest::keyClicks(title, QStringLiteral("end"));
        QCOMPARE(title->text(), typed + QStringLiteral("end"));
    }

    void everyRoadInPassesTheCheck_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        for (const bool field : {true, false}) {
            for (const bool dropped : {false, true}) {
                const char *kind = field ? "field" : "box";
                const char *road = dropped ? "a drop" : "the menu's paste";
                QTest::addRow("%s, %s, too long", kind, road) << field << dropped << QStringLiteral("0123456789") << false;
                QTest::addRow("%s, %s, within the limit", kind, road) << field << dropped << QStringLiteral("01234") << true;
            }
        }
    }

    void everyRoadInPassesTheCheck()
    {
        QFETCH(bool, field);
        QFETCH(bool, dropped);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const QString before = QStringLiteral("山河资源部");
        TextField *line = field ? limitedField(10) : nullptr;
        TextView *box = field ? nullptr : limitedBox(10);
        QWidget *edited = field ? static_cast<QWidget *>(line) : box;
        // Where a touch lands: a box's text is drawn in its viewport.
        QWidget *surface = field ? edited : box->viewport();
        m_screen->addSubview(edited);
        if (field)
            line->setText(before);
        else
            box->setText(before);
        edited->setFocus();
        field ? select(line, 5, 0) : select(box, 5, 0);
        const QPoint end(surface->width() - 4, surface->height() / 2);
        if (dropped) {
            // Qt hands a drop to the view the drag entered.
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(surface, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(surface, &drop);
            QCOMPARE(drop.isAccepted(), taken);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QMenu *menu = openEditMenu(surface, end);
            QVERIFY(menu);
            QAction *paste = entry(menu, QStringLiteral("粘贴"));
            QVERIFY2(paste, qPrintable(MenuEntries::shown(menu).join(u' ')));
            paste->trigger();
            menu->close();
        }
        const auto shown = [&] { return field ? line->text() : box->text(); };
        const auto undoable = [&] { return field ? line->isUndoAvailable() : box->document()->isUndoAvailable(); };
        const auto redoable = [&] { return field ? line->isRedoAvailable() : box->document()->isRedoAvailable(); };
        QCOMPARE(shown(), taken ? before + text : before);
        QCOMPARE(undoable(), taken);
        QVERIFY(!redoable());
        if (!taken)
            return;
        QTest::keySequence(edited, QKeySequence::Undo);
        QCOMPARE(shown(), before);
    }

    // The edit menu of a field or a box speaks the device's language, and stays inside the
    // phone's window however near its edge it is opened. A box that is only read has none.
    void theEditMenuSpeaksChineseInsideTheWindow_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QRectF>("frame");
        QTest::newRow("field in the bottom right corner") << true << true << QRectF(170, 530, 145, 30);
        QTest::newRow("field at the top left") << true << true << QRectF(5, 25, 145, 30);
        QTest::newRow("box in the bottom right corner") << false << true << QRectF(170, 460, 145, 100);
        QTest::newRow("box only read") << false << false << QRectF(170, 460, 145, 100);
    }

    void theEditMenuSpeaksChineseInsideTheWindow()
    {
        QFETCH(bool, field);
        QFETCH(bool, editable);
        QFETCH(QRectF, frame);
        QWidget *edited = nullptr;
        QWidget *surface = nullptr;
        if (field) {
            auto *line = new TextField(frame);
            line->setText(QStringLiteral("山河"));
            edited = surface = line;
        } else {
            auto *box = new TextView(frame);
            box->setText(QStringLiteral("山河"));
            box->setEditable(editable);
            edited = box;
            surface = box->viewport();
        }
        m_screen->addSubview(edited);
        edited->setFocus();
        QMenu *menu = openEditMenu(surface, QPoint(surface->width() - 2, surface->height() - 2));
        QCOMPARE(menu != nullptr, editable);
        if (!menu)
            return;
        // The phone's words alone: no key names, no access keys.
        QCOMPARE(MenuEntries::shown(menu), MenuEntries::phoneEditMenu());
        const QRect window(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
        QVERIFY2(window.contains(menu->geometry()), qPrintable(QStringLiteral("menu at %1,%2 %3×%4")
                                                               .arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        menu->close();
    }

    void badgeHidesAtZero_data()
    {
        QTest::addColumn<bool>("addedFirst");
        QTest::newRow("added, then set") << true;
        QTest::newRow("set, then added") << false;
    }

    void badgeHidesAtZero()
    {
        QFETCH(bool, addedFirst);
        auto *badge = new NumberBadge(QRectF(20, 0, 20, 20));
        if (addedFirst)
            m_screen->addSubview(badge);
        badge->setHideWhenZero(true);
        badge->setValue(0);
        if (!addedFirst)
            m_screen->addSubview(badge);
        QVERIFY(!badge->isVisible());
        badge->setValue(12);
        QVERIFY(badge->isVisible());
        // A view taken out and put back shows as before.
        badge->removeFromSuperview();
        m_screen->addSubview(badge);
        QVERIFY(badge->isVisible());
    }

    void textViewHasNoDesktopScrollBars()
    {
        auto *text = new TextView(QRectF(10, 100, 300, 60));
        m_screen->addSubview(text);
        text->setText(QStringLiteral("山河资源部\n").repeated(40));
        // Laid out and longer than the view, it scrolls, with no bar to show for it.
        QTRY_VERIFY(text->verticalScrollBar()->maximum() > 0);
        QVERIFY(!text->verticalScrollBar()->isVisible());
        QVERIFY(!text->horizontalScrollBar()->isVisible());
    }

    // A selection shows while its text is edited only: once the focus has moved to another
    // field, the selected text draws as the rest of it.
    void textViewShowsItsSelectionWhileEditingOnly()
    {
        auto *text = new TextView(QRectF(10, 100, 300, 100));
        auto *field = new TextField(QRectF(10, 220, 300, 30));
        m_screen->addSubview(text);
        m_screen->addSubview(field);
        text->setText(QStringLiteral("山河资源部\n").repeated(4));
        const QColor selected = text->palette().color(QPalette::Active, QPalette::Highlight);
        const auto selectedShare = [text, selected] {
            const QImage drawn = text->grab().toImage();
            qsizetype count = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x)
                    count += drawn.pixelColor(x, y) == selected;
            }
            return double(count) / double(drawn.width() * drawn.height());
        };
        Touch::type(text, QString());
        QTRY_VERIFY(text->isFirstResponder());
        text->selectAll();
        QVERIFY(selectedShare() > 0.05);

        Touch::type(field, QString());
        QTRY_VERIFY(!text->isFirstResponder());
        QVERIFY(text->textCursor().hasSelection());
        QCOMPARE(selectedShare(), 0.0);
    }

    void segmentedControlSelectsByTap()
    {
        auto *segments = new SegmentedControl({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")});
        segments->setFrame(QRectF(145, 100, 160, 30));
        m_screen->addSubview(segments);
        segments->setSelectedSegmentIndex(1);
        QSignalSpy changed(segments, &SegmentedControl::valueChanged);
        Touch::tap(m_window.get(), QPoint(145 + 140, 115));
        QCOMPARE(segments->selectedSegmentIndex(), 2);
        QCOMPARE(changed.count(), 1);
    }

    void imageViewLoadsARemotePicture()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(49, 104, 183));
        harness.portal().addRoute(QStringLiteral("/pictures/mini/1.png"), [picture](const PostedRequest &) { return RouteReply::png(picture); });
        auto *view = new ImageView(QRectF(0, 0, 80, 60));
        m_screen->addSubview(view);
        QPixmap placeholder(8, 8);
        view->setImageWithURL(QUrl(harness.portalUrl() + QStringLiteral("/pictures/mini/1.png")), placeholder);
        QCOMPARE(view->image().size(), QSize(8, 8));
        QVERIFY(Touch::waitFor([&] { return view->image().size() == QSize(40, 30); }));
    }

    // A picture half red, half blue, in an 80 × 80 view: where each colour lands by the mode,
    // white where the picture leaves the view uncovered.
    void imageViewDrawsByItsContentMode_data()
    {
        QTest::addColumn<ImageView::ContentMode>("mode");
        QTest::addColumn<QList<QPoint>>("red");
        QTest::addColumn<QList<QPoint>>("blue");
        QTest::addColumn<QList<QPoint>>("white");
        QTest::newRow("scale to fill") << ImageView::ContentMode::ScaleToFill << QList<QPoint>{{3, 3}, {30, 76}}
                                       << QList<QPoint>{{50, 3}, {76, 76}} << QList<QPoint>{};
        QTest::newRow("aspect fit") << ImageView::ContentMode::ScaleAspectFit << QList<QPoint>{{5, 40}}
                                    << QList<QPoint>{{75, 40}} << QList<QPoint>{{5, 10}, {75, 70}};
        QTest::newRow("aspect fill") << ImageView::ContentMode::ScaleAspectFill << QList<QPoint>{{5, 3}, {35, 76}}
                                     << QList<QPoint>{{45, 3}, {76, 76}} << QList<QPoint>{};
        QTest::newRow("centre") << ImageView::ContentMode::Center << QList<QPoint>{{25, 40}} << QList<QPoint>{{55, 40}}
                                << QList<QPoint>{{10, 40}, {70, 40}, {40, 20}};
    }

    void imageViewDrawsByItsContentMode()
    {
        QFETCH(ImageView::ContentMode, mode);
        QFETCH(QList<QPoint>, red);
        QFETCH(QList<QPoint>, blue);
        QFETCH(QList<QPoint>, white);
        QImage halves(40, 20, QImage::Format_RGB32);
        halves.fill(Qt::red);
        for (int y = 0; y < halves.height(); ++y) {
            for (int x = halves.width() / 2; x < halves.width(); ++x)
                halves.setPixelColor(x, y, Qt::blue);
        }
        // Two views show the picture, at two sizes, so that neither is drawn at the other's.
        auto *small = new ImageView(QRectF(120, 20, 40, 40));
        auto *view = new ImageView(QRectF(20, 20, 80, 80));
        for (ImageView *each : {small, view}) {
            each->setContentMode(mode);
            each->setImage(QPixmap::fromImage(halves));
            m_screen->addSubview(each);
        }
        const auto colourAt = [this](const QPoint &point) {
            return m_window->grab(QRect(point + QPoint(20, 20), QSize(1, 1))).toImage().pixelColor(0, 0);
        };
        const auto near = [](const QColor &shown, const QColor &expected) {
            return qAbs(shown.red() - expected.red()) < 40 && qAbs(shown.green() - expected.green()) < 40
                && qAbs(shown.blue() - expected.blue()) < 40;
        };
        for (const QPoint &point : red)
            QVERIFY2(near(colourAt(point), Qt::red), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        for (const QPoint &point : blue)
            QVERIFY2(near(colourAt(point), Qt::blue), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        for (const QPoint &point : white)
            QVERIFY2(near(colourAt(point), Qt::white), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));

        // Another picture shows in place of the one drawn before.
        QImage green(40, 20, QImage::Format_RGB32);
        green.fill(Qt::green);
        view->setImage(QPixmap::fromImage(green));
        for (const QPoint &point : red + blue)
            QVERIFY(near(colourAt(point), Qt::green));
    }
};

PORTAL_TEST(ControlsTest)
#include "ControlsTest.moc"
