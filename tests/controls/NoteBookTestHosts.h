#pragma once
// Least host windows for the notebook tests: a NotePad with its notebook
// "nb", editor and icons, and a preferences window with its notebook
// "nbPref", its six pages and the named controls its Space chords work on.
// Both register as the real windows do, so the controls reach them as they
// reach those.

#include "controls/NoteBookContainer.h"
#include "controls/NoteTab.h"
#include "controls/NoteHost.h"
#include "controls/PrefPageHost.h"
#include "support/MenuPick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QtTest>

inline NoteBookHeader::TabArgs noteArgs(const QString &label, const QString &id = QString())
{
    NoteBookHeader::TabArgs args;
    args.label = label;
    args.id = id;
    args.font = QStringLiteral("Helvetica");
    return args;
}

struct NotePadHost : QWidget, NoteHost {
    NoteBookContainer *nb;
    QPlainTextEdit *nbEditField;
    QLabel *titlecontent;
    QWidget *cvNoteInfo, *cvNoteTable, *cvNoteGraph, *cvNoteFlag;

    NotePadHost()
    {
        setObjectName(QStringLiteral("NotePadWin"));
        setWindowTitle(QStringLiteral("Brackwell NotePad"));
        resize(452, 433);
        nb = new NoteBookContainer(this);
        nb->setObjectName(QStringLiteral("nb"));
        nb->setGeometry(20, 14, 413, 355);
        nbEditField = new QPlainTextEdit(this);
        nbEditField->setObjectName(QStringLiteral("nbEditField"));
        nbEditField->setGeometry(47, 105, 324, 242);
        titlecontent = new QLabel(this);
        titlecontent->setObjectName(QStringLiteral("titlecontent"));
        titlecontent->setGeometry(47, 38, 255, 68);
        cvNoteInfo = icon("cvNoteInfo", 304, 84, 15);
        cvNoteTable = icon("cvNoteTable", 284, 85, 14);
        cvNoteGraph = icon("cvNoteGraph", 324, 85, 13);
        cvNoteFlag = icon("cvNoteFlag", 324, 38, 12);
        // Shown, so that sizes reach the notebook at once.
        show();
    }

    QWidget *icon(const char *name, int x, int y, int size)
    {
        auto *w = new QWidget(this);
        w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, size, size);
        return w;
    }

    // The least page: the note alone.
    void activateNote(NoteTab &tab) override { tab.showNote(); }
    QWidget *noteEditor() const override { return nbEditField; }
    NoteBookContainer *noteBook() const override { return nb; }
    void closeLater() override { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

    NoteBookHeader &strip() const { return *nb->NBHeader(); }
    void addNote(const QString &label, const QString &id, const QString &note = QString())
    {
        strip().hdrEditfield = note;
        nb->addHdrTab(noteArgs(label, id));
    }
};

// The least preferences window lays out only what the chords read: the
// first menu's items, which tell the page, and which of the help box and the
// separator show.
struct PrefHost : QWidget, PrefPageHost {
    NoteBookContainer *nbPref;
    QCheckBox *prefMvCB[2];
    QComboBox *prefMvMenu[3];
    QCheckBox *prefMVHelp;
    QFrame *prefMvSP0;
    QGroupBox *GroupBox1;
    QLabel *prefST0;
    QStringList handled; // what the boxes' and menus' own handlers noted
    bool open;

