#pragma once
// The vertical, spiral-bound tab strip of a notebook ("NBHeader" of a
// NoteBookContainer): an ordered list of NoteTab objects, as many of them
// shown from top to bottom as fit its height, one active tab whose page the
// host shows, scroll arrows when not all fit, and close boxes on NotePad tabs.
// Page changes reach the host through the tabs' deactivate and activate.
//
// Positions are in pixels from the strip's top left corner. The first shown
// tab begins at y = 20 and each further tab on the last row of the one above.

#include "controls/NoteTab.h"
#include "controls/TabStrip.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace plat { class Graphics; }

class NoteBookHeader : public QWidget {
    Q_OBJECT
public:
    using TabPtr = std::shared_ptr<NoteTab>;

    explicit NoteBookHeader(QWidget *parent = nullptr);

    // The ten arguments with which a tab is made.
    struct TabArgs {
        QString label;
        QVariant id;
        QVariant content;
        QString font;
        bool bold = false, italic = false, underline = false;
        QString hotKey;
        QColor activeColor = QColor(0xFF, 0xF7, 0x2A);
        QColor inactiveColor = Qt::black;
    };

    // Tab list and selection.
    void add(const TabArgs &args);
    void insert(const TabArgs &args);
    void addBulk(const TabArgs &args); // colours are not used
    void remove(int index);
    void empty();
    void selectTab(int index);
    void sethdrTopTab(int index);
    void sethdrBottomTab(int index);
    void editTabLabel(const QString &label, int index);
    void updateContents(const QVariant &content);
    void setLabelColor(const QColor &active, const QColor &inactive);
    void setLabelStyle(const QString &font, bool bold, bool italic, bool underline, const QString &hotKey);
    void setLabelSize(int size);
    void setSelectedColor(const QColor &colour);
    void loadKeyCodes();

    // Layout, scrolling and the mouse.
    using QWidget::resize;
    void resize(int newHeight);
    void resizeMe(bool fromTop, bool keepActive);
    void recalcFocus(const QString &label, int index);
    void rotateTabs(int step, int index);
    void setSpiral();
    void setLabelTruncate();

    // Moving and reordering.
    void moveToTab(int index, const QString &label);
    QList<TabPtr> reverseTabs() const;
    void swapTabs(int index);
    void insertSelected(int index);

    void initArrows();

    int arrowWidth() const { return leftArrow.width() - 1; }
    // Where the upper or lower scroll arrow is drawn while the arrows show.
    QRect arrowRect(bool down) const;
    int hdrMaxHeight() const { return hdrpanelHeight - 32; }
    int hdrAvailableSpace() const { return hdrMaxHeight(); }
    // The widest tab's own width, every tab measured anew; 20 more with
    // close boxes.
    int hdrWidth();
    int lastIndex() const { return int(tabList.size()) - 1; }
    bool validIndex(int index) const { return index >= 0 && index < tabList.size(); }
    int oneLineHeight() const;

    // The tab menu: every tab but the active one; answers the picked tab's
    // index, or -1 when the menu was dismissed.
    int tabMenu(const QPoint &globalPos);

    // The index of the shown tab whose band holds height y (the last shown
    // tab below them all). Marks the next layout to be skipped.
    int clickedTab(int y);

    int hdrTopTab = 0;
    QList<TabPtr> hdrDisplayList;
    bool arrowTabs = false;
    int tabAreaHeight = 0;
    QImage offScreenBuffer;
    int hdrpanelHeight = 0;
    int tabRotateStep = 5;
    int hdrBottomTab = 0;
    QList<TabPtr> tabList;
    int hdrActiveTab = 0;
    bool hdrLabelDuplicate = false;
    int hdrLabelSize = 12;
    QColor hdrArrowColor = Qt::black;
    int hdrMinimumWidth = 0;
    QImage rightHilitedArrow, rightArrow, leftHilitedArrow, leftArrow;
    bool hdrSpiral = true;
    int hdrTruncate = 0;
    QColor hdrLabelColor = Qt::black;
    std::array<quint32, 26> rawKeyCode{};
    QString hdrMkt;
    QString hdrYear;
    int hdrCountry = 0;
    QString hdrEditfield;
    bool hdrClose = false;
    bool mouseClicked = false;

signals:
    // The tabs, their labels, the strip's size, arrows or place changed:
    // the container lays its page out again.
    void layoutChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TabPtr makeTab(const TabArgs &args);
    void showNewTab(const TabArgs &args);
    int labelHeightFor(const NoteTab &tab) const;
    void initHeader();
    void resetDrawBuffer(int width, int height);
    bool displayed(int index);
    void recalcHeight(bool fromTop);
    void fitFromTop();
    void fitFromBottom();
    bool arrowClicked(int x, int y, Qt::KeyboardModifiers modifiers);
    void changeIcon(int x, int y);
    bool closeBoxClicked(int x, int y);
    bool inCloseBox(int x, int y, int top, int height) const;
    void drawTabArea(plat::Graphics &g);
    void drawTabs(plat::Graphics &g);
    void drawArrows(plat::Graphics &g);
    void drawPageJoin(plat::Graphics &g);
    std::vector<int> outlineRows() const; // heights of the tabs the outline spans
    QImage outlineStrip(const std::vector<int> &rows) const;
    void moveToTabHdr(const QPoint &globalPos);
    bool m_activeDrawn = false;
    TabStrip::ShapeMask m_shape;
};
