/*
 * Works out how a tab's label is split and measured, and passes the change of active tab on to the
 * window that owns the page. Measuring and drawing both split through SplitLabel, so the width
 * found matches the lines shown. The hot key picks the route: a tab with one goes to the
 * preferences host, one without keeps its note on leaving and goes to the note host on entering.
 */
#include "controls/NoteTab.h"

#include "controls/NoteHost.h"
#include "controls/PrefPageHost.h"
#include "platform/text/Text.h"
#include "platform/ui/Graphics.h"

#include <QWidget>
#include <algorithm>

QString KeyName(quint32 code)
{
    const auto *it = std::find(kLetterKeyCodes.begin(), kLetterKeyCodes.end(), code);
    if (code == 0 || it == kLetterKeyCodes.end())
        return {};
    return QString(QChar(u'A' + int(it - kLetterKeyCodes.begin())));
}

LabelLines SplitLabel(const QString &source, const QString &shown)
{
    const int n = int(source.size());
    const int s1 = plat::InStrB(source, QStringLiteral(" "));
    // Prefers a space from the first third on and falls back to the first one. "My big shopping
    // list" has spaces at 3 and 7; the search from 6 finds 7, giving "My big" and "shopping list".
    const int s2 = plat::InStrB(std::max(1, n / 3), source, QStringLiteral(" "));
    LabelLines lines;
    if (s1 == 0 && s2 == 0) {
        // Without a space, "Appointments" becomes "Appoin-" and "tments".
        const int h = int(shown.size()) / 2;
        lines.line1 = plat::Trim(shown.left(h)) + QLatin1Char('-');
        lines.line2 = plat::Trim(shown.mid(h));
        lines.hyphen = true;
        return lines;
    }
    const int s = s2 > s1 ? s2 : s1;
    lines.line1 = plat::Trim(shown.left(s - 1));
    lines.line2 = plat::Trim(shown.mid(s));
    return lines;
}

NoteTab::NoteTab(const QString &label, const QVariant &id, const QVariant &content)
    : TabLabel(label, id, content)
{
}

bool NoteTab::twoLines() const
{
    return labelTruncate > 0 && labelTruncate < plat::Trim(label).size();
}

QString NoteTab::measuredText() const
{
    QString measured = label;
    if (twoLines()) {
        const LabelLines lines = SplitLabel(label, label);
        // Longer means more characters here, not more pixels.
        measured = lines.line2.size() > lines.line1.size() ? lines.line2 : lines.line1;
    }
    // Short labels get a blank each side, so a one-letter tab is not a sliver.
    if (measured.size() <= 2)
        measured = QLatin1Char(' ') + measured + QLatin1Char(' ');
    return measured;
}

int NoteTab::getMinWidth(plat::Graphics &g)
{
    applyTextStyle(g, labelBold);
    labelMinWidth = plat::ToInt32(20.0 + textWidth(g, measuredText(), labelBold));
    return labelMinWidth;
}

void NoteTab::deactivate()
{
    if (!labelHotKey)
        keepNote();
    labelActive = false;
}

void NoteTab::activate()
{
    // Set before the host is called, so the host receives a tab that is already active.
    labelActive = true;
    if (labelHotKey) {
        if (PrefPageHost *host = PrefPageHost::current())
            host->activatePage(*labelHotKey);
        return;
    }
    // The NotePad fills the rest of its page around the note.
    if (NoteHost *host = NoteHost::current())
        host->activateNote(*this);
}
