/*
 * Shows a report as a card with its title between two thin lines. The title may take several
 * lines, so layoutSubviews() measures it first and places everything below from its bottom edge.
 * setCellData() therefore ends with a layout, as a new text moves the rest.
 */
#include "reports/SubmitTitleTableViewCell.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/PentharUtil.h"
#include "widgets/Palette.h"

using namespace platform;

SubmitTitleTableViewCell::SubmitTitleTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : SubmitCardCell(reuseIdentifier, parent)
{
    m_titleLable = makeLabel(17, QColor(0x33, 0x33, 0x33));
    m_titleLable->setNumberOfLines(0);
    m_titleLable->setLineBreakMode(Label::LineBreakMode::CharWrapping);
    m_line1 = new ImageView(card());
    m_line2 = new ImageView(card());
    // Comes last because it colours both lines, which have to exist by then.
    highlightLook(false);
}

void SubmitTitleTableViewCell::setCellData(const QList<QVariantMap> &records, int index)
{
    // An empty record is filled in too, which blanks the texts of a reused cell.
    const QVariantMap record = records.value(index);
    fillFiler(record);
    m_titleLable->setText(Values::textOf(record, QStringLiteral("title")));
    sourceLable()->setText(Values::textOf(record, QStringLiteral("classify")));
    if (type() == 1 && !record.isEmpty())
        videoView()->setImageNamed(QStringLiteral("submit_videostop"));
    layoutSubviews();
}

void SubmitTitleTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = layOutTop();
    m_line1->setFrame(0, 49, w, 1);
    // The font size has to match the label's 17, and the width the label's frame below, or the
    // measured height would not fit the text. The measuring box is 500 high.
    const double titleHeight = PentharUtil::calculateHeightOfLabelWithLableText(m_titleLable->text(), Font::systemFontOfSize(17),
                                                                               QSizeF(w - 20, 500));
    m_titleLable->setFrame(10, 60, w - 20, titleHeight);
    const double titleBottom = 60 + titleHeight;
    double lineBottom = 0;
    // With a title 40 high its bottom is at 100. With a voice the button runs from 110 to 152, the
    // line follows and the foot starts at 163; without one the line is at 109 and the foot starts
    // at 120.
    if (type() == 1) {
        videoView()->setFrame(0, titleBottom + 10, 95, 42);
        m_line2->setFrame(0, titleBottom + 52, w, 1);
        lineBottom = titleBottom + 53;
    } else {
        videoView()->setFrame(0, 0, 0, 0);
        m_line2->setFrame(0, titleBottom + 9, w, 1);
        lineBottom = titleBottom + 10;
    }
    layOutFoot(lineBottom + 10, w);
}

void SubmitTitleTableViewCell::highlightLook(bool highlighted)
{
    SubmitCardCell::highlightLook(highlighted);
    const QColor line = highlighted ? Palette::cellHighlight() : Palette::pageBackground();
    m_line1->setBackgroundColor(line);
    m_line2->setBackgroundColor(line);
}

void SubmitTitleTableViewCell::voiceTapped()
{
    if (m_delegate.voiceBtnClicked)
        m_delegate.voiceBtnClicked(videoView());
}
