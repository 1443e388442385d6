#pragma once
// The paints of a shown group box, as the window system asks for them (no
// grab, which would paint it): the part each paint covered and the caption
// the box held then, and the place where the box draws its caption. A test
// reads from them whether a new caption was painted where it shows.

#include <QEvent>
#include <QGroupBox>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <vector>

namespace testsupport {

class CaptionPaints : public QObject {
public:
    struct Paint {
        QRegion region;
        QString caption;
    };

    explicit CaptionPaints(QGroupBox *box) : m_box(box) { box->installEventFilter(this); }
    ~CaptionPaints() override { m_box->removeEventFilter(this); }
    CaptionPaints(const CaptionPaints &) = delete;
    CaptionPaints &operator=(const CaptionPaints &) = delete;

    std::vector<Paint> paints;

    // Where the box draws its present caption, in its own coordinates.
    QRect captionPlace() const { return placeOf(m_box->title()); }
    // The captions painted over the whole of their place, in order, each
    // once in a row.
    QStringList paintedCaptions() const
    {
        QStringList out;
        for (const Paint &p : paints)
            if (p.region.contains(placeOf(p.caption)) && (out.isEmpty() || out.last() != p.caption))
                out << p.caption;
        return out;
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            paints.push_back({static_cast<QPaintEvent *>(e)->region(), m_box->title()});
        return false;
    }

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
};

} // namespace testsupport
