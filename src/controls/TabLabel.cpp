#include "controls/TabLabel.h"

#include "platform/ui/Graphics.h"

namespace {
// A tab measures a handful of texts (label, its two lines, a letter and
// what precedes it); more than this means its label keeps changing.
constexpr std::size_t kWidthsKept = 8;
} // namespace

TabLabel::TabLabel(const QString &label, const QVariant &id, const QVariant &content)
    : label(label), labelContent(content), labelID(id)
{
}

void TabLabel::applyTextStyle(plat::Graphics &g, bool bold) const
{
    g.setTextStyle(labelFont, labelSize, bold, labelItalics, labelUnderline);
}

int TabLabel::textWidth(plat::Graphics &g, const QString &text, bool bold) const
{
    if (m_widthsFont != labelFont || m_widthsSize != labelSize || m_widthsItalic != labelItalics
        || m_widthsUnderline != labelUnderline) {
        m_widths.clear();
        m_widthsFont = labelFont;
        m_widthsSize = labelSize;
        m_widthsItalic = labelItalics;
        m_widthsUnderline = labelUnderline;
    }
    for (const Width &w : m_widths)
        if (w.bold == bold && w.text == text)
            return w.width;
    if (m_widths.size() >= kWidthsKept)
        m_widths.clear();
    const int width = g.StringWidth(text);
    m_widths.push_back({text, bold, width});
    return width;
}