    explicit PrefHost(bool isOpen = true) : open(isOpen)
    {
        setObjectName(QStringLiteral("PrefWindow"));
        setWindowTitle(QStringLiteral("Preferences"));
        resize(560, 580);
        nbPref = new NoteBookContainer(this);
        nbPref->setObjectName(QStringLiteral("nbPref"));
        nbPref->setGeometry(24, 23, 511, 524);
        for (int i = 0; i < 2; ++i) {
            prefMvCB[i] = make<QCheckBox>(QStringLiteral("prefMvCB%1").arg(i), 100, 150 + 30 * i);
            connect(prefMvCB[i], &QCheckBox::toggled, this,
                    [this, i](bool on) { handled << QStringLiteral("CB%1=%2").arg(i).arg(on); });
        }
        for (int i = 0; i < 3; ++i) {
            prefMvMenu[i] = make<QComboBox>(QStringLiteral("prefMvMenu%1").arg(i), 100, 250 + 30 * i);
            connect(prefMvMenu[i], &QComboBox::currentIndexChanged, this,
                    [this, i](int index) { handled << QStringLiteral("Menu%1=%2").arg(i).arg(index); });
        }
        prefMVHelp = make<QCheckBox>(QStringLiteral("prefMVHelp"), 100, 350);
        prefMvSP0 = make<QFrame>(QStringLiteral("prefMvSP0"), 100, 380);
        GroupBox1 = make<QGroupBox>(QStringLiteral("GroupBox1"), 70, 130);
        GroupBox1->lower();
        prefST0 = make<QLabel>(QStringLiteral("prefST0"), 92, 448);
        nbPref->lower();

        NoteBookHeader &h = strip();
        h.hdrTruncate = 12;
        const char *pages[][2] = {{"Global Preferences", "G"}, {"Main Window Preferences", "M"},
                                  {"Fetch (update) Equities Preferences", "U"},
                                  {"Table, Archive & Graph Preferences", "T"},
                                  {"Industry Sector Preferences", "O"}, {"Help & Other Settings", "N"}};
        for (const auto &page : pages) {
            NoteBookHeader::TabArgs args = noteArgs(QLatin1String(page[0]));
            args.content = QStringLiteral("A");
            args.hotKey = QLatin1String(page[1]);
            h.addBulk(args);
        }
        h.selectTab(0);
        h.resizeMe(true, false);
        show();
    }

    template <typename T>
    T *make(const QString &name, int x, int y)
    {
        auto *w = new T(this);
        w->setObjectName(name);
        w->setGeometry(x, y, 200, 24);
        // The least window's boxes and menus take no keyboard focus, so a
        // Space chord does only what the notebook says.
        w->setFocusPolicy(Qt::NoFocus);
        return w;
    }

    NoteBookHeader &strip() const { return *nbPref->NBHeader(); }

    bool pagesOpen() const override { return open; }
    QCheckBox *pageCheckBox(int index) const override { return index >= 0 && index < 2 ? prefMvCB[index] : nullptr; }
    QComboBox *pageMenu(int index) const override { return index >= 0 && index < 3 ? prefMvMenu[index] : nullptr; }
    QCheckBox *helpCheckBox() const override { return prefMVHelp; }
    QWidget *pageSeparator() const override { return prefMvSP0; }

    void activatePage(quint32 keyCode) override
    {
        const QString letter = KeyName(keyCode);
        const QMap<QString, QPair<QStringList, QStringList>> menus = {
            {QStringLiteral("G"), {{"15 secs", "30 secs", "45 secs"}, {}}},
            {QStringLiteral("M"), {{"95%", "80%", "65%", "50%"}, {"TSX", "TSX Venture", "NYSE", "AMEX"}}},
            {QStringLiteral("U"), {{"5 days", "10 days", "15 days", "20 days", "25 days", "30 days"},
                                   {"15 minute interval", "30 minute interval", "45 minute interval",
                                    "60 minute interval"}}},
            {QStringLiteral("T"), {{"0", "5%", "7.5%", "10%", "12.5%"}, {}}},
        };
        const auto page = menus.value(letter);
        for (int i = 0; i < 2; ++i) {
            const QStringList &items = i == 0 ? page.first : page.second;
            prefMvMenu[i]->clear();
            prefMvMenu[i]->addItems(items);
            prefMvMenu[i]->setCurrentIndex(items.isEmpty() ? -1 : 0);
        }
        prefMVHelp->setHidden(letter != QStringLiteral("N"));
        prefMvSP0->setHidden(letter == QStringLiteral("O"));
    }
};

// Space held, a key pressed and released, Space released: sent to the
// host window as a user would type them.
inline void spaceChord(QWidget *host, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyPress(host, Qt::Key_Space);
    QTest::keyPress(host, key, mods);
    QTest::keyRelease(host, key, mods);
    QTest::keyRelease(host, Qt::Key_Space);
}
