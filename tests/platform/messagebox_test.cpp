/*
 * Checks how message texts are put together, what a message box shows and which number each way of
 * closing it answers. MsgBox and MsgBoxCaptions do not return until there is an answer, so a test
 * sets up its answer first: a recorder or plain handler that answers without a window, or a
 * WhenShown that works the real box while the call waits. The installed handler is shared by the
 * whole process. A test that replaces it must therefore put the former one back before it ends, or
 * later tests would never see a real box.
 */
#include "platform/ui/MessageBox.h"
#include "support/MessageRecorder.h"
#include "support/WhenShown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace plat;

namespace {

TEST(MessageText, ProductHeadingBlankLineSentences)
{
    // The parts are joined by carriage returns: product, heading, an empty line, then the
    // sentences, with no return after the last one.
    EXPECT_EQ(MessageText(QStringLiteral("Graph Limit"),
                          {QStringLiteral("Only so many charts."), QStringLiteral("Close one.")}),
              QStringLiteral("Brackwell\rGraph Limit\r\rOnly so many charts.\rClose one."));
    // The two returns after the heading stay even when no sentence follows.
    EXPECT_EQ(MessageText(QStringLiteral("Information"), {}),
              QStringLiteral("Brackwell\rInformation\r\r"));
}

// Qt's list of top-level widgets also holds hidden ones, so a box counts only while it is visible.
bool anyMessageBoxShown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(w) && w->isVisible())
            return true;
    }
    return false;
}

TEST(MessageRecorder, RecordsAndAnswersWithoutShowing)
{
    const QString text = MessageText(QStringLiteral("Information"), {QStringLiteral("Saved.")});
    bool shown = false;
    QTimer watch;
    // A timer of 0 ms fires on each pass of an event loop. A real box would run a loop of its own
    // inside MsgBox, so this would see it while it is open; the flag then stays true after the box
    // has gone.
    QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || anyMessageBoxShown(); });
    watch.start(0);
    {
        MessageRecorder recorder;
        // Queued answers are handed out first in, first out: 6 goes to the first call and 2 to the
        // second.
        recorder.queueAnswer(6);
        recorder.queueAnswer(2);
        EXPECT_EQ(MsgBox(text, 3), 6);
        EXPECT_EQ(MsgBox(QStringLiteral("second"), 1), 2);
        EXPECT_EQ(MsgBox(QStringLiteral("third")), 1); // none queued: OK
        // The text is kept exactly as the program built it.
        EXPECT_EQ(recorder.texts(),
                  QStringList({text, QStringLiteral("second"), QStringLiteral("third")}));
        EXPECT_EQ(recorder.last(), QStringLiteral("third"));
        recorder.clear();
        EXPECT_TRUE(recorder.texts().isEmpty());
        EXPECT_EQ(recorder.last(), QString());
    }
    // The timer needs an event loop to fire. This runs one pass after the calls, so a box left
    // open would still be noticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST(MessageRecorder, InnerRecorderHandsBackToOuter)
{
    MessageRecorder outer;
    // This answer must outlast the inner recorder: the inner call gets the plain 1, and 7 is still
    // waiting for the outer call afterwards.
    outer.queueAnswer(7);
    {
        MessageRecorder inner;
        EXPECT_EQ(MsgBox(QStringLiteral("inner")), 1);
        EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("inner")});
    }
    // The inner recorder's scope has ended, so this call reaches the outer one, which lists its
    // own text and not the inner one's.
    EXPECT_EQ(MsgBox(QStringLiteral("outer"), 4), 7);
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("outer")});
}

using testsupport::WhenShown;

