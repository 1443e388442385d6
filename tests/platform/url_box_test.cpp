// The box of an address no browser could open shows the address whole,
// however long, lets it be selected and names its text for a screen
// reader; its title, icon, buttons and keys are those of a box of plain
// words, which keeps Qt's label, and a reader reads it as Qt's message box
// of the same text.

#include "platform/system/Browser.h"
#include "platform/ui/MessageBox.h"
#include "support/AccessListener.h"
#include "support/DrawnTexts.h"
#include "support/WhenShown.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

const QString kAddress = QStringLiteral(
    "http://www.investorquery.example/invest/investSQL/gx.company_search?pi_mode=INVEST&pi_pname=&pi_call_from="
    "&pi_comp_name=Granite&pi_search_type=CONTAINS&pi_symbol_type=ALL&pi_exchange=All&iaction=Look+it+up%21");

const QString kSentence = QStringLiteral("The equity's note could not be saved, because the disk is full. ");

// What a box shows of its text: each shown label or text field of the box
// that holds `part`, with the widget that draws its letters.
struct Shown {
    QWidget *control;
    QWidget *drawer;
    QString text;
    Qt::TextInteractionFlags flags;
};

std::vector<Shown> shownHolding(QWidget *box, const QString &part)
{
    std::vector<Shown> found;
    for (QLabel *l : box->findChildren<QLabel *>())
        if (l->isVisibleTo(box) && l->text().contains(part))
            found.push_back({l, l, l->text(), l->textInteractionFlags()});
    for (QTextEdit *t : box->findChildren<QTextEdit *>())
        if (t->isVisibleTo(box) && t->toPlainText().contains(part))
            found.push_back({t, t->viewport(), t->toPlainText(), t->textInteractionFlags()});
    return found;
}

QWidget *keysOf(QWidget *box) { return box->focusWidget() ? box->focusWidget() : box; }

// Does `act` in a shown box; then, unless `act` closed it, presses Return,
// which must close it. Whether `act` alone closed the box.
bool actThenReturn(QDialog *box, const std::function<void(QDialog *)> &act)
{
    act(box);
    const bool actClosed = !box->isVisible();
    if (box->isVisible())
        QTest::keyClick(keysOf(box), Qt::Key_Return);
    if (box->isVisible()) {
        ADD_FAILURE() << "Return left the box open";
        box->done(QDialog::Rejected);
    }
    return actClosed;
}

using testsupport::WhenShown;

