#pragma once
// The paints of a shown group box, as the window system asks for them (no
// grab, which would paint it): the part each paint covered (PaintCounter)
// and the caption the box held then, and the place where the box draws its
// caption. A test reads from them whether a new caption was painted where
// it shows.

#include "support/PaintCounter.h"

#include <QGroupBox>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace testsupport {

class CaptionPaints : public PaintCounter {
public:
    explicit CaptionPaints(QGroupBox *box) : PaintCounter(box), m_box(box) {}

    // The caption the box held at each paint, beside regions().
    const QStringList &captions() const { return m_captions; }
    void reset() override
    {
        PaintCounter::reset();
        m_captions.clear();
    }

    // Where the box draws its present caption, in its own coordinates.
    QRect captionPlace() const { return placeOf(m_box->title()); }
    // The captions painted by a paint that reached their place, in order,
    // each once in a row.
    QStringList paintedCaptions() const
    {
        QStringList out;
        for (int i = 0; i < paints(); ++i) {
            const QString &caption = m_captions.at(i);
            if (regions()[size_t(i)].contains(placeOf(caption)) && (out.isEmpty() || out.last() != caption))
                out << caption;
        }
        return out;
    }

protected:
    void painted() override { m_captions << m_box->title(); }

private:
    // Where the box, in its present font, draws a caption.
    QRect placeOf(const QString &caption) const
    {
        QStyleOptionGroupBox opt;
        opt.initFrom(m_box);
        opt.text = caption;
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = m_box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return m_box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, m_box);
    }

    QGroupBox *m_box;
    QStringList m_captions;
};

} // namespace testsupport
