// The box of an address no browser could open shows the address whole,
// however long, and lets it be selected; a box of plain words keeps its
// label.

#include "platform/system/Browser.h"
#include "platform/ui/MessageBox.h"
#include "support/DrawnTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kAddress = QStringLiteral(
    "http://www.investorquery.example/invest/investSQL/gx.company_search?pi_mode=INVEST&pi_pname=&pi_call_from="
    "&pi_comp_name=Granite&pi_search_type=CONTAINS&pi_symbol_type=ALL&pi_exchange=All&iaction=Look+it+up%21");

// What a box shows of its text: each shown label or text field of the box
// that holds `part`, with the widget that draws its letters.
struct Shown {
    QWidget *control;
    QWidget *drawer;
    QString text;
    Qt::TextInteractionFlags flags;
};

std::vector<Shown> shownHolding(QMessageBox *box, const QString &part)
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

// Runs `look` on the box once its modal loop runs, then presses Return.
void whileShown(const std::function<void(QMessageBox *)> &look)
{
    QTimer::singleShot(0, [look] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(box);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
}

TEST(UrlNotOpenedBox, ShowsALongAddressWholeAndSelectable)
{
    bool looked = false;
    whileShown([&](QMessageBox *box) {
        looked = true;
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
    });
    plat::ShowUrlNotOpened(QUrl(kAddress));
    EXPECT_TRUE(looked);
}

TEST(UrlNotOpenedBox, ABoxOfPlainWordsKeepsItsLabel)
{
    const QString sentence = QStringLiteral("The equity's note could not be saved, because the disk is full. ");
    bool looked = false;
    whileShown([&](QMessageBox *box) {
        looked = true;
        const std::vector<Shown> shown = shownHolding(box, sentence);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(qobject_cast<QLabel *>(shown.front().control), nullptr);
    });
    EXPECT_EQ(plat::MsgBox(plat::MessageText(QStringLiteral("Information"), {sentence.repeated(4)})), 1);
    EXPECT_TRUE(looked);
}

} // namespace
