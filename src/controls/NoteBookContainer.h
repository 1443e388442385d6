#pragma once
// A notebook: the vertical tab strip "NBHeader" beside a page drawn as a
// spiral-bound sheet ("NoteBookDisplay"). The page's controls belong to the
// host window and lie over the container; the container keeps them beside
// the strip as its width follows its widest label. It also answers the
// preferences window's Space-bar chords (a page letter, or a marked letter
// that toggles a box or steps a menu).

#include "controls/NoteBookHeader.h"

#include <QWidget>

class NoteBookContainer : public QWidget {
    Q_OBJECT
public:
    explicit NoteBookContainer(QWidget *parent = nullptr);
    ~NoteBookContainer() override;

    NoteBookHeader *NBHeader() const { return m_header; }
    QWidget *NoteBookDisplay() const { return m_display; }

    void addHdrTab(const NoteBookHeader::TabArgs &args);
    void insertHdrTab(const NoteBookHeader::TabArgs &args);
    void initEnhancedTabPanel(const NoteBookHeader::TabArgs &args);
    void editHdrTabLabel(const QString &label, int index);
    void removeHdrTab(int index);

    // The key handler: true when the key was used and goes no further.
    bool Event_KeyDown(const QString &key);

    // Places the strip and the host's page controls for the strip's current
    // width. Runs on resize and after every change of the strip.
    void layoutPage();

    // Draws the page outline, the rings and the sheet edges.
    void drawBinding(QPainter &painter, int height);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int findDuplicate(const NoteBookHeader::TabArgs &args) const;
    void placeStrip(int top);
    void findObjectSetWidth(int pageWidth);
    QList<QWidget *> pageControls() const;
    bool onPage(const QWidget *control) const;
    void ListCheck(int index);
    void ListMenu(int index);
    bool pageKey(const QString &key);

    NoteBookHeader *m_header = nullptr;
    QWidget *m_display = nullptr;
    int m_keyHandler = 0;
    bool m_layingOut = false;
};