// The nodes under `i` a person can reach with the keys or the pointer that
// have no name to be read by.
void unnamedUnder(QAccessibleInterface *i, QStringList &unnamed)
{
    for (int c = 0; c < i->childCount(); ++c) {
        QAccessibleInterface *child = i->child(c);
        if (!child || child->state().invisible)
            continue;
        if (child->state().focusable && child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (child->object() ? child->object()->objectName() : QString::number(int(child->role())));
        unnamedUnder(child, unnamed);
    }
}

TEST(UrlNotOpenedBox, ShowsALongAddressWholeSelectableAndNamed)
{
    // A listening reader hears the box as an alert when it shows.
    QList<QObject *> alerted;
    const AccessListener listener([&alerted](QAccessibleEvent *event) {
        if (event->type() == QAccessible::Alert)
            alerted << event->object();
    });
    bool looked = false;
    const auto look = [&](QDialog *box) {
        looked = true;
        EXPECT_EQ(alerted, QList<QObject *>{box});
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Brackwell"));
        const std::vector<Shown> shown = shownHolding(box, kAddress);
        ASSERT_EQ(shown.size(), 1u);
        const Shown &s = shown.front();
        EXPECT_TRUE(s.flags & Qt::TextSelectableByMouse);
        EXPECT_TRUE(box->rect().contains(QRect(s.control->mapTo(box, QPoint()), s.control->size())));
        EXPECT_GE(s.control->height(), s.control->heightForWidth(s.control->width()));
        // The address is broken, not the sentences: the box is as wide as
        // a box of long sentences.
        EXPECT_GE(s.control->width(), s.control->fontMetrics().averageCharWidth() * 60);
        // Every letter drawn, inside the control's place.
        QString drawn;
        for (const testsupport::DrawnText &t : testsupport::drawingOf(s.drawer).texts) {
            drawn += t.text;
            EXPECT_GE(t.ink.left(), -1) << t.text.toStdString();
            EXPECT_LE(t.ink.right(), s.drawer->width() + 1) << t.text.toStdString();
            EXPECT_LE(t.ink.bottom(), s.drawer->height() + 1) << t.text.toStdString();
        }
        // (A lone blank between words is drawn as nothing.)
        static const QRegularExpression blanks(QStringLiteral("\\s"));
        EXPECT_EQ(drawn.remove(blanks).toStdString(), QString(s.text).remove(blanks).toStdString());
        EXPECT_TRUE(s.text.endsWith(QStringLiteral("could open this address:\n") + kAddress));

        // A screen reader finds the text by a name, and every control of
        // the box by one.
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(s.control);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->text(QAccessible::Name).trimmed().isEmpty());
        QStringList unnamed;
        unnamedUnder(QAccessible::queryAccessibleInterface(box), unnamed);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char(' ')).toStdString();

        // Selected with the keys, the address copies whole, unbroken.
        QTest::mouseClick(s.drawer, Qt::LeftButton);
        QTest::keyClick(s.control, Qt::Key_A, Qt::ControlModifier);
        auto *edit = qobject_cast<QTextEdit *>(s.control);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->textCursor().selectedText().endsWith(kAddress));
        // Return, with the keys in the text, still answers (below).
    };
    const WhenShown<QDialog> answer([&](QDialog *box) { actThenReturn(box, look); });
    plat::ShowUrlNotOpened(QUrl(kAddress));
    EXPECT_TRUE(looked);
}

TEST(UrlNotOpenedBox, ABoxOfPlainWordsKeepsItsLabel)
{
    bool looked = false;
    const auto look = [&](QDialog *box) {
        looked = true;
        const std::vector<Shown> shown = shownHolding(box, kSentence);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(qobject_cast<QLabel *>(shown.front().control), nullptr);
    };
    const WhenShown<QDialog> answer([&](QDialog *box) { actThenReturn(box, look); });
    EXPECT_EQ(plat::MsgBox(plat::MessageText(QStringLiteral("Information"), {kSentence.repeated(4)})), 1);
    EXPECT_TRUE(looked);
}

// What a screen reader learns of a box itself: what it is and its texts.
struct Reading {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QString value;
    QString help;
    bool operator==(const Reading &) const = default;
};

void PrintTo(const Reading &r, std::ostream *os)
{
    *os << "role " << int(r.role) << ", name \"" << r.name.toStdString() << "\", description \""
        << r.description.toStdString() << "\", value \"" << r.value.toStdString() << "\", help \""
        << r.help.toStdString() << '"';
}

Reading readingOf(QWidget *box)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(box);
    if (!i)
        return {};
    return {i->role(), i->text(QAccessible::Name), i->text(QAccessible::Description), i->text(QAccessible::Value),
            i->text(QAccessible::Help)};
}

// How a reader reads Qt's message box of that title and text.
Reading qtsReadingOf(const QString &title, const QString &text)
{
    QMessageBox qts;
    qts.setWindowTitle(title);
    qts.setText(text);
    return readingOf(&qts);
}

// What a box offers: its title, its buttons' captions from left to right,
// the default's, and its icon; how a reader reads it, and how it reads
// Qt's box of the same title and text.
struct Offer {
    QString title;
    QStringList captions;
    QString defaultCaption;
    QImage icon;
    Reading reading;
    Reading qtsReading;
};

