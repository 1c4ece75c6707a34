/*
 * Builds the comment box once, hidden or below the screen's edge, and then only moves and shows
 * its parts. A tap on the write bar runs open; the dimming layer and the cancel button run close.
 * The send button only emits sendTapped: the screen is expected to read text, check refusal, and
 * call clear once the comment is out. The letter count lives in m_lastLetterNum and is shown
 * through setLettersLeft.
 */
#include "reading/CommentComposer.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "widgets/Palette.h"

#include <algorithm>

using namespace platform;

namespace {

const QColor composerLineGrey(0xAA, 0xAA, 0xAA);
const QColor composerTextGrey(0x80, 0x80, 0x80);

QString composerLettersLeft(int letters)
{
    return QStringLiteral("还可以输入%1字").arg(letters);
}

} // namespace

// The screen size is read here for the first layout. Parts made later lie above earlier ones, so
// the panel comes after the dimming layer.
CommentComposer::CommentComposer(View *view, QObject *parent)
    : QObject(parent)
{
    const double width = Screen::width();
    const double height = Screen::height();

    m_backgroundButton = new Button(QRectF(0, 0, width, height), view);
    // An alpha of 0.8 * 255 = 204, so the page stays faintly visible behind the panel.
    m_backgroundButton->setBackgroundColor(QColor(57, 57, 57, qRound(0.8 * 255)));
    m_backgroundButton->setHidden(true);
    // A tap anywhere outside the panel counts as cancelling.
    connect(m_backgroundButton, &Button::touchUpInside, this, &CommentComposer::close);

    // Leaves 5 free on three sides: on a screen 568 high the bar runs from 533 to 563, with the
    // separator line at 528.
    m_writeButton = new Button(QRectF(5, height - 35, width - 10, 30), view);
    m_writeButton->setBackgroundColor(Qt::white);
    m_writeButton->layer()->setCornerRadius(10);
    m_writeButton->layer()->setBorderWidth(0.5);
    m_writeButton->layer()->setBorderColor(composerLineGrey);
    m_writeButton->setTitle(QStringLiteral(" 点击撰写评论"));
    m_writeButton->setTitleFont(Font::systemFontOfSize(16));
    m_writeButton->setTitleColor(composerTextGrey);
    m_writeButton->setContentHorizontalAlignment(Qt::AlignLeft);
    m_writeButton->setTitleEdgeInsets(QMarginsF(10, 0, 0, 0));
    connect(m_writeButton, &Button::touchUpInside, this, &CommentComposer::open);

    auto *separator = new View(QRectF(0, height - 40, width, 0.5), view);
    separator->setBackgroundColor(composerLineGrey);

    // Starts with its top at the screen's lower edge, out of sight; close moves it back to this
    // same place.
    m_commentView = new View(QRectF(0, height, width, panelHeight), view);
    m_commentView->setBackgroundColor(Palette::pageBackground());

    auto *title = new Label(QRectF(110, 12, 100, 20), m_commentView);
    title->setText(QStringLiteral("写评论"));
    title->setFont(Font::systemFontOfSize(18));
    title->setTextColor(QColor(0x33, 0x33, 0x33));
    title->setTextAlignment(Qt::AlignHCenter);

    m_cancelButton = new Button(QRectF(5, 8, 30, 30), m_commentView);
    m_cancelButton->setImageNamed(QStringLiteral("navbar_icon_cancel_active_2x.png"));
    m_cancelButton->layer()->setCornerRadius(15);
    connect(m_cancelButton, &Button::touchUpInside, this, &CommentComposer::close);

    m_submitButton = new Button(QRectF(width - 35, 8, 30, 30), m_commentView);
    m_submitButton->setImageNamed(QStringLiteral("navbar_icon_submit_active_2x.png"));
    m_submitButton->layer()->setCornerRadius(15);
    connect(m_submitButton, &Button::touchUpInside, this, &CommentComposer::sendTapped);

    m_commentTextView = new TextView(QRectF(15, 44, width - 30, 100), m_commentView);
    m_commentTextView->setBackgroundColor(Qt::white);
    m_commentTextView->setFont(Font::systemFontOfSize(15));
    m_commentTextView->layer()->setBorderWidth(0.5);
    m_commentTextView->layer()->setBorderColor(composerLineGrey);
    // Three characters leave 137. With 150 the count stays at 0 instead of going to -10; the text
    // is not cut, so refusal has to catch the excess. The size is in UTF-16 units, so an emoji
    // usually takes two or more.
    m_commentTextView->setDidChange(
        [this](TextView *textView) { setLettersLeft(std::max(0, mostLetters - int(textView->text().size()))); });

    m_commentLable = new Label(QRectF(15, 146, 200, 15), m_commentView);
    m_commentLable->setFont(Font::systemFontOfSize(14));
    m_commentLable->setTextColor(composerTextGrey);
    m_commentLable->setText(composerLettersLeft(mostLetters));
}

void CommentComposer::open()
{
    // The panel's foot meets the keyboard's top: on a screen 568 high its top is 568 - (200 + 216)
    // = 152 and its foot is 352, which leaves 216 for the keyboard.
    ViewAnimation::move(m_commentView, QRectF(0, Screen::height() - (panelHeight + keyboardHeight), Screen::width(), panelHeight), 0.4);
    // Taking the focus is what brings up the keyboard.
    m_commentTextView->becomeFirstResponder();
    m_backgroundButton->setHidden(false);
    // Over whatever the screen laid out since, the write bar included.
    m_backgroundButton->raise();
    // Must follow the raising of the dimming layer; the other way round the layer would cover the
    // panel and take its taps.
    m_commentView->raise();
    setLettersLeft(mostLetters);
}

// The written text stays in the box, so cancelling does not lose a draft; clear is the call that
// empties it.
void CommentComposer::close()
{
    ViewAnimation::move(m_commentView, QRectF(0, Screen::height(), Screen::width(), panelHeight), 0.3);
    m_backgroundButton->setHidden(true);
    // Giving up the focus sends the keyboard away.
    m_commentTextView->resignFirstResponder();
}

void CommentComposer::clear()
{
    m_commentTextView->setText(QString());
    close();
}

QString CommentComposer::text() const
{
    return m_commentTextView->text();
}

QString CommentComposer::refusal() const
{
    // The two checks exclude each other. The limit itself is allowed: 140 characters pass, 141 are
    // refused.
    const QString written = text();
    if (written.isEmpty())
        return QStringLiteral("请输入评论内容");
    if (written.size() > mostLetters)
        return QStringLiteral("最多输入140字");
    return {};
}

void CommentComposer::setLettersLeft(int letters)
{
    // The number and the label are set together, so lastLetterNum answers what the user sees.
    m_lastLetterNum = letters;
    m_commentLable->setText(composerLettersLeft(letters));
}
