#pragma once
// What the tabs of both strips share: the label, its style and colours, the
// key and payload of the page the tab stands for, its close box, and the
// width of its texts in its own style, kept while label and style stay the
// same (a strip measures every tab on every layout and draws them on every
// hover).

#include <QColor>
#include <QString>
#include <QVariant>
#include <vector>

namespace plat {
class Graphics;
}

class TabLabel {
public:
    TabLabel(const QString &label, const QVariant &id, const QVariant &content);

    QString label;
    bool labelActive = false;
    QVariant labelContent;
    int labelMinWidth = 0;
    QString labelFont = QStringLiteral("System");
    int labelSize = 0;
    bool labelItalics = false;
    bool labelBold = false;
    bool labelUnderline = false;
    QColor labelActiveColor = QColor(QRgb(0xFFF72A));
    QColor labelInactiveColor = QColor(QRgb(0x000000));
    QColor labelSelectedBackgroundColor = QColor(QRgb(0x3C7EEC));
    QColor labelBackgroundDefaultColor = QColor(QRgb(0xFFFFFF));
    int labelLeftEdge = 0;
    QVariant labelID;
    int labelIndex = -1;
    bool labelClose = false;
    bool labelCloseHilite = false;
    int labelCnty = 0;
    QString labelMkt;

    QColor labelBackgroundColor() const
    {
        return labelActive ? labelSelectedBackgroundColor : labelBackgroundDefaultColor;
    }
    QColor labelColor() const { return labelActive ? labelActiveColor : labelInactiveColor; }

protected:
    // Sets g's text style to the label's, bold as given.
    void applyTextStyle(plat::Graphics &g, bool bold) const;
    // The width of text in the label's style, bold as given: g must be in
    // that style, as applyTextStyle leaves it.
    int textWidth(plat::Graphics &g, const QString &text, bool bold) const;

private:
    struct Width {
        QString text;
        bool bold;
        int width;
    };
    // Widths measured in the style named by the fields below; any change of
    // style forgets them.
    mutable QString m_widthsFont;
    mutable int m_widthsSize = -1;
    mutable bool m_widthsItalic = false, m_widthsUnderline = false;
    mutable std::vector<Width> m_widths;
};
