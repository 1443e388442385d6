// Typing into the middle of a long note: 200 keys into a 100,000-character
// note in the NotePad, whose every change keeps the text in the note's tab
// and compares it with the saved note, against a bare QPlainTextEdit whose
// change signal reads its text once. Prints the time per key of both and
// the ratio ours / bare. The activation of that note (text, cursor, title,
// layout) is timed apart.

#include "BenchSupport.h"

#include "controls/NoteBookContainer.h"
#include "platform/ui/TextArea.h"
#include "windows/NotePadWin.h"

#include <QPlainTextEdit>
#include <QKeyEvent>

namespace {

constexpr int kKeys = 200;
constexpr int kNoteLength = 100000;

// Lines of about 60 characters, as a long journal has.
QString longNote(QChar lineEnd)
{
    QString note;
    note.reserve(kNoteLength);
    while (note.size() < kNoteLength - 61)
        note += QStringLiteral("The quarter's results were better than the market expected.") + lineEnd;
    while (note.size() < kNoteLength)
        note += QLatin1Char('x');
    return note;
}

NotePadWin *notePad()
{
    static NotePadWin *pad = [] {
        NotePadWin *p = NotePadWin::instance();
        NoteBookHeader &strip = *p->nb->NBHeader();
        strip.hdrEditfield = longNote(QChar(u'\r'));
        NoteBookHeader::TabArgs args;
        args.label = QStringLiteral("ABC");
        args.id = QStringLiteral("20080101.000001");
        args.content = QStringLiteral("ABC - Abc Inc .....$20.50.....$10.00.....$15.00.....$1.20.....Hold");
        args.font = QStringLiteral("Helvetica");
        p->nb->addHdrTab(args);
        return p;
    }();
    return pad;
}

QPlainTextEdit *bare()
{
    static QPlainTextEdit *edit = [] {
        auto *e = new QPlainTextEdit;
        e->resize(324, 242);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
            static QString read;
            read = e->toPlainText();
        });
        e->setPlainText(longNote(QChar(u'\n')));
        e->show();
        return e;
    }();
    return edit;
}

void typeInMiddle(QPlainTextEdit *edit)
{
    QTextCursor c = edit->textCursor();
    c.setPosition(kNoteLength / 2);
    edit->setTextCursor(c);
    for (int i = 0; i < kKeys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void BM_Ours(benchmark::State &state)
{
    NotePadWin *pad = notePad();
    bench::timed(state, "ours", [pad] { typeInMiddle(pad->nbEditField); });
}

void BM_Bare(benchmark::State &state)
{
    QPlainTextEdit *edit = bare();
    bench::timed(state, "bare", [edit] { typeInMiddle(edit); });
}

void BM_Activation(benchmark::State &state)
{
    NotePadWin *pad = notePad();
    NoteBookHeader &strip = *pad->nb->NBHeader();
    bench::timed(state, "activation", [pad, &strip] { pad->activateNote(*strip.tabList[strip.hdrActiveTab]); });
}

BENCHMARK(BM_Ours)->Iterations(10)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare)->Iterations(10)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Activation)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::application(argc, argv);
    if (!bench::runBenchmarks(argc, argv, true))
        return 1;
    const double ours = bench::mean("ours") / kKeys, plain = bench::mean("bare") / kKeys;
    if (ours > 0 && plain > 0)
        std::printf("%-20s ours %9.3f us   bare QPlainTextEdit %9.3f us   ratio ours/bare %.2f (target <= 2)\n",
                    "per key", ours * 1e6, plain * 1e6, ours / plain);
    if (const double a = bench::mean("activation"); a > 0)
        std::printf("%-20s %9.3f ms\n", "note activation", a * 1e3);
    NotePadWin::destroyInstance();
    delete bare();
    return 0;
}