Offer offerOf(QDialog *box)
{
    Offer o;
    o.reading = readingOf(box);
    const std::vector<Shown> shown = shownHolding(box, kSentence);
    if (!shown.empty())
        o.qtsReading = qtsReadingOf(box->windowTitle(), shown.front().text);
    o.title = box->windowTitle();
    QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(), [box](QPushButton *a, QPushButton *b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    for (QPushButton *b : buttons) {
        if (!b->isVisibleTo(box))
            continue;
        o.captions << b->text();
        if (b->isDefault())
            o.defaultCaption = b->text();
    }
    for (QLabel *l : box->findChildren<QLabel *>())
        if (l->isVisibleTo(box) && !l->pixmap().isNull())
            o.icon = l->pixmap().toImage();
    return o;
}

// Shows a box with `show`; records what it offers, then does `act` (and
// presses Return after it, if the box stays open). The answer and whether
// `act` alone closed the box.
struct Outcome {
    Offer offer;
    int answer = 0;
    bool actClosed = false;
};

Outcome answerAfter(const std::function<int()> &show, const std::function<void(QDialog *)> &act)
{
    Outcome out;
    const WhenShown<QDialog> answer([&](QDialog *box) {
        out.offer = offerOf(box);
        out.actClosed = actThenReturn(box, act);
    });
    out.answer = show();
    EXPECT_TRUE(answer.shown());
    return out;
}

TEST(UrlNotOpenedBox, OffersTheTitleIconButtonsAndKeysOfABoxOfPlainWords)
{
    const QString plain = plat::MessageText(QStringLiteral("Question"), {kSentence});
    const QString withAddress = plat::MessageText(QStringLiteral("Question"), {kSentence, kAddress});
    const QStringList captions{QStringLiteral("Go on"), QStringLiteral("Go back")};
    const struct {
        const char *what;
        std::function<int(const QString &)> show;
    } boxes[] = {
        {"OK", [](const QString &t) { return plat::MsgBox(t, 0); }},
        {"OK, Cancel, second default", [](const QString &t) { return plat::MsgBox(t, 1 + 256); }},
        {"Yes, No, Cancel, question", [](const QString &t) { return plat::MsgBox(t, 3 + 32); }},
        {"Yes, No, caution, titled",
         [](const QString &t) { return plat::MsgBox(t, 4 + 48, QStringLiteral("Fatal Error")); }},
        {"OK, stop", [](const QString &t) { return plat::MsgBox(t, 16); }},
        {"two captions", [&captions](const QString &t) { return plat::MsgBoxCaptions(t, captions); }},
        {"one caption", [](const QString &t) { return plat::MsgBoxCaptions(t, {QStringLiteral("Close")}); }},
    };
    const struct {
        const char *what;
        std::function<void(QDialog *)> act;
    } acts[] = {
        {"Return", [](QDialog *box) { QTest::keyClick(keysOf(box), Qt::Key_Return); }},
        {"Esc", [](QDialog *box) { QTest::keyClick(keysOf(box), Qt::Key_Escape); }},
        {"the window's close button", [](QDialog *box) { box->close(); }},
    };
    for (const auto &b : boxes) {
        for (const auto &a : acts) {
            SCOPED_TRACE(testing::Message() << b.what << ", " << a.what);
            const Outcome expected = answerAfter([&] { return b.show(plain); }, a.act);
            const Outcome got = answerAfter([&] { return b.show(withAddress); }, a.act);
            EXPECT_EQ(got.offer.title, expected.offer.title);
            EXPECT_EQ(got.offer.captions, expected.offer.captions);
            EXPECT_EQ(got.offer.defaultCaption, expected.offer.defaultCaption);
            EXPECT_EQ(got.offer.icon, expected.offer.icon);
            EXPECT_EQ(got.offer.reading, got.offer.qtsReading);
            EXPECT_EQ(expected.offer.reading, expected.offer.qtsReading);
            EXPECT_EQ(got.answer, expected.answer);
            EXPECT_EQ(got.actClosed, expected.actClosed);
        }
    }
}

} // namespace
