#pragma once
// The horizontal tab strip: an ordered list of tabs, as many of them shown
// side by side as fit between two scroll arrows, centred in the panel that
// holds it. It is the control "Header" of a TabPanelContainer; the table
// window keeps one tab per open equity in it. Selecting a tab is its only
// signal to its host: the tab it leaves is deactivated, the tab it selects
// activated.
//
// Layout and hit tests share one geometry: the shown tabs abut from x0
// (arrowWidth while the arrows are shown, else 0), each labelMinWidth wide.
// The strip paints through an off-screen picture cut to a rounded shape.

#include "controls/Tab.h"
#include "controls/TabStrip.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Graphics;
}

class TabHeader : public QWidget {
    Q_OBJECT
public:
    using TabRef = std::shared_ptr<Tab>;

    explicit TabHeader(QWidget *parent = nullptr);

    // ---- Model ----
    int hdrLeftTab = 0;
    std::vector<TabRef> hdrDisplayList; // tabs the latest layout admitted
    QImage offScreenBuffer;
    int hdrRightTab = 0;
    std::vector<TabRef> tabList;
    int hdrActiveTab = 0;
    bool hdrClose = true;
    bool hdrLabelDuplicate = true;
    int hdrLabelSize = 12;
    QColor hdrLabelColor = QColor(QRgb(0x000000));
    // Pending page attributes of the equity whose tab is added next.
    int hdrCountry = 0;
    QString hdrMkt;
    QString hdrNote;
    QString hdrYear;

    // Computed widths.
    int arrowWidth() const;
    int hdrMaxWidth() const;
    int hdrAvailableSpace() const;
    int hdrWidth(); // re-measures every tab
    // Layout state, read-only from outside.
    bool arrowTabs() const { return m_arrowTabs; }
    int tabAreaWidth() const { return m_tabAreaWidth; }
    int hdrpanelWidth() const { return m_hdrpanelWidth; }
    int tabRotateStep() const { return m_tabRotateStep; }
    // Where the left or right scroll arrow is drawn while the arrows show.
    QRect arrowRect(bool right) const;
    QColor hdrArrowColor() const { return m_hdrArrowColor; }

    // ---- Model and layout ----
    using QWidget::resize;
    void resize(int panelWidth);
    void empty();
    void sethdrLeftTab(int index);
    void sethdrRightTab(int index);
    void selectTab(int index, bool flag = true);
    void resizeMe(bool fromLeft, bool keepActive);
    void recalcWidth(bool fromLeft, bool unused = false);
    void initArrows();

    // ---- Tab operations ----
    void add(const QString &label, const QVariant &id, const QVariant &content, const QString &font,
        bool bold, bool italic, bool underline, bool hook, int hookChoice,
        const QColor &activeColor, const QColor &inactiveColor);
    void insert(const QString &label, const QVariant &id, const QVariant &content, const QString &font,
        bool bold, bool italic, bool underline, bool hook, int hookChoice,
        const QColor &activeColor, const QColor &inactiveColor);
    void remove(int index);
    void moveToTab(int index, const QString &label);
    std::vector<TabRef> reverseTabs() const;
    void swapTabs(int index);
    void insertSelected(int position);
    void editTabLabel(const QString &label, int index);

    // ---- Label settings ----
    void setLabelColor(const QColor &activeColor, const QColor &inactiveColor);
    void setLabelStyle(const QString &font, bool bold, bool italic, bool underline, bool hook,
        int hookChoice);
    void updateContents(const QVariant &content);
    void setLabelSize(int size);
    void setLabelClose(bool close);
    void recalcFocus(const QString &label, int index);
    void setSelectedColor(const QColor &color);

    // The screen the strip styles its labels for: the holding table
    // window's, or the primary screen.
    int screenIndex() const;

    // The tab menu of the other tabs: the chosen tab, or none when the menu
    // is dismissed, the strip's tab has gone meanwhile, or nothing is offered.
    TabRef chooseFromTabMenu();
    // The tab's index in tabList, -1 when it is not there.
    int indexOf(const TabRef &tab) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool validIndex(int index) const { return index >= 0 && index < int(tabList.size()); }
    int lastIndex() const { return int(tabList.size()) - 1; }
    TabRef makeTab(const QString &label, const QVariant &id, const QVariant &content);
    void styleNewTab(const QString &font, bool bold, bool italic, bool underline, bool hook,
        int hookChoice, const QColor &activeColor, const QColor &inactiveColor);
    void closeHost();
    void withBufferGraphics(const std::function<void(plat::Graphics &)> &work);

    // Layout.
    void recenter();
    void initHeader();
    bool displayed(int index, plat::Graphics &g);
    void layoutFromLeft(plat::Graphics &g);
    void layoutFromRight(plat::Graphics &g);
    void rotateTabs(int step, int target);

    // Mouse.
    bool iconBand(int y) const;
    int x0() const { return m_arrowTabs ? arrowWidth() : 0; }
    bool arrowClicked(int x, Qt::KeyboardModifiers modifiers);
    int clickedTab(int x) const;
    void Event_MouseDown(int x, int y, bool contextual, Qt::KeyboardModifiers modifiers);
    void Event_MouseMove(int x, int y);

    // Painting.
    void drawTabArea(plat::Graphics &g);
    void resetDrawBuffer(int width, int height);
    void drawTabs(plat::Graphics &g);
    void drawArrows(plat::Graphics &g);
    QImage shapePicture(int width, int height) const;
    void changeIcon(int x, int y);

    // Tab menu and note hook.
    void moveToTabHdr(int x);
    void activateNote();

    QImage leftArrow, rightArrow, leftHilitedArrow, rightHilitedArrow;
    bool m_arrowTabs = false;
    int m_tabAreaWidth = 0;
    int m_hdrpanelWidth = 0;
    int m_tabRotateStep = 5;
    QColor m_hdrArrowColor = QColor(QRgb(0x000000));
    bool m_emptyPending = false;
    TabStrip::ShapeMask m_shape;
    TabStrip::Overlay m_outline;
};