TEST(MsgBox, ShowsTheTextWithLineBreaks)
{
    QString shownText, shownTitle;
    int buttonCount = 0;
    {
        // Has to exist before MsgBox is called, since the click that ends the box comes from this
        // callback.
        const WhenShown<QMessageBox> shown([&](QMessageBox *box) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            buttonCount = int(box->buttons().size());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(MsgBox(MessageText(QStringLiteral("Information"), {QStringLiteral("Done.")})), 1);
    }
    // Each carriage return of the built text is a line feed in the box.
    EXPECT_EQ(shownText, QStringLiteral("Brackwell\nInformation\n\nDone."));
    EXPECT_EQ(shownTitle, QStringLiteral("Brackwell"));
    EXPECT_EQ(buttonCount, 1);

    const WhenShown<QMessageBox> shown([&](QMessageBox *box) {
        shownTitle = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Escape on a box whose one button is OK answers 1, as OK does. The third argument replaces
    // the product name as title.
    EXPECT_EQ(MsgBox(QStringLiteral("x"), 0, QStringLiteral("Fatal Error")), 1);
    EXPECT_EQ(shownTitle, QStringLiteral("Fatal Error"));
}

// One value of the buttons argument and what the box must then show: its buttons from first to
// last, the one Return presses, and its icon.
struct ButtonCase {
    int buttons;
    QList<QMessageBox::StandardButton> shown;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
};

TEST(MsgBox, ButtonSetsAndAnswers)
{
    // The argument is a sum of a button set, an icon and a default. In 4 + 48 + 256, the 4 gives
    // Yes and No, 48 the warning icon, and 256 moves the default from the first button to the
    // second, No.
    const ButtonCase cases[] = {
        {0, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::NoIcon},
        {1, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Ok, QMessageBox::NoIcon},
        {1 + 256, {QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel, QMessageBox::NoIcon},
        {3 + 32, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Yes,
         QMessageBox::Question},
        {4 + 48 + 256, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::No, QMessageBox::Warning},
        {16, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::Critical},
    };
    // An answer belongs to the button and not to its position: Cancel is 2 both as second of two
    // and as third of three.
    const QHash<QMessageBox::StandardButton, int> answers = {
        {QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}, {QMessageBox::Yes, 6}, {QMessageBox::No, 7}};
    for (const ButtonCase &c : cases) {
        // Each button in turn, then Return for the default button.
        for (qsizetype pick = 0; pick <= c.shown.size(); ++pick) {
            SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " pick " << pick);
            QList<QMessageBox::StandardButton> present;
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            // Findings are stored in locals and compared after MsgBox returns. The buttons are
            // looked up in the order of the case, so the two lists are equal when each expected
            // button is there.
            const WhenShown<QMessageBox> shown([&](QMessageBox *box) {
                for (QMessageBox::StandardButton b : c.shown) {
                    if (box->button(b))
                        present.append(b);
                }
                defaultButton = box->standardButton(box->defaultButton());
                icon = box->icon();
                if (pick < c.shown.size())
                    QTest::mouseClick(box->button(c.shown.at(pick)), Qt::LeftButton);
                else
                    QTest::keyClick(box, Qt::Key_Return);
            });
            const int answer = MsgBox(QStringLiteral("Question?"), c.buttons);
            EXPECT_EQ(present, c.shown);
            EXPECT_EQ(defaultButton, c.defaultButton);
            EXPECT_EQ(icon, c.icon);
            // With 3 + 32, picks 0, 1 and 2 expect 6, 7 and 2; pick 3 is past the list, so Return
            // is pressed and the default, Yes, expects 6.
            EXPECT_EQ(answer, answers.value(pick < c.shown.size() ? c.shown.at(pick) : c.defaultButton));
        }
    }
}

// A box can close without any button pressed (done from outside, not Esc
// or the close button): it answers Cancel where it has one, else its
// default, whichever box shows the text.
TEST(MsgBox, ClosedWithoutAButtonAnswersCancelElseTheDefault)
{
    // A single word of 319 characters with no blank in it, the kind of text that is shown in the
    // other box.
    const QString address = QStringLiteral("http://www.example/") + QString(300, QLatin1Char('a'));
    // Cancel wins over the default: 1 + 256 answers 2, as plain 1 does. Without Cancel the default
    // counts, so 4 + 48 answers 6 and 4 + 256 answers 7. Captions have no Cancel, and their first
    // is the default.
    const struct {
        const char *what;
        std::function<int(const QString &)> show;
        int answer;
    } cases[] = {
        {"OK", [](const QString &t) { return MsgBox(t, 0); }, 1},
        {"OK, Cancel", [](const QString &t) { return MsgBox(t, 1); }, 2},
        {"OK, Cancel, second default", [](const QString &t) { return MsgBox(t, 1 + 256); }, 2},
        {"Yes, No, Cancel", [](const QString &t) { return MsgBox(t, 3 + 32); }, 2},
        {"Yes, No", [](const QString &t) { return MsgBox(t, 4 + 48); }, 6},
        {"Yes, No, second default", [](const QString &t) { return MsgBox(t, 4 + 256); }, 7},
        {"two captions",
         [](const QString &t) { return MsgBoxCaptions(t, {QStringLiteral("Go on"), QStringLiteral("Go back")}); },
         1},
    };
    for (const auto &c : cases) {
        for (const QString &text : {QStringLiteral("Question?"), QStringLiteral("Open ") + address}) {
            SCOPED_TRACE(testing::Message() << c.what << (text.contains(address) ? ", a long word" : ""));
            bool qtsBox = false;
            // Watches for QDialog, the base class of both kinds of box, and notes which kind came.
            // Calling done() ends the box with no button clicked.
            const WhenShown<QDialog> shown([&](QDialog *box) {
                qtsBox = qobject_cast<QMessageBox *>(box) != nullptr;
                box->done(QDialog::Rejected);
            });
            EXPECT_EQ(c.show(text), c.answer);
            // Without this a box that never appeared would leave qtsBox false and look like the
            // right result for the long word.
            EXPECT_TRUE(shown.shown());
            // The long word goes into the platform's own box.
            EXPECT_EQ(qtsBox, !text.contains(address));
        }
    }
}

TEST(MsgBoxCaptions, ShowsTheCaptionsFirstAsDefaultAndAnswersTheirNumber)
{
    QWidget owner;
    owner.show();
    // Each caption in turn, then Return for the default.
    for (int pick = 0; pick <= 2; ++pick) {
        SCOPED_TRACE(pick);
        QStringList shown;
        QString defaultCaption;
        const WhenShown<QMessageBox> shownBox([&](QMessageBox *box) {
            for (QAbstractButton *b : box->buttons())
                shown << b->text();
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (pick < 2)
                QTest::mouseClick(box->buttons().at(pick), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        const int answer = MsgBoxCaptions(QStringLiteral("Brackwell\rQuestion"),
                                          {QStringLiteral("Go on"), QStringLiteral("Go back")}, &owner);
        EXPECT_EQ(shown, QStringList({QStringLiteral("Go on"), QStringLiteral("Go back")}));
        EXPECT_EQ(defaultCaption, QStringLiteral("Go on"));
        // Captions are numbered from 1: pick 0 answers 1, pick 1 answers 2, and pick 2 presses
        // Return, which gives the first caption's 1 again.
        EXPECT_EQ(answer, pick == 1 ? 2 : 1);
    }
}

TEST(MsgBoxCaptions, TheRecorderOrAPlainHandlerAnswersWithoutShowing)
{
    {
        MessageRecorder recorder;
        recorder.queueAnswer(2);
        EXPECT_EQ(MsgBoxCaptions(QStringLiteral("t"), {QStringLiteral("A"), QStringLiteral("B")}), 2);
        EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("t")});
        EXPECT_EQ(recorder.captions().value(0), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }
    // A plain handler gets no captions, yet its return value is taken as the caption's number. The
    // former handler is kept for the restore below.
    const MessageHandler previous = SetMessageHandler([](const QString &, int, const QString &) { return 2; });
    EXPECT_EQ(MsgBoxCaptions(QStringLiteral("t"), {QStringLiteral("A"), QStringLiteral("B")}), 2);
    SetMessageHandler(previous);
}

TEST(Beep, Counts)
{
    // The count runs on through the process and other tests may have beeped, so only the
    // difference is compared.
    const int before = BeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), before + 2);
}

} // namespace
